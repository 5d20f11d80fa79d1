#include "records/LeasNewViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "photos/TakePhotoForLeasViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace records {

LeasNewViewController::~LeasNewViewController() {
    keyboard_.stop();
    for (auto* f : inputFields())
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

std::string LeasNewViewController::userKey() {
    const std::string gid = Global::getUserGid();
    return gid.empty() ? "123" : gid;
}

void LeasNewViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    initCustomPoint();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollview_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.width(), app.height() - 44));
    scrollview_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollview_);
    ui::View& form = *scrollview_;
    double y = 15;
    std::vector<std::shared_ptr<ui::Label>> grey, red;
    auto label = [&](const std::string& text) {
        grey.push_back(addLabel(form, ui::Rect(MarginLeft, y, ButtonWidth, 22), text, 16));
        y += 22 + 10;
    };
    auto note = [&](const std::string& text) {
        auto l = addLabel(form, ui::Rect(MarginLeft, y, ButtonWidth, 44), text, 14);
        l->setNumberOfLines(0);
        l->setLineBreakMode(ui::LineBreakMode::WordWrap);
        red.push_back(l);
        y += 44 + 10;
    };
    auto field = [&](const std::string& placeholder) {
        auto f =
            std::make_shared<widgets::TVTableTextField>(ui::Rect(MarginLeft, y, ButtonWidth, 52));
        f->setBackground(ui::Image::imageNamed("textBg"));
        f->setFont(ui::Font::systemFontOfSize(14));
        f->setReturnKeyType(ui::ReturnKeyType::Done);
        f->setPlaceholder(placeholder);
        f->setDelegate(this);
        form.addSubview(f);
        y += 52 + 10;
        return f;
    };
    label("请选择店铺所在城市：");
    note("注:请选择营业执照上载明的经营场所或住所所在的城市。");
    provinceTxt_ = makeAreaField(ui::Rect(MarginLeft, y, ButtonWidth, 52), "下拉按钮文本框",
                                 "请选择您所在的省份");
    provinceTxt_->setTextColor(ui::Color::blackColor());
    form.addSubview(provinceTxt_);
    y += 52 + 10;
    cityTxt_ = makeAreaField(ui::Rect(MarginLeft, y, ButtonWidth, 52), "下拉按钮文本框",
                             "请选择您所在的城市");
    cityTxt_->setTextColor(ui::Color::blackColor());
    form.addSubview(cityTxt_);
    y += 52 + 10;
    label("实际经营地址：");
    note("注:请填写店铺所在实际经营地址，否则会影响您的提额申请及交易结算。");
    addressTxt_ = field("例:*省*市*区*街道*门牌号/摊位号");
    label("商户名称：");
    note("注:会显示在手机刷卡器电子账单上。");
    merchantTxt_ = field("如:**超市");
    label("经营期限【选填】");
    businessPeriod_ = field("请填写到目前为止您的营业时间，以月为单位");
    businessPeriod_->setKeyboardType(ui::KeyboardType::NumberPad);
    businessPeriod_->setFont(ui::Font::systemFontOfSize(12));
    auto next = addButton(form, ui::Rect(MarginLeft, y, ButtonWidth, 35), "下一步", kNextTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    next->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) next1();
        },
        ui::ControlEventTouchUpInside);
    y += 35 + 50;
    scrollview_->setContentSize({app.width(), y});
    CustomDrawView();
    for (auto& l : grey) l->setTextColor(ui::Color::grayColor());
    for (auto& l : red) l->setTextColor(ui::Color::redColor());
    installSingleTap();
    setDetailInfo();
}

void LeasNewViewController::setDetailInfo() {
    const ns::Value saved = ns::UserDefaults::standard().objectForKey(userKey());
    if (!saved.dictionary()) return;
    provinceTxt_->setText(saved["l_province"].stringValue());
    cityTxt_->setText(saved["l_city"].stringValue());
    addressTxt_->setText(saved["l_address"].stringValue());
    merchantTxt_->setText(saved["l_merchantName"].stringValue());
    businessPeriod_->setText(saved["l_openTime"].stringValue());
}

void LeasNewViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    keyboard_.start(
        weak_from_this(), [this](const ns::Value& info) { keyboardWasShown(info); },
        [this](const ns::Value& info) { keyboardWillBeHidden(info); });
}

void LeasNewViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    keyboard_.stop();
}

void LeasNewViewController::keyboardWasShown(const ns::Value& userInfo) {
    ui::EdgeInsets insets;
    insets.bottom = userInfo[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue() + 45;
    scrollview_->setContentInset(insets);
    scrollview_->setScrollIndicatorInsets(insets);
    if (activeField_) scrollview_->scrollRectToVisible(activeField_->frame(), true);
}

void LeasNewViewController::keyboardWillBeHidden(const ns::Value&) {
    scrollview_->setContentInset({});
    scrollview_->setScrollIndicatorInsets({});
}

void LeasNewViewController::next1() {
    dismissKeyboard();
    const char* failure = provinceTxt_->text().empty()   ? "请选省份!"
                          : cityTxt_->text().empty()     ? "请选城市!"
                          : addressTxt_->text().empty()  ? "请填写店铺的经营地址"
                          : merchantTxt_->text().empty() ? "请填写商户的名称"
                                                         : nullptr;
    if (failure) {
        CommonUtil::commonAlert("提示", failure);
        return;
    }
    auto& defaults = ns::UserDefaults::standard();
    ns::Value saved = defaults.objectForKey(userKey());
    if (!saved.dictionary()) saved = ns::Value(ns::Dictionary{});
    ns::Dictionary* d = saved.dictionary();
    d->set("l_province", provinceTxt_->text());
    d->set("l_city", cityTxt_->text());
    d->set("l_address", addressTxt_->text());
    d->set("l_merchantName", merchantTxt_->text());
    d->set("l_openTime", businessPeriod_->text());
    defaults.setObject(saved, userKey());
    defaults.synchronize();
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@商铺名称", merchantTxt_->text()},
                        {"@商铺地址", addressTxt_->text()},
                        {"@经营期限", businessPeriod_->text()},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void LeasNewViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a, {kInterface})) return;
    auto photos = std::make_shared<photos::TakePhotoForLeasViewController>();
    // The key the photo set reads for the licence number.
    photos->setInfoDict(ns::Dictionary{
        {"province", provinceTxt_->text()}, {"city", cityTxt_->text()}, {"businessNumber", ""}});
    if (auto* nav = navigationController()) nav->pushViewController(photos, true);
}

bool LeasNewViewController::textField(ui::TextField* field, ns::Range range,
                                      const std::string& replacement) {
    if (!field) return false;
    if (field == businessPeriod_.get()) return digitFieldTakes(*field, range, replacement, 6);
    return field == addressTxt_.get() || field == merchantTxt_.get();
}

}  // namespace records
