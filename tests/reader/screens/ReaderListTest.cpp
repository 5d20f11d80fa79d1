#include "app/PluginScreenTable.h"
#include "core/util/CommonUtil.h"
#include "payment/RERizOdazodIvar.h"
#include "payment/ScanAndBindMPOSViewController.h"
#include "payment/WebForPluginViewViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/screens/ChoiceNumberViewController.h"
#include "reader/screens/ConfirmBindViewController.h"
#include "reader/screens/EquipmentViewController.h"
#include "reader/screens/MposManageViewController.h"
#include "tests/reader/screens/ScreenFixture.h"

using namespace core;
using namespace payment;
using namespace reader;

namespace {

using readertest::ScreenFixture;

ns::Array rows(std::initializer_list<const char*> numbers) {
    ns::Array out;
    for (const char* n : numbers) out.push_back(ns::Dictionary{{"小蜂鸟编号", n}});
    return out;
}

class ReaderListTest : public ScreenFixture {
  protected:
    // Taps the row's "解绑", confirms, and types the password (empty: none) into the prompt.
    void unbindRow(BoundReaderListViewController& screen, long row, const std::string& password) {
        ui::TableViewCell* cell = screen.myTableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(driver_.tap(cell->accessoryView().get()));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->tag(), 1);
        EXPECT_EQ(driver_.currentAlert()->message(), "您确定要解除该设备的绑定吗？");
        EXPECT_EQ(screen.eqRow(), row);
        ASSERT_TRUE(driver_.tapAlertButtonAtIndex(0));
        ASSERT_TRUE(
            waitFor([&] { return driver_.currentAlert() && driver_.currentAlert()->tag() == 2; }));
        ui::AlertView* prompt = driver_.currentAlert();
        EXPECT_EQ(prompt->title(), "请输入账户登录密码：");
        ui::TextField* field = prompt->textFieldAtIndex(0);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->tag(), 100);
        EXPECT_TRUE(field->isSecureTextEntry());
        EXPECT_EQ(field->placeholder(), "");
        // Letters and digits only.
        EXPECT_FALSE(driver_.typeText(field, "中"));
        EXPECT_FALSE(driver_.typeText(field, "."));
        EXPECT_EQ(field->text(), "");
        if (!password.empty()) {
            ASSERT_TRUE(driver_.typeText(field, password));
        }
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
    }
};

TEST_F(ReaderListTest, ListsBoundReadersOrSaysThereAreNone) {
    struct Case {
        ns::Array listed;
        bool table;
    };
    for (const Case& c : {Case{rows({"500080636081", "595748906820"}), true}, Case{{}, false}}) {
        server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", c.listed}});
        nav_->popToRootViewControllerAnimated(false);
        server_.clearRequests();
        auto list = std::make_shared<EquipmentViewController>();
        push(list);
        ASSERT_TRUE(waitForRequests("查询绑定小蜂鸟", 1));
        expectSession(server_.requests("查询绑定小蜂鸟")[0]);
        EXPECT_EQ(server_.requests("查询绑定小蜂鸟")[0].req["@@结果集1"].str(), "?");
        ASSERT_TRUE(waitFor(
            [&] { return !list->myTableView()->isHidden() || !list->msgLbl()->isHidden(); }));
        EXPECT_EQ(list->myTableView()->isHidden(), !c.table);
        EXPECT_EQ(list->msgLbl()->isHidden(), c.table);
        if (c.table) {
            EXPECT_EQ(list->myTableView()->numberOfRowsInSection(0), 2);
            ui::TableViewCell* cell = list->myTableView()->cellForRowAtIndexPath({0, 1});
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), "595748906820");
            auto* unbind = dynamic_cast<ui::Button*>(cell->accessoryView().get());
            ASSERT_NE(unbind, nullptr);
            EXPECT_EQ(unbind->titleForState(ui::ControlStateNormal), "解绑");
            EXPECT_EQ(unbind->tag(), 1);
        } else {
            EXPECT_EQ(list->msgLbl()->text(), "暂无绑定设备");
        }
    }
    EXPECT_NE(driver_.findByText("1、一个ZoriziZAD账号可绑定多台ZoriziZAD手机刷卡器。\n"
                                 "2、一台设备只能被一个ZoriziZAD账号绑定。\n"
                                 "3、每台ZoriziZAD设备每个自然月仅可解除绑定一次。\n"
                                 "4、已被绑定的设备须解除绑定后才可被再次绑定。"),
              nullptr);
}

