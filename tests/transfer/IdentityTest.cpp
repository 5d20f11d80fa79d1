#include <gtest/gtest.h>

#include "payment/SwipeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/transfer/PluginFixture.h"
#include "transfer/plugin/AuthResultViewController.h"
#include "transfer/plugin/IdCardAuthViewController.h"

using namespace transfer;
using namespace transfertest;
using core::PluginState;
using testsupport::PlatformReply;

namespace {

class IdentityTest : public PluginFixture {
  protected:
    IdCardAuthViewController* openForm(const std::string& number = "T260000001") {
        auto form = std::make_shared<IdCardAuthViewController>();
        form->setNumber(number);
        form->setTempCardNo("6222020000000001234");
        return open(form);
    }
    void fill(IdCardAuthViewController* form, const std::string& name, const std::string& id) {
        form->trueNameTxt()->setText(name);
        form->idCardTxt()->setText(id);
    }
    void answer(ns::Dictionary reply) { server_.on("实名认证", std::move(reply)); }
};

TEST_F(IdentityTest, ChecksInOrderWithTheirMessages) {
    const std::string badId = "您输入的身份证号码格式有误，请确认后再次输入";
    struct Case {
        std::string number, name, id, message;
    } cases[] = {
        {"", "张三", "110101199001011234", "刷卡器编号不能为空，请填写后再进行操作"},
        {"123456789", "张三", "110101199001011234", "您输入的刷卡器编号格式有误，请确认后再次输入"},
        {"1234567890", "", "110101199001011234", "姓名不能为空，请填写后再进行操作"},
        {"1234567890", "张三", "", "身份证号码不能为空，请填写后再进行操作"},
        {"1234567890", "张三", "11010119900101", badId},     // 14
        {"1234567890", "张三", "1101011990010112", badId},   // 16
        {"1234567890", "张三", "11010119900101123", badId},  // 17
        {"1234567890", "张三", "11010119900101123A", badId},
        {"1234567890", "张三", "1101011990X1011234", badId},
        {"1234567890", "张三", "110101199001011234", ""},
        {"1234567890", "张三", "110101900101123", ""},
        {"1234567890", "张三", "11010119900101123x", ""},
        {"1234567890", "x", "11010119900101123X", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " " + c.name + " " + c.id);
        EXPECT_EQ(IdCardAuthViewController::validate(c.number, c.name, c.id), c.message);
    }
    // On the screen: the alert, nothing sent, the fields kept.
    auto* form = openForm("123456789");
    fill(form, "张三", "110101199001011234");
    driver_.saveScreenshot("transfer-idcard-auth");
    form->submitClicked();
    EXPECT_EQ(alertText(), "错误提示|您输入的刷卡器编号格式有误，请确认后再次输入");
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(form->idCardTxt()->text(), "110101199001011234");
}

TEST_F(IdentityTest, FieldFiltersAndTheSwipedReaderNumber) {
    auto* form = openForm("");
    struct Case {
        ui::TextField* field;
        std::string typed, kept;
    } cases[] = {
        {form->trueNameTxt(), "张三Li", "张三Li"},
        {form->trueNameTxt(), "张三!", "张三"},
        {form->idCardTxt(), "11010119900101123X99", "11010119900101123X"},
        {form->idCardTxt(), "1101-01", "110101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.field->setText("");
        driver_.typeText(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept);
    }
    // A pasted text is taken whole or not at all: nothing that would rewrite the request.
    form->trueNameTxt()->setText("");
    EXPECT_FALSE(form->textField(form->trueNameTxt(), ns::Range{0, 0}, "张三&&@身份证号=1"));
    EXPECT_EQ(form->trueNameTxt()->text(), "");
    // The reader-number field is never typed into: touching it opens the swipe screen.
    saveReader("T260000007");
    driver_.tap(form->numberTxt());
    driver_.processEvents();
    auto* swipe = top<payment::SwipeViewController>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->from(), "TN");
    ASSERT_NE(swipe->currDevice(), nullptr);
    EXPECT_EQ(swipe->currDevice()->number(), "T260000007");
    EXPECT_FALSE(form->numberTxt()->isFirstResponder());
    ns::NotificationCenter::defaultCenter().postNotification(
        "NOTI_SWIPE_GETCARDNO", ns::Value(ns::Dictionary{{"DEVICE_NUMBER", "T260000009"}}));
    EXPECT_EQ(form->numberTxt()->text(), "T260000009");
}

TEST_F(IdentityTest, AcceptedCheckSendsTheFieldsAndShowsTheMaskedResult) {
    answer(ns::Dictionary{{"@请求响应码", "1"},
                          {"@认证人姓名", "张三"},
                          {"@认证身份证号", "110101199001011234"},
                          {"@提额标识", "10"}});
    auto* form = openForm();
    fill(form, "张三", "110101199001011234");
    form->submitClicked();
    ASSERT_TRUE(driver_.runUntil([&] { return top<AuthResultViewController>() != nullptr; }));
    const auto requests = server_.requests("实名认证");
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_TRUE(r.signatureValid);
    EXPECT_EQ(r.fields.get("queryType").stringValue(), "实名认证");
    EXPECT_EQ(r.fields.get("merchantNo").stringValue(), "64531471774");
    const std::pair<const char*, const char*> expected[] = {{"type", "实名认证"},
                                                            {"@认证类型", "2"},
                                                            {"@商户编号", "64531471774"},
                                                            {"@小蜂鸟编号", "T260000001"},
                                                            {"@真实姓名", "张三"},
                                                            {"@身份证号", "110101199001011234"},
                                                            {"@实名认证标识", "?"},
                                                            {"@认证身份证号", "?"},
                                                            {"@认证人姓名", "?"},
                                                            {"@返回小蜂鸟编号", "?"},
                                                            {"@提额标识", "?"},
                                                            {"@商户名称", "演示商户"},
                                                            {"@位置信息", ""},
                                                            {"@经度", "0.000000"},
                                                            {"@纬度", "0.000000"},
                                                            {"@插件版本号", "0.0.1"},
                                                            {"@请求类型", "?"},
                                                            {"@请求响应码", "?"},
                                                            {"@请求响应描述", "?"}};
    for (const auto& [k, v] : expected) EXPECT_EQ(r.req[k].stringValue(), v) << k;
    for (const char* k : {"@IP地址", "@手机设备编号", "@手机类型", "@手机系统版本号"})
        EXPECT_TRUE(r.req.dictionary()->contains(k)) << k;

    auto* result = top<AuthResultViewController>();
    EXPECT_EQ(result->deviceNumber(), "T260000001");
    EXPECT_EQ(result->isImprove(), "10");
    EXPECT_EQ(result->tempCardNo(), "6222020000000001234");
    EXPECT_NE(driver_.findByText("身份信息已通过"), nullptr);
    EXPECT_NE(driver_.findByText("110101******1234"), nullptr);
    EXPECT_EQ(driver_.findByText("110101199001011234"), nullptr);
    driver_.saveScreenshot("transfer-auth-result");
}

TEST_F(IdentityTest, FreeAttemptsUsedUpLeadToTheFeeOnTheSwipeScreen) {
    // No reader detection runs here: its late alert would land in the next test.
    payment::SwipeViewController::setBackgroundRunner([](std::function<void()>) {});
    for (const bool readerSaved : {false, true}) {
        SCOPED_TRACE(readerSaved);
        start(8);
        PluginState::pluginOrderType() = "";
        if (readerSaved) saveReader("T260000001");
        answer(ns::Dictionary{{"@请求响应码", "-2"}, {"@请求响应描述", "次数超限"}});
        auto* form = openForm();
        fill(form, "张三", "110101199001011234");
        form->submitClicked();
        ASSERT_TRUE(driver_.runUntil([&] { return driver_.currentAlert() != nullptr; }));
        EXPECT_EQ(alertText(), std::string("错误提示|") + IdCardAuthViewController::kFeeMessage);
        EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(0), "刷卡支付");
        EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(1), "取消");
        EXPECT_EQ(PluginState::pluginOrderType(), "实名认证");
        EXPECT_EQ(PluginState::gapiType(), 8);
        driver_.tapAlertButton("刷卡支付");
        driver_.processEvents();
        EXPECT_EQ(PluginState::gapiType(), 7);
        if (readerSaved) {
            auto* swipe = top<payment::SwipeViewController>();
            ASSERT_NE(swipe, nullptr);
            EXPECT_EQ(swipe->from(), "");
            EXPECT_EQ(swipe->payOrderId(), "123456789");
            ASSERT_EQ(swipe->deviceList().size(), 1u);
        } else {
            // No saved reader: its number is typed first, for the same payment.
            auto* entry = top<Marker>();
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->name, "EnterNumberViewController");
            EXPECT_EQ(entry->from, "");
            EXPECT_EQ(entry->orderId, "123456789");
        }
    }
    payment::SwipeViewController::setBackgroundRunner({});
}

