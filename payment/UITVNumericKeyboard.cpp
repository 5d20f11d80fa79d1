#include "payment/UITVNumericKeyboard.h"

#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace payment {

UITVNumericKeyboard::UITVNumericKeyboard(const ui::Rect&)
    : keyArray_{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "del"} {
    double w = kKeyWidth, h = kKeyHeight;
    if (auto key = ui::Image::imageNamed("key")) {
        w = key->size().width;
        h = key->size().height;
    }
    setFrame(ui::Rect(0, 0, 3 * w, 4 * h));
    for (std::size_t i = 0; i < keyArray_.size(); ++i) {
        const std::string& t = keyArray_[i];
        auto b = std::make_shared<ui::Button>(ui::Rect(double(i % 3) * w, double(i / 3) * h, w, h));
        const char* image = t == "0" ? "key_big" : t == "del" ? "key_cancel" : "key";
        b->setBackgroundImage(ui::Image::imageNamed(image), ui::ControlStateNormal);
        b->setTitle(t, ui::ControlStateNormal);
        // "del" keeps its title for the key press but shows only its image.
        b->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(t == "del" ? 0 : 33));
        b->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
        b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
        b->addTarget([this, raw = b.get()](ui::Control*) { keyClicked(raw); },
                     ui::ControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
}

ui::Button* UITVNumericKeyboard::keyButton(const std::string& title) const {
    for (std::size_t i = 0; i < keyArray_.size(); ++i)
        if (keyArray_[i] == title) return buttons_[i].get();
    return nullptr;
}

void UITVNumericKeyboard::keyClicked(ui::Button* sender) {
    if (!sender) return;
    const std::string t = sender->titleForState(ui::ControlStateNormal);
    if (t == "del") {
        if (!buf_.empty()) buf_.pop_back();
    } else {
        if (int(buf_.size()) >= max_) return;
        buf_ += t;
    }
    if (delegate_) delegate_->didKeyPressed(buf_);
}

}  // namespace payment
