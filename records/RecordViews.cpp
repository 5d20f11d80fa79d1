#include "records/RecordViews.h"

#include "platform/uikit/Image.h"
#include "widgets/RedButton.h"

namespace records {

ui::Color standardTextColor() { return ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255); }

ns::Value defaultLeftArray() { return ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}; }

ns::Value titleArray(const std::string& title) { return ns::Array{ns::Value(title)}; }

ns::Value rightArray(const std::string& title) {
    return ns::Array{ns::Value(title), ns::Value("pos_home_nav_btn"),
                     ns::Value("pos_home_nav_btned")};
}

std::shared_ptr<ui::Button> redActionButton(const ui::Rect& frame, int tag,
                                            const std::string& title, const ui::ImagePtr& normal,
                                            const ui::ImagePtr& highlighted,
                                            std::function<void(ui::Control*)> action) {
    return widgets::redButton(frame, tag, title, normal, highlighted, std::move(action),
                              ui::Font::boldSystemFontOfSize(18));
}

std::shared_ptr<ui::Label> recordLabel(const ui::Rect& frame, const std::string& text,
                                       const ui::Font& font) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(standardTextColor());
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setText(text);
    return label;
}

void paintRed(ui::Button& button) {
    for (auto [name, state] : {std::pair{"btnRed", ui::ControlStateNormal},
                               std::pair{"btnReded", ui::ControlStateHighlighted}})
        if (auto image = ui::Image::imageNamed(name))
            button.setBackgroundImage(image->stretchableImageWithLeftCapWidth(60, 20), state);
    button.titleLabel()->setFont(ui::Font::boldSystemFontOfSize(18));
}

ui::Size measure(const std::string& text, const ui::Font& font, double width) {
    if (text.empty()) return ui::Size{0, 0};
    return ui::sizeWithFont(text, font, ui::Size{width, 9999}, ui::LineBreakMode::WordWrap);
}

}  // namespace records
