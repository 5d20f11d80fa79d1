/*
 * Drives the home screen against scripted server answers and checks what it shows, which screens
 * its buttons open and what it keeps in the session. The fixture logs a merchant in, puts the home
 * screen above a plain root screen and waits for the first refresh, so that each test starts from
 * a settled state. Refresh data lands in the screen's labels and in the shared Global session,
 * from which later button presses take their decisions. A test that needs other data changes the
 * refresh row before opening, or replaces a server answer just before the step that asks for it.
 */
#include "app/ViewController.h"
#include "core/screens/ScreenRegistry.h"
#include "merchant/CMNVerifyViewController.h"
#include "merchant/ChangeMerchantNameViewController.h"
#include "merchant/TaskCentViewController.h"
#include "payment/MposServiceViewController.h"
#include "payment/WebForPluginViewViewController.h"
#include "photos/UploadQueueViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/DeviceManagerViewController.h"
#include "reader/screens/POSManageViewController.h"
#include "records/AboutUsViewController.h"
#include "records/CaiFuZhiViewController.h"
#include "records/ConcernUsViewController.h"
#include "records/KRWebViewViewController.h"
#include "records/MsglistViewController.h"
#include "records/SZMXViewController.h"
#include "records/TXKmanagerViewController.h"
#include "records/UpdatePwdViewController.h"
#include "records/XSEDViewController.h"
#include "records/XSlistViewController.h"
#include "tests/app/AppTestSupport.h"
#include "transfer/AccountViewController.h"
#include "transfer/TQHKViewController.h"
#include "urgent/KeJiajiViewController.h"

using namespace app;
using namespace core;
using namespace merchant;
using namespace payment;
using namespace photos;
using namespace reader;
using namespace records;
using namespace transfer;

namespace {

using apptest::AppFixture;

// A refresh answer with the fields that the tests look at. A new dictionary is built on each call,
// so a test can remove or change entries without touching the others.
ns::Dictionary refreshRow() {
    return ns::Dictionary{
        {"可加急结算标识", "1"},    {"MPOS绑定状态", "1"},   {"上传必要照片标识", "2"},
        {"提升额度标识", "1"},      {"重拍照片", ""},        {"照片中间URL", "batch-9"},
        {"验证拍照类型", "idcard"}, {"待结算货款", "12.50"}, {"可提取货款", "300.00"},
        {"未读系统消息标识", "1"},  {"任务个数", "3"},       {"是否限制提现", "0"},
        {"提额进度", "审核中"}};
}

class HomeTest : public AppFixture {
  protected:
    // The base fixture starts without a session, so the login follows its set-up and comes before
    // any screen is opened.
    void SetUp() override {
        AppFixture::SetUp();
        logIn();
    }
    // Called by the base teardown before it waits for open requests, so that a late answer finds
    // no screen. These are the test's own references to the stack.
    void releaseScreens() override {
        home_.reset();
        nav_.reset();
        root_.reset();
    }
    // The home screen above a stand-in login screen; waits for its first refresh answer.
    void open(ns::Dictionary row = refreshRow(), std::string posCount = "1") {
        // Must be registered before the push, because the home screen sends its refresh as soon as
        // it appears.
        server_.on("BPOS_商户_刷新首页", ns::Dictionary{{"@@结果集1", ns::Array{ns::Value(row)}}});
        // The records screens the buttons open ask for their lists at once.
        for (const char* list : {"BPOS_提现账户_列表", "BPOS_商户_销售记录列表",
                                 "BPOS_商户_收支明细", "商户_财富值明细"})
            server_.on(list, ns::Dictionary{{"@总记录数", "0"}, {"@@结果集1", ns::Array{}}});
        // Takes the place of the login screen at the bottom of the stack; the logout test expects
        // to land on exactly this object.
        root_ = std::make_shared<ui::ViewController>();
        showAtRoot(root_);
        home_ = std::make_shared<ViewController>();
        // Set before the push, since the offer to bind a reader is already made while the screen
        // opens.
        home_->setPosCount(posCount);
        nav_->pushViewController(home_, false);
        driver_.processEvents();
        // The field is nil until a refresh answer has been handled, which makes it the sign that
        // the first one is in.
        ASSERT_TRUE(waitFor([&] { return !home_->MPOSisLoad().isNil(); }));
        // The overlay may go away a little later than the data arrives, and while visible it could
        // take the taps meant for the buttons.
        ASSERT_TRUE(waitFor([&] { return !home_->HUD() || home_->HUD()->isHidden(); }));
    }
    // Every view has tag 0 until given another, so the main buttons are looked up by kind too.
    ui::View* mainButton(int tag) {
        // The main buttons are direct siblings of the urgent button's background, so one level of
        // subviews is enough. Gives nullptr when no button has the tag.
        for (const auto& v : home_->jiajiBg()->superview()->subviews())
            if (v->tag() == tag && dynamic_cast<ui::Button*>(v.get())) return v.get();
        return nullptr;
    }
    ui::View* stripButton(int tag) {
        // The search is limited to the strip, because main buttons use some of the same tags, 2
        // and 3 for example.
        return driver_.findByTag(tag, home_->msgBarBtn()->superview());
    }
    // Back on the home screen, once its refresh overlay is gone again.
    void back() {
        // Coming back counts as an appearance and sends another refresh, so tests that count
        // requests must allow for it.
        nav_->popToViewController(home_.get(), false);
        driver_.processEvents();
        ASSERT_TRUE(waitFor([&] { return !home_->HUD() || home_->HUD()->isHidden(); }));
    }

