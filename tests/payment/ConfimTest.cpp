/*
 * Drives the confirmation screen through taps, typed codes and scripted platform replies, then
 * checks the requests it sends, the alerts it shows and the card read it opens. The fixture
 * registers recorders in place of the two card-reading screens, so read_ tells a test which road
 * was taken and with which arguments. Transfers and repayments are built by hand in openTransfer()
 * and wait for a picture code, while pay and bill pay come through the entry's JSON calls in
 * openEntry(). Identity flags, shared plug-in state, host settings and saved readers outlive a
 * single screen, so a test puts them in place before the step that reads them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/PluginScreenTable.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/store/Db.h"
#include "core/util/CryptUtil.h"
#include "payment/ConfimViewController.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/GraphicsContext.h"
#include "tests/payment/PayCaller.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

using Caller = paymenttest::PayCaller;

// What the card read was opened with.
struct CardRead {
    // These are the labels SetUp passes to record(), not names known to the registry.
    std::string screen;  // "swipe" or "number"
    // Copied from the reference the factory receives, so it can still be checked after that call
    // has returned.
    ConfimViewController::SwipeArgs args;
};

// Draws a real PNG, because the code button is expected to end up with a background image made
// from this text. The bar is inset by 10 on each side of the 120 by 40 canvas: x runs from 10 to
// 110 and y from 10 to 30. If the encoding gives no value, the result is empty text.
std::string codePicture() {
    ui::ImageContext ctx(ui::Size{120, 40});
    ctx.context().setFillColor(ui::Color::colorWithRed(0.2, 0.4, 0.8));
    ctx.context().fillRect(ui::Rect(10, 10, 100, 20));
    return CryptUtil::tobase64(ctx.image()->PNGRepresentation()).value_or("");
}

class ConfimTest : public testsupport::MerchantScreenFixture {
  protected:
    // The screen is the plug-in's first.
    ConfimTest()
        : MerchantScreenFixture(
              {.scheme = testsupport::PlatformDouble::Scheme::Http, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        // With flag 1 the screen gets past its identity gate; the test of the gate itself lowers
        // the flag to 0.
        Global::setIdCardFlag(1);
        // The shared object lives longer than a fixture, so what an earlier test left is cleared
        // here and again in TearDown.
        PluginShared::shared().reset();
        // The entry's screens, with the card read recorded instead of opening the reader.
        app::registerCardResultScreens();
        // Makes one factory per label. The inner function stores the label and arguments in read_
        // and returns a bare controller, so the navigation still has something to show. It holds
        // this, which ties the factories to the running test.
        const auto record = [this](const char* name) {
            return [this, name](const ConfimViewController::SwipeArgs& a) -> ui::ViewControllerPtr {
                read_ = CardRead{name, a};
                return std::make_shared<ui::ViewController>();
            };
        };
        using SwipeArgs = ConfimViewController::SwipeArgs;
        // Registered last, so that the recorders are in force whatever registerCardResultScreens()
        // put under these two names.
        core::ScreenRegistry::setWith<SwipeArgs>(core::ScreenName::PaymentSwipe, record("swipe"));
        core::ScreenRegistry::setWith<SwipeArgs>(core::ScreenName::PaymentNumberEntry,
                                                 record("number"));
        // A default answer with success code "1" and a new picture, so tests that merely pass
        // through a refresh need no handler of their own.
        server_.on("refreshCode", [](const PlatformRequest&) {
            return PlatformReply::json(ns::Dictionary{
                {"@请求类型", "refreshCode"}, {"@请求响应码", "1"}, {"@验签图片", codePicture()}});
        });
    }
    void TearDown() override {
        // The stack and the screen are let go first and the waiting events run next, so work
        // queued by the screen is finished before the shared state is reset and the base takes the
        // fixture down.
        nav_.reset();
        screen_.reset();
        driver_.processEvents();
        PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    // Extras are set after the defaults, so a repeated key takes the caller's value: passing
    // partner "X" gives X in place of P-9.
    ns::Dictionary request(ns::Dictionary extra = {}) {
        ns::Dictionary d{{"appOrderid", "APP-1"}, {"partner", "P-9"}, {"partnerName", "演示商户"}};
        for (const auto& [k, v] : extra) d.set(k, v);
        return d;
    }
    // A transfer confirmation as the transfer form opens it.
    void openTransfer(int op = 3) {
        // 3 is a transfer and 4 a repayment; the order type below follows it as "transfer" or
        // "payments". Starting the entry first has the request, the caller and the operation in
        // place before the screen is built.
        TolvaneEntry::start(request(), caller_, op);
        screen_ = std::make_shared<ConfimViewController>();
        Transfer t;
        t.setOrderId("TR-5");
        t.setTranstype(op == 3 ? "transfer" : "payments");
        // The total is the 100.00 of the table plus its 1.50 fee. The card read must be opened
        // with this sum and not with the bare amount.
        t.setTotalAmount(101.5);
        screen_->setTransfer(t);
        // Differs from both TR-5 and APP-1, so a check can tell which of the three order numbers
        // was used.
        screen_->setPayOrderId("FORM-ORDER");
        // The flag and the picture must be set before show(), because the first appearance decides
        // whether a picture is fetched.
        screen_->setIsUpdateCodeSign(true);
        screen_->setCodeSignStr(codePicture());
        auto row = [](const char* title, const char* content) {
            return ns::Value(ns::Dictionary{{"title", title}, {"content", content}});
        };
        // Three body rows and one foot row make the four rows the table reports, while leftArray()
        // holds the three body titles only.
        screen_->setTableViewInfoDict(ns::Dictionary{
            {"tableViewInfo", ns::Array{row("收款人：", "李四"), row("转账金额：", "100.00元"),
                                        row("手续费：", "1.50元")}},
            {"tableViewFootInfo", ns::Array{row("付款总额：", "101.50元")}}});
        show();
    }
    // A confirmed pay (7) or bill pay (10) as the entry opens it.
    void openEntry(int op, const std::string& extraJson = "",
                   const ns::Dictionary* info = nullptr) {
        TolvaneEntry entry;
        // The closing brace is added after extraJson, so a fragment must bring its own leading
        // comma, as in ,"displayInfo":"not a list".
        const std::string text =
            "{\"appOrderid\":\"APP-1\",\"partner\":\"P-9\",\"partnerName\":"
            "\"演示商户\",\"payMoney\":\"12.34\"" +
            extraJson + "}";
        // Any op other than 7 takes the bill-pay call. A null info is passed on as an empty
        // dictionary, which is the case where the button does nothing.
        auto plugin = op == 7 ? entry.confimPay(text)
                              : entry.WECconfimPay(text, info ? *info : ns::Dictionary{});
        // A fatal check needs a function that returns void, which is why the screen is handed over
        // in screen_ and not returned.
        ASSERT_NE(plugin, nullptr);
        TolvaneEntry::setPluginDelegate(caller_);
        // The entry returns a whole navigation stack, so the screen is taken from its top. The
        // cast gives null for any other kind of controller, and the next check stops there.
        screen_ = std::dynamic_pointer_cast<ConfimViewController>(plugin->topViewController());
        ASSERT_NE(screen_, nullptr);
        showStack(plugin);
        driver_.processEvents();
    }
    // Events are processed once after placing the screen, so the work of its appearance is done
    // before a test looks at it.
    void show() {
        showAtRoot(screen_);
        driver_.processEvents();
    }
    ui::TableViewCell* cell(long row) {
        return screen_->myTableView()->cellForRowAtIndexPath(ui::IndexPath{0, row});
    }

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    // Empty until a card read opens. Tests with several rounds reset it, or a value from one round
    // would satisfy the checks of the next.
    std::optional<CardRead> read_;
    std::shared_ptr<ConfimViewController> screen_;
};

TEST_F(ConfimTest, TransferShowsItsTableAndCodeAndRefreshesTheCode) {
    openTransfer();
    EXPECT_EQ(screen_->title(), "信息确认");
    EXPECT_EQ(screen_->leftArray(),
              (std::vector<std::string>{"收款人：", "转账金额：", "手续费："}));
    EXPECT_EQ(screen_->myTableView()->numberOfRowsInSection(0), 4);
    ASSERT_NE(cell(2), nullptr);
    EXPECT_EQ(cell(2)->detailTextLabel()->text(), "1.50元");
    EXPECT_EQ(cell(2)->detailTextLabel()->textColor(), ui::Color::redColor());
    EXPECT_EQ(cell(0)->detailTextLabel()->textColor(), ui::Color::blackColor());
    EXPECT_EQ(screen_->nextBtn()->currentTitle(), "确认转账");
    ASSERT_NE(screen_->numberTextField(), nullptr);
    EXPECT_EQ(screen_->numberTextField()->placeholder(), "请输入图形验证码");
    // The form supplied the picture: no refresh on this first appearance.
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_NE(screen_->codeSignBtn()->backgroundImageForState(ui::ControlStateNormal), nullptr);
    driver_.saveScreenshot("payment-order-confirmation");

    // Four letters or digits, no more, no Chinese.
    EXPECT_FALSE(driver_.typeText(screen_->numberTextField(), "中"));
    // The result is false although the text changes: of "ab12c" the first four characters stay and
    // the fifth is refused.
    EXPECT_FALSE(driver_.typeText(screen_->numberTextField(), "ab12c"));
    EXPECT_EQ(screen_->numberTextField()->text(), "ab12");

    // The loading title and the emptied field are checked straight after the tap, before the
    // answer is awaited. A typed code belongs to the old picture, so it must not survive the
    // refresh.
    ASSERT_TRUE(driver_.tap(screen_->codeSignBtn()));
    EXPECT_EQ(screen_->codeSignBtn()->currentTitle(), "加载中...");
    EXPECT_EQ(screen_->numberTextField()->text(), "");
    // An empty title marks the end of the load, when the picture takes the place of the text.
    ASSERT_TRUE(waitFor([&] { return screen_->codeSignBtn()->currentTitle().empty(); }));
    const auto sent = server_.requests("refreshCode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].signatureValid);
    // Compared as text, so the order of the keys and the spacing count too. The number is the
    // transfer's TR-5, not FORM-ORDER.
    EXPECT_EQ(sent[0].fields.get("req").stringValue(),
              "{\"@订单号\":\"TR-5\",\"@订单类型\":\"transfer\"}");
    EXPECT_EQ(sent[0].fields.get("merchantNo").stringValue(), "P-9");
    EXPECT_NE(screen_->codeSignBtn()->backgroundImageForState(ui::ControlStateNormal), nullptr);
}

TEST_F(ConfimTest, UnreachablePlatformLeavesTheCodeButtonToAskAgain) {
    openTransfer();
    // Nothing is expected to listen on this loopback port, so the refresh ends in a connection
    // failure and not in a platform answer.
    ns::Settings::shared().set("oemHost", ns::Value("http://127.0.0.1:1"));
    screen_->getCodeSignAction();
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->title(), "网络连接");
    EXPECT_EQ(driver_.currentAlert()->message(), "网络连接失败，请检查您的网络，并稍候再试");
    EXPECT_EQ(screen_->codeSignBtn()->currentTitle(), "加载失败");
    // The overlay has to go on failure as well, or it would stay over the button that is meant to
    // ask again.
    EXPECT_EQ(screen_->HUD(), nullptr);
    // The host setting is shared, so it is pointed back at the test server for the tests that
    // follow.
    server_.installAsServers();
}

TEST_F(ConfimTest, ChecksBeforeTheCodeIsSent) {
    // The first row has a code but no identity flag, the second has the flag but no code, so each
    // message can come only from its own check.
    const struct {
        int idCardFlag;
        std::string apiTypeChild, code, message;
    } cases[] = {
        {0, "", "ab12", ConfimViewController::kNotVerified},
        {1, "", "", ConfimViewController::kEmptyCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Global::setIdCardFlag(c.idCardFlag);
        Global::setApiTypeChild(ns::Value(c.apiTypeChild));
        openTransfer();
        if (!c.code.empty()) driver_.typeText(screen_->numberTextField(), c.code);
        ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        EXPECT_EQ(driver_.currentAlert()->message(), c.message);
        // Closed so that the alert seen in the next round is a new one.
        driver_.tapAlertButton("确定");
    }
    // The identity road passes the gate unverified.
    Global::setIdCardFlag(0);
    Global::setApiTypeChild(ns::Value("OEM_实名认证"));
    openTransfer();
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    // Reaching the empty-code message with flag 0 shows that the gate let the screen through,
    // since no code was typed.
    EXPECT_EQ(driver_.currentAlert()->message(), ConfimViewController::kEmptyCode);
    // Covers all three rounds together: not one of them may have sent a code check.
    EXPECT_TRUE(server_.requests(ConfimViewController::kCodeCheck).empty());
}

TEST_F(ConfimTest, RightCodeOpensTheCardReadAndAWrongOneRefreshesThePicture) {
    // The handler holds this by reference, so changing it from "1" to "0" later turns the same
    // handler from accepting to refusing.
    std::string code = "1";
    server_.on(ConfimViewController::kCodeCheck, [&code](const PlatformRequest&) {
        return PlatformReply::json(ns::Dictionary{{"@请求类型", "转账还款_验证校验码"},
                                                  {"@请求响应码", code},
                                                  {"@请求响应描述", "验证码错误"}});
    });
    PluginShared::shared().pluginIpAddress = "10.0.0.2";
    openTransfer(4);
    ASSERT_TRUE(driver_.typeText(screen_->numberTextField(), "ab12"));
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    ASSERT_TRUE(waitFor([&] { return read_.has_value(); }));
    // The card read opens only after an accepted code, so the request has been recorded by now and
    // index 0 exists.
    const ns::Value r = server_.requests(ConfimViewController::kCodeCheck)[0].req;
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"@商户编号", "P-9"},
        {"@商户名称", "演示商户"},
        {"@请求类型", "?"},
        {"@商户流水号", "APP-1"},
        {"@位置信息", ""},
        {"@经度", "0.000000"},
        {"@IP地址", "10.0.0.2"},
        {"@插件版本号", "0.0.1"},
        {"@用户编号", "7"},
        {"@访问凭证", "CRED-1"},
        {"type", "转账还款_验证校验码"},
        {"schema", "oem_personal"},
        {"prefix", "interface"},
        {"@订单号", "TR-5"},
        {"@订单号类型", "payments"},
        {"@验证码", "ab12"},
        {"@请求响应码", "?"}};
    for (const auto& [k, v] : fields) EXPECT_EQ(r[k].stringValue(), v) << k;
    // The test does not set this value, so only its presence can be checked.
    EXPECT_FALSE(r["@手机设备编号"].stringValue().empty());
    // No reader saved: the reader-number entry, with the transfer's total and the order.
    EXPECT_EQ(read_->screen, "number");
    EXPECT_DOUBLE_EQ(read_->args.amount, 101.5);
    // The card read carries the host's order APP-1, although the code check went out under the
    // transfer's TR-5.
    EXPECT_EQ(read_->args.payOrderId, "APP-1");
    EXPECT_EQ(read_->args.forWardType, 1);
    ASSERT_TRUE(PluginShared::shared().currTransfer.has_value());
    EXPECT_EQ(PluginShared::shared().currTransfer->orderId().value_or(""), "TR-5");

    code = "0";
    // Cleared so that the last check of this test speaks of the second attempt alone.
    read_.reset();
    nav_->popToViewController(screen_.get(), false);
    // Coming back fetches a new picture under the overlay; the overlay fades with the answer.
    ASSERT_TRUE(
        waitFor([&] { return screen_->codeSignBtn()->currentTitle().empty() && !screen_->HUD(); }));
    driver_.advance(1);
    // Drops the refresh caused by coming back. Otherwise the wait at the end would be met at once
    // by that older request.
    server_.clearRequests();
    ASSERT_TRUE(driver_.typeText(screen_->numberTextField(), "zz99"));
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->title(), "错误提示");
    EXPECT_EQ(driver_.currentAlert()->message(), "验证码错误");
    driver_.tapAlertButton("确定");
    ASSERT_TRUE(waitFor([&] { return !server_.requests("refreshCode").empty(); }));
    EXPECT_FALSE(read_.has_value());
}

TEST_F(ConfimTest, ConfirmedPayGoesStraightToTheSavedReaders) {
    const struct {
        bool tableCurrent;
        std::string screen, current;
    } cases[] = {
        // A driver table of another version empties the saved readers first.
        {false, "number", ""},
        {true, "swipe", "T0010002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        {
            // The inner block ends the life of this database object before the screen is opened
            // and looks up the readers itself.
            Db db;
            ASSERT_TRUE(db.open());
            db.removeAllDevice();
            for (const char* n : {"T0010001", "T0010002", "T0010003"}) {
                Device d;
                d.setNumber(n);
                d.setDriverType("T26");
                d.setDriverVersion("1");
                d.setDriverName("TVLink_T26");
                d.setEqStyle("1");
                d.setKeyN("");
                d.setKeyC("");
                // T0010001 and T0010002 both carry the current flag and the later one is expected
                // to win. T0010003 comes last but has no flag, so being last is not enough.
                d.setCurrFlag(std::string(n) == "T0010003" ? 0 : 1);
                ASSERT_TRUE(db.addDevice(d));
            }
        }
        // A matching version keeps the three readers and leads to "swipe"; in the other round none
        // are left and the reader number has to be entered.
        ns::UserDefaults::standard().setObject(
            ns::Value(c.tableCurrent ? BaseViewController::kDriverTableVersion : ""),
            BaseViewController::kDriverLastUpdateKey);
        read_.reset();
        // Text where a list is expected must give a screen without rows, and the payment must
        // still go ahead.
        openEntry(7, ",\"displayInfo\":\"not a list\"");
        EXPECT_EQ(screen_->title(), "订单信息");
        EXPECT_TRUE(screen_->leftArray().empty());
        EXPECT_EQ(screen_->numberTextField(), nullptr);
        EXPECT_EQ(screen_->nextBtn()->currentTitle(), "刷卡支付");
        ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
        // Checked without a wait, because this road sends no code check and the recorder has run
        // by the time the tap returns.
        ASSERT_TRUE(read_.has_value());
        EXPECT_EQ(read_->screen, c.screen);
        EXPECT_DOUBLE_EQ(read_->args.amount, 12.34);
        EXPECT_EQ(read_->args.payOrderId, "APP-1");
        EXPECT_EQ(read_->args.currDevice ? read_->args.currDevice->number().value_or("") : "",
                  c.current);
        EXPECT_EQ(read_->args.deviceList.size(), c.tableCurrent ? 3u : 0u);
    }
    EXPECT_TRUE(server_.requests(ConfimViewController::kCodeCheck).empty());
}

TEST_F(ConfimTest, BillOrderNeedsItsFieldsAndKeepsTheAmountToTheCent) {
    server_.on(ConfimViewController::kBillOrder, [](const PlatformRequest&) {
        return PlatformReply::json(ns::Dictionary{{"@返回接口类型", "KPOS_水电煤缴费_生成订单"},
                                                  {"@请求响应码", "0000"},
                                                  {"@订单号", "BILL-9"}});
    });
    ns::Dictionary info{{"optionCode", "01"},    {"payAmount", "123456.79"},
                        {"cityCode", "0571"},    {"cityName", "杭州"},
                        {"companyCode", "HZDL"}, {"companyName", "电力"},
                        {"billKey", "K-1"},      {"filed1", "a"},
                        {"filed2", "b"},         {"filed3", "c"},
                        {"filed4", "d"},         {"balance", "3.00"}};
    // Without the information dictionary the button does nothing.
    openEntry(10);
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    EXPECT_EQ(driver_.currentAlert(), nullptr);
    // A missing required key is refused before anything is sent.
    ns::Dictionary partial = info;
    partial.remove("billKey");
    openEntry(10, "", &partial);
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), ConfimViewController::kMissingOrderData);
    driver_.tapAlertButton("确定");
    EXPECT_TRUE(server_.requests(ConfimViewController::kBillOrder).empty());

    openEntry(10, "", &info);
    ASSERT_TRUE(driver_.tap(screen_->nextBtn()));
    // Neither of the two rounds before opened a card read, so read_ is still empty and only the
    // complete order can end this wait.
    ASSERT_TRUE(waitFor([&] { return read_.has_value(); }));
    const ns::Value r = server_.requests(ConfimViewController::kBillOrder)[0].req;
    EXPECT_EQ(r["@btno"].stringValue(), "01");
    EXPECT_EQ(r["@bill_key"].stringValue(), "K-1");
    // The host's key "filed4" goes out as "@field4": the two spellings belong to different sides
    // and are not interchangeable.
    EXPECT_EQ(r["@field4"].stringValue(), "d");
    // The dictionary has no "filed5", and the order is sent with empty text for it, whereas a
    // missing billKey stops the order.
    EXPECT_EQ(r["@field5"].stringValue(), "");
    EXPECT_EQ(r["@balance"].stringValue(), "3.00");
    EXPECT_EQ(r["@订单号"].stringValue(), "?");
    // The number comes from the platform's answer; the host's APP-1 is not used for the card read
    // here.
    EXPECT_EQ(read_->args.payOrderId, "BILL-9");
    // Compared in whole cents: 123456.79 gives 12345679. Cut to six significant digits on the way,
    // the amount would be 123457 and the result 12345700.
    EXPECT_EQ(std::llround(read_->args.amount * 100), 12345679);
}

TEST_F(ConfimTest, HostBarButtonsLeaveWithTheirCodes) {
    openEntry(7, ",\"navBtns\":{\"leftBtn\":\"取消\",\"rightBtn\":\"更多\"}");
    ASSERT_NE(screen_->navigationItem().rightBarButtonItem(), nullptr);
    screen_->leftBtnCallback();
    screen_->rightBtnCallback();
    // The order of the list is the order of the calls: -2 from the left button, then 3 from the
    // right one.
    EXPECT_EQ(caller_->codes, (std::vector<int>{-2, 3}));
    // A transfer's left button only goes back.
    caller_->codes.clear();
    openTransfer();
    screen_->leftBtnCallback();
    EXPECT_TRUE(caller_->codes.empty());
}

}  // namespace
