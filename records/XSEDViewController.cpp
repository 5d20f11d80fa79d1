/*
 * Shows the limits and rates of two products in two stacked blocks, with buttons for entering
 * upgrade codes and for raising the limits. viewWillAppear calls drawLayout to set the buttons
 * from what Global already knows, then requests the figures; onApiSucess passes the answer to
 * showLimits, which fills the labels and sets the buttons again. The raise flags that showLimits
 * stores in Global decide later what submitAction allows. The one action button, blueBtn_, is kept
 * between appearances and changes its meaning through its tag.
 */
#include "records/XSEDViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "core/util/CommonUtil.h"
#include "photos/TakePhotoHomeNewViewController.h"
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

// While this holds, drawLayout and showLimits neither create nor retag the action button, and hide
// one that exists.
bool tieJinDuIsOne() { return Global::getTieJinDu().stringValue() == "1"; }

std::string yuan(const std::string& v) { return v + "元"; }

// "total/used元" when the total has no limit, else "total元/used元".
std::string monthly(const std::string& total, const std::string& used) {
    // The unit is left off a total that is a word: "无限制" and "300" give "无限制/300元", while "50000"
    // and "300" give "50000元/300元".
    return total == "无限制" ? total + "/" + used + "元" : total + "元/" + used + "元";
}

}  // namespace

// Registering in the constructor means that request answers and navigation bar taps reach this
// object from the start.
XSEDViewController::XSEDViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// Adds one product block at y and moves y past it. Needs at least six captions, in the order of
// Line's fields, because the values are picked by index. Six captions take 28 + 6 * 26 + 42 = 226
// points, so a block begun at 10 leaves y at 236.
XSEDViewController::Line XSEDViewController::buildLine(ui::View& parent, double& y,
                                                       const std::string& name, int codeTag,
                                                       const std::vector<std::string>& captions) {
    auto header = addLabel(parent, ui::Rect(10, y, 300, 24), name, 17);
    header->setFont(ui::Font::boldSystemFontOfSize(17));
    y += 28;
    std::vector<std::shared_ptr<ui::Label>> values;
    for (const auto& caption : captions) {
        if (!caption.empty()) addLabel(parent, ui::Rect(10, y, 120, 24), caption);
        // An empty caption still yields a value label, which then takes the whole row from 10 to
        // 310 instead of the part from 130. The second block uses this for its settlement cycle,
        // whose text brings its own caption.
        const double x = caption.empty() ? 10 : 130;
        values.push_back(addLabel(parent, ui::Rect(x, y, 310 - x, 24), "", 15));
        y += 26;
    }
    Line line{values[0], values[1], values[2], values[3], values[4], values[5], nullptr};
    line.sjm = addButton(parent, ui::Rect(180, y, 130, 32), "输入升级码", codeTag);
    line.sjm->setBackgroundImage(ui::Image::imageNamed("btnShortRed"), ui::ControlStateNormal);
    line.sjm->setBackgroundImage(ui::Image::imageNamed("btnShortReded"),
                                 ui::ControlStateHighlighted);
    line.sjm->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    // The button is held by this screen, so its handler keeps a weak pointer; a strong one would
    // keep the screen alive through its own button.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    line.sjm->addTarget(
        [weak, this](ui::Control* sender) {
            if (auto alive = weak.lock()) personalAction(sender);
        },
        ui::ControlEventTouchUpInside);
    y += 42;
    return line;
}

void XSEDViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                     ns::Array{ns::Value("刷新"), ns::Value("pos_home_nav_btn"),
                               ns::Value("pos_home_nav_btned")},
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, app.height() - 44));
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);
    double y = 10;
    pos_ = buildLine(*myScrollView_, y, "ZoriziZAD", kPosCodeTag,
                     {"借记卡单笔限额：", "信用卡单笔限额：", "结算周期：", "借记卡费率：",
                      "信用卡费率：", "日提现限额："});
    djl_ = buildLine(
        *myScrollView_, y, "Zephra刷", kDjlCodeTag,
        {"借记卡月额度：", "信用卡月额度：", "", "借记卡费率：", "信用卡费率：", "日提现限额："});
    // These two labels hold a total and a used amount in 180 points, so the text may shrink to fit
    // instead of being cut off.
    for (auto* l : {djl_.jjkdanbi.get(), djl_.xykdanbi.get()}) {
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumFontSize(0);
    }
    // Placed on the row of the first block's upgrade button, which starts at x = 180, so pos_ has
    // to be built before this.
    auto progress = addButton(*myScrollView_, ui::Rect(10, pos_.sjm->frame().y(), 150, 32),
                              "提额进度", kProgressTag);
    progress->setTitleColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1),
                            ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    progress->addTarget(
        [weak, this](ui::Control*) {
            // The tap does not open the progress screen itself: it refreshes the home data, and
            // onApiSucess opens the screen when the answer is accepted.
            if (auto alive = weak.lock()) req_isFinish();
        },
        ui::ControlEventTouchUpInside);
    CustomDrawView();
}

void XSEDViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    if (Global::getPos_tieFlag() == 1) pos_.sjm->setHidden(true);
    if (Global::getDjl_tieFlag() == 1) djl_.sjm->setHidden(true);
    drawLayout();
    // Asked again at every appearance, so a change made on a screen opened from here shows on
    // return.
    req_xsedInfo();
}

void XSEDViewController::drawLayout() {
    // Both upgrade buttons stay hidden until showLimits has the server's flags, so an old state is
    // not offered while the request runs.
    pos_.sjm->setHidden(true);
    djl_.sjm->setHidden(true);
    Y = 460;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_->setFrame(ui::Rect(0, 0, app.width(), app.height()));
    myScrollView_->setShowsVerticalScrollIndicator(false);
    if (tieJinDuIsOne()) {
        if (blueBtn_) blueBtn_->setHidden(true);
        return;
    }
    const int review = Global::getUserInfoFlagDict()["审核标识"].intValue();
    const bool result =
        review == core::ReviewFlagState::Failed || review == core::ReviewFlagState::UnderReview;
    const int tag = result ? kResultTag : kRaiseTag;
    const std::string title = result ? kResultTitle : kRaiseTitle;
    // The handler reads the tag at the time of the tap, so a new tag and title are enough to
    // change what the button does.
    if (blueBtn_) {
        blueBtn_->setTag(tag);
        blueBtn_->setTitle(title, ui::ControlStateNormal);
        return;
    }
    // The second block's button runs from 420 to 452, so the action button starts at 472.
    Y = static_cast<int>(djl_.sjm->frame().maxY()) + 20;
    placeActionButton(tag, title);
    myScrollView_->setContentSize({320, double(Y + ButtonHeight + 60)});
}

// Relies on Y as drawLayout left it. When drawLayout returned early without making a button and
// showLimits calls this later, Y is 460, still below the second block's button, which ends at 452.
void XSEDViewController::placeActionButton(int tag, const std::string& title) {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    blueBtn_ =
        redActionButton(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight), tag, title, btnRedImg(),
                        btnRedImgHighlighted(), [weak, this](ui::Control* sender) {
                            if (auto alive = weak.lock()) submitAction(sender);
                        });
    myScrollView_->addSubview(blueBtn_);
}

// kInterface is sent as the type and compared again in onApiSucess to recognise the answer. The
// rows come back under the same "@@结果集1" key that is sent here with "?".
void XSEDViewController::req_xsedInfo() {
    ns::Dictionary dict{{"type", kInterface},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kInterface));
}

void XSEDViewController::req_isFinish() {
    ns::Dictionary dict = LimitRaiseScreens::homeRefreshRequest();
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, LimitRaiseScreens::kHomeRefresh));
}

void XSEDViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value a(answer);
    const std::string code = response::code(a);
    // A test for the prefix: "1001" counts as partly done, "0210" does not. Such an answer is
    // processed like a success, and for the limits the user is then asked whether to go on.
    const bool partly = code.rfind("10", 0) == 0;
    if (code != response::kSuccess && !partly) {
        UIAlert_util("提示", response::description(a));
        return;
    }
    // Both requests of this screen end in this callback, so the answer's type decides which one it
    // belongs to.
    const std::string type = response::type(a);
    if (type == kInterface) {
        showLimits(a);
        if (partly) {
            auto alert = std::make_shared<ui::AlertView>("提示", response::description(a), this,
                                                         "取消", std::vector<std::string>{"继续"});
            // alertView recognises this question by its tag; without it the choice would go to the
            // base class.
            alert->setTag(kContinueAlertTag);
            alert->show();
        }
    } else if (type == LimitRaiseScreens::kHomeRefresh) {
        // The progress screen opens only if takeHomeRefresh accepts the answer.
        if (LimitRaiseScreens::takeHomeRefresh(a))
            LimitRaiseScreens::push(*this, std::make_shared<SJhomeViewController>());
    }
}

