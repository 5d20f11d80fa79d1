/*
 * Exercises the screens that come after the transfer form: the order confirmation, the recipient
 * with its missing bank name, the credit card number and the phone number for the receipt. Each
 * test fills a screen by setters, opens it, triggers its action and then reads the order or type
 * that the next screen received, with markers standing in for the payment confirmation and the
 * result. The current transfer and the caller's order number travel through shared plug-in state
 * rather than from screen to screen. The phone screen sends the number and then polls a source for
 * the result, so those tests move the clock forward and deliver the result through a member of
 * their fixture.
 */
#include <gtest/gtest.h>

#include "core/screens/ScreenRegistry.h"
#include "payment/UITVNumericKeyboard.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Keyboard.h"
#include "tests/transfer/PluginFixture.h"
#include "transfer/plugin/CreditCardViewController.h"
#include "transfer/plugin/PhoneNumViewController.h"
#include "transfer/plugin/TransferConfirmViewController.h"
#include "transfer/plugin/TransferOpenBankViewController.h"
#include "transfer/plugin/TransferRecipientViewController.h"

using namespace transfer;
using namespace transfertest;
using core::Transfer;

namespace {

// The total of 102.5 is set by hand beside the amount of 100 and the fee of 2.5, so a screen that
// shows or charges the wrong one of the three is caught. The payee phone stays unset unless asked
// for, and an unset phone gives no row.
Transfer order(bool withPhone) {
    Transfer t;
    t.setPayeeName(std::string("李四"));
    t.setPayeeAccount(std::string("6222020000000001234"));
    t.setPayeeOpenBank(std::string("工商银行"));
    t.setAmount(100);
    t.setFee(2.5);
    t.setTotalAmount(102.5);
    t.setPayerPhone(std::string("13800138000"));
    if (withPhone) t.setPayeePhone(std::string("13900139000"));
    t.setOrderId(std::string("T20261229001"));
    t.setArrivedesc(std::string("预计2小时内到账"));
    return t;
}

class SecondScreensTest : public PluginFixture {};

TEST_F(SecondScreensTest, ConfirmationRowsByOperation) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // Amounts are expected with two decimals and the unit, so a fee of 2.5 reads 2.50元.
    const Rows transfer = {{"收款人姓名:", "李四"},         {"收款人账号:", "6222020000000001234"},
                           {"收款人开户行:", "工商银行"},   {"转账金额:", "100.00元"},
                           {"手续费:", "2.50元"},           {"应付金额:", "102.50元"},
                           {"付款人手机号:", "13800138000"}};
    // The payee phone comes as an extra last row; the seven rows before it stay as they are.
    Rows withPhone = transfer;
    withPhone.emplace_back("对方手机号:", "13900139000");
    EXPECT_EQ(TransferConfirmViewController::rows(3, order(false)), transfer);
    EXPECT_EQ(TransferConfirmViewController::rows(3, order(true)), withPhone);
    // Operation 4 labels the account as a credit card number, and operation 7 has no rows even for
    // a complete order.
    EXPECT_EQ(TransferConfirmViewController::rows(4, order(false))[1].first, "信用卡卡号:");
    EXPECT_TRUE(TransferConfirmViewController::rows(7, order(true)).empty());