    std::shared_ptr<ViewController> home_;
};

TEST_F(HomeTest, EveryAppearanceRefreshesAndASetFlagAddsASilentOneFirst) {
    open();
    ASSERT_TRUE(waitForRequests("BPOS_商户_刷新首页", 1));
    const auto first = server_.requests("BPOS_商户_刷新首页")[0];
    EXPECT_TRUE(first.signatureValid);
    EXPECT_EQ(first.req["@用户编号"].str(), "10001");
    EXPECT_EQ(first.req["@访问凭证"].str(), "credential-1");
    EXPECT_EQ(first.req["@@结果集1"].str(), "?");

    // Forgets the requests so far, so that the count below covers just the next appearance.
    server_.clearRequests();
    nav_->pushViewController(std::make_shared<AboutUsViewController>(), false);
    back();
    ASSERT_TRUE(waitForRequests("BPOS_商户_刷新首页", 1));

    server_.clearRequests();
    // With the flag set, one appearance sends two requests: the silent one and then the usual one.
    // The screen must clear the flag itself, or each later appearance would send two as well.
    Global::setIsDisplayTradeListIcon(true);
    nav_->pushViewController(std::make_shared<AboutUsViewController>(), false);
    back();
    EXPECT_FALSE(Global::getIsDisplayTradeListIcon());
    ASSERT_TRUE(waitForRequests("BPOS_商户_刷新首页", 2));
}

// Follows the single row from refreshRow to its places: amounts get 元 appended, 任务个数 drives the
// badge, and the photo and limit fields go to Global for other screens.
TEST_F(HomeTest, RefreshAnswerFillsTheScreenAndTheSession) {
    open();
    EXPECT_FALSE(home_->jiajiBtn()->isHidden());
    EXPECT_FALSE(home_->jiajiBg()->isHidden());
    EXPECT_EQ(home_->MPOSisLoad().str(), "1");
    EXPECT_EQ(home_->lbl4()->text(), "12.50元");
    EXPECT_EQ(home_->lbl5()->text(), "300.00元");
    EXPECT_EQ(home_->panelLabel("rightLbl_0")->text(), "10001");
    EXPECT_EQ(home_->panelLabel("leftLbl_3")->text(), "财富值");
    // The text 3 from the answer is held as a number here, while the badge below shows it as text
    // again.
    EXPECT_EQ(home_->tradeListCount(), 3);
    EXPECT_FALSE(home_->imgIconNumberBg()->isHidden());
    EXPECT_EQ(home_->numberLbl()->text(), "3");
    EXPECT_EQ(home_->xianzhitixianFlag().str(), "0");
    EXPECT_EQ(Global::getPhotosURLStr(), "batch-9");
    // 重拍照片 is empty in the row, and an empty value is stored as 全部.
    EXPECT_EQ(Global::getReTakePhotosStr(), "全部");
    EXPECT_EQ(Global::getNewtieFlag(), 1);
    EXPECT_EQ(Global::getTieJinDu().str(), "审核中");
    // The whole row is kept in the session too, including fields that have no label.
    EXPECT_EQ(Global::getUserInfoFlagDict()["可提取货款"].str(), "300.00");
    ASSERT_NE(home_->msgBarBtn()->viewWithTag(ViewController::kMsgBadgeTag), nullptr);
    // The row carries no 气泡提示语, so the refresh must not bring up an alert.
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    const std::string shot = driver_.saveScreenshot("home");
    EXPECT_TRUE(!shot.empty() && ns::fileExists(shot));
}

TEST_F(HomeTest, MissingUrgentFlagHidesTheUrgentButtonAndBubbleTextShows) {
    ns::Dictionary row = refreshRow();
    // The key is removed and not set to 0: a missing flag must hide both the button and its
    // background.
    row.remove("可加急结算标识");
    row.set("气泡提示语", "您有一条新的提示");
    open(row);
    EXPECT_TRUE(home_->jiajiBtn()->isHidden());
    EXPECT_TRUE(home_->jiajiBg()->isHidden());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "您有一条新的提示");
}

