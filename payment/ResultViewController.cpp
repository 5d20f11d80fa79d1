#include "payment/ResultViewController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/ResponseCode.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/BitUtils.h"
#include "core/util/CommonUtil.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TextView.h"
#include "widgets/SmallViews.h"

using namespace core;

namespace payment {

namespace {

constexpr double kScreenWidth = 320;
constexpr double kRowWidth = 280;
constexpr const char* kHotlineDefault = "4008008000";

std::string hotline() { return ns::Settings::shared().string("serviceHotline", kHotlineDefault); }

std::string format(const char* f, const std::string& a) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, a.c_str());
    return buf;
}
std::string format(const char* f, const std::string& a, const std::string& b) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, a.c_str(), b.c_str());
    return buf;
}
std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
std::string fixed6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}
std::string point2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

bool succeeded(const std::string& code) { return code == response::kSuccess || code == "1"; }

std::string text(const ns::Dictionary& d, const char* key) { return d.get(key).stringValue(); }

double number(const std::string& s) { return s.empty() ? 0 : std::strtod(s.c_str(), nullptr); }

using Receiver = core::ScreenReceiver<ResultViewController>;

}  // namespace

ResultViewController::ResultViewController() = default;

ResultViewController::~ResultViewController() {
    if (signatureView_) signatureView_->setDelegate(nullptr);
    if (receiptView_) receiptView_->setDelegate(nullptr);
    if (signSender_) signSender_->setHttpResponse_Delegate(nullptr);
}

// ---- life cycle ----

void ResultViewController::loadView() {
    BaseViewController::loadView();
    // The merchant leaves this screen only through its buttons.
    navigationItem().setLeftBarButtonItem(nullptr);
    navigationItem().setHidesBackButton(true);
    drawView();
    drawn_ = true;
}

void ResultViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    setNavBarDelegate(this);
}

void ResultViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (!isTakeFinish_ || !takePhotoInfoArray_) return;
    takePhotoInfoArray_.reset();
    switch (PluginState::operation()) {
        case PluginOperation::Transfer:
            resmsg_ = "转账信息已提交";
            break;
        case PluginOperation::Repay:
            resmsg_ = "还款信息已提交";
            break;
        case PluginOperation::ConfirmedPay:
            resmsg_ = "信息已提交";
            break;
        default:
            break;
    }
    for (const auto& v : std::vector<ui::ViewPtr>(view()->subviews())) v->removeFromSuperview();
    drawView();
}

// ---- the page ----

ResultViewController::RowText ResultViewController::splitRow(const std::string& entry) {
    const std::u16string u = ns::toUtf16(entry);
    const auto digit = [&](std::size_t i) -> int {
        return i < u.size() && u[i] >= u'0' && u[i] <= u'9' ? int(u[i] - u'0') : -1;
    };
    std::size_t start = 0, count = 0;
    if (u.compare(0, 3, u"red") == 0 && digit(3) >= 0) {
        start = 4;
        count = std::size_t(digit(3));
    } else if (u.compare(0, 3, u"ree") == 0 && digit(3) >= 0 && digit(4) >= 0) {
        start = 5;
        count = std::size_t(digit(3) * 10 + digit(4));
    } else {
        return RowText{entry, ""};
    }
    const std::u16string rest = u.substr(std::min(start, u.size()));
    const std::size_t cut = std::min(count, rest.size());
    return RowText{ns::toUtf8(rest.substr(0, cut)), ns::toUtf8(rest.substr(cut))};
}

void ResultViewController::drawView() {
    curY_ = 0;
    marginLeft_ = (kScreenWidth - kRowWidth) / 2;
    marginTop_ = 7;
    marginBottom_ = 2;
    rowViews_.clear();
    buttons_.clear();
    titleLabel_.reset();
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, kScreenWidth, 414));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    if (auto head = ui::Image::imageNamed("head")) {
        // The same picture heads the identity results: centred at its own size.
        auto header = std::make_shared<ui::ImageView>(head);
        header->setFrame(ui::Rect((kScreenWidth - head->size().width) / 2, 0, head->size().width,
                                  head->size().height));
        scrollView_->addSubview(header);
        curY_ = head->size().height;
    }
    addTitle();
    const int kind = resultType_;
    if (kind == kPayUnknown || kind == kUnknown || kind == kTransferUnknown)
        addUnknownHint();
    else
        addRows();
    addPhotoButton();
    addQueryNotice();
    addButtons();
    scrollView_->setContentSize(ui::Size{kScreenWidth, curY_ + 55});
    view()->addSubview(scrollView_);
}