    start(3);
    // This is the caller's own order number. It becomes the first info row of the payment below,
    // in place of the transfer's own order number.
    payment::PluginShared::shared().pluginParamDict.set("appOrderid", "A-77");
    auto confirm = std::make_shared<TransferConfirmViewController>();
    confirm->setTransfer(order(false));
    open(confirm);
    EXPECT_NE(driver_.findByText("预计2小时内到账"), nullptr);
    EXPECT_EQ(driver_.findByText("对方手机号:"), nullptr);
    driver_.saveScreenshot("transfer-confirm");
    driver_.tapText("银联无卡支付");
    driver_.processEvents();
    // Choosing the payment without a card leaves the confirmation on top; the swipe payment tapped
    // next is the one that moves on.
    EXPECT_EQ(top(), confirm.get());
    driver_.tapText("Tolvane刷卡支付");
    driver_.processEvents();
    auto* confim = top<Marker>();
    ASSERT_NE(confim, nullptr);
    // The sum to pay is the total including the fee, 102.5, and not the transfer amount of 100.
    EXPECT_EQ(confim->order.amount, 102.5);
    EXPECT_TRUE(confim->order.isUpdateCodeSign);
    const ns::Value rows = confim->order.tableViewInfoDict->get("tableViewInfo");
    EXPECT_EQ(rows[0]["content"].stringValue(), "A-77");
    EXPECT_EQ(rows[1]["content"].stringValue(), "转账汇款");
    EXPECT_EQ(rows[2]["content"].stringValue(), "102.50元");
    // Confirming also leaves the whole transfer in shared state. It is an optional, so its
    // presence is asserted before it is dereferenced.
    ASSERT_TRUE(payment::PluginShared::shared().currTransfer.has_value());
    EXPECT_EQ(*payment::PluginShared::shared().currTransfer, order(false));
}

TEST_F(SecondScreensTest, RecipientOpensTheBankNameWhenTheBankIsMissing) {
    Transfer noBank = order(false);
    // An unset bank, as opposed to any text, is what sends the recipient screen to the bank name
    // form.
    noBank.setPayeeOpenBank(std::nullopt);
    auto recipient = std::make_shared<TransferRecipientViewController>();
    recipient->setTransfer(noBank);
    recipient->setTableViewInfoDict(ns::Dictionary{{"tableViewInfo", ns::Array{}}});
    // The signature and the info dictionary enter here and must pass through the bank name form;
    // the confirmation is asked for "sign-2" at the end.
    recipient->setCodeSignStr("sign-2");
    open(recipient);
    // The 19-digit account shows its first six and last four digits around six stars.
    EXPECT_NE(driver_.findByText("收款账号：622202******1234"), nullptr);
    driver_.tapText("下一步");
    driver_.processEvents();
    auto* bank = top<TransferOpenBankViewController>();
    ASSERT_NE(bank, nullptr);
    // While the keyboard is up the form scrolls above it.
    auto& center = ns::NotificationCenter::defaultCenter();
    // The notification is posted directly with a height of 216, so the inset can be compared with
    // an exact number without bringing up a keyboard.
    center.postNotification(ui::KeyboardDidShowNotification,
                            ns::Value(ns::Dictionary{{ui::KeyboardFrameBeginUserInfoKey,
                                                      ns::Dictionary{{"height", 216}}}}));
    EXPECT_EQ(bank->scrollView()->contentInset().bottom, 216);
    center.postNotification(ui::KeyboardWillHideNotification);
    EXPECT_EQ(bank->scrollView()->contentInset().bottom, 0);
    bank->submitClicked();
    // alertText joins title and message with a bar. With the field empty the form shows this alert
    // instead of passing the order on.
    EXPECT_EQ(alertText(), "错误提示|请输入开户行名称");
    driver_.tapAlertButton("确定");
    bank->openBankTxt()->setText("建设银行 北京分行");
    bank->submitClicked();
    driver_.processEvents();
    auto* confim = top<Marker>();
    ASSERT_NE(confim, nullptr);
    // The typed name ends up inside the transfer carried by the order, while the total and the
    // order number come through unchanged.
    EXPECT_EQ(confim->order.transfer->payeeOpenBank(), "建设银行 北京分行");
    EXPECT_EQ(confim->order.amount, 102.5);
    EXPECT_EQ(confim->order.payOrderId, "T20261229001");
    EXPECT_EQ(confim->order.codeSignStr, "sign-2");
    // With the bank known, the order is listed first.
    recipient->setTransfer(order(false));
    // The recipient is still further down the stack, so the test can return to it. Popping without
    // animation puts it on top before its action is called again.
    nav_->popToViewController(recipient.get(), false);
    recipient->nextClicked();
    driver_.processEvents();
    EXPECT_NE(top<TransferConfirmViewController>(), nullptr);
}

