#include "payment/ConfimViewController.h"

#include <algorithm>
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
#include "core/util/CommonUtil.h"
#include "core/util/NewUUID.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/Device.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

namespace {

constexpr const char* kLoading = "数据加载中，请稍候...";
constexpr const char* kBusy = "处理中，请稍候";
constexpr const char* kNetworkTitle = "网络连接";
constexpr const char* kNetworkMessage = "网络连接失败，请检查您的网络，并稍候再试";
constexpr double kTableWidth = 310;
constexpr double kLastRowHeight = 260;
constexpr double kWide = 293;

std::string fixed6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}
std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
std::string text(const ns::Dictionary& d, const char* key) { return d.get(key).stringValue(); }
std::string json(const ns::Dictionary& d) {
    JSONWriter writer;
    return writer.stringWithObject(ns::Value(d)).value_or("");
}
std::string queryTypeOf(const std::string& reqData) {
    // The posted text names its interface as "queryType=<name>".
    static const std::string key = "queryType=";
    const auto at = reqData.find(key);
    if (at == std::string::npos) return "";
    const auto from = at + key.size();
    const auto end = reqData.find("&&", from);
    return reqData.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

bool isRedTitle(const std::string& t) {
    for (const char* red : {"转账金额：", "还款金额：", "手续费：", "订单金额：", "充值面额：",
                            "应付金额：", "付款总额："})
        if (t == red) return true;
    return false;
}

using Receiver = core::ScreenReceiver<ConfimViewController>;

// The utility-bill keys an order cannot be made without, and the optional ones.
const std::pair<const char*, const char*> kBillRequired[] = {{"@btno", "optionCode"},
                                                             {"@payAmount", "payAmount"},
                                                             {"@cityCode", "cityCode"},
                                                             {"@cityName", "cityName"},
                                                             {"@companyCode", "companyCode"},
                                                             {"@companyName", "companyName"},
                                                             {"@bill_key", "billKey"},
                                                             {"@field1", "filed1"},
                                                             {"@field2", "filed2"},
                                                             {"@field3", "filed3"},
                                                             {"@field4", "filed4"}};
const std::pair<const char*, const char*> kBillOptional[] = {{"@field5", "filed5"},
                                                             {"@res_sign", "ressign"},
                                                             {"@res_timestamp", "restimestamp"},
                                                             {"@txn_date", "txndate"},
                                                             {"@txn_time", "txntime"},
                                                             {"@txn_seq", "txnseq"},
                                                             {"@contractno", "contractNo"},
                                                             {"@customername", "customerName"},
                                                             {"@balance", "balance"},
                                                             {"@begin_date", "beginDate"},
                                                             {"@end_date", "endDate"},
                                                             {"@productId", "productId"}};

}  // namespace

ConfimViewController::ConfimViewController() = default;

ConfimViewController::~ConfimViewController() {
    observeKeyboard(false);
    if (orderSender_) orderSender_->setHttpResponse_Delegate(nullptr);
}

int ConfimViewController::operation() const { return PluginState::gapiType(); }

// ---- life cycle ----

void ConfimViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const int op = operation();
    setTitle(op == PluginOperation::Transfer || op == PluginOperation::Repay ? "信息确认"
                                                                             : "订单信息");
    setNavBarDelegate(this);
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const std::string left = p.get("navBtns")["leftBtn"].stringValue();
    if (!left.empty()) {
        // As wide as its title needs beside the insets, so the host's text is not cut off.
        auto probe = std::make_shared<ui::Label>();
        probe->setFont(ui::Font::systemFontOfSize(14));
        probe->setText(left);
        const double width = std::max(50.0, probe->sizeThatFits(ui::Size{1000, 30}).width + 27);
        auto btn = std::make_shared<ui::Button>(ui::Rect(0, 0, width, 30));
        btn->setBackgroundImage(ui::Image::imageNamed(kBackImage));
        btn->setBackgroundImage(ui::Image::imageNamed(kBackImageSelected),
                                ui::ControlStateHighlighted);
        btn->setTitle(left);
        btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        btn->setTitleColor(ui::Color::blackColor());
        btn->setTitleEdgeInsets(ui::EdgeInsets{0, 19, 0, 8});
        btn->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) leftBtnCallback();
            },
            ui::ControlEventTouchUpInside);
        navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(btn));
    }
    const std::string right = p.get("navBtns")["rightBtn"].stringValue();
    if (!right.empty()) {
        auto probe = std::make_shared<ui::Label>();
        probe->setFont(ui::Font::systemFontOfSize(14));
        probe->setText(right);
        const double width = probe->sizeThatFits(ui::Size{1000, 30}).width + 25;
        auto btn = std::make_shared<ui::Button>(ui::Rect(0, 0, width, 30));
        if (auto image = ui::Image::imageNamed("btn_arrow_r"))
            btn->setBackgroundImage(image->stretchableImageWithLeftCapWidth(10, 10));
        btn->setTitle(right);
        btn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        btn->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) rightBtnCallback();
            },
            ui::ControlEventTouchUpInside);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(btn));
    }
    const ns::Value rows = op == PluginOperation::Transfer || op == PluginOperation::Repay
                               ? tableViewInfoDict_.get("tableViewInfo")
                               : p.get("displayInfo");
    leftArray_.clear();
    rightArray_.clear();
    if (const ns::Array* a = rows.array()) {
        for (const ns::Value& row : *a) {
            leftArray_.push_back(row["title"].stringValue());
            rightArray_.push_back(row["content"].stringValue());
        }
    }
    myTableView_ = std::make_shared<ui::TableView>(ui::Rect(5, 0, kTableWidth, 400));
    myTableView_->setBackgroundColor(ui::Color::clearColor());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setDataSource(this);
    myTableView_->setDelegate(this);
    view()->addSubview(myTableView_);
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    tap_->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap_);
    payOrderId_ = p.get("appOrderid").stringValue();
    myTableView_->reloadData();
}

void ConfimViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    observeKeyboard(true);
    const std::string saved = getTempGapiType();
    if (!saved.empty()) PluginState::gapiType() = std::atoi(saved.c_str());
    if (!isUpdateCodeSign_) getCodeSignAction();
    isUpdateCodeSign_ = false;
    if (numberTextField_) numberTextField_->setText("");
}

void ConfimViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    observeKeyboard(false);
}

void ConfimViewController::observeKeyboard(bool on) {
    auto& center = ns::NotificationCenter::defaultCenter();
    if (!on) {
        if (keyboardObserved_) center.removeObserver(this);
        keyboardObserved_ = false;
        return;
    }
    if (keyboardObserved_) return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    center.addObserver(this, ui::KeyboardWillShowNotification,
                       [weak, this](const ns::Notification&) {
                           if (auto alive = weak.lock()) keyboardWasShown();
                       });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [weak, this](const ns::Notification&) {
                           if (auto alive = weak.lock()) keyboardWillBeHidden();
                       });
    keyboardObserved_ = true;
}

void ConfimViewController::keyboardWasShown() {
    if (!myTableView_) return;
    const ui::Size size = myTableView_->contentSize();
    double extra;
    if (operation() == 7) {
        myTableView_->setContentSize(ui::Size{size.width, std::trunc(size.height + 150)});
        extra = 40;
    } else {
        extra = 30.0 * double(leftArray_.size()) - 30 +
                (PluginState::pluginOrderType() == "实名认证" ? 20 : 60);
        myTableView_->setContentSize(ui::Size{size.width, std::trunc(size.height + extra)});
    }
    myTableView_->setContentOffset(ui::Point{0, extra}, true);
}