TEST_F(HomeTest, TaskBadgeByCount) {
    open();
    // The badge moves left as the number grows: one digit sits at x 12, two at 8, three at 4 with
    // the width raised from 24 to 26. The pairs 9 and 10, 99 and 100 lie on either side of each
    // change. For 0 the badge is hidden, so its zeros are never compared.
    const struct {
        int count;
        bool hidden;
        double x, width;
    } cases[] = {{0, true, 0, 0},
                 {9, false, 12, 24},
                 {10, false, 8, 24},
                 {99, false, 8, 24},
                 {100, false, 4, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ns::Dictionary row = refreshRow();
        row.set("任务个数", std::to_string(c.count));
        // Hands the answer straight to the screen, without a request, so the result can be checked
        // at once. All cases use the same screen, so 9 after 0 also shows that a hidden badge
        // comes back.
        home_->onApiSucess(ns::Dictionary{{"@返回接口类型", "BPOS_商户_刷新首页"},
                                          {"@请求响应码", "0000"},
                                          {"@@结果集1", ns::Array{ns::Value(row)}}},
                           {});
        EXPECT_EQ(home_->imgIconNumberBg()->isHidden(), c.hidden);
        if (c.hidden) continue;
        EXPECT_EQ(home_->imgIconNumberBg()->frame(), ui::Rect(c.x, 0, c.width, 20));
        EXPECT_EQ(home_->numberLbl()->text(), std::to_string(c.count));
        // The number must sit inside the badge, so that both move and hide together.
        EXPECT_EQ(home_->numberLbl()->superview(), home_->imgIconNumberBg());
    }
}

TEST_F(HomeTest, UnreadFlagDrivesTheMessagesBadge) {
    open();
    // The order of the cases matters: 0 removes the badge, 1 adds it, and 2 leaves it as it was.
    // So 2 after 1 still shows it, while 2 after 0 still has none.
    const struct {
        const char* flag;
        bool badge;
    } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"0", false}, {"2", false}};
    for (const auto& c : cases) {
        // Changes the session's own dictionary in place; updateHomeView reads the flag from there,
        // so no request is needed.
        Global::getUserInfoFlagDict().dictionary()->set("未读系统消息标识", c.flag);
        home_->updateHomeView();
        EXPECT_EQ(home_->msgBarBtn()->viewWithTag(ViewController::kMsgBadgeTag) != nullptr, c.badge)
            << c.flag;
    }
}