TEST_F(ReaderListTest, UnbindingAsksForThePasswordAndSendsItsDigest) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", rows({"500080636081"})}});
    server_.on("解除绑定小蜂鸟", ns::Dictionary{});
    auto list = std::make_shared<EquipmentViewController>();
    push(list);
    ASSERT_TRUE(waitFor([&] { return !list->myTableView()->isHidden(); }));

    // An empty password is refused here.
    unbindRow(*list, 0, "");
    ASSERT_TRUE(waitFor([&] {
        return driver_.currentAlert() &&
               driver_.currentAlert()->message() == "登录密码不能为空，请填写后再进行操作";
    }));
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    driver_.advance(0.5);
    EXPECT_TRUE(server_.requests("解除绑定小蜂鸟").empty());

    // "取消" on the confirmation does nothing either.
    ASSERT_TRUE(
        driver_.tap(list->myTableView()->cellForRowAtIndexPath({0, 0})->accessoryView().get()));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    driver_.processEvents();
    EXPECT_EQ(driver_.currentAlert(), nullptr);

    unbindRow(*list, 0, "pass1234");
    ASSERT_TRUE(waitForRequests("解除绑定小蜂鸟", 1));
    const auto sent = server_.requests("解除绑定小蜂鸟")[0];
    expectSession(sent);
    EXPECT_EQ(sent.req["@登录密码"].str(), CommonUtil::md5_sign("pass1234"));
    EXPECT_EQ(sent.req["@小蜂鸟编号"].str(), "500080636081");
    // The last reader gone: the table stays, with no rows.
    ASSERT_TRUE(waitFor([&] { return list->listArray().empty(); }));
    EXPECT_FALSE(list->myTableView()->isHidden());
    EXPECT_EQ(list->myTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->msgLbl()->isHidden());
}

TEST_F(ReaderListTest, ARefusedUnbindShowsTheServersTextAndKeepsTheRow) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", rows({"500080636081"})}});
    server_.on("解除绑定小蜂鸟",
               ns::Dictionary{{"@请求响应码", "0102"}, {"@请求响应描述", "本月已解绑过"}});
    auto list = std::make_shared<EquipmentViewController>();
    push(list);
    ASSERT_TRUE(waitFor([&] { return !list->myTableView()->isHidden(); }));
    unbindRow(*list, 0, "pass1234");
    ASSERT_TRUE(waitFor([&] {
        return driver_.currentAlert() && driver_.currentAlert()->message() == "本月已解绑过";
    }));
    EXPECT_EQ(driver_.currentAlert()->title(), "提示");
    EXPECT_EQ(list->listArray().size(), 1u);
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    // The introduction page, and back to the home screen.
    ASSERT_TRUE(driver_.tap(button("业务介绍")));
    driver_.processEvents();
    auto* intro = dynamic_cast<WebForPluginViewViewController*>(top());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->navName(), "设备管理业务介绍");
    EXPECT_EQ(intro->webRequestType(), 1);
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    ASSERT_TRUE(driver_.tap(button("返回首页")));
    driver_.processEvents();
    EXPECT_EQ(top(), root_.get());
}

TEST_F(ReaderListTest, AnUnbindAnswerRemovesTheReaderItNamedEvenAfterAReload) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", rows({"A-1", "B-2"})}});
    server_.on("解除绑定小蜂鸟", ns::Dictionary{});
    auto list = std::make_shared<EquipmentViewController>();
    push(list);
    ASSERT_TRUE(waitFor([&] { return !list->myTableView()->isHidden(); }));
    server_.hold();
    unbindRow(*list, 1, "pass1234");
    ASSERT_TRUE(waitForRequests("解除绑定小蜂鸟", 1));
    list->setListArray(rows({"NEW-0", "A-1", "B-2"}));  // the list changed meanwhile
    server_.release();
    ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 2; }));
    EXPECT_EQ(list->listArray()[0]["小蜂鸟编号"].str(), "NEW-0");
    EXPECT_EQ(list->listArray()[1]["小蜂鸟编号"].str(), "A-1");
}

TEST_F(ReaderListTest, BindingTakesTheNumberThePlugInRead) {
    app::registerReaderChoiceScreens();  // the plug-in's number read opens on the driver choice
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    server_.on("添加绑定小蜂鸟", ns::Dictionary{});
    server_.on("drivers", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("{\"rescode\":\"1\",\"adx\":[]}");
    });
    auto list = std::make_shared<EquipmentViewController>();
    push(list);
    ASSERT_TRUE(waitForRequests("查询绑定小蜂鸟", 1));

    // The progress overlay covers the screen until the list's answer is in.
    ASSERT_TRUE(waitFor([&] { return driver_.tap(button("添加设备")); }));
    driver_.processEvents();
    auto* plugin = dynamic_cast<ui::NavigationController*>(nav_->presentedViewController().get());
    ASSERT_NE(plugin, nullptr);
    EXPECT_NE(dynamic_cast<ChoiceNumberViewController*>(plugin->topViewController().get()),
              nullptr);
    ASSERT_TRUE(waitForRequests("drivers", 1));
    EXPECT_EQ(server_.requests("drivers")[0].fields["appsign"].str(),
              RERizOdazodIvar::pluginAppSign());

    // Leaving the plug-in or an empty number binds nothing.
    auto caller = TolvaneEntry::pluginDelegate();
    ASSERT_NE(caller, nullptr);
    caller->getDeviceNumberDidFinishWithRescode(0, "", "");
    caller->getDeviceNumberDidFinishWithRescode(1, "", "");
    driver_.advance(0.5);
    EXPECT_TRUE(server_.requests("添加绑定小蜂鸟").empty());
    EXPECT_EQ(nav_->presentedViewController(), nullptr);  // the bridge closed the plug-in

    ASSERT_TRUE(driver_.tap(button("添加设备")));
    driver_.processEvents();
    TolvaneEntry::pluginDelegate()->getDeviceNumberDidFinishWithRescode(1, "", "500080636081");
    ASSERT_TRUE(waitForRequests("添加绑定小蜂鸟", 1));
    const auto sent = server_.requests("添加绑定小蜂鸟")[0];
    expectSession(sent);
    EXPECT_EQ(sent.req["@小蜂鸟编号"].str(), "500080636081");
    ASSERT_TRUE(waitForRequests("查询绑定小蜂鸟", 2));  // and the list again
}