void ResultViewController::addTitle() {
    const int op = PluginState::gapiType();
    const int kind = resultType_;
    std::string title;
    bool red = false, message = false;
    if (kind == kPaySuccess || kind == kQuerySuccess) {
        if (op == PluginOperation::Pay || op == PluginOperation::ConfirmedPay)
            title = resmsg_;
        else if (op == PluginOperation::Balance)
            title = "查询余额成功";
        else if (op == PluginOperation::BindCard)
            title = "银行卡校验成功";
        else if (op == PluginOperation::Transfer || op == PluginOperation::Repay)
            title = "付款成功";
    } else if (kind == kPayFailure || kind == kQueryFailure || kind == kTransferFailure ||
               kind == kServerRefused) {
        red = true;
        if (op == PluginOperation::Pay || op == PluginOperation::Transfer ||
            op == PluginOperation::Repay || op == PluginOperation::ConfirmedPay ||
            op == PluginOperation::ConfirmedPayWithInfo)
            title = "交易失败!";
        else if (op == PluginOperation::Balance)
            title = "查询余额失败!";
        else if (op == PluginOperation::BindCard)
            title = "银行卡校验失败!";
    } else if (kind == kPayUnknown || kind == kUnknown || kind == kTransferUnknown) {
        red = true;
        title = "交易结果未知!";
    } else if (kind == kTransferSuccess || kind == kTransferAccepted) {
        message = true;
        title = replaceAll(resmsg_, "\\n", "\n");
    }
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setFont(ui::Font::boldSystemFontOfSize(28));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setBackgroundColor(ui::Color::clearColor());
    if (red) titleLabel_->setTextColor(ui::Color::redColor());
    titleLabel_->setNumberOfLines(message ? 0 : 1);
    titleLabel_->setText(title);
    const double height =
        message ? std::max(34.0, titleLabel_->sizeThatFits(ui::Size{kRowWidth, 1000}).height) : 34;
    titleLabel_->setFrame(ui::Rect(marginLeft_, curY_ + marginTop_, kRowWidth, height));
    scrollView_->addSubview(titleLabel_);
    curY_ += marginTop_ + height + marginBottom_;
}

void ResultViewController::addUnknownHint() {
    auto hint = std::make_shared<ui::Label>();
    hint->setText("*请尝试刷新结果，或致电查询");
    hint->setFont(ui::Font::systemFontOfSize(14));
    hint->setTextColor(ui::Color::redColor());
    hint->setBackgroundColor(ui::Color::clearColor());
    const double w = hint->sizeThatFits(ui::Size{kRowWidth, 20}).width;
    hint->setFrame(ui::Rect(marginLeft_, curY_ + marginTop_, w, 20));
    scrollView_->addSubview(hint);
    auto phone = widgets::UIUnderlinedButton::underlinedButton();
    phone->setTitle(hotline());
    phone->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    phone->setTitleColor(ui::Color::blueColor());
    phone->setFrame(ui::Rect(marginLeft_ + w + 2, curY_ + marginTop_, kRowWidth - w - 2, 20));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    phone->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) dialAlert();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(phone);
    buttons_.push_back(phone);
    curY_ += marginTop_ + 20 + marginBottom_;
}