TEST_F(HomeTest, EachButtonOpensItsScreen) {
    open();
    // Screens that ask for their content on opening get empty answers.
    for (const char* type : {MsglistViewController::kListInterface, XSEDViewController::kInterface,
                             KRWebViewViewController::kInterface, AccountViewController::kQuery})
        server_.on(type, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    using Check = std::function<bool(ui::ViewController*)>;
    // Makes a check for one screen class. The argument is a null pointer used for its type alone
    // and never dereferenced; the check is false for any other class and for no screen at all.
    auto is = [](auto* sample) -> Check {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](ui::ViewController* vc) { return dynamic_cast<T*>(vc) != nullptr; };
    };
    // Tags 1, 6, 9, 10 and 12 are left out because they ask, fetch or log out before any screen
    // opens, or need a prepared file; they are covered separately.
    const std::vector<std::pair<int, Check>> strip = {
        {2, is((DeviceManagerViewController*)nullptr)},
        {3, is((CaiFuZhiViewController*)nullptr)},
        {4,
         [](ui::ViewController* vc) {
             // The class alone wouldn't tell which page was opened, so the title and the request
             // type are checked too.
             auto* web = dynamic_cast<WebForPluginViewViewController*>(vc);
             return web && web->navName() == "常见问题" && web->webRequestType() == 0;
         }},
        {5, is((AboutUsViewController*)nullptr)},
        {7, is((UpdatePwdViewController*)nullptr)},
        {8, is((MsglistViewController*)nullptr)},
        {11, is((ConcernUsViewController*)nullptr)},
        {13,
         [](ui::ViewController* vc) {
             // The same screen class shows two different lists. This type belongs to the strip
             // button, while the 明细 button further down must open it with 商户_财富值明细.
             auto* s = dynamic_cast<SZMXViewController*>(vc);
             return s && s->type() == "BPOS_商户_收支明细";
         }},
        {14, is((KRWebViewViewController*)nullptr)},
        {15, is((AccountViewController*)nullptr)},
    };
    for (const auto& [tag, check] : strip) {
        SCOPED_TRACE("strip " + std::to_string(tag));
        // Calls the action directly, since the strip scrolls and a button may lie outside its
        // visible part.
        home_->bottomBtnAction(tag);
        driver_.processEvents();
        EXPECT_TRUE(check(driver_.topViewController()));
        back();
    }
    // Tag 1, the withdrawal, is missing here because it opens its screen only after a server
    // answer.
    const std::vector<std::pair<int, Check>> main = {
        {0, is((MposServiceViewController*)nullptr)},
        {2, is((XSlistViewController*)nullptr)},
        {3, is((XSEDViewController*)nullptr)},
        {4,
         [](ui::ViewController* vc) {
             auto* t = dynamic_cast<TXKmanagerViewController*>(vc);
             return t && t->isLoadList();
         }},
        {5, is((TaskCentViewController*)nullptr)},
    };
    for (const auto& [tag, check] : main) {
        SCOPED_TRACE("main " + std::to_string(tag));
        // Unlike the strip's actions, these go through a real tap, so position and visibility of
        // the button are tested as well.
        ASSERT_TRUE(driver_.tap(mainButton(tag)));
        EXPECT_TRUE(check(driver_.topViewController()));
        back();
    }
    ASSERT_TRUE(driver_.tap(driver_.findByText("可加急")));
    EXPECT_TRUE(front<urgent::KeJiajiViewController>());
    back();
    ASSERT_TRUE(driver_.tap(driver_.findByText("明细")));
    ASSERT_TRUE(front<SZMXViewController>());
    EXPECT_EQ(front<SZMXViewController>()->type(), "商户_财富值明细");
    back();
    // The first strip button is on screen and tappable.
    ASSERT_TRUE(driver_.tap(stripButton(8)));
    EXPECT_TRUE(front<MsglistViewController>());
    back();
    // The hot line asks, then hands a tel: address over instead of dialling.
    home_->bottomBtnAction(6);
    ASSERT_TRUE(waitForAlert());
    // Index 1 is the button that agrees to the call; the address is handed to the application only
    // after it.
    ASSERT_TRUE(driver_.tapAlertButtonAtIndex(1));
    const auto& opened = ui::Application::sharedApplication().openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "tel:4008008000");
}

TEST_F(HomeTest, PaymentAndWithdrawalButtonsFollowTheLastRefresh) {
    ns::Dictionary row = refreshRow();
    // Both restrictions are set in the opening refresh, and the buttons below decide from that
    // data.
    row.set("MPOS绑定状态", "0");
    row.set("是否限制提现", "1");
    open(row);
    ASSERT_TRUE(driver_.tap(mainButton(0)));
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(),
              "您目前尚未绑定MPOS，请到pos管理中绑定后再进行操作！");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // Closing the alert must leave the home screen in front, with no payment screen opened.
    EXPECT_EQ(front<ViewController>(), home_.get());

    ASSERT_TRUE(driver_.tap(mainButton(1)));
    ASSERT_NE(driver_.currentAlert(), nullptr);
    // The tag tells the home screen which alert was answered; this one leads on to the task
    // screen.
    EXPECT_EQ(driver_.currentAlert()->tag(), ViewController::kTaskAlertTag);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_TRUE(front<TaskCentViewController>());
    // The restriction is checked before anything is sent, so no withdrawal request may have gone
    // out.
    EXPECT_TRUE(server_.requests("BPOS_提取货款").empty());
}