// An empty number and one of 15 digits get different messages, and 16 digits are accepted. The
// field itself takes up to 19.
TEST_F(SecondScreensTest, CreditCardNumberNeedsSixteenDigits) {
    struct Case {
        std::string number, message;
    } cases[] = {
        {"", "提示|请填写信用卡卡号!"},
        {"622202000000001", "提示|请填写正确格式的信用卡卡号!"},
    };
    auto card = std::make_shared<CreditCardViewController>();
    card->setTakePhotoType(3);
    open(card);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        card->creditCardText()->setText(c.number);
        card->nextAction();
        EXPECT_EQ(alertText(), c.message);
        driver_.tapAlertButton("确定");
    }
    card->creditCardText()->setText("");
    // Typing goes through the field's own limit: of these 20 digits the last one is dropped and 19
    // remain.
    driver_.typeText(card->creditCardText(), "62220200000000012345");
    EXPECT_EQ(card->creditCardText()->text(), "6222020000000001234");
    card->creditCardText()->setText("6222020000000001");
    card->nextAction();
    driver_.processEvents();
    auto* photos = top<photos::TakePhotoForPersonalViewController>();
    ASSERT_NE(photos, nullptr);
    // The photo type given to the card screen is passed on to the photo screen unchanged.
    EXPECT_EQ(photos->takePhotoType(), 3);
}

// Prepares the phone screen with a request, a server that accepts the number and a result that a
// test can release whenever it wants.
class PhoneNumTest : public PluginFixture {
  protected:
    void SetUp() override {
        // The base runs first because the server and the navigation stack used below are its work.
        PluginFixture::SetUp();
        // The source reads pending_ anew at each poll, so assigning that member is all it takes to
        // deliver a result. It captures this fixture and therefore has to be removed in TearDown.
        PhoneNumViewController::setPendingResultSource([this] { return pending_; });
        core::ScreenRegistry::setWith<ResultOrder>(
            core::ScreenName::PluginResult, [](const ResultOrder& r) -> ui::ViewControllerPtr {
                auto m = std::make_shared<Marker>("ResultViewController");
                m->orderId = r.apporderid;
                // Type and payee number are joined into one string, so type 1 for this payee reads
                // "1 497500704". A result without a request leaves the second part empty.
                m->from = std::to_string(r.resultType) + " " + (r.req ? r.req->payeeno() : "");
                return m;
            });
        server_.on("uploadphone", ns::Dictionary{{"rescode", "1"}});
        payment::PluginShared::shared().currOrderNo = "A-88";
        core::ConsumeReq req;
        req.setPbcclientgid("GID-1");
        req.setPayeeno("497500704");
        screen_ = std::make_shared<PhoneNumViewController>();
        screen_->setReq(req);
        open(screen_);
    }
    void TearDown() override {
        // The source is cleared and the screen released before the base takes down what they were
        // using.
        PhoneNumViewController::setPendingResultSource({});
        screen_.reset();
        PluginFixture::TearDown();
    }
    // Empty means that no result has come yet, and the screen goes on waiting.
    std::optional<ResultOrder> pending_;
    std::shared_ptr<PhoneNumViewController> screen_;
};

