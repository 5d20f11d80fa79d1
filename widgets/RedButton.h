#pragma once
// The red submit button screens place under their content (the photo sets, the business photo,
// the receipt name, the limits' action): a white title on the screen's own normal and
// highlighted images.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/Button.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace widgets {

// At frame with tag, calling action on a tap; the title keeps the button's own font unless one
// is given. The caller adds it to its view.
std::shared_ptr<ui::Button> redButton(const ui::Rect& frame, int tag, const std::string& title,
                                      const ui::ImagePtr& normal, const ui::ImagePtr& highlighted,
                                      std::function<void(ui::Control*)> action,
                                      const std::optional<ui::Font>& font = std::nullopt);

}  // namespace widgets