void ResultViewController::addRows() {
    for (const std::string& entry : itemArray_) {
        const RowText row = splitRow(entry);
        auto box = std::make_shared<ui::View>();
        box->setBackgroundColor(ui::Color::clearColor());
        auto plain = std::make_shared<ui::Label>();
        plain->setFont(ui::Font::systemFontOfSize(16));
        plain->setNumberOfLines(0);
        plain->setBackgroundColor(ui::Color::clearColor());
        plain->setText(row.plain);
        double height = 22;
        if (row.red.empty()) {
            height = std::max(height, plain->sizeThatFits(ui::Size{kRowWidth, 1000}).height);
            plain->setFrame(ui::Rect(0, 0, kRowWidth, height));
            box->addSubview(plain);
        } else {
            const double w =
                std::min(kRowWidth, plain->sizeThatFits(ui::Size{kRowWidth, 22}).width);
            plain->setNumberOfLines(1);
            plain->setFrame(ui::Rect(0, 0, w, 22));
            box->addSubview(plain);
            auto red = std::make_shared<ui::Label>();
            red->setFont(ui::Font::systemFontOfSize(16));
            red->setTextColor(ui::Color::redColor());
            red->setNumberOfLines(0);
            red->setBackgroundColor(ui::Color::clearColor());
            red->setText(row.red);
            height = std::max(height, red->sizeThatFits(ui::Size{kRowWidth - w, 1000}).height);
            red->setFrame(ui::Rect(w, 0, kRowWidth - w, height));
            box->addSubview(red);
        }
        box->setFrame(ui::Rect(marginLeft_, curY_ + marginTop_, kRowWidth, height));
        scrollView_->addSubview(box);
        rowViews_.push_back(box);
        curY_ += marginTop_ + height + marginBottom_;
        auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("dotline"));
        line->setFrame(ui::Rect(marginLeft_, curY_, kRowWidth, 1));
        scrollView_->addSubview(line);
        curY_ += 1;
    }
}

void ResultViewController::addPhotoButton() {
    const int kind = resultType_;
    if (!takePhotoInfoArray_ ||
        (kind != kPaySuccess && kind != kTransferSuccess && kind != kTransferAccepted))
        return;
    auto btn = std::make_shared<ui::Button>(ui::Rect(marginLeft_, curY_ + 10, kRowWidth, 46));
    if (auto image = ui::Image::imageNamed("redLongBtn"))
        btn->setBackgroundImage(image->stretchableImageWithLeftCapWidth(60, 20));
    btn->setTitle("立即拍照");
    btn->setTitleColor(ui::Color::whiteColor());
    if (kind == kPaySuccess) btn->setTag(kSalePhotoTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    btn->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) takePictureAction(sender ? sender->tag() : 0);
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(btn);
    buttons_.push_back(btn);
    curY_ += 10 + 46;
    const int op = PluginState::gapiType();
    if (op != PluginOperation::Transfer && op != PluginOperation::Repay) return;
    const std::vector<std::string> lines = {
        op == PluginOperation::Repay ? "还款须知：" : "转账须知：",
        "1、如果付款成功，未拍摄照片，将会在12小时之内将资金退回。",
        "2、拍照能更好的保证您的资金安全，如有疑问请咨询客服"};
    for (const auto& l : lines) {
        auto label = std::make_shared<ui::Label>();
        label->setFont(ui::Font::systemFontOfSize(14));
        label->setNumberOfLines(0);
        label->setBackgroundColor(ui::Color::clearColor());
        label->setText(l);
        const double h = std::max(18.0, label->sizeThatFits(ui::Size{kRowWidth, 200}).height);
        label->setFrame(ui::Rect(marginLeft_, curY_ + 5, kRowWidth, h));
        scrollView_->addSubview(label);
        curY_ += 5 + h;
    }
}

void ResultViewController::addQueryNotice() {
    if (resultType_ != kQuerySuccess) return;
    const int op = PluginState::gapiType();
    std::string notice;
    if (op == PluginOperation::BindCard)
        notice = format(
            "请进入%s扩展卡，在银行卡管理->添加银行卡菜单下输入银行卡号完成银行卡的添加。", "");
    else if (op == PluginOperation::Balance)
        notice =
            "信用卡余额查询结果由发卡银行设定，可能为可用额度，取现额度或授权金额。最终解释权归各发"
            "卡银行。";
    if (notice.empty()) return;
    auto tv = std::make_shared<ui::TextView>(ui::Rect(marginLeft_ - 5, curY_ + 10, 290, 60));
    tv->setEditable(false);
    tv->setScrollEnabled(false);
    tv->setFont(ui::Font::systemFontOfSize(14));
    tv->setTextColor(ui::Color::redColor());
    tv->setBackgroundColor(ui::Color::clearColor());
    tv->setText(notice);
    const double h = std::max(40.0, tv->sizeThatFits(ui::Size{290, 400}).height);
    tv->setFrame(ui::Rect(marginLeft_ - 5, curY_ + 10, 290, h));
    scrollView_->addSubview(tv);
    curY_ += 10 + h;
}