void ConfimViewController::keyboardWillBeHidden() {
    if (!myTableView_) return;
    const double add = operation() == 7                               ? 50
                       : PluginState::pluginOrderType() == "实名认证" ? 0
                                                                      : 80;
    myTableView_->setContentSize(
        ui::Size{myTableView_->frame().size.width, myTableView_->frame().size.height + add});
}

// ---- table ----

long ConfimViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(leftArray_.size()) + 1;
}

std::optional<double> ConfimViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                             ui::IndexPath path) {
    return std::size_t(path.row) < leftArray_.size() ? 30.0 : kLastRowHeight;
}

ui::TableViewCellPtr ConfimViewController::tableViewCellForRowAtIndexPath(ui::TableView*,
                                                                          ui::IndexPath path) {
    const std::size_t i = std::size_t(path.row);
    if (i >= leftArray_.size()) {
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "last");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->contentView()->addSubview(lastRow());
        return cell;
    }
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "info");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->textLabel()->setText(leftArray_[i]);
    cell->textLabel()->setFont(ui::Font::systemFontOfSize(16));
    cell->textLabel()->setTextColor(ui::Color::blackColor());
    cell->detailTextLabel()->setText(rightArray_[i]);
    cell->detailTextLabel()->setFont(ui::Font::systemFontOfSize(16));
    cell->detailTextLabel()->setNumberOfLines(0);
    cell->detailTextLabel()->setTextColor(isRedTitle(leftArray_[i]) ? ui::Color::redColor()
                                                                    : ui::Color::blackColor());
    auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("xuxian"));
    line->setFrame(ui::Rect(7, 29, 296, 1));
    cell->contentView()->addSubview(line);
    return cell;
}

std::shared_ptr<ui::View> ConfimViewController::lastRow() {
    if (lastRow_) {
        lastRow_->removeFromSuperview();
        return lastRow_;
    }
    const int op = operation();
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    lastRow_ = std::make_shared<ui::View>(ui::Rect(0, 0, kTableWidth, kLastRowHeight));
    lastRow_->setBackgroundColor(ui::Color::clearColor());
    double y = 5;
    const ns::Value foot =
        op == PluginOperation::ConfirmedPay || op == PluginOperation::ConfirmedPayWithInfo
            ? p.get("tableViewFootInfo")
            : tableViewInfoDict_.get("tableViewFootInfo");
    const ns::Array* footRows = foot.array();
    if (footRows && !footRows->empty()) {
        const ui::Color orange = ui::Color::colorWithRed(0.9725, 0.4078, 0.0667);
        for (const ns::Value& row : *footRows) {
            auto content = std::make_shared<ui::Label>();
            content->setFont(ui::Font::systemFontOfSize(16));
            content->setTextColor(orange);
            content->setBackgroundColor(ui::Color::clearColor());
            content->setText(row["content"].stringValue());
            const ui::Size cs = content->sizeThatFits(ui::Size{kTableWidth, 100});
            auto title = std::make_shared<ui::Label>();
            title->setFont(ui::Font::systemFontOfSize(16));
            title->setTextColor(ui::Color::blackColor());
            title->setBackgroundColor(ui::Color::clearColor());
            title->setText(row["title"].stringValue());
            const ui::Size ts = title->sizeThatFits(ui::Size{kTableWidth, 100});
            const double h = std::max(cs.height, 20.0);
            content->setFrame(ui::Rect(kTableWidth - 5 - cs.width, y, cs.width, h));
            title->setFrame(ui::Rect(kTableWidth - 5 - cs.width - ts.width, y, ts.width, h));
            lastRow_->addSubview(title);
            lastRow_->addSubview(content);
            y += h;
        }
        y += 5;
    } else {
        y = 10;
    }
    const double x = (kTableWidth - kWide) / 2;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    if (op == PluginOperation::Transfer || op == PluginOperation::Repay) {
        auto picture = ui::Image::imageWithData(
            decodeBase64(ns::Data(codeSignStr_.begin(), codeSignStr_.end())).value_or(ns::Data{}));
        const double h = picture ? picture->size().height : 40;
        codeSignBtn_ = std::make_shared<ui::Button>(ui::Rect(x, y, kWide, h));
        codeSignBtn_->setTitleColor(ui::Color::blackColor());
        codeSignBtn_->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) getCodeSignAction();
            },
            ui::ControlEventTouchUpInside);
        lastRow_->addSubview(codeSignBtn_);
        if (picture) changeCode();
        y += h + 10;
        numberTextField_ = std::make_shared<widgets::TVTableTextField>(ui::Rect(x, y, kWide, 43));
        numberTextField_->setPlaceholder("请输入图形验证码");
        numberTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
        numberTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
        numberTextField_->setBackground(ui::Image::imageNamed("tvp_moreshang"));
        numberTextField_->setDelegate(this);
        lastRow_->addSubview(numberTextField_);
        y += 43 + 10;
    }
    nextBtn_ = std::make_shared<ui::Button>(ui::Rect(x, y, kWide, 46));
    nextBtn_->setTitle(op == PluginOperation::Transfer ? "确认转账"
                       : op == PluginOperation::Repay  ? "确认还款"
                                                       : "刷卡支付");
    nextBtn_->setTitleColor(ui::Color::blackColor());
    nextBtn_->setBackgroundImage(ui::Image::imageNamed("redLongBtn.png"));
    nextBtn_->setBackgroundImage(ui::Image::imageNamed("redLongBtned.png"),
                                 ui::ControlStateHighlighted);
    nextBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) nextAction();
        },
        ui::ControlEventTouchUpInside);
    lastRow_->addSubview(nextBtn_);
    y += 46 + 5;
    auto notice = std::make_shared<ui::Label>(ui::Rect(x, y, kWide, 21));
    notice->setTextColor(ui::Color::colorWithHexString("#FF0000"));
    notice->setFont(ui::Font::systemFontOfSize(16));
    notice->setNumberOfLines(0);
    notice->setBackgroundColor(ui::Color::clearColor());
    notice->setText("刷卡支付后请在便民服务交易记录中查看交易结果");
    notice->setFrame(
        ui::Rect(x, y, kWide, std::max(21.0, notice->sizeThatFits(ui::Size{kWide, 100}).height)));
    lastRow_->addSubview(notice);
    return lastRow_;
}

