/*
 * Runs a three-step tutorial whose progress lives in a guide dictionary in Global, so that it
 * outlasts a single appearance of the screen. viewDidLoad fills the dictionary from the server's
 * flag, and each appearance reads it again and disables the buttons of finished steps. Taps go
 * through btnAction by tag, and the withdrawal and skip steps wait for an accepted answer in
 * onApiSucess. Both the finish button and an accepted skip end in finish, which empties the
 * dictionary and leaves the screen.
 */
#include "records/XSYDViewController.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/TXKaddViewController.h"
#include "transfer/TQHKViewController.h"

using namespace core;

namespace records {

// Codes 1 to 3 mark that one step, while 4, 5 and 6 mark the pairs 1+2, 1+3 and 2+3. Flag 5, for
// example, gives value1 and value3 as "yes" and no value2. The three keys are set to "guide"
// whatever the flag is.
ns::Dictionary XSYDViewController::guideFor(const ns::Value& doneFlag) {
    // A null flag becomes -1, which falls to the default case and marks no step.
    const int flag = doneFlag.isNull() ? -1 : doneFlag.intValue();
    bool done[4] = {false, false, false, false};
    switch (flag) {
        case 1:
        case 2:
        case 3:
            // The flag serves as the index here, which is why done has four slots and slot 0 stays
            // unused.
            done[flag] = true;
            break;
        case 4:
            done[1] = done[2] = true;
            break;
        case 5:
            done[1] = done[3] = true;
            break;
        case 6:
            done[2] = done[3] = true;
            break;
        default:
            break;
    }
    ns::Dictionary guide{{"key1", "guide"}, {"key2", "guide"}, {"key3", "guide"}};
    for (int i = 1; i <= 3; ++i)
        if (done[i]) guide.set("value" + std::to_string(i), "yes");
    return guide;
}

XSYDViewController::XSYDViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void XSYDViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    // The left slot gets a null value and the system back button is hidden below, so the bar's way
    // out is the right button, which asks about skipping.
    customNavBarView(ns::Value(), defaultLeftArray(), titleArray(kTitle));
    setTitle(kTitle);
    navigationItem().setHidesBackButton(true);
    // This replaces whatever guide was stored before, and it has to happen before
    // drawViewForAppear reads the marks.
    Global::setGuide(ns::Value(guideFor(Global::getUserInfoFlagDict()["完成用户引导标识"])));

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, app.size.height - 44));
    myScrollView_->setContentSize(ui::Size{320, 600});
    myScrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(myScrollView_);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto make = [&](int tag, const std::string& title, double y) {
        auto b = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 40));
        b->setTag(tag);
        b->setTitle(title);
        // This title belongs to the disabled state, so a step shows as done once its button is
        // disabled.
        b->setTitle("已完成", ui::ControlStateDisabled);
        b->setTitleColor(ui::Color::whiteColor());
        paintRed(*b);
        b->addTarget(
            [weak, this](ui::Control* sender) {
                if (weak.lock()) btnAction(sender);
            },
            ui::ControlEventTouchUpInside);
        myScrollView_->addSubview(b);
        return b;
    };
    myScrollView_->addSubview(recordLabel(ui::Rect(10, 20, 300, 21), "第一步：打开Brisko客户端"));
    btn1_ = make(kSiblingTag, "打开Brisko客户端", 46);
    myScrollView_->addSubview(recordLabel(ui::Rect(10, 106, 300, 21), "第二步：添加提现卡"));
    btn2_ = make(kCardTag, "添加提现卡", 132);
    myScrollView_->addSubview(recordLabel(ui::Rect(10, 192, 300, 21), "第三步：首次提现"));
    btn3_ = make(kWithdrawTag, "首次提现", 218);
    finshBtn_ = make(kFinishTag, "完成", 298);
    // The finish button stays hidden until drawViewForAppear finds all three step buttons
    // disabled.
    finshBtn_->setHidden(true);
    CustomDrawView();
}

void XSYDViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    // The marks are read on each appearance because a step is carried out on a pushed screen, and
    // viewDidLoad does not run again on the way back.
    drawViewForAppear();
}