std::shared_ptr<ui::Button> ResultViewController::addButton(
    const std::string& title, double gap, void (ResultViewController::*action)()) {
    auto btn = std::make_shared<ui::Button>(ui::Rect(marginLeft_, curY_ + gap, kRowWidth, 46));
    if (auto image = ui::Image::imageNamed("redLongBtn"))
        btn->setBackgroundImage(image->stretchableImageWithLeftCapWidth(60, 20));
    btn->setTitle(title);
    btn->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    btn->addTarget(
        [weak, this, action](ui::Control*) {
            if (auto alive = weak.lock()) (this->*action)();
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(btn);
    buttons_.push_back(btn);
    curY_ += gap + 46;
    return btn;
}

void ResultViewController::addButtons() {
    const int kind = resultType_;
    const int op = PluginState::gapiType();
    switch (kind) {
        case kPaySuccess:
        case kTransferSuccess:
            // The photos come first; the first button returns once they are uploaded.
            if (takePhotoInfoArray_) break;
            addButton(kind == kTransferSuccess ? "确定" : "签名", 10,
                      &ResultViewController::complete);
            break;
        case kQuerySuccess:
            addButton("确定", 10, &ResultViewController::complete);
            break;
        case kServerRefused:
            // The refusal is reported as it is: nothing is signed here.
            addButton("完成", 10, &ResultViewController::complete);
            break;
        case kQueryFailure:
            addButton("重新刷卡", 10, &ResultViewController::reswipe);
            addButton("完成", 10, &ResultViewController::complete);
            break;
        case kPayFailure:
        case kTransferFailure:
            if (kind == kPayFailure && op != PluginOperation::Transfer &&
                op != PluginOperation::Repay)
                addButton("重新支付", 10, &ResultViewController::reswipe);
            addButton("完成", 10, &ResultViewController::complete);
            break;
        default:
            // Only payments, transfers and repayments have an order to ask about; any other
            // operation would be left without a way out.
            if (op == PluginOperation::Pay || op == PluginOperation::ConfirmedPay ||
                op == PluginOperation::Transfer || op == PluginOperation::Repay)
                addButton("刷新结果", 50, &ResultViewController::checkorderstate);
            else
                addButton("完成", 50, &ResultViewController::complete);
            break;
    }
}

ui::Button* ResultViewController::buttonTitled(const std::string& title) const {
    for (const auto& b : buttons_)
        if (b->titleForState(ui::ControlStateNormal) == title) return b.get();
    return nullptr;
}

void ResultViewController::redraw() {
    navigationItem().setRightBarButtonItem(nullptr);
    for (const auto& v : std::vector<ui::ViewPtr>(view()->subviews()))
        if (!dynamic_cast<ui::ImageView*>(v.get())) v->removeFromSuperview();
    drawView();
}

// ---- leaving ----

void ResultViewController::complete() {
    auto self = shared_from_this();
    const int op = PluginState::gapiType();
    const int kind = resultType_;
    PluginShared& shared = PluginShared::shared();
    switch (static_cast<PluginOperation>(op)) {
        case PluginOperation::Pay:
        case PluginOperation::ConfirmedPay:
        case PluginOperation::ConfirmedPayWithInfo: {
            if (kind == kPaySuccess) {
                startSignature();
                return;
            }
            const int code = kind == kPayUnknown      ? kPayAgain
                             : kind == kServerRefused ? kRefused
                                                      : kFailed;
            clearAdx();
            if (auto d = TolvaneEntry::pluginDelegate())
                d->payDidFinishWithRescode(code, "", 0.0, apporderid_);
            return;
        }
        case PluginOperation::Balance:
        case PluginOperation::BindCard: {
            const int code = kind == kQuerySuccess    ? kOk
                             : kind == kServerRefused ? kRefused
                                                      : kFailed;
            clearAdx();
            if (auto d = TolvaneEntry::pluginDelegate()) {
                if (op == PluginOperation::Balance)
                    d->balanceDidFinishWithRescode(code, "", 0.0);
                else
                    d->bindBankCardDidFinishWithRescode(code, "");
            }
            return;
        }
        case PluginOperation::Transfer:
        case PluginOperation::Repay: {
            const int code = kind == kTransferSuccess ? kOk
                             : kind == kServerRefused ? kRefused
                                                      : kFailed;
            const core::Transfer t = shared.currTransfer.value_or(core::Transfer{});
            const std::string payee = t.payeeAccount().value_or("");
            const std::string name = t.payeeName().value_or("");
            const std::string order = shared.currOrderNo;
            clearAdx();
            if (auto d = TolvaneEntry::pluginDelegate()) {
                if (op == PluginOperation::Transfer)
                    d->transferDidFinishWithRescode(code, "", req_.cardno(), payee, name,
                                                    money(t.amount()), money(t.totalAmount()),
                                                    money(t.fee()), order);
                else
                    d->repaymentDidFinishWithRescode(code, "", req_.cardno(), payee, name,
                                                     money(t.amount()), money(t.totalAmount()),
                                                     money(t.fee()), order);
            }
            return;
        }
        default:
            return;
    }
}

void ResultViewController::reswipe() {
    auto self = shared_from_this();
    if (PluginState::operation() == PluginOperation::Balance) {
        auto nav = navigationController();
        if (!nav) return;
        for (const auto& vc : nav->viewControllers()) {
            if (vc && ScreenRegistry::is(ScreenName::AmountEntry, *vc)) {
                nav->popToViewController(vc.get(), true);
                return;
            }
        }
        return;
    }
    clearAdx();
    if (auto d = TolvaneEntry::pluginDelegate())
        d->payDidFinishWithRescode(kPayAgain, "", 0.0, apporderid_);
}

// ---- the order-status query ----

void ResultViewController::showOverlay(const std::string& label) {
    auto nav = navigationController();
    if (!nav) return;
    if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
        hud->setLabelText(label);
        setHUD(hud);
    }
}

void ResultViewController::hideOverlay() {
    if (auto hud = HUD()) {
        hud->hide(true);
        setHUD(nullptr);
    }
    if (auto nav = navigationController()) nav->view()->setNeedsDisplay();
}

void ResultViewController::networkAlert() {
    CommonUtil::commonAlert(kNetworkTitle, kNetworkMessage);
}

void ResultViewController::checkorderstate() {
    const int op = PluginState::gapiType();
    if (op != PluginOperation::Pay && op != PluginOperation::ConfirmedPay &&
        op != PluginOperation::Transfer && op != PluginOperation::Repay)
        return;
    PluginShared& shared = PluginShared::shared();
    const std::string order =
        (op == PluginOperation::Transfer || op == PluginOperation::Repay)
            ? (shared.currTransfer ? shared.currTransfer->orderId().value_or("") : "")
            : payOrderId_;
    // Without the platform's order number the query could only ask about some other order.
    if (order.empty()) {
        CommonUtil::commonAlert("提示", kNoOrderMessage);
        return;
    }
    const std::string lon = fixed6(gCurrentLocation ? gCurrentLocation->longitude : 0);
    const std::string lat = fixed6(gCurrentLocation ? gCurrentLocation->latitude : 0);
    ns::Dictionary d;
    std::string type;
    if (op == PluginOperation::Pay || op == PluginOperation::ConfirmedPay) {
        type = kPayQuery;
        d.set("schema", "plugin");
        d.set("@订单类型", PluginState::pluginOrderType() == "实名认证" ? "实名认证" : "消费");
        d.set("@订单号", order);
        d.set("@商户编号", req_.partner());
        d.set("@商户流水号", apporderid_);
        d.set("@商户名称", "商户名称");
        d.set("@插件版本号", "0.0.1");
        d.set("@手机类型", req_.phonetype());
        d.set("@手机设备编号", req_.phoneeqno());
        d.set("@手机系统版本号", req_.osversion());
        d.set("@位置信息", "");
        d.set("@经度", lon);
        d.set("@纬度", lat);
        d.set("@IP地址", req_.ipAddress());
        for (const char* k :
             {"@请求响应码", "@请求响应描述", "@订单状态", "@订单描述", "@请求类型"})
            d.set(k, "?");
    } else {
        type = kTransferQuery;
        d.set("schema", "oem_personal");
        d.set("prefix", "interface");
        d.set("@用户编号", Global::getUserGid());
        d.set("@访问凭证", Global::getLoginFlag());
        d.set("@订单号", order);
        d.set("@商户编号", req_.partner());
        d.set("@商户名称", "商户名称");
        d.set("@位置信息", "");
        d.set("@IP地址", req_.ipAddress());
        d.set("@手机设备编号", req_.phoneeqno());
        d.set("@手机类型", req_.phonetype());
        d.set("@手机系统版本号", req_.osversion());
        d.set("@插件版本号", "0.0.1");
        d.set("@商户流水号", apporderid_);
        d.set("@经度", lon);
        d.set("@纬度", lat);
        for (const char* k :
             {"@请求类型", "@请求响应码", "@请求响应描述", "@订单状态", "@订单描述"})
            d.set(k, "?");
    }
    showOverlay(kLoading);
    JSONWriter writer;
    const std::string json = writer.stringWithObject(ns::Value(d)).value_or("");
    const ns::Dictionary envelope{
        {"req", json}, {"encryptData", json}, {"queryType", type}, {"merchantNo", req_.partner()}};
    if (!receiver_) receiver_ = std::make_shared<Receiver>(weak_from_this(), this);
    TolvaneApi api;
    api.setHttpConnDelegate(receiver_);
    api.requestConn(envelope);
}

void ResultViewController::checkorderstatenew() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ns::mainQueue().async([weak, this] {
        if (auto alive = weak.lock()) checkorderstate();
    });
}

void ResultViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    hideOverlay();
    JSONParser parser;
    const ns::Value parsed = parser.objectWithString(responseData);
    const ns::Dictionary* answer = parsed.dictionary();
    const std::string type = answer ? text(*answer, "@请求类型") : "";
    if (type == kUserSign) {
        userSignAnswer(*answer);
        return;
    }
    if (!answer || (type != kPayQuery && type != kTransferQuery)) {
        // An answer that says nothing about the order leaves the outcome as it stands: the
        // merchant may ask again.
        const std::string desc = answer ? response::description(*answer) : "";
        CommonUtil::commonAlert("提示", desc.empty() ? kNetworkMessage : desc);
        return;
    }
    queryAnswer(*answer);
}

void ResultViewController::queryAnswer(const ns::Dictionary& a) {
    const std::string code = response::code(a);
    const std::string desc = response::description(a);
    const std::string type = text(a, "@请求类型");
    const std::string state = text(a, "@订单状态");
    const std::string orderText = text(a, "@订单描述");
    const std::string card = getMaskCardNo(text(a, "@银行卡号"));
    const std::string bank = text(a, "@开户行名称");
    const std::string cardKindCode = text(a, "@银行卡类型");
    const std::string cardKind = cardKindCode == "1"   ? "借记卡"
                                 : cardKindCode == "2" ? "贷记卡"
                                                       : "";
    const std::string time = text(a, "@修改时间");
    const std::string amount = text(a, "@消费金额");
    std::vector<std::string> rows = itemArray_;
    int kind = resultType_;
    const auto failure = [](const std::string& why) { return "失败原因: " + why; };
    if (type == kPayQuery) {
        if (code == "1" && state == "1") {
            const std::string yuan = money(number(amount)) + "元";
            rows = {format("订单编号 : %s", apporderid_), format("交易时间 : %s", time),
                    format("付款卡别 : %s %s", bank, cardKind), format("付款卡号 : %s", card),
                    "订单金额 : " + yuan};
            keyArray_ = {"订单编号:", "交易时间:", "付款卡别:", "付款卡号:", "订单金额:"};
            valueArray_ = {apporderid_, time, format("%s (%s)", bank, cardKind), card, yuan};
            kind = kPaySuccess;
        } else if (code == "1" && state == "0") {
            rows = {format("付款银行卡 : %s", card), format("卡别 : %s %s", bank, cardKind),
                    format("订单号 : %s", apporderid_)};
            kind = kPayUnknown;
        } else if (code == "1") {
            rows = {failure(orderText)};
            kind = kPayFailure;
        } else {
            rows = {failure(desc)};
            kind = code == "-6" ? kServerRefused : kPayFailure;
        }
    } else {
        PluginShared& shared = PluginShared::shared();
        if (code == "1" && (state == "1" || state == "2")) {
            shared.currOrderNo = apporderid_;
            resmsg_ = orderText;
            if (shared.currTransfer) {
                const int book = PluginState::gapiType();
                const std::string account = shared.currTransfer->payeeAccount().value_or("");
                if (auto store = db()) {
                    if (store->isExistBankCardWithCardNo(account, book))
                        store->removeBankCardWith(account, book);
                    store->addBankCardWithTransfer(*shared.currTransfer, book);
                }
            }
            kind = kTransferSuccess;
        } else if (code == "1" && state == "0") {
            kind = kTransferUnknown;
        } else if (code == "1") {
            rows = {failure(desc)};
            kind = kTransferFailure;
        } else if (code == "-6") {
            rows = {failure(desc)};
            kind = kServerRefused;
        } else {
            rows = {failure(orderText)};
            kind = kTransferFailure;
        }
    }
    itemArray_ = std::move(rows);
    resultType_ = kind;
    redraw();
}