// ---- the code field ----

void ConfimViewController::textFieldDidBeginEditing(ui::TextField* field) { activeField_ = field; }
void ConfimViewController::textFieldDidEndEditing(ui::TextField*) { activeField_ = nullptr; }

bool ConfimViewController::textField(ui::TextField* field, ns::Range range,
                                     const std::string& text) {
    return Custom_textField(field, range, text, 4, false, true, true, false);
}

bool ConfimViewController::textFieldShouldReturn(ui::TextField* field) {
    if (field) field->resignFirstResponder();
    return true;
}

void ConfimViewController::dismissKeyboard() {
    if (numberTextField_) numberTextField_->resignFirstResponder();
}

// ---- the code picture ----

void ConfimViewController::getCodeSignAction() {
    dismissKeyboard();
    if (numberTextField_) numberTextField_->setText("");
    if (codeSignBtn_) {
        codeSignBtn_->setBackgroundImage(nullptr);
        codeSignBtn_->setBackgroundImage(nullptr, ui::ControlStateHighlighted);
        codeSignBtn_->setTitle("加载中...");
        codeSignBtn_->setTitleColor(ui::Color::blackColor());
    }
    const int op = operation();
    std::string req;
    if (op == PluginOperation::Transfer || op == PluginOperation::Repay) {
        const Transfer t = transfer_.value_or(Transfer{});
        req = json(ns::Dictionary{{"@订单号", t.orderId().value_or("")},
                                  {"@订单类型", t.transtype().value_or("")}});
    } else if (op == PluginOperation::ConfirmedPay) {
        req = json(ns::Dictionary{{"@订单号", payOrderId_}, {"@订单类型", "sale"}});
    }
    send(ns::Dictionary{
        {"req", req},
        {"encryptData", req},
        {"queryType", kRefreshCode},
        {"merchantNo", PluginShared::shared().pluginParamDict.get("partner").stringValue()}});
    showOverlay(kBusy);
}

