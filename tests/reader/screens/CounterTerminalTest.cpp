#include "platform/uikit/TextField.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/DeviceManagerViewController.h"
#include "reader/screens/EquipmentViewController.h"
#include "reader/screens/MposManageViewController.h"
#include "reader/screens/POSManageViewController.h"
#include "tests/reader/screens/ScreenFixture.h"

using namespace reader;

namespace {

using readertest::ScreenFixture;

class CounterTerminalTest : public ScreenFixture {};

TEST_F(CounterTerminalTest, HubOpensTheBindScreenOrTheListByTheBindingCount) {
    struct Case {
        const char* count;
        bool bindScreen;
    };
    for (const Case& c : {Case{"0", true}, Case{"2", false}}) {
        SCOPED_TRACE(c.count);
        server_.on("BPOS_设备绑定列表",
                   ns::Dictionary{{"@绑定个数", c.count},
                                  {"@@结果集1", ns::Array{ns::Dictionary{{"设备编号", "A1"}},
                                                          ns::Dictionary{{"设备编号", "B2"}}}}});
        nav_->popToRootViewControllerAnimated(false);
        auto hub = std::make_shared<DeviceManagerViewController>();
        push(hub);
        server_.clearRequests();
        ASSERT_TRUE(driver_.tapTag(1));
        ASSERT_TRUE(waitFor([&] { return top() != hub.get(); }));
        const auto sent = server_.requests("BPOS_设备绑定列表");
        ASSERT_EQ(sent.size(), 1u);
        expectSession(sent[0]);
        EXPECT_EQ(sent[0].req["@绑定个数"].str(), "?");
        if (c.bindScreen) {
            auto* bind = dynamic_cast<BangDingPOSViewController*>(top());
            ASSERT_NE(bind, nullptr);
            EXPECT_EQ(bind->BJFlag(), "B");
        } else {
            auto* list = dynamic_cast<POSManageViewController*>(top());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->posArray()[1]["设备编号"].str(), "B2");
        }
    }
}

TEST_F(CounterTerminalTest, HubRefusalAndTheOtherTwoButtons) {
    server_.on("BPOS_设备绑定列表",
               ns::Dictionary{{"@请求响应码", "0009"}, {"@请求响应描述", "查询失败"}});
    server_.on("查询绑定小蜂鸟", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    auto hub = std::make_shared<DeviceManagerViewController>();
    push(hub);
    ASSERT_TRUE(driver_.tapTag(1));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "提示");
    EXPECT_EQ(driver_.currentAlert()->message(), "查询失败");
    EXPECT_EQ(top(), hub.get());
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    ASSERT_TRUE(driver_.tapTag(2));
    driver_.processEvents();
    EXPECT_NE(dynamic_cast<EquipmentViewController*>(top()), nullptr);
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    ASSERT_TRUE(driver_.tapTag(3));
    driver_.processEvents();
    EXPECT_NE(dynamic_cast<MposManageViewController*>(top()), nullptr);
}

TEST_F(CounterTerminalTest, ActivationCodeCountsSixtySecondsDown) {
    server_.on("BPOS_获取终端激活码", ns::Dictionary{{"@设备激活码", "K7Q2"}});
    auto bind = std::make_shared<BangDingPOSViewController>();
    bind->setBJFlag("B");
    push(bind);
    auto* title = dynamic_cast<ui::Label*>(bind->navigationItem().titleView().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "绑定POS");
    EXPECT_NE(driver_.findByText("手机号：13800138000"), nullptr);
    EXPECT_EQ(bind->getZXCodeBtn(), nullptr);

    // Nothing typed: refused here.
    ASSERT_TRUE(driver_.tap(button("点击获取激活码")));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "请输入设备编号！");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(server_.requestCount(), 0u);

    ASSERT_TRUE(driver_.typeText(bind->sbCodeField().get(), "12345678"));
    ASSERT_TRUE(driver_.tap(bind->getCodeBtn().get()));
    ASSERT_TRUE(waitFor([&] { return !bind->getCodeBtn()->isEnabled(); }));
    const auto sent = server_.requests("BPOS_获取终端激活码");
    ASSERT_EQ(sent.size(), 1u);
    expectSession(sent[0]);
    EXPECT_EQ(sent[0].req["@商户渠道"].str(), "CPOS");
    EXPECT_EQ(sent[0].req["@设备编号"].str(), "12345678");
    EXPECT_EQ(sent[0].req["@激活码类型"].str(), "激活");
    EXPECT_EQ(sent[0].req["@设备激活码"].str(), "?");
    EXPECT_EQ(bind->flag(), 11);
    EXPECT_EQ(bind->jhCodeLab()->text(), "激活码：K7Q2");
    EXPECT_TRUE(bind->jhCodeLab()->font().bold);
    EXPECT_EQ(bind->jhCodeLab()->font().pointSize, 20);

    ui::Button* b = bind->getCodeBtn().get();
    driver_.advance(1.02);  // a little past each tick: the clock moves in small steps
    EXPECT_EQ(b->titleForState(ui::ControlStateNormal), "59");
    driver_.advance(59);
    EXPECT_EQ(b->titleForState(ui::ControlStateNormal), "0");
    EXPECT_FALSE(b->isEnabled());
    driver_.advance(1);  // the 61st tick
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->titleForState(ui::ControlStateNormal), "点击获取激活码");
    driver_.advance(5);
    EXPECT_EQ(b->titleForState(ui::ControlStateNormal), "点击获取激活码");
}