void ResultViewController::didHttpFail(const std::string&) {
    hideOverlay();
    networkAlert();
}

// ---- the hot line and the photos ----

void ResultViewController::dialAlert() {
    auto alert = std::make_shared<ui::AlertView>("确定拨打客服电话", hotline(), this, "取消",
                                                 std::vector<std::string>{"确定"});
    alert->setTag(kHotlineAlertTag);
    alert->show();
}

void ResultViewController::takePictureAction(int senderTag) {
    if (!takePhotoInfoArray_) return;
    const ns::Array& info = *takePhotoInfoArray_;
    const auto part = [&](std::size_t i) {
        return i < info.size() && info[i].array() ? *info[i].array() : ns::Array{};
    };
    auto screen = ScreenRegistry::makeWith(
        ScreenName::SalePhotos, PhotoArgs{part(0), part(1), part(2), payOrderId_,
                                          senderTag == kSalePhotoTag ? "sale" : "transfer"});
    if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

void ResultViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    switch (alert->tag()) {
        case kHotlineAlertTag:
            if (buttonIndex == 1)
                ui::Application::sharedApplication().openURL("tel://" + hotline());
            return;
        case kDescriptionAlertTag:
            if (buttonIndex == 0) return;
            isAddDescription_ = buttonIndex == 1;
            uploadUserSign();
            return;
        case kSignedAlertTag: {
            auto self = shared_from_this();
            clearAdx();
            auto nav = navigationController();
            if (ScreenRegistry::has(ScreenName::Home)) {
                if (auto home = ScreenRegistry::make(ScreenName::Home); home && nav)
                    nav->pushViewController(home, true);
            } else if (auto d = TolvaneEntry::pluginDelegate()) {
                // A host without the merchant's home screen still hears that the sale is done.
                d->payDidFinishWithRescode(kOk, "", 0.0, apporderid_);
            }
            return;
        }
        default:
            return;
    }
}

