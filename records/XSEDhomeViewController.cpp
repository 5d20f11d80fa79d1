/*
 * Builds eight caption and value rows in a scroll view and fills the values from the server each
 * time the screen appears. Both requests are answered in onApiSucess, which tells them apart by
 * the answer's type. The user flags held in Global choose between month figures and single-payment
 * maxima, and also set the title and tag of the red button; submitAction later reads that tag to
 * pick the next screen. viewDidLoad has to run before an answer is handled, because it creates the
 * labels written there.
 */
#include "records/XSEDhomeViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "records/LimitRaiseScreens.h"
#include "records/RecordViews.h"
#include "records/SJhomeViewController.h"

using namespace core;

namespace records {

namespace {

// Only the text "1" counts. viewDidLoad then places no action button, and onApiSucess hides one
// that already exists.
bool tieJinDuIsOne() { return Global::getTieJinDu().stringValue() == "1"; }

// Title and tag of the action button from the review flag.
std::pair<std::string, int> actionOf(const ns::Value& flags) {
    const int review = flags["审核标识"].intValue();
    // Failed and UnderReview both lead to the result button with tag 21; any other value gets the
    // raise button with tag 11. Title and tag are returned as a pair so that the text shown and
    // the branch taken in submitAction stay in step.
    if (review == core::ReviewFlagState::Failed || review == core::ReviewFlagState::UnderReview)
        return {"查看审核结果", XSEDhomeViewController::kResultTag};
    return {"立即提升额度", XSEDhomeViewController::kRaiseTag};
}

// An empty total becomes "0", so the row reads "0元" instead of a bare unit.
std::string orZero(const ns::Value& v) {
    const std::string s = v.stringValue();
    return s.empty() ? "0" : s;
}

}  // namespace

XSEDhomeViewController::XSEDhomeViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

ui::Label* XSEDhomeViewController::infoLbl(int n) const {
    // Number 2 maps to slot 0 and number 8 to slot 6. Number 1 is the separate RichLabel, so it
    // gives null here, as does any number above 8.
    return n >= 2 && n <= 8 ? infoLbls_[n - 2].get() : nullptr;
}

void XSEDhomeViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                     ns::Array{ns::Value("刷新"), ns::Value("pos_home_nav_btn"),
                               ns::Value("pos_home_nav_btned")},
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, app.height() - 44));
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);
    ui::View& form = *myScrollView_;
    const char* captions[] = {"本月借记卡累计：", "本月借记卡可用：", "本月信用卡累计：",
                              "本月信用卡可用：", "结算周期：",       "借记卡费率：",
                              "信用卡费率：",     "日提现限额："};
    // Rows are 30 apart: the first starts at 15, the eighth at 225, and y leaves the loop at 255,
    // where the two buttons are placed side by side.
    double y = 15;
    for (int i = 0; i < 8; ++i) {
        auto caption = addLabel(form, ui::Rect(10, y, 150, 24), captions[i]);
        // These two captions are kept because onApiSucess rewrites them when the limit has been
        // raised.
        if (i == 1) edLbl1_ = caption;
        if (i == 3) edLbl2_ = caption;
        if (i == 0) {
            info1Lbl_ = std::make_shared<widgets::RichLabel>(ui::Rect(160, y, 150, 24));
            info1Lbl_->setFont(ui::Font::systemFontOfSize(15));
            info1Lbl_->setBackgroundColor(ui::Color::clearColor());
            info1Lbl_->setTextColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
            form.addSubview(info1Lbl_);
        } else {
            // Row i is read back as infoLbl(i + 1): the second row, i = 1, goes to slot 0 and is
            // infoLbl(2).
            infoLbls_[i - 1] = addLabel(form, ui::Rect(160, y, 150, 24), "");
        }
        y += 30;
    }
    // The handlers use this only after the weak pointer has been locked, and the lock keeps the
    // screen alive during the call. weak_from_this gives an empty pointer in a constructor, so
    // this wiring belongs here.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto code = addButton(form, ui::Rect(10, y, 140, 32), "输入升级码", kCodeTag);
    code->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) personalAction();
        },
        ui::ControlEventTouchUpInside);
    auto progress = addButton(form, ui::Rect(170, y, 140, 32), "提额进度", kProgressTag);
    progress->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) req_isFinish();
        },
        ui::ControlEventTouchUpInside);
    for (auto* b : {code.get(), progress.get()})
        b->setTitleColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1),
                         ui::ControlStateNormal);
    CustomDrawView();
    // The action button starts at 460. Without it the content is 470 high; with it, Y first grows
    // by the button height plus 10, so the scroll area reaches below the button.
    Y = 460;
    if (!tieJinDuIsOne()) {
        placeActionButton();
        Y += ButtonHeight + 10;
    }
    myScrollView_->setContentSize({320, double(Y + 10)});
}

void XSEDhomeViewController::placeActionButton() {
    const auto [title, tag] = actionOf(Global::getUserInfoFlagDict());
    // The screen owns blueBtn_, so a handler holding a shared pointer to the screen would form a
    // cycle and neither would be freed.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    blueBtn_ =
        redActionButton(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), tag, title, btnRedImg(),
                        btnRedImgHighlighted(), [weak, this](ui::Control* sender) {
                            if (auto alive = weak.lock()) submitAction(sender);
                        });
    myScrollView_->addSubview(blueBtn_);
}

void XSEDhomeViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    // Asking on each appearance means that coming back from a pushed screen refreshes both the
    // figures and the action button.
    req_xsedInfo();
}

void XSEDhomeViewController::req_xsedInfo() {
    // The keys sent as "?" are the ones onApiSucess reads from the answer, so a new value on the
    // screen needs its key here as well.
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@本月累计销售额度_借记卡", "?"},
                        {"@本月累计销售额度_信用卡", "?"},
                        {"@本月可用额度_借记卡", "?"},
                        {"@本月可用额度_信用卡", "?"},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void XSEDhomeViewController::req_isFinish() {
    ns::Dictionary dict = LimitRaiseScreens::homeRefreshRequest();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, LimitRaiseScreens::kHomeRefresh));
}

void XSEDhomeViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    if (!answerAccepted(a)) return;
    const std::string type = response::type(a);
    if (type == LimitRaiseScreens::kHomeRefresh) {
        // The next screen opens only when takeHomeRefresh returns true; otherwise this screen
        // stays as it is.
        if (LimitRaiseScreens::takeHomeRefresh(a))
            LimitRaiseScreens::push(*this, std::make_shared<SJhomeViewController>());
        return;
    }
    if (type != kInterface) return;
    const ns::Value& rows = a["@@结果集1"];
    // Without a row the row values stay as they were; the month's totals still show.
    const ns::Value row = rows.isArray() && rows.count() > 0 ? rows[std::size_t(0)] : ns::Value();
    // With the flag at 1, labels 2 and 4 show the single-payment maxima from the first row of the
    // result set. With any other value they show the month's available amounts, which sit at the
    // top level of the answer.
    const bool raised = Global::getUserInfoFlagDict()["提升额度标识"].intValue() == 1;
    info1Lbl_->setText(orZero(a["@本月累计销售额度_借记卡"]) + "元");
    infoLbl(3)->setText(orZero(a["@本月累计销售额度_信用卡"]) + "元");
    infoLbl(2)->setText(
        (raised ? row["借记卡单笔最高限额"] : a["@本月可用额度_借记卡"]).stringValue() + "元");
    infoLbl(4)->setText(
        (raised ? row["信用卡单笔最高限额"] : a["@本月可用额度_信用卡"]).stringValue() + "元");
    if (row.isDictionary()) {
        infoLbl(5)->setText(row["结算周期"].stringValue());
        infoLbl(6)->setText(row["借记卡费率"].stringValue());
        infoLbl(7)->setText(row["信用卡费率"].stringValue());
        infoLbl(8)->setText(row["提现日限额"].stringValue() + "元");
    }
    if (raised) {
        edLbl1_->setText("借记卡单笔最高限额：");
        edLbl2_->setText("信用卡单笔最高限额：");
        infoLbl(2)->setTextAlignment(ui::TextAlignment::Right);
        infoLbl(4)->setTextAlignment(ui::TextAlignment::Right);
        // The two totals are handled as plain views because one is a RichLabel and the other a
        // Label, and their text is read by different methods. Each frame keeps its origin and
        // height and takes the measured width of its text; the font size of 15 matches the one set
        // on info1Lbl_.
        for (ui::View* l :
             {static_cast<ui::View*>(info1Lbl_.get()), static_cast<ui::View*>(infoLbl(3))}) {
            const std::string text =
                l == info1Lbl_.get() ? info1Lbl_->plainText() : infoLbl(3)->text();
            const ui::Rect f = l->frame();
            const double w = ui::sizeWithFont(text, ui::Font::systemFontOfSize(15), f.size,
                                              ui::LineBreakMode::CharWrap)
                                 .width;
            l->setFrame(ui::Rect(f.x(), f.y(), w, f.height()));
        }
    }
    if (tieJinDuIsOne()) {
        if (blueBtn_) blueBtn_->setHidden(true);
        return;
    }
    // The flags may have changed since the button was made, so tag and title are set again
    // together. If viewDidLoad skipped the button, Y is still 460 and the new one takes the usual
    // place.
    if (blueBtn_) {
        const auto [title, tag] = actionOf(Global::getUserInfoFlagDict());
        blueBtn_->setTag(tag);
        blueBtn_->setTitle(title, ui::ControlStateNormal);
    } else {
        placeActionButton();
    }
}

void XSEDhomeViewController::submitAction(ui::Control* sender) {
    if (!sender) return;
    const ns::Value& flags = Global::getUserInfoFlagDict();
    if (sender->tag() == kRaiseTag) {
        // Code 0 opens the personal verification screen. Code 1 opens the SJhome screen if the
        // photo flag is "0" or getNeedPhotoFlag gives "2", and the verification screen otherwise.
        // With any other code the tap does nothing.
        const int code = Global::getNewtieFlag();
        if (code == 0) {
            LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyPersonalScreen(flags, ""));
        } else if (code == 1) {
            if (flags["上传必要照片标识"].stringValue() == "0" ||
                Global::getNeedPhotoFlag().stringValue() == "2")
                LimitRaiseScreens::push(*this, std::make_shared<SJhomeViewController>());
            else
                LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyScreen(flags));
        }
    } else if (sender->tag() == kResultTag) {
        LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyScreen(flags));
    } else {
        LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyPersonalScreen(flags, ""));
    }
}

void XSEDhomeViewController::personalAction() {
    LimitRaiseScreens::push(
        *this, LimitRaiseScreens::verifyPersonalScreen(Global::getUserInfoFlagDict(), ""));
}

void XSEDhomeViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
