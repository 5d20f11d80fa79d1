#include "payment/ReceiptView.h"

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"

namespace payment {

ReceiptView::ReceiptView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::whiteColor());
}

void ReceiptView::layoutSubviews() {
    ui::View::layoutSubviews();
    if (contentView_) contentView_->removeFromSuperview();
    auto paper = ui::Image::imageNamed(signed_ ? "receipt_curl_bg" : "receipt_bg");
    contentView_ = paper ? std::make_shared<ui::ImageView>(paper)
                         : std::make_shared<ui::ImageView>(ui::Rect(0, 0, 303, 400));
    contentView_->setFrame(
        ui::Rect(0, 0, contentView_->frame().size.width, contentView_->frame().size.height));
    contentView_->setUserInteractionEnabled(true);
    addSubview(contentView_);

    auto titleImage = ui::Image::imageNamed("receipt_title");
    auto titleView = titleImage ? std::make_shared<ui::ImageView>(titleImage)
                                : std::make_shared<ui::ImageView>(ui::Rect(0, 0, 275, 30));
    titleView->setFrame(
        ui::Rect(14, 14, titleView->frame().size.width, titleView->frame().size.height));
    contentView_->addSubview(titleView);
    const double titleWidth = titleView->frame().size.width;
    double y = 14 + titleView->frame().size.height + 8;
    auto title = std::make_shared<ui::Label>(ui::Rect(14, y, titleWidth, 22));
    title->setText(kTitle);
    title->setFont(ui::Font::boldSystemFontOfSize(17));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setBackgroundColor(ui::Color::clearColor());
    contentView_->addSubview(title);
    y += 22 + 8;

    for (std::size_t i = 0; i < keyArray_.size(); ++i) {
        auto key = std::make_shared<ui::Label>();
        key->setFont(ui::Font::systemFontOfSize(17));
        key->setText(keyArray_[i]);
        key->setBackgroundColor(ui::Color::clearColor());
        const double keyWidth = key->sizeThatFits(ui::Size{275, 22}).width;
        key->setFrame(ui::Rect(14, y, keyWidth, 22));
        contentView_->addSubview(key);

        const std::string& label = keyArray_[i];
        const bool bold = label == "用户名称:" || label == "付款卡号:" || label == "消费卡号:";
        const bool amount = label == "交易金额:";
        auto value = std::make_shared<ui::Label>(
            ui::Rect(14 + keyWidth, amount ? y + 2 : y, 275 - keyWidth, 22));
        value->setFont(bold || amount ? ui::Font::boldSystemFontOfSize(17)
                                      : ui::Font::systemFontOfSize(17));
        if (amount) value->setTextColor(ui::Color::redColor());
        value->setText(i < valueArray_.size() ? valueArray_[i] : "");
        value->setBackgroundColor(ui::Color::clearColor());
        contentView_->addSubview(value);
        y += 26;
        auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("dotline"));
        line->setFrame(ui::Rect(14, y, 275, 1));
        contentView_->addSubview(line);
        y += 4;
    }

    finishBtn_ = std::make_shared<ui::Button>(ui::Rect(24, y + 20, 260, 46));
    if (auto image = ui::Image::imageNamed("btn_big"))
        finishBtn_->setBackgroundImage(image->stretchableImageWithLeftCapWidth(60, 20));
    finishBtn_->setTitle("完成");
    finishBtn_->addTarget([this](ui::Control*) { finishBtnClicked(); },
                          ui::ControlEventTouchUpInside);
    contentView_->addSubview(finishBtn_);
}

void ReceiptView::signBtnClicked() {
    if (delegate_) delegate_->didSignBtnClicked();
}

void ReceiptView::finishBtnClicked() {
    if (delegate_) delegate_->didFinishBtnClicked();
}

void ReceiptView::finishSignWithSignImage(const ui::ImagePtr& image) {
    signed_ = true;
    if (contentView_) contentView_->setImage(ui::Image::imageNamed("receipt_curl_bg"));
    if (signBtn_) signBtn_->setHidden(true);
    if (signImgView_) {
        signImgView_->setImage(image);
        signImgView_->setHidden(false);
    }
    if (finishBtn_) finishBtn_->setHidden(false);
    if (reSignBtn_) reSignBtn_->setHidden(false);
}

}  // namespace payment