void ConfimViewController::changeCode() {
    if (!codeSignBtn_) return;
    auto data = decodeBase64(ns::Data(codeSignStr_.begin(), codeSignStr_.end()));
    auto picture = data ? ui::Image::imageWithData(*data) : nullptr;
    codeSignBtn_->setBackgroundImage(picture);
    codeSignBtn_->setBackgroundImage(picture, ui::ControlStateHighlighted);
    if (picture) {
        ui::Rect frame = codeSignBtn_->frame();
        frame.size.height = picture->size().height;
        codeSignBtn_->setFrame(frame);
    }
}

// ---- the button ----

void ConfimViewController::nextAction() {
    if (Global::getIdCardFlag() != 1 && Global::getApiTypeChild().stringValue() != "OEM_实名认证") {
        CommonUtil::commonAlert("提示", kNotVerified);
        return;
    }
    const int op = operation();
    if (op == PluginOperation::ConfirmedPayWithInfo) {
        if (infoDict_) req_createOrder(*infoDict_);
        return;
    }
    if (op == PluginOperation::ConfirmedPay) {
        toSwipeView();
        return;
    }
    const std::string code = numberTextField_ ? numberTextField_->text() : "";
    if (code.empty()) {
        CommonUtil::commonAlert("提示", kEmptyCode);
        return;
    }
    dismissKeyboard();
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    const bool fee = PluginState::pluginOrderType() == "实名认证";
    const Transfer t = transfer_.value_or(Transfer{});
    const std::string order = fee ? payOrderId_ : t.orderId().value_or("");
    const std::string orderType = fee ? "sale" : t.transtype().value_or("");
    const std::string partner = p.get("partner").stringValue();
    const std::string appOrderid = p.get("appOrderid").stringValue();
    // Without the merchant, the caller's order and the platform's order the check would be
    // about no order at all.
    if (partner.empty() || appOrderid.empty() || order.empty()) {
        CommonUtil::commonAlert("提示", kMissingOrderData);
        return;
    }
    ConsumeReq r;
    r.setPbcclientgid(generateUuidString());
    r.setPhoneeqno(NewUUID::identifier());
    const sys::DeviceFacts facts = sys::Device::facts();
    r.setPhonetype(facts.model);
    r.setOsversion(facts.systemVersion);
    r.setApporderid(appOrderid);
    r.setPartner(partner);
    r.setIpAddress(PluginShared::shared().pluginIpAddress);
    const std::string partnerName = p.get("partnerName").stringValue();
    ns::Dictionary d;
    d.set("@商户编号", r.partner());
    d.set("@商户名称", partnerName);
    d.set("@请求类型", "?");
    d.set("@商户流水号", r.apporderid());
    d.set("@位置信息", "");
    d.set("@经度", fixed6(gCurrentLocation ? gCurrentLocation->longitude : 0));
    d.set("@纬度", fixed6(gCurrentLocation ? gCurrentLocation->latitude : 0));
    d.set("@IP地址", r.ipAddress());
    d.set("@手机设备编号", r.phoneeqno());
    d.set("@手机类型", r.phonetype());
    d.set("@手机系统版本号", r.osversion());
    d.set("@插件版本号", "0.0.1");
    d.set("@用户编号", Global::getUserGid());
    d.set("@访问凭证", Global::getLoginFlag());
    d.set("type", kCodeCheck);
    d.set("schema", "oem_personal");
    d.set("prefix", "interface");
    d.set("@订单号", order);
    d.set("@订单号类型", orderType);
    d.set("@验证码", code);
    d.set("@请求响应码", "?");
    d.set("@请求响应描述", "?");
    const std::string body = json(d);
    showOverlay(kLoading);
    send(ns::Dictionary{
        {"req", body}, {"encryptData", body}, {"queryType", kCodeCheck}, {"merchantNo", partner}});
}