TEST_F(CounterTerminalTest, CancellationFromTheListWithAPresetNumberAndARefusal) {
    server_.on("BPOS_获取终端激活码",
               ns::Dictionary{{"@请求响应码", "0031"}, {"@请求响应描述", "本月已解绑"}});
    auto list = std::make_shared<POSManageViewController>();
    list->setPosArray(
        ns::Array{ns::Dictionary{{"设备编号", "A1"}}, ns::Dictionary{{"设备编号", "B2"}}});
    push(list);
    EXPECT_NE(driver_.findByText("设备编号：A1"), nullptr);
    EXPECT_NE(driver_.findByText("设备编号：B2"), nullptr);
    ASSERT_NE(driver_.findByText("已绑定POS："), nullptr);

    // The second row's unbind button.
    ui::Button* unbind = nullptr;
    for (auto* btn : driver_.findAll<ui::Button>(list->view().get()))
        if (btn->titleForState(ui::ControlStateNormal) == "解绑" && btn->tag() == 1) unbind = btn;
    ASSERT_NE(unbind, nullptr);
    ASSERT_TRUE(driver_.tap(unbind));
    driver_.processEvents();
    auto* bind = dynamic_cast<BangDingPOSViewController*>(top());
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->BJFlag(), "J");
    EXPECT_EQ(bind->sbCodeField()->text(), "B2");
    EXPECT_FALSE(bind->sbCodeField()->isEnabled());
    ASSERT_NE(bind->getZXCodeBtn(), nullptr);
    EXPECT_EQ(bind->getZXCodeBtn()->tag(), 21);
    EXPECT_EQ(bind->getCodeBtn(), nullptr);

    ASSERT_TRUE(driver_.tap(bind->getZXCodeBtn().get()));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "本月已解绑");
    const auto sent = server_.requests("BPOS_获取终端激活码");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].req["@激活码类型"].str(), "注销");
    EXPECT_EQ(sent[0].req["@设备编号"].str(), "B2");
    EXPECT_TRUE(bind->getZXCodeBtn()->isEnabled());
    EXPECT_EQ(bind->getZXCodeBtn()->titleForState(ui::ControlStateNormal), "点击获取注销码");
    EXPECT_EQ(bind->jhCodeLab()->text(), "");

    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    ASSERT_TRUE(driver_.tap(button("继续绑定POS")));
    driver_.processEvents();
    auto* add = dynamic_cast<BangDingPOSViewController*>(top());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->BJFlag(), "B");
    EXPECT_TRUE(add->sbCodeField()->isEnabled());
}

TEST_F(CounterTerminalTest, DeviceNumberFieldTakesAtMostEightDigits) {
    auto bind = std::make_shared<BangDingPOSViewController>();
    bind->setBJFlag("B");
    push(bind);
    ui::TextField* field = bind->sbCodeField().get();
    EXPECT_EQ(field->placeholder(), "请输入设备编号");
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_TRUE(driver_.typeText(field, "12345678"));
    EXPECT_FALSE(driver_.typeText(field, "9"));
    EXPECT_EQ(field->text(), "12345678");
    ASSERT_TRUE(driver_.deleteBackward(field, 2));
    EXPECT_FALSE(driver_.typeText(field, "a"));
    EXPECT_FALSE(driver_.typeText(field, "中"));
    EXPECT_EQ(field->text(), "123456");
}

}  // namespace
