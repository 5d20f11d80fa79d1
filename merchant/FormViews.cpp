#include "merchant/FormViews.h"

#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace merchant {

ui::Color FormViews::labelColor() { return ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255); }

std::shared_ptr<widgets::TVTableTextField> FormViews::field(const ui::Rect& frame,
                                                            const std::string& background,
                                                            const std::string& placeholder,
                                                            ui::KeyboardType keyboard) {
    auto f = std::make_shared<widgets::TVTableTextField>(frame);
    f->setBackground(ui::Image::imageNamed(background));
    f->setKeyboardType(keyboard);
    f->setReturnKeyType(ui::ReturnKeyType::Done);
    f->setFont(ui::Font::systemFontOfSize(17));
    f->setPlaceholder(placeholder);
    return f;
}

std::shared_ptr<ui::Button> FormViews::button(const ui::Rect& frame, const std::string& title) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->setTitleColor(ui::Color::whiteColor());
    return b;
}

std::shared_ptr<ui::Label> FormViews::fittedLabel(double x, double y, double width,
                                                  const std::string& text, const ui::Font& font,
                                                  const ui::Color& colour) {
    const ui::Size fitted =
        ui::sizeWithFont(text, font, ui::Size{width, 10000}, ui::LineBreakMode::WordWrap);
    auto label = std::make_shared<ui::Label>(ui::Rect(x, y, width, fitted.height));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

}  // namespace merchant
