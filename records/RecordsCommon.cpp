#include "records/RecordsCommon.h"

#include "core/session/Global.h"
#include "platform/uikit/Image.h"

using namespace core;

namespace records {

ui::Color standardTextColor() { return ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255); }

ns::Dictionary sessionRequest(const std::string& type) {
    return ns::Dictionary{{"type", type},
                          {"schema", "oem_personal"},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()}};
}

namespace {
// Byte offsets of the UTF-8 characters of a text.
std::vector<std::size_t> charStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}
}  // namespace

std::string lastFour(std::string_view text) {
    const auto starts = charStarts(text);
    if (starts.size() <= 4) return std::string(text);
    return std::string(text.substr(starts[starts.size() - 4]));
}

std::string withoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string speraterCardNo(std::string_view text) {
    const std::string plain = withoutSpaces(text);
    const auto starts = charStarts(plain);
    std::string out;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : plain.size();
        out += plain.substr(starts[i], end - starts[i]);
    }
    return out;
}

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
    auto button = std::make_shared<ui::Button>(frame);
    button->setTag(tag);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(18));
    button->setBackgroundImage(normal, ui::ControlStateNormal);
    button->setBackgroundImage(highlighted, ui::ControlStateHighlighted);
    button->addTarget(std::move(action), ui::ControlEventTouchUpInside);
    return button;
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
