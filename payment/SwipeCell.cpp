#include "payment/SwipeCell.h"

#include <algorithm>
#include <cstdio>

#include "core/screens/PluginState.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"

namespace payment {

using core::PluginOperation;

namespace {

std::vector<std::string> numbered(const char* format, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, format, i);
        out.emplace_back(buf);
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

SwipeCell::SwipeCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "SwipeCell") {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    stateImageView_ = std::make_shared<ui::ImageView>(ui::Rect(95, 10, 130, 110));
    processLbl_ = std::make_shared<ui::Label>(ui::Rect(10, 125, 300, 24));
    processLbl_->setTextAlignment(ui::TextAlignment::Center);
    processLbl_->setFont(ui::Font::systemFontOfSize(15));
    processLbl_->setBackgroundColor(ui::Color::clearColor());
    hintTxtView_ = std::make_shared<ui::TextView>(ui::Rect(10, 150, 300, 76));
    hintTxtView_->setEditable(false);
    hintTxtView_->setFont(ui::Font::systemFontOfSize(14));
    contentView()->addSubview(stateImageView_);
    contentView()->addSubview(processLbl_);
    contentView()->addSubview(hintTxtView_);
}

std::vector<std::string> SwipeCell::frameNames(int state) {
    switch (state) {
        case 0:
            return numbered("progress200%02d", 13, 24);
        case 1:
        case 2:
            return numbered("插卡动画_%03d", 21, 28);
        case 3:
        case 4:
            return numbered("shuaka_%d", 1, 3);
        default:
            return {};
    }
}

double SwipeCell::cycleSeconds(int state) { return state == 2 ? 1.0 : 2.0; }

std::string SwipeCell::stateText(int state) {
    switch (state) {
        case 0:
            return "正在检测刷卡器，请稍候";
        case 1:
            return "请插入刷卡器";
        case 2:
            return "刷卡器检测失败，请重新插拔刷卡器";
        case 3:
            return "刷卡器设备正常，请您匀速刷卡";
        case 4:
            return "刷卡失败，请您重新刷卡";
        default:
            return "";
    }
}

void SwipeCell::setState(int state, const std::string& eqStyle) {
    if (state < 0 || state > 5) return;
    state_ = state;
    if (state == 5) {
        stateImageView_->stopAnimating();
        stateImageView_->setAnimationImages({});
        stateImageView_->setImage(
            ui::Image::imageNamed(eqStyle == "2" ? "ZoriziZAD小蜂鸟图标" : "获取卡号"));
        processLbl_->setText("");
        return;
    }
    stateImageView_->setImage(nullptr);
    std::vector<ui::ImagePtr> frames;
    for (const auto& name : frameNames(state))
        if (auto image = ui::Image::imageNamed(name)) frames.push_back(image);
    stateImageView_->stopAnimating();
    stateImageView_->setAnimationImages(std::move(frames));
    stateImageView_->setAnimationDuration(cycleSeconds(state));
    stateImageView_->setAnimationRepeatCount(0);
    stateImageView_->startAnimating();
    processLbl_->setText(stateText(state));
}

void SwipeCell::setProcessTxt(const std::string& text) { processLbl_->setText(text); }

void SwipeCell::setHintTxt(const std::string& text) {
    hintTxtView_->setFont(ui::Font::systemFontOfSize(14));
    hintTxtView_->setText(replaceAll(text, "\\n", "\n"));
    ui::Rect f = hintTxtView_->frame();
    f.size.height = hintTxtView_->sizeThatFits(ui::Size{f.size.width, 10000}).height;
    hintTxtView_->setFrame(f);
}

bool SwipeCell::hintFor(int gapiType, std::string& hint) {
    switch (static_cast<PluginOperation>(gapiType)) {
        case PluginOperation::Pay:
            hint =
                "刷卡须知：\\n为保证交易安全，不支持未设置交易密码的信用卡，不支持信用卡分期付款";
            return true;
        case PluginOperation::Balance:
            hint = "刷卡须知：\\n不支持未设置交易密码的信用卡";
            return true;
        case PluginOperation::BindCard:
            hint =
                "刷卡须知：\\n1、暂不支持上海银行、台州银行借记卡，广发银行借记卡和信用卡\\n2、暂不"
                "支持未设置"
                "交易密码的信用卡\\n3、招商银行信用卡需开通预借现金功能";
            return true;
        case PluginOperation::Transfer:
        case PluginOperation::Repay:
            hint = "刷卡须知：\\n付款卡不支持使用信用卡";
            return true;
        case PluginOperation::ReadCardNo:
            hint = "";
            return true;
        default:
            return false;
    }
}

}  // namespace payment
