#include "records/TXKaddViewController.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/CardNumberText.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/TXKresultViewController.h"

using namespace core;

namespace records {

namespace {
// Corporate review states that keep the form: none yet, or failed and to be filled in again.
bool keepsForm(const std::string& state) { return state.empty() || state == "0100"; }

std::string personalHint() { return "*填写的银行卡开户人必须为" + Global::getLoginName(); }
}  // namespace

TXKaddViewController::TXKaddViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

TXKaddViewController::~TXKaddViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TXKaddViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    selectMent_ = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"个人", "对公"});
    selectMent_->setFrame(ui::Rect(10, 10, 300, 30));
    selectMent_->setSelectedSegmentIndex(kPersonal);
    selectMent_->addTarget(
        [weak, this](ui::Control* sender) {
            if (weak.lock()) selectAction(sender);
        },
        ui::ControlEventValueChanged);
    myScrollView_->addSubview(selectMent_);

    lbl1_ = recordLabel(ui::Rect(10, 44, 300, 21), personalHint(), ui::Font::systemFontOfSize(14));
    myScrollView_->addSubview(lbl1_);
    auto field = [&](double y, const std::string& placeholder) {
        auto f = std::make_shared<ui::TextField>(ui::Rect(10, y, 300, 30));
        f->setPlaceholder(placeholder);
        f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        f->setDelegate(this);
        myScrollView_->addSubview(f);
        return f;
    };
    bankCardNoTxt_ = field(66, "请输入银行卡号");
    bankCardNoTxt_->setKeyboardType(ui::KeyboardType::NumberPad);
    publicCardNameTxt_ = field(106, "请输入公户名称");
    publicKHHNameTxt_ = field(146, "请输入开户行名称");
    publicCareNameTSLab_ =
        recordLabel(ui::Rect(10, 182, 300, 60), "*公户名称须与营业执照一致，开户行名称请填写到支行",
                    ui::Font::systemFontOfSize(13));
    myScrollView_->addSubview(publicCareNameTSLab_);

    View1_ = std::make_shared<ui::View>(ui::Rect(0, 100, 320, 150));
    View1_->setBackgroundColor(ui::Color::clearColor());
    lbl2_ = recordLabel(ui::Rect(10, 0, 300, 21), "*目前只支持借记卡作为提现卡",
                        ui::Font::systemFontOfSize(13));
    lbl3_ = recordLabel(ui::Rect(10, 22, 300, 21), "*提现资金将转入所添加的银行账户",
                        ui::Font::systemFontOfSize(13));
    imgView1_ = std::make_shared<ui::ImageView>(ui::Rect(10, 46, 300, 1));
    imgView1_->setImage(ui::Image::imageNamed("fengexian"));
    nextBtn_ = std::make_shared<ui::Button>(ui::Rect(10, 56, 300, 40));
    nextBtn_->setTag(11);
    nextBtn_->setTitle("提交");
    nextBtn_->setTitleColor(ui::Color::whiteColor());
    // It sits two levels down, where the base painting does not reach.
    paintRed(*nextBtn_);
    nextBtn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (weak.lock()) btnAction(sender);
        },
        ui::ControlEventTouchUpInside);
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>{lbl2_, lbl3_, imgView1_, nextBtn_})
        View1_->addSubview(v);
    myScrollView_->addSubview(View1_);

    inputViewFrame_ = myScrollView_->frame();
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (weak.lock()) dismissKeyboard();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
    if (ui::Screen::mainScreen().currentModeSize() == ui::Size{640, 1136})
        myScrollView_->setFrame(ui::Rect(0, 0, app.size.width, app.size.height));
    myScrollView_->setContentSize(ui::Size{app.size.width, 250});
    // The personal form is where the merchant starts.
    selectAction(selectMent_.get());
    CustomDrawView();
}

void TXKaddViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardWillShowNotification,
                       [this](const ns::Notification&) { keyboardWasShown(); });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [this](const ns::Notification&) { keyboardWillBeHidden(); });
}

void TXKaddViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
}