// ---- the signature ----

void ResultViewController::startSignature() {
    ui::Application::sharedApplication().setStatusBarOrientation(
        ui::InterfaceOrientation::LandscapeRight, true);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    if (signatureView_) {
        signatureView_->setDelegate(nullptr);
        signatureView_->removeFromSuperview();
    }
    signatureView_ = std::make_shared<SignatureView>(ui::Screen::mainScreen().bounds());
    signatureView_->setDelegate(this);
    view()->addSubview(signatureView_);
    signatureView_->manualLayout();
    std::weak_ptr<SignatureView> pad = signatureView_;
    ui::View::animateWithDuration(0.2, [pad] {
        if (auto p = pad.lock()) p->setTransform(ui::AffineTransform::makeRotation(M_PI / 2));
    });
}

std::string ResultViewController::arr2json(const std::vector<ui::Point>& points) {
    if (points.empty()) return "";
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) out += ",";
        out += point2(points[i].x) + "," + point2(points[i].y);
    }
    return out + "]";
}

std::string ResultViewController::pathArray2pathJson(
    const std::vector<ui::Point>& signPath, const std::vector<std::vector<ui::Point>>& clearPath) {
    std::string cleaned = "[";
    for (std::size_t i = 0; i < clearPath.size(); ++i) {
        if (i) cleaned += ",";
        cleaned += arr2json(clearPath[i]);
    }
    cleaned += "]";
    return "{\"finalSignData\":\"" + arr2json(signPath) + "\",\"cleanedSignData\":\"" + cleaned +
           "\"}";
}

