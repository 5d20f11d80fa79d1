/*
 * Builds a button in one call, with its title, two state images and tap action, and returns it
 * unattached to any view.
 */
#include "widgets/RedButton.h"

#include "platform/uikit/Color.h"

namespace widgets {

std::shared_ptr<ui::Button> redButton(const ui::Rect& frame, int tag, const std::string& title,
                                      const ui::ImagePtr& normal, const ui::ImagePtr& highlighted,
                                      std::function<void(ui::Control*)> action,
                                      const std::optional<ui::Font>& font) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    if (font) button->titleLabel()->setFont(*font);
    button->setBackgroundImage(normal, ui::ControlStateNormal);
    button->setBackgroundImage(highlighted, ui::ControlStateHighlighted);
    // Touch up inside fires when the finger lifts within the button, so a press dragged off it
    // does not run the action.
    button->addTarget(std::move(action), ui::ControlEventTouchUpInside);
    return button;
}

}  // namespace widgets