void TXKaddViewController::selectAction(ui::Control*) {
    const bool corporate = selectMent_->selectedSegmentIndex() == kCorporate;
    for (auto* f : {publicCardNameTxt_.get(), publicKHHNameTxt_.get()}) {
        f->setHidden(!corporate);
        f->setEnabled(corporate);
    }
    publicCareNameTSLab_->setHidden(!corporate);
    ui::Rect r = View1_->frame();
    r.origin.y = corporate ? 260 : 100;
    View1_->setFrame(r);
    myScrollView_->setContentSize(ui::Size{0, corporate ? 560.0 : 320.0});
    myScrollView_->setContentOffset(ui::Point{0, 0});
    if (!corporate) {
        lbl1_->setText(personalHint());
        return;
    }
    lbl1_->setText("*请先使用营业执照提额后，添加公户");
    const std::string state = Global::getPublicBankCardFlag().stringValue();
    if (keepsForm(state)) return;
    if (auto screen = ScreenRegistry::make(ScreenName::CorporateAccountReview))
        if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

std::optional<std::string> TXKaddViewController::validationProblem() const {
    const long segment = selectMent_->selectedSegmentIndex();
    const std::string number = withoutSpaces(bankCardNoTxt_->text());
    if (segment == kCorporate) {
        const ns::Value& flags = Global::getUserInfoFlagDict();
        if (flags["上传必要照片标识"].intValue() != 1 || flags["审核标识"].intValue() != 1)
            return "请先使用营业执照提额通过后，添加公户";
    }
    if (number.empty()) return "银行卡号不能为空，请填写后再进行操作";
    const std::size_t length = ns::utf16Length(number);
    if (length < 10 || length > 22) return "您输入的银行卡号格式有误，请确认后再进行操作";
    if (segment == kCorporate) {
        if (publicCardNameTxt_->text().empty()) return "公户名称不能为空，请填写后再进行操作";
        if (publicKHHNameTxt_->text().empty()) return "开户行名称不能为空，请填写后再进行操作";
    }
    return std::nullopt;
}

void TXKaddViewController::btnAction(ui::Control*) { req_addBankCard(); }

void TXKaddViewController::req_addBankCard() {
    dismissKeyboard();
    if (auto problem = validationProblem()) {
        CommonUtil::commonAlert("提示", *problem);
        return;
    }
    const bool corporate = selectMent_->selectedSegmentIndex() == kCorporate;
    const char* type = corporate ? kCorporateType : kPersonalType;
    ns::Dictionary dict = sessionRequest(type);
    dict.set("@银行卡号", withoutSpaces(bankCardNoTxt_->text()));
    dict.set("@对公标识", ns::Value(corporate ? 1 : 0));  // a JSON number
    dict.set("@对公户名", corporate ? publicCardNameTxt_->text() : "");
    dict.set("@对公账户开户行名称", corporate ? publicKHHNameTxt_->text() : "");
    dict.set("@渠道", "CPOS");
    std::string remark = "add_corporate_account1";
    if (!corporate) remark = Global::getGuide()["key2"].stringValue() == "guide" ? "guide" : "no";
    dict.set("@备注1", remark);
    for (const char* out : {"@返回银行卡号", "@返回银行卡类型", "@返回银行卡开户行名",
                            "@返回银行卡用户名", "@返回优先级"})
        dict.set(out, "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

void TXKaddViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    auto* nav = navigationController();
    if (!nav) return;
    const std::string type = response::type(reply);
    if (type == kPersonalType) {
        auto result = std::make_shared<TXKresultViewController>();
        result->setResponseDict(answer);
        nav->pushViewController(result, true);
    } else if (type == kCorporateType) {
        ns::Dictionary params = answer;
        params.set("isReadUserInfoFlagDict", "NO");
        if (auto screen = ScreenRegistry::make(ScreenName::CorporateAccountReview, params))
            nav->pushViewController(screen, true);
    }
}

bool TXKaddViewController::textField(ui::TextField* field, ns::Range range,
                                     const std::string& text) {
    std::string current = field->text();
    bool allowed;
    if (field == bankCardNoTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, text, 22, false, true, false, false);
    else if (field == publicCardNameTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, text, 100, true, true, true, true);
    else if (field == publicKHHNameTxt_.get())
        allowed = CommonUtil::Custom_textField(current, range, text, 99, true, true, true, true);
    else
        allowed =
            CommonUtil::Custom_textField(current, range, text, 32, false, false, false, false);
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

void TXKaddViewController::textFieldDidBeginEditing(ui::TextField* field) {
    activeField_ = field;
    if (field == bankCardNoTxt_.get()) field->setText(withoutSpaces(field->text()));
}

void TXKaddViewController::textFieldDidEndEditing(ui::TextField* field) {
    if (field == bankCardNoTxt_.get() && ns::utf16Length(field->text()) >= 16)
        field->setText(speraterCardNo(field->text()));
    activeField_ = nullptr;
}

bool TXKaddViewController::textFieldShouldReturn(ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

bool TXKaddViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    return !dynamic_cast<ui::Control*>(touch.view);
}

void TXKaddViewController::dismissKeyboard() {
    for (auto* f : {bankCardNoTxt_.get(), publicCardNameTxt_.get(), publicKHHNameTxt_.get()})
        f->resignFirstResponder();
}

void TXKaddViewController::keyboardWasShown() {
    if (!activeField_) return;
    const ui::Rect f = activeField_->frame();
    const int bottom = static_cast<int>(myScrollView_->frame().origin.y + f.origin.y +
                                        f.size.height - myScrollView_->contentOffset().y);
    const int limit = static_cast<int>(view()->frame().size.height - ui::KeyboardHeight);
    if (bottom <= limit) return;
    ui::View::animateWithDuration(0.25, [this, bottom, limit] {
        ui::Rect r = inputViewFrame_;
        r.origin.y -= bottom + 44 - limit;
        myScrollView_->setFrame(r);
    });
}

void TXKaddViewController::keyboardWillBeHidden() {
    ui::View::animateWithDuration(0.25, [this] { myScrollView_->setFrame(inputViewFrame_); });
}

void TXKaddViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
