#include "payment/AmountViewController.h"

#include <cmath>
#include <cstdio>

#include "mathexpr/NQExpression.h"
#include "payment/CollectionViewController.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

long long cents(double yuan) { return std::llround(yuan * 100); }

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out{""};
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

void showAlert(const std::string& message, ui::AlertViewDelegate* delegate, int tag) {
    auto a = std::make_shared<ui::AlertView>("提示", message, delegate, "确定");
    a->setTag(tag);
    a->show();
}

}  // namespace

AmountViewController::AmountViewController() = default;

AmountViewController::~AmountViewController() {
    for (const auto& a : ui::AlertView::visibleAlerts())
        if (a->delegate() == this) a->setDelegate(nullptr);
    if (amtTextField_) amtTextField_->setDelegate(nullptr);
}

void AmountViewController::loadView() {
    BaseViewController::loadView();
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 150));
    screen->setBackgroundColor(
        ui::Color::colorWithRed(0x45 / 255.0, 0x45 / 255.0, 0x45 / 255.0, 1));
    view()->addSubview(screen);
    expressionLbl_ = std::make_shared<ui::Label>(ui::Rect(10, 15, 300, 30));
    expressionLbl_->setTextColor(ui::Color::redColor());
    expressionLbl_->setTextAlignment(ui::TextAlignment::Right);
    expressionLbl_->setFont(ui::Font::fontWithName("Futura-Medium", 20));
    expressionLbl_->setBackgroundColor(ui::Color::clearColor());
    screen->addSubview(expressionLbl_);
    amtTextField_ = std::make_shared<ui::TextField>(ui::Rect(10, 60, 300, 70));
    amtTextField_->setPlaceholder("请输入付款金额");
    amtTextField_->setTextAlignment(ui::TextAlignment::Right);
    // 42 points: the seven characters of the placeholder do not fit 300 points at 46.
    amtTextField_->setFont(ui::Font::fontWithName("Futura-Medium", 42));
    amtTextField_->setTextColor(ui::Color::whiteColor());
    amtTextField_->setDelegate(this);
    screen->addSubview(amtTextField_);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    const std::vector<std::vector<std::string>> rows = {
        {"7", "8", "9", "del"}, {"4", "5", "6", "C"}, {"1", "2", "3", "+"}, {"0", ".", "x", "OK"}};
    const double w = 80, h = 60, top = 160;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string t = rows[r][c];
            auto b =
                std::make_shared<ui::Button>(ui::Rect(double(c) * w, top + double(r) * h, w, h));
            b->setTitle(t == "del"  ? "删除"
                        : t == "C"  ? "清空"
                        : t == "OK" ? "确定"
                                    : t,
                        ui::ControlStateNormal);
            b->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
            b->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(24));
            b->addTarget(
                [weak, this, t](ui::Control*) {
                    if (!weak.lock()) return;
                    if (t == "del")
                        cancelClicked();
                    else if (t == "C")
                        clearClicked();
                    else if (t == "OK")
                        confirmClicked();
                    else
                        keyClicked(t);
                },
                ui::ControlEventTouchUpInside);
            view()->addSubview(b);
            keys_.push_back(b);
        }
}

void AmountViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The pay operation's amount road leaves the bar unstyled; its white title needs the bar.
    if (auto* nav = navigationController()) TolvaneEntry::setNavigationStyle(*nav);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarDelegate(this);
    amtTextField_->setText("");
    expressionLbl_->setText("0");
}

ui::Button* AmountViewController::keyButton(const std::string& title) const {
    for (const auto& k : keys_)
        if (k->titleForState(ui::ControlStateNormal) == title) return k.get();
    return nullptr;
}

double AmountViewController::calculate(const std::string& expression) {
    std::string text;
    for (char c : expression) text += c == 'x' ? '*' : c;
    if (!text.empty() && (text.back() == '*' || text.back() == '+')) text.pop_back();
    const auto value = mathexpr::numberByEvaluatingString(text);
    amount_ = value ? value->doubleValue() : 0.0;
    return amount_;
}

void AmountViewController::show() {
    if (expressionBuf_.empty()) return;
    expressionLbl_->setText(expressionBuf_);
    if (cents(amount_) >= 100000000) {
        amtTextField_->setText("¥ 999999.99");
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "¥ %.2f", amount_);
    amtTextField_->setText(buf);
}

void AmountViewController::keyClicked(const std::string& t) {
    expressionBuf_ += t;
    if (t == "+" || t == "x") {
        if (lastAmount_.empty())
            expressionBuf_.pop_back();
        else
            lastAmount_.clear();
        show();
        return;
    }
    lastAmount_ += t;
    const auto parts = split(lastAmount_, '.');
    const bool refuse = (parts.size() == 2 && parts[1].size() > 2) || parts.size() >= 3 ||
                        (parts.size() == 1 && parts[0].size() >= 7);
    if (refuse) {
        expressionBuf_.pop_back();
        lastAmount_.pop_back();
    } else {
        amount_ = calculate(expressionBuf_);
    }
    show();
}

void AmountViewController::cancelClicked() {
    if (expressionBuf_.empty()) return;
    if (expressionBuf_.size() == 1) {
        expressionBuf_.clear();
        if (!lastAmount_.empty()) lastAmount_.pop_back();
        expressionLbl_->setText("0");
        amtTextField_->setText("");
        return;
    }
    const char last = expressionBuf_.back();
    expressionBuf_.pop_back();
    if (last == '+' || last == 'x') {
        const std::size_t at = expressionBuf_.find_last_of("+x");
        lastAmount_ += at == std::string::npos ? expressionBuf_ : expressionBuf_.substr(at + 1);
    } else if (!lastAmount_.empty()) {
        lastAmount_.pop_back();
    }
    amount_ = calculate(expressionBuf_);
    show();
}

void AmountViewController::clearClicked() {
    amtTextField_->setText("");
    expressionLbl_->setText("0");
    expressionBuf_.clear();
    lastAmount_.clear();
    amount_ = 0;
}

void AmountViewController::confirmClicked() {
    if (amtTextField_->text().empty()) return showAlert("请输入付款金额", nullptr, 0);
    if (cents(amount_) < kMinimumCents) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "付款金额应大于或等于%.2f元", double(kMinimumCents) / 100);
        return showAlert(buf, this, 1);
    }
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    const double maxMoney = p.get("maxMoney").doubleValue();
    if (cents(maxMoney) > 0 && cents(amount_) > cents(maxMoney)) {
        std::string msg = p.get("moneyTooMuchMsg").stringValue();
        if (msg.empty()) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "付款金额不能大于%.2f元", maxMoney);
            msg = buf;
        }
        return showAlert(msg, this, 1);
    }
    auto collection = std::make_shared<CollectionViewController>();
    collection->setAmount(amount_);
    if (auto* nav = navigationController()) nav->pushViewController(collection, true);
}

void AmountViewController::alertView(ui::AlertView* a, long) {
    if (a && a->tag() == 1) clearClicked();
}

void AmountViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    // As the plug-in's first screen there is nothing to go back to: leaving tells the caller.
    if (!nav || nav->viewControllers().empty() || nav->viewControllers().front().get() == this)
        return leftBtnCallback();
    nav->popViewControllerAnimated(true);
}

void AmountViewController::leave(int code) {
    clearAdx();
    if (auto caller = TolvaneEntry::pluginDelegate())
        caller->payDidFinishWithRescode(code, "", 0.0, "");
}

void AmountViewController::leftBtnCallback() { leave(2); }
void AmountViewController::rightBtnCallback() { leave(3); }

}  // namespace payment