void XSEDViewController::showLimits(const ns::Value& a) {
    const ns::Value& rows = a["@@结果集1"];
    // Without a row there is nothing to show; the labels keep what they had.
    if (!rows.isArray() || rows.count() == 0) return;
    // Just the first row is used. The cast selects access by position, because a bare 0 could also
    // be taken as a null pointer for a text key.
    const ns::Value row = rows[std::size_t(0)];
    auto text = [&](const char* key) { return row[key].stringValue(); };
    Global::setTieHavePhoto(ns::Value(text("有照提额开关")));
    Global::setTieNoPhoto(ns::Value(text("无照提额开关")));
    Global::setTiePeople(ns::Value(text("个人提额开关")));

    pos_.jjkdanbi->setText(yuan(text("借记卡单笔最高限额")));
    pos_.xykdanbi->setText(yuan(text("信用卡单笔最高限额")));
    pos_.settleCycle->setText(text("结算周期"));
    pos_.jjkrate->setText(text("借记卡费率"));
    pos_.xykrate->setText(text("信用卡费率"));
    const std::string daily = text("提现日限额");
    pos_.ritixian->setText(daily == "无限制" ? daily : yuan(daily));
    // A missing used amount counts as "0", so a total of 50000 shows as "50000元/0元" and not with a
    // gap before the unit.
    const std::string debitUsed = !row["借记卡月已用限额"].isNil() ? text("借记卡月已用限额") : "0";
    djl_.jjkdanbi->setText(monthly(text("借记卡月总额度"), debitUsed));
    djl_.xykdanbi->setText(monthly(text("信用卡月总额度"), text("信用卡月已用限额")));
    // The caption is part of the text because this row was built without one.
    djl_.settleCycle->setText("结算周期:" + text("结算周期2"));
    djl_.jjkrate->setText(text("借记卡费率2"));
    djl_.xykrate->setText(text("信用卡费率2"));
    djl_.ritixian->setText(daily == "无限额" ? daily : yuan(daily));

    // A flag of 1 means this product is already raised: its code button goes away, and the 1
    // stored in Global lets submitAction proceed. Any other value is stored as 0 and brings the
    // button back.
    const bool posRaised = row["提升额度标识"].intValue() == 1;
    Global::setPos_tieFlag(posRaised ? 1 : 0);
    pos_.sjm->setHidden(posRaised);
    const bool djlRaised = row["提升额度标识2"].intValue() == 1;
    Global::setDjl_tieFlag(djlRaised ? 1 : 0);
    djl_.sjm->setHidden(djlRaised);

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    if (tieJinDuIsOne()) {
        if (blueBtn_) blueBtn_->setHidden(true);
        myScrollView_->setContentSize({app.width(), myScrollView_->frame().height() + 200});
        return;
    }
    const int review = Global::getUserInfoFlagDict()["审核标识"].intValue();
    // A 3 is shown as a result to look at, as a failure is.
    const bool result = review == core::ReviewFlagState::Failed || review == 3 ||
                        review == core::ReviewFlagState::UnderReview;
    const int tag = result ? kResultTag : kRaiseTag;
    const std::string title = result ? kResultTitle : kRaiseTitle;
    if (blueBtn_) {
        blueBtn_->setTag(tag);
        blueBtn_->setTitle(title, ui::ControlStateNormal);
    } else {
        placeActionButton(tag, title);
    }
    // blueBtn_ is set on both paths above, so it can be used without a test. The scroll area ends
    // 50 points below it.
    myScrollView_->setContentSize({app.width(), blueBtn_->frame().maxY() + 50});
}

// A failed request changes nothing here: labels, flags and buttons stay as they were.
void XSEDViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

// Acts on the button's current tag, so the same button leads to different screens before and after
// a review has begun. Both known tags require at least one product to be raised first.
void XSEDViewController::submitAction(ui::Control* sender) {
    if (!sender) return;
    const int posFlag = Global::getPos_tieFlag();
    const int djlFlag = Global::getDjl_tieFlag();
    const bool anyRaised = posFlag == 1 || djlFlag == 1;
    const ns::Value& flags = Global::getUserInfoFlagDict();
    switch (sender->tag()) {
        case kRaiseTag:
            // Two zeros ask for an upgrade code, and a 1 in either flag opens the photo screen.
            // showLimits stores nothing but 0 and 1; with other values, such as 0 and 2, the tap
            // does nothing.
            if (posFlag == 0 && djlFlag == 0)
                CommonUtil::commonAlert("提示", "请至少使用一种升级码");
            else if (anyRaised)
                LimitRaiseScreens::push(*this,
                                        std::make_shared<photos::TakePhotoHomeNewViewController>());
            break;
        case kResultTag:
            if (!anyRaised)
                CommonUtil::commonAlert("提示", "请至少输入一种升级码");
            else
                LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyScreen(flags));
            break;
        default:
            LimitRaiseScreens::push(*this, LimitRaiseScreens::verifyPersonalScreen(flags, ""));
            break;
    }
}

// Passes the name of the product whose code button was tapped on to the verification screen. A
// null sender counts as tag 0, and a tag that matches neither button passes an empty word.
void XSEDViewController::personalAction(ui::Control* sender) {
    const int tag = sender ? sender->tag() : 0;
    const std::string word = tag == kPosCodeTag   ? "ZoriziZAD"
                             : tag == kDjlCodeTag ? "Zephra刷"
                                                  : "";
    LimitRaiseScreens::push(
        *this, LimitRaiseScreens::verifyPersonalScreen(Global::getUserInfoFlagDict(), word));
}

void XSEDViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The 刷新 button sends the same request as an appearance, and the answer takes the same path
// through showLimits.
void XSEDViewController::navBarRightBtnForTVPAction() { req_xsedInfo(); }

void XSEDViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kContinueAlertTag) {
        // Cancelling leaves the screen as the back button does. With 继续 nothing more is needed,
        // since showLimits ran before the question was put.
        if (buttonIndex == alert->cancelButtonIndex()) navBarLeftBtnForTVPAction();
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

}  // namespace records