void ConfimViewController::send(const ns::Dictionary& envelope) {
    if (!receiver_) receiver_ = std::make_shared<Receiver>(weak_from_this(), this);
    TolvaneApi api;
    api.setHttpConnDelegate(receiver_);
    api.requestConn(envelope);
}

void ConfimViewController::showOverlay(const std::string& label) {
    auto nav = navigationController();
    if (!nav) return;
    if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
        hud->setLabelText(label);
        setHUD(hud);
    }
}

void ConfimViewController::hideOverlay() {
    if (auto hud = HUD()) {
        hud->hide(true);
        setHUD(nullptr);
    }
}

// ---- the card read ----

void ConfimViewController::toSwipeView() { openCardRead(amount_, payOrderId_, 1); }

void ConfimViewController::openCardRead(double amount, const std::string& order,
                                        std::optional<int> forward) {
    // A card read is always for a known order: no stand-in number goes to the platform.
    if (order.empty()) {
        CommonUtil::commonAlert("提示", kMissingOrderData);
        return;
    }
    std::optional<Device> current;
    SwipeArgs args;
    args.amount = amount;
    args.payOrderId = order;
    args.forWardType = forward;
    args.deviceList = TolvaneEntry::savedReaders(true, &current);
    args.currDevice = current;
    // The swipe screen with the saved readers, else the reader-number entry.
    auto screen = ScreenRegistry::makeWith(
        args.deviceList.empty() ? ScreenName::PaymentNumberEntry : ScreenName::PaymentSwipe, args);
    if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

// ---- the utility-bill order and the sale ----

void ConfimViewController::req_createOrder(const ns::Dictionary& info) {
    ns::Dictionary d;
    d.set("type", kBillOrder);
    d.set("@用户编号", Global::getUserGid());
    d.set("@访问凭证", Global::getLoginFlag());
    d.set("@订单号", "?");
    d.set("schema", "oem_personal");
    for (const auto& [field, key] : kBillRequired) {
        const ns::Value& v = info.get(key);
        if (v.isNilOrNull() || v.stringValue().empty()) {
            CommonUtil::commonAlert("提示", kMissingOrderData);
            return;
        }
        d.set(field, v.stringValue());
    }
    for (const auto& [field, key] : kBillOptional) d.set(field, info.get(key).stringValue());
    showOverlay(kLoading);
    if (orderSender_) orderSender_->setHttpResponse_Delegate(nullptr);
    orderSender_ = std::make_shared<UIViewControllerForTVP>();
    orderSender_->setHttpResponse_Delegate(this);
    orderSender_->HUDHideWithHTTPReq(orderSender_->requestConnForReturnDict(d, kBillOrder));
}

void ConfimViewController::createConfimPayOrder() {
    const ns::Dictionary& p = PluginShared::shared().pluginParamDict;
    const sys::DeviceFacts facts = sys::Device::facts();
    ns::Dictionary d;
    d.set("@商户编号", p.get("partner").stringValue());
    d.set("@商户名称", p.get("partnerName").stringValue());
    d.set("@请求类型", kSale);
    d.set("@商户流水号", p.get("appOrderid").stringValue());
    d.set("@商户交易类型", p.get("outUserOrder").stringValue());
    d.set("@商户确认信息", p.get("bussPhone").stringValue());
    d.set("@备注1", "");
    d.set("@备注2", p.get("backUrl").stringValue());
    d.set("@消费金额", money(amount_));
    d.set("@位置信息", "");
    d.set("@经度", fixed6(gCurrentLocation ? gCurrentLocation->longitude : 0));
    d.set("@纬度", fixed6(gCurrentLocation ? gCurrentLocation->latitude : 0));
    d.set("@ip地址", PluginShared::shared().pluginIpAddress);
    d.set("@手机设备编号", NewUUID::identifier());
    d.set("@手机类型", facts.model);
    d.set("@手机系统版本号", facts.systemVersion);
    d.set("@插件版本号", "0.0.1");
    d.set("@消费类型", PluginState::pluginOrderType() == "实名认证" ? "实名认证" : "消费");
    const std::string body = json(d);
    showOverlay(kBusy);
    send(ns::Dictionary{{"req", body},
                        {"encryptData", body},
                        {"queryType", kSale},
                        {"merchantNo", p.get("partner").stringValue()}});
}

// ---- answers ----

void ConfimViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    hideOverlay();
    JSONParser parser;
    const ns::Value parsed = parser.objectWithString(responseData);
    const ns::Dictionary empty;
    const ns::Dictionary& a = parsed.dictionary() ? *parsed.dictionary() : empty;
    const std::string code = response::code(a);
    const std::string type = text(a, "@请求类型");
    if (type == kCodeCheck) {
        if (code == "1") {
            if (operation() == 7) {
                openCardRead(amount_, payOrderId_, std::nullopt);
            } else {
                PluginShared::shared().currTransfer = transfer_;
                openCardRead(transfer_ ? transfer_->totalAmount() : 0, payOrderId_, 1);
            }
            return;
        }
        auto alert =
            std::make_shared<ui::AlertView>("错误提示", response::description(a), this, "确定");
        alert->setTag(kWrongCodeAlertTag);
        alert->show();
        return;
    }
    if (type == kSale) {
        myTableView_->setDataSource(this);
        myTableView_->setDelegate(this);
        payOrderId_ = text(a, "@订单号");
        myTableView_->reloadData();
        return;
    }
    if (code == "1") {
        if (codeSignBtn_) codeSignBtn_->setTitle("");
        codeSignStr_ = text(a, "@验签图片");
        changeCode();
    }
}