TEST_F(HomeTest, WithdrawalAnswers) {
    open();
    // The value under key3 is sent along as 备注1. When the guide is nil, as in the second half, the
    // text no is sent in its place.
    Global::setGuide(ns::Value(ns::Dictionary{{"key3", "guide"}}));
    // There is money to withdraw but no card, so an alert must ask for a card and the withdrawal
    // screen stays closed.
    server_.on("BPOS_提取货款",
               ns::Dictionary{{"@可提现金额", "300.00"}, {"@@结果集1", ns::Array{}}});
    ASSERT_TRUE(driver_.tap(mainButton(1)));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "提现卡列表为空，请先添加提现卡");
    EXPECT_EQ(server_.requests("BPOS_提取货款")[0].req["@备注1"].str(), "guide");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    const ns::Array cards{ns::Value(ns::Dictionary{{"卡号", "6222"}})};
    server_.on(
        "BPOS_提取货款",
        ns::Dictionary{
            {"@可提现金额", "300.00"},
            {"@@结果集1", cards},
            {"@@结果集2", ns::Array{ns::Value(ns::Dictionary{{"是否存在银盛结算订单", "1"}})}}});
    Global::setGuide(ns::Value());
    ASSERT_TRUE(driver_.tap(mainButton(1)));
    ASSERT_TRUE(waitForFront<TQHKViewController>());
    auto* tq = front<TQHKViewController>();
    // Taken from the first row of the second result set and passed to the withdrawal screen, along
    // with the whole answer checked next.
    EXPECT_EQ(tq->juzi1().str(), "1");
    EXPECT_EQ(tq->responseResult().get("@可提现金额").str(), "300.00");
    // The list of requests wasn't cleared, so the second withdrawal is entry 1.
    EXPECT_EQ(server_.requests("BPOS_提取货款")[1].req["@备注1"].str(), "no");
}

TEST_F(HomeTest, DeviceBindingAndReceiptNameAnswers) {
    open();
    const ns::Array rows{ns::Value(ns::Dictionary{{"设备号", "T1"}})};
    // The count and the rows disagree on purpose: the count 0 decides, and the one row must not
    // lead to the management screen.
    server_.on("BPOS_设备绑定列表", ns::Dictionary{{"@绑定个数", "0"}, {"@@结果集1", rows}});
    home_->req_Banding();
    ASSERT_TRUE(waitForFront<BangDingPOSViewController>());  // even with rows
    EXPECT_EQ(front<BangDingPOSViewController>()->BJFlag(), "B");
    back();
    // Only the count changes to 1, and the same rows are now passed on to the management screen.
    server_.on("BPOS_设备绑定列表", ns::Dictionary{{"@绑定个数", "1"}, {"@@结果集1", rows}});
    home_->req_Banding();
    ASSERT_TRUE(waitForFront<POSManageViewController>());
    EXPECT_EQ(front<POSManageViewController>()->posArray(), ns::Value(rows));
    back();

    // An empty result opens the form with the old name, whereas 0 below opens the review screen,
    // which receives the answer's fields.
    server_.on("NPOS_小票名称修改结果", ns::Dictionary{{"@审核结果", ""}, {"@旧小票名称", "老店"}});
    home_->bottomBtnAction(12);
    ASSERT_TRUE(waitForFront<ChangeMerchantNameViewController>());
    EXPECT_EQ(front<ChangeMerchantNameViewController>()->oldMerchantName().str(), "老店");
    back();
    server_.on("NPOS_小票名称修改结果",
               ns::Dictionary{{"@审核结果", "0"}, {"@审核时间", "20261226"}});
    home_->bottomBtnAction(12);
    ASSERT_TRUE(waitForFront<CMNVerifyViewController>());
    EXPECT_EQ(front<CMNVerifyViewController>()->paramDict().get("@审核时间").str(), "20261226");
    back();

    // A response code that reports a failure opens no screen; its description is shown in an
    // alert.
    server_.on("NPOS_小票名称修改结果",
               ns::Dictionary{{"@请求响应码", "3001"}, {"@请求响应描述", "查询失败"}});
    home_->bottomBtnAction(12);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "查询失败");
}