TEST_F(ReaderListTest, BluetoothReaderBindButtonOnlyWhileNoneIsBound) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", rows({"MP0001"})}});
    server_.on("解除绑定小蜂鸟", ns::Dictionary{});
    auto mpos = std::make_shared<MposManageViewController>();
    push(mpos);
    ASSERT_TRUE(waitFor([&] { return !mpos->myTableView()->isHidden(); }));
    const auto query = server_.requests("查询绑定小蜂鸟")[0];
    expectSession(query);
    EXPECT_EQ(query.req["@备注1"].str(), "MPOS");
    EXPECT_TRUE(mpos->addDeviceBtn()->isHidden());

    unbindRow(*mpos, 0, "pass1234");
    ASSERT_TRUE(waitFor([&] { return !mpos->addDeviceBtn()->isHidden(); }));
    EXPECT_EQ(server_.requests("解除绑定小蜂鸟")[0].req["@小蜂鸟编号"].str(), "MP0001");
    EXPECT_EQ(mpos->myTableView()->numberOfRowsInSection(0), 0);

    // Nothing of this system reaches its own bind request, which goes without the session.
    mpos->req_addDeviceInfo("MP0002");
    ASSERT_TRUE(waitForRequests("添加绑定小蜂鸟", 1));
    const auto bind = server_.requests("添加绑定小蜂鸟")[0];
    EXPECT_EQ(bind.req["@小蜂鸟编号"].str(), "MP0002");
    EXPECT_EQ(bind.req["@用户编号"].str(), "");
    EXPECT_EQ(bind.req["@访问凭证"].str(), "");
}

TEST_F(ReaderListTest, BluetoothBindingRunsThePlugInsFlowAndAsksAgainOnReturn) {
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    auto mpos = std::make_shared<MposManageViewController>();
    push(mpos);
    ASSERT_TRUE(waitFor([&] { return !mpos->msgLbl()->isHidden(); }));
    EXPECT_EQ(mpos->msgLbl()->text(), "暂无绑定设备");
    EXPECT_TRUE(mpos->myTableView()->isHidden());
    ASSERT_FALSE(mpos->addDeviceBtn()->isHidden());

    ASSERT_TRUE(driver_.tap(mpos->addDeviceBtn().get()));
    driver_.processEvents();
    EXPECT_EQ(Global::getApiTypeChild().str(), "绑定MPOS");
    auto* flow = dynamic_cast<ui::NavigationController*>(nav_->presentedViewController().get());
    ASSERT_NE(flow, nullptr);
    auto* scan = dynamic_cast<ScanAndBindMPOSViewController*>(flow->topViewController().get());
    ASSERT_NE(scan, nullptr);
    const ns::Value listSn = TolvaneEntry::pluginParamDict().get("listSn");
    ASSERT_EQ(listSn.array() ? listSn.array()->size() : 0u, 1u);
    EXPECT_EQ(listSn[0]["设备类型"].str(), "mpos");
    EXPECT_EQ(listSn[0]["mac地址"].str(), "");
    EXPECT_TRUE(listSn[0]["小蜂鸟编号"].isString());

    // The reader asks the cardholder; cancelling stops the flow's link and closes the prompt.
    auto confirm = std::make_shared<ConfirmBindViewController>();
    auto confirmNav = std::make_shared<ui::NavigationController>(confirm);
    flow->presentViewController(confirmNav, false);
    driver_.processEvents();
    EXPECT_NE(driver_.findByText(ConfirmBindViewController::kPrompt), nullptr);
    ASSERT_NE(confirm->navigationItem().leftBarButtonItem(), nullptr);
    EXPECT_EQ(confirm->navigationItem().leftBarButtonItem()->title(), "取消");
    confirm->leftBarButtonClicked(nullptr);
    driver_.processEvents();
    EXPECT_EQ(scan->linkStops(), 1);
    confirm->setNaviTitle("确认绑定");
    auto* title = dynamic_cast<ui::Label*>(confirm->navigationItem().titleView().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "确认绑定");
    EXPECT_EQ(title->font().pointSize, 21);
    EXPECT_EQ(flow->presentedViewController(), nullptr);

    const std::size_t before = server_.requests("查询绑定小蜂鸟").size();
    nav_->dismissViewControllerAnimated(false);
    ASSERT_TRUE(waitForRequests("查询绑定小蜂鸟", before + 1));
    EXPECT_EQ(server_.requests("查询绑定小蜂鸟").back().req["@备注1"].str(), "MPOS");
}

}  // namespace