void ConfimViewController::didHttpFail(const std::string& reqData) {
    if (queryTypeOf(reqData) == kRefreshCode && codeSignBtn_) codeSignBtn_->setTitle("加载失败");
    hideOverlay();
    CommonUtil::commonAlert(kNetworkTitle, kNetworkMessage);
}

void ConfimViewController::onApiSucess(const ns::Dictionary& answer,
                                       const ns::Dictionary& requestDict) {
    hideOverlay();
    if (!response::succeeded(answer)) {
        CommonUtil::commonAlert("提示", response::description(answer));
        return;
    }
    if (response::type(answer) != kBillOrder) return;
    // The amount as the order gives it, to the cent: no narrowing on the way to the card read.
    const double v = std::strtod(requestDict.get("@payAmount").stringValue().c_str(), nullptr);
    amount_ = std::round(v * 100) / 100;
    payOrderId_ = text(answer, "@订单号");
    toSwipeView();
}

void ConfimViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    hideOverlay();
    CommonUtil::commonAlert(kNetworkTitle, kNetworkMessage);
}

void ConfimViewController::alertView(ui::AlertView* alert, long) {
    if (alert && alert->tag() == kWrongCodeAlertTag) getCodeSignAction();
}

// ---- bar buttons ----

void ConfimViewController::navBarLeftAction() { back(); }

void ConfimViewController::leftBtnCallback() {
    const int op = operation();
    if (op == PluginOperation::Transfer || op == PluginOperation::Repay) {
        back();
        return;
    }
    auto self = shared_from_this();
    clearAdx();
    if (auto d = TolvaneEntry::pluginDelegate()) d->payDidFinishWithRescode(-2, "", 0.0, "");
}

void ConfimViewController::rightBtnCallback() {
    auto self = shared_from_this();
    clearAdx();
    if (auto d = TolvaneEntry::pluginDelegate()) d->payDidFinishWithRescode(3, "", 0.0, "");
}

}  // namespace payment
