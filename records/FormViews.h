#pragma once
// Small building blocks the account screens share: labelled text fields, the wide red button and
// the input filter of password fields.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/View.h"
#include "platform/uikit/ViewController.h"

namespace records {

// A field with a white rounded border, placed in the parent.
std::shared_ptr<ui::TextField> addField(ui::View& parent, const ui::Rect& frame,
                                        const std::string& placeholder, bool secure);
// A label with clear background in the parent.
std::shared_ptr<ui::Label> addLabel(ui::View& parent, const ui::Rect& frame,
                                    const std::string& text, double fontSize = 15);
// A button whose tag makes the screen's painting give it the red background (tags ending in 1).
std::shared_ptr<ui::Button> addButton(ui::View& parent, const ui::Rect& frame,
                                      const std::string& title, int tag);

// ASCII letters and digits only, at most 32 characters.
bool passwordFieldTakes(ui::TextField& field, ns::Range range, const std::string& replacement);
// Digits only, at most the given length.
bool digitFieldTakes(ui::TextField& field, ns::Range range, const std::string& replacement,
                     int maxLength);

// Hears the keyboard's show and hide notifications for one screen while it is shown: start()
// when it appears, stop() when it goes, and at the latest when the observer goes. A screen that is
// being released hears nothing.
class KeyboardObserver {
  public:
    using Handler = std::function<void(const ns::Value& userInfo)>;

    KeyboardObserver() = default;
    KeyboardObserver(const KeyboardObserver&) = delete;
    KeyboardObserver& operator=(const KeyboardObserver&) = delete;
    ~KeyboardObserver() { stop(); }

    void start(std::weak_ptr<ui::ViewController> screen, Handler shown, Handler hidden);
    void stop();

  private:
    bool observing_ = false;
};

}  // namespace records