TEST_F(HomeTest, ReaderBindingIsOfferedWithoutReadersWhenTheCheckFlagIsSet) {
    // The flag and the reader count 0 must both be in place before the screen opens, since the
    // offer is made during opening.
    Global::setCheckFlag(1);
    server_.on("BPOS_设备绑定列表", ns::Dictionary{{"@绑定个数", "0"}});
    open(refreshRow(), "0");
    ui::AlertView* offer = nullptr;
    // Looks through all visible alerts, because the offer need not be the topmost one.
    for (auto& a : ui::AlertView::visibleAlerts())
        if (a->message() == "您尚未绑定POS，是否现在绑定") offer = a.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->buttonTitleAtIndex(0), "是");
    // Clicks the alert that was found and not the current one. The yes button asks for the
    // bindings, and the count 0 registered above leads to the binding screen.
    offer->clickButtonAtIndex(0);
    ASSERT_TRUE(waitForFront<BangDingPOSViewController>());
}

TEST_F(HomeTest, VersionAnswers) {
    open();
    setSetting("storePageURL", "https://apps.tolvane.example/store");
    // A reference to the application's own list, so it shows later additions without being fetched
    // again.
    auto& opened = ui::Application::sharedApplication().openedURLs();

    // 1 means up to date, and 0 in the answers below means that a newer version exists.
    server_.on("版本号检查更新", ns::Dictionary{{"@是否新版本", "1"}});
    home_->bottomBtnAction(1);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "当前为最新版本");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    server_.on("版本号检查更新", ns::Dictionary{{"@是否新版本", "0"},
                                                {"@是否强制更新", "0"},
                                                {"@描述", "有新版本"},
                                                {"@下载地址", "https://evil.example/x"}});
    home_->bottomBtnAction(1);
    ASSERT_TRUE(waitForAlert());
    const std::size_t before = opened.size();
    ASSERT_TRUE(driver_.tapAlertButton("更新"));
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(),
              "https://apps.tolvane.example/store");  // the store page, not the answer's
    // An optional update opens the store page and leaves the application running, so no exit
    // status has been recorded.
    EXPECT_FALSE(exitStatus_);

    server_.on("版本号检查更新",
               ns::Dictionary{{"@是否新版本", "0"}, {"@是否强制更新", "1"}, {"@描述", "必须更新"}});
    home_->bottomBtnAction(1);
    ASSERT_TRUE(waitForAlert());
    // A forced update has a single button, so there is no way to decline it.
    ASSERT_EQ(driver_.currentAlert()->numberOfButtons(), 1);
    ASSERT_TRUE(driver_.tapAlertButton("更新"));
    // The fixture records the exit in place of ending the process. An empty optional doesn't equal
    // 0, so this also fails if no exit was asked for.
    EXPECT_EQ(exitStatus_, 0);

    // Without the reset, the 0 from the forced update would satisfy the last check by itself.
    exitStatus_.reset();
    server_.on("版本号检查更新",
               ns::Dictionary{{"@请求响应码", "9001"}, {"@请求响应描述", "检查失败"}});
    home_->bottomBtnAction(1);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "检查失败");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // A failed version check also ends the application, but not before its message has been
    // confirmed.
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(HomeTest, UploadQueueKeepsTheFirstEntryOfEachImage) {
    open();
    // The queue file lies in a directory named after the user number, here the one set by logIn.
    const std::string dir = ns::appendPathComponent(ns::documentsDirectory(), "10001");
    ASSERT_TRUE(ns::createDirectories(dir));
    // Entries are split at semicolons and the image name ends at the comma. From a,1 then a,2 then
    // an empty entry then b,3, the second a and the empty one are dropped, which leaves a,1 and
    // b,3.
    ASSERT_TRUE(ns::writeFileAtomically(ns::appendPathComponent(dir, "upPhotos.plist"),
                                        std::string_view("a,1;a,2;;b,3")));
    home_->bottomBtnAction(10);
    auto* queue = front<UploadQueueViewController>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(ns::Value(queue->uploadQueueArray()),
              ns::Value(ns::Array{ns::Value("a,1"), ns::Value("b,3")}));
    EXPECT_EQ(queue->paramDict().get("fromBtnshangchuanduilie").str(), "1");
}