// An empty number and a 10-digit one are stopped with an alert. An 11-digit one is sent together
// with the client id and payee number of the request, and then the wait for the result begins.
TEST_F(PhoneNumTest, NumberChecksThenOneWaitForTheResult) {
    struct Case {
        std::string phone, message;
    } cases[] = {{"", "提示|手机号码不能为空"}, {"1380013800", "提示|请输入正确格式的手机号"}};
    for (const auto& c : cases) {
        screen_->phoneNumTextField()->setText(c.phone);
        screen_->confirmClicked();
        EXPECT_EQ(alertText(), c.message);
        driver_.tapAlertButton("确定");
    }
    driver_.saveScreenshot("transfer-phone-receipt");
    screen_->phoneNumTextField()->setText("13800138000");
    screen_->confirmClicked();
    screen_->confirmClicked();  // the second press starts no second wait
    ASSERT_TRUE(server_.waitForRequests(1));
    driver_.processEvents();
    const auto sent = server_.requests("uploadphone");
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields.get("pbcclientgid").stringValue(), "GID-1");
    EXPECT_EQ(sent[0].fields.get("receivephone").stringValue(), "13800138000");
    EXPECT_EQ(sent[0].fields.get("payeeno").stringValue(), "497500704");
    driver_.advance(1);
    // After a second without a result the phone screen is still up; the wait does not move on by
    // itself.
    EXPECT_EQ(top(), screen_.get());
    // The result carries only a type. The payee number and the order number "A-88" expected below
    // are filled in by the phone screen from its request and from shared state.
    pending_ = ResultOrder{};
    pending_->resultType = 1;
    driver_.advance(0.3);
    auto* result = top<Marker>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->from, "1 497500704");
    EXPECT_EQ(result->orderId, "A-88");
    // The exact stack size also catches a second result screen that a second wait would have
    // pushed.
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
}

TEST_F(PhoneNumTest, TheDigitPadStandsInPlaceOfTheKeyboard) {
    ui::TextField* field = screen_->phoneNumTextField();
    // The screen puts the focus in the field when it opens, so the pad is up without a tap.
    ASSERT_TRUE(field->isFirstResponder());
    auto* pad = dynamic_cast<payment::UITVNumericKeyboard*>(ui::Keyboard::view());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(field->inputView().get(), pad);
    EXPECT_EQ(ui::Keyboard::key("1"), nullptr);  // no keys of the system keyboard
    EXPECT_EQ(pad->max(), PhoneNumViewController::kMaxDigits);
    // Top edge plus height equals the screen height, which means that the pad sits flush with the
    // bottom.
    EXPECT_DOUBLE_EQ(pad->frame().y() + pad->frame().height(),
                     ui::Screen::mainScreen().bounds().height());
    // Twelve digits are tapped one by one, and each tap has to hit a key for the test to go on.
    for (char c : std::string("138001380009")) ASSERT_TRUE(driver_.tap(pad->keyButton({c})));
    EXPECT_EQ(field->text(), "13800138000");  // the twelfth digit is not taken
    driver_.saveScreenshot("transfer-phone-receipt-pad");
    // Deleting and typing the last digit again goes from 11 to 10 digits and back, so the
    // confirmed number is valid once more.
    ASSERT_TRUE(driver_.tap(pad->keyButton("del")));
    EXPECT_EQ(field->text(), "1380013800");
    ASSERT_TRUE(driver_.tap(pad->keyButton("0")));
    screen_->confirmClicked();
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(server_.requests("uploadphone")[0].fields.get("receivephone").stringValue(),
              "13800138000");
    // Waiting for the result, the pad goes down with the field.
    EXPECT_EQ(ui::Keyboard::view(), nullptr);
    EXPECT_EQ(pad->superview(), nullptr);
}

TEST_F(PhoneNumTest, SkipSendsNoNumberAndTheWaitEnds) {
    screen_->cancelClicked();
    // The clock is moved past the longest wait, the poll interval times the number of polls, with
    // one more second for the alert to appear.
    driver_.advance(PhoneNumViewController::kPollInterval * PhoneNumViewController::kMaxPolls + 1);
    EXPECT_EQ(alertText(), std::string("提示|") + PhoneNumViewController::kTimedOut);
    // Skipping starts the same wait as confirming but uploads nothing.
    EXPECT_EQ(server_.requests("uploadphone").size(), 0u);
    EXPECT_EQ(top(), screen_.get());
    // The wait can start again.
    driver_.tapAlertButton("确定");
    // The result is in place before the second wait starts, so 0.3 seconds, enough for one poll,
    // bring up the result screen.
    pending_ = ResultOrder{};
    pending_->resultType = 2;
    screen_->cancelClicked();
    driver_.advance(0.3);
    ASSERT_NE(top<Marker>(), nullptr);
    EXPECT_EQ(top<Marker>()->from, "2 497500704");
}

}  // namespace