TEST_F(IdentityTest, RefusalsAndTransportFailuresKeepTheForm) {
    auto* form = openForm();
    fill(form, "张三", "110101199001011234");
    answer(ns::Dictionary{{"@请求响应码", "-1"}, {"@请求响应描述", "身份信息不符"}});
    form->submitClicked();
    ASSERT_TRUE(driver_.runUntil([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(alertText(), "错误提示|身份信息不符");
    driver_.tapAlertButton("确定");
    server_.on("实名认证",
               [](const testsupport::PlatformRequest&) { return PlatformReply::text("", 500); });
    form->submitClicked();
    ASSERT_TRUE(driver_.runUntil([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(alertText(), "网络连接|网络连接失败，请检查您的网络，并稍候再试");
    driver_.advance(1);  // the overlay fades out
    EXPECT_EQ(form->HUD(), nullptr);
    EXPECT_EQ(top(), form);
    EXPECT_EQ(form->trueNameTxt()->text(), "张三");
}

TEST_F(IdentityTest, FeeOrderRows) {
    const ns::Dictionary info = IdCardAuthViewController::feeOrderInfo();
    const ns::Value rows = info.get("tableViewInfo");
    ASSERT_EQ(rows.array()->size(), 4u);
    const std::string orderNo = rows[0]["content"].stringValue();
    ASSERT_GE(orderNo.size(), 17u);
    const int tail = std::stoi(orderNo.substr(14));
    EXPECT_GE(tail, 500);
    EXPECT_LE(tail, 1000);
    EXPECT_EQ(rows[1]["content"].stringValue(), "实名认证收费");
    EXPECT_EQ(rows[2]["content"].stringValue(), "5.00");
    // The calendar year of the test's clock.
    EXPECT_EQ(rows[3]["content"].stringValue().substr(0, 4), orderNo.substr(0, 4));
    auto* form = openForm();
    form->gotoIdCardConfimView();
    driver_.processEvents();
    auto* confim = top<Marker>();
    ASSERT_NE(confim, nullptr);
    EXPECT_EQ(confim->order.amount, 5.0);
    EXPECT_EQ(PluginState::gapiType(), 7);
}

}  // namespace