ui::Button* XSYDViewController::btn(int tag) const {
    switch (tag) {
        case kSiblingTag:
            return btn1_.get();
        case kCardTag:
            return btn2_.get();
        case kWithdrawTag:
            return btn3_.get();
        // Any tag other than 1, 2 or 3 gives the finish button, not null.
        default:
            return finshBtn_.get();
    }
}

void XSYDViewController::drawViewForAppear() {
    const ns::Value& guide = Global::getGuide();
    bool all = true;
    // The step number doubles as the button tag, so the Tag values 1 to 3 must keep matching
    // value1 to value3.
    for (int i = 1; i <= 3; ++i) {
        auto* b = btn(i);
        if (guide["value" + std::to_string(i)].stringValue() == "yes") {
            b->setTitle("已完成");
            b->setEnabled(false);
        }
        // Completion is judged by the buttons, not by the dictionary. Nothing here enables a
        // button again, so a step once shown as done stays done for the life of this screen.
        all = all && !b->isEnabled();
    }
    if (all) finshBtn_->setHidden(false);
}

void XSYDViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    auto* nav = navigationController();
    switch (sender->tag()) {
        case kSiblingTag:
            // The sibling application cannot be handed over to on this system, and the session
            // credential is never put in a link to another program.
            CommonUtil::commonAlert("提示", "请先安装Brisko客户端");
            break;
        case kCardTag:
            if (nav) nav->pushViewController(std::make_shared<TXKaddViewController>(), true);
            break;
        case kWithdrawTag:
            req_list();
            break;
        case kFinishTag:
            finish();
            break;
        default:
            break;
    }
}

void XSYDViewController::req_list() {
    ns::Dictionary dict = sessionRequest(kWithdrawType);
    dict.set("@可提现金额", "?");
    dict.set("@@结果集1", "?");
    // guideFor sets key3 to "guide", so a request made during the tutorial carries that remark.
    // After finish has emptied the dictionary the remark would be "no".
    dict.set("@备注1", Global::getGuide()["key3"].stringValue() == "guide" ? "guide" : "no");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kWithdrawType));
}

void XSYDViewController::req_tg() {
    ns::Dictionary dict = sessionRequest(kSkipType);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSkipType));
}

// The shared state is changed before the navigation check, so the tutorial counts as over even
// when there is no navigation controller to move with. If the registry knows the home screen but
// make returns null, nothing is pushed.
void XSYDViewController::finish() {
    Global::setGuide(ns::Value(ns::Dictionary{}));
    Global::setIsDisplayTradeListIcon(true);
    auto* nav = navigationController();
    if (!nav) return;
    // A build without the home screen goes back to the root.
    if (!ScreenRegistry::has(ScreenName::Home))
        nav->popToRootViewControllerAnimated(true);
    else if (auto home = ScreenRegistry::make(ScreenName::Home))
        nav->pushViewController(home, true);
}

void XSYDViewController::navBarRightBtnForTVPAction() {
    alert_ = std::make_shared<ui::AlertView>("提示", "是否跳过呢", this, "",
                                             std::vector<std::string>{"跳过", "取消"});
    alert_->setTag(kSkipAlertTag);
    alert_->show();
}

void XSYDViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kSkipAlertTag) {
        // Index 0 is "跳过", the first title in the list passed to the alert. The other button sends
        // nothing, and alerts with other tags go to the base class.
        if (buttonIndex == 0) req_tg();
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

void XSYDViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string type = response::type(reply);
    if (type == kSkipType) {
        // The tutorial ends only after the server has accepted the skip; a refused answer returns
        // earlier and leaves the guide untouched.
        finish();
    } else if (type == kWithdrawType) {
        // The pointer is null when the result set is not an array, and that case is treated like
        // an empty card list. It must not be used after reply goes out of scope.
        const ns::Array* cards = reply["@@结果集1"].array();
        if (!cards || cards->empty()) {
            UIAlert_util("提示", "提现卡列表为空，请先添加提现卡");
            return;
        }
        auto withdraw = std::make_shared<transfer::TQHKViewController>();
        // The whole answer is handed over, so the withdrawal screen receives the available amount
        // as well as the cards.
        withdraw->setResponseResult(answer);
        if (auto* nav = navigationController()) nav->pushViewController(withdraw, true);
    }
}

}  // namespace records