TEST_F(HomeTest, ASessionExpiredAlertOnlyCloses) {
    // With a login screen registered, the alert would have somewhere to go; the last check can
    // therefore show that the home screen stays in front.
    core::ScreenRegistry::set(core::ScreenName::Login, [](const ns::Dictionary&) {
        return std::make_shared<ui::ViewController>();
    });
    open();
    server_.on("BPOS_提取货款",
               ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "登录超时，请重新登录"}});
    home_->req_list();
    ASSERT_TRUE(waitForAlert());
    // Code 0019 must be recognised as an expired session and get the shared alert, told apart by
    // its tag from a plain error message.
    EXPECT_EQ(driver_.currentAlert()->tag(), UIViewControllerForTVP::kSessionExpiredAlertTag);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(front<ViewController>(), home_.get());
}

TEST_F(HomeTest, LogoutClearsTheSessionAndReturnsToTheLoginScreen) {
    open();
    home_->bottomBtnAction(9);
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "是否退出登录");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    // Cancelling must leave the session as it was; the second round then confirms.
    EXPECT_EQ(Global::getUserGid(), "10001");

    home_->bottomBtnAction(9);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // Logging out pops to the existing bottom screen, compared here by address.
    EXPECT_TRUE(waitFor([&] { return driver_.topViewController() == root_.get(); }));
    EXPECT_EQ(Global::getLoginMobile(), "");
    EXPECT_EQ(Global::getLoginFlag(), "");
    EXPECT_EQ(Global::getUserGid(), "");
    EXPECT_EQ(Global::getLoginName(), "");
    EXPECT_TRUE(Global::getUserInfoFlagDict().isNil());  // nothing of this merchant is kept
}

}  // namespace

namespace {

TEST_F(HomeTest, TheStripScrollsByWheelAndByADragFromAButton) {
    open();
    // The strip has no accessor of its own, so it is reached as the parent of its message button.
    auto* strip = dynamic_cast<ui::ScrollView*>(home_->msgBarBtn()->superview());
    ASSERT_NE(strip, nullptr);
    ui::View* first = home_->msgBarBtn();
    // The middle of the first button in window coordinates, which a null target view stands for.
    // The wheel and the drag both start here.
    const ui::Point over =
        first->convertPointToView({first->bounds().midX(), first->bounds().midY()}, nullptr);
    ASSERT_TRUE(driver_.wheel(over, 0, -2));
    // A vertical wheel turn scrolls the strip sideways: two steps down give 80 points, so 40 each.
    // Two steps up bring it back to 0, from where the drag starts.
    EXPECT_EQ(strip->contentOffset().x, 80);
    ASSERT_TRUE(driver_.wheel(over, 0, 2));
    EXPECT_EQ(strip->contentOffset().x, 0);

    // A drag that starts on a button moves the strip and opens nothing.
    const std::size_t depth = driver_.navigationStack().size();
    ASSERT_TRUE(driver_.mouseDrag(over, {over.x - 150, over.y}));
    // The strip follows the pointer one to one: 150 points to the left give an offset of 150.
    EXPECT_EQ(strip->contentOffset().x, 150);
    // Lets any pending button action run first, since the depth check would otherwise pass too
    // early.
    driver_.processEvents();
    EXPECT_EQ(driver_.navigationStack().size(), depth);
    EXPECT_EQ(driver_.topViewController(), home_.get());
    EXPECT_FALSE(driver_.saveScreenshot("home-strip-scrolled").empty());

    // The end arrows turn it a visible width at a time, within its ends.
    const ui::Rect band = strip->superview()->convertRectToView(strip->frame(), nullptr);
    const double page = strip->bounds().width();
    // Four points beyond the strip's right edge lies the arrow; the left one is reached the same
    // way on the other side.
    ASSERT_TRUE(driver_.mouseClick(ui::Point{band.maxX() + 4, band.midY()}));
    // From 150 the strip moves on by one visible width, or stops at its end if that comes first.
    EXPECT_EQ(strip->contentOffset().x, std::min(150 + page, strip->maximumContentOffset().x));
    ASSERT_TRUE(driver_.mouseClick(ui::Point{band.x() - 4, band.midY()}));
    // After the step right the offset is at most 150 plus a page. The first click back leaves at
    // most 150, and the second reaches 0, where the strip must stop and not go negative.
    ASSERT_TRUE(driver_.mouseClick(ui::Point{band.x() - 4, band.midY()}));
    EXPECT_EQ(strip->contentOffset().x, 0);
    EXPECT_EQ(driver_.topViewController(), home_.get());
}

}  // namespace