void ResultViewController::didSubmitBtnClickedWithSignImage(
    const ui::ImagePtr& image, const std::vector<ui::Point>& signPath,
    const std::vector<std::vector<ui::Point>>& clearSignPath) {
    signPath_ = signPath;
    clearSignPath_ = clearSignPath;
    if (receiptView_) receiptView_->finishSignWithSignImage(image);
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::Portrait,
                                                                 true);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
    showOverlay(kLoading);
    if (signatureView_) {
        signatureView_->setDelegate(nullptr);
        signatureView_->removeFromSuperview();
        // The pad is still inside its submit button's action: it goes once that has returned.
        ns::mainQueue().async([pad = std::move(signatureView_)] {});
        signatureView_.reset();
    }
    ns::Dictionary d;
    d.set("type", kSignUpload);
    d.set("@用户编号", Global::getUserGid());
    d.set("@访问凭证", Global::getLoginFlag());
    d.set("@订单号", apporderid_);
    d.set("@订单签名", arr2json(signPath_));
    d.set("schema", "oem_personal");
    d.set("@经度", fixed6(gCurrentLocation ? gCurrentLocation->longitude : 0));
    d.set("@纬度", fixed6(gCurrentLocation ? gCurrentLocation->latitude : 0));
    if (signSender_) signSender_->setHttpResponse_Delegate(nullptr);
    signSender_ = std::make_shared<UIViewControllerForTVP>();
    signSender_->setHttpResponse_Delegate(this);
    signSender_->HUDHideWithHTTPReq(signSender_->requestConnForReturnDict(d, kSignUpload));
}

void ResultViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    hideOverlay();
    if (response::succeeded(answer)) {
        if (response::type(answer) != kSignUpload) return;
        auto alert = std::make_shared<ui::AlertView>("提示", "交易成功", this, "确定");
        alert->setTag(kSignedAlertTag);
        alert->show();
        return;
    }
    // Refused: the page stays and its button starts a new signature.
    CommonUtil::commonAlert("提示", response::description(answer));
}

void ResultViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    hideOverlay();
    networkAlert();
}

void ResultViewController::didSignBtnClicked() { startSignature(); }

void ResultViewController::didFinishBtnClicked() {
    if (PluginShared::shared().pluginParamDict.get("isShowDialog").boolValue()) {
        auto alert = std::make_shared<ui::AlertView>("是否添加交易描述?", "", this, "取消",
                                                     std::vector<std::string>{"是", "否"});
        alert->setTag(kDescriptionAlertTag);
        alert->show();
        return;
    }
    isAddDescription_ = true;
    uploadUserSign();
}

void ResultViewController::addDescriptionBtnClicked() {
    isAddDescription_ = true;
    uploadUserSign();
}

void ResultViewController::reportVoucherSign(int code) {
    auto self = shared_from_this();
    clearAdx();
    if (auto d = TolvaneEntry::pluginDelegate())
        d->payDidFinishWithRescode(code, "", 0.0, apporderid_);
}

void ResultViewController::uploadUserSign() {
    const int flag = PluginShared::shared().pluginParamDict.get("flag").intValue();
    if (BitUtils::isSetBitWithFlag(flag, 2)) {
        reportVoucherSign(isAddDescription_ ? kOk : kNoDescription);
        return;
    }
    showOverlay("上传签名数据，请稍候");
    if (!receiver_) receiver_ = std::make_shared<Receiver>(weak_from_this(), this);
    TolvaneApi api;
    api.setHttpConnDelegate(receiver_);
    api.usersign(req_.appsign(), req_.pbcclientgid(),
                 pathArray2pathJson(signPath_, clearSignPath_));
}

void ResultViewController::userSignAnswer(const ns::Dictionary& answer) {
    // A refused upload is not reported as a signed sale.
    if (!succeeded(response::code(answer))) {
        reportVoucherSign(kFailed);
        return;
    }
    reportVoucherSign(isAddDescription_ ? kOk : kNoDescription);
}

}  // namespace payment
