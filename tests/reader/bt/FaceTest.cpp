// The interactive simulated reader under the real driver: it waits for a card, takes keys, the
// PIN, the signature and the phone number from its face, and answers cancel and time-outs as a
// reader does.
#include "platform/crypto/Cipher.h"
#include "tests/reader/bt/ReaderFixture.h"

using namespace readertest;
using namespace reader;
using W = FaceView::Waiting;

namespace {

class FaceTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        reader->setInteractive(true);
    }
    bool waitFace(W w, double seconds = 600) {
        return waitUntil([&] { return reader->faceView().waiting == w; }, seconds);
    }
    std::vector<std::string> lines() { return reader->faceView().lines; }
    void type(const std::string& digits) {
        for (char c : digits) reader->pressKey(static_cast<FaceKey>(c - '0'));
    }
    // The screen's side of a payment: verify the card, report the result, take the
    // signature and the phone number, as the payment screen does.
    void answerLikeThePaymentScreen() {
        screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
            if (m->what() == BTReceivePin)
                dev->BTsendMessage(
                    command(BTSendTradeResult, 1, 5,
                            ns::Dictionary{{"Title", "交易成功，点击确认后持卡人签名"},
                                           {"AlerTimes", "1"}}));
            if (m->what() == BTReceiveSign && m->arg1() == 1)
                dev->BTsendMessage(command(BTSendSignResult, 1));
            if (m->what() == BTReceiveSign && m->arg1() == 2)
                dev->BTsendMessage(
                    command(BTSendTelResult, 1, 10,
                            ns::Dictionary{{"Title", "该笔交易已完成按确认后开启新交易"},
                                           {"AlerTimes", "1"}}));
        });
    }
    std::string cardHex() { return screen.last(BTReceiveTrackData)->obj().str(); }
};

}  // namespace

TEST(FaceLayout, TextsFillSixteenColumnsAChineseCharacterTakingTwo) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"该笔交易已完成按确认后开启新交易", {"该笔交易已完成按", "确认后开启新交易"}},
        {"    请持卡人      在此手写签名", {"    请持卡人", "  在此手写签名"}},
        {" 卡内余额：      1024.00元", {" 卡内余额：", " 1024.00元"}},
        {"获取PIN数据失败     交易取消", {"获取PIN数据失败", "    交易取消"}},
        {"  联网中,请稍等", {"  联网中,请稍等"}},
        {"", {""}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(SimReader::layOut(text), want) << text;
}

TEST_F(FaceTest, AChipPaymentWaitsForTheCardAndTakesPinSignatureAndPhone) {
    answerLikeThePaymentScreen();
    connect();
    // Track type 3: with an amount, and signed (type 5 skips the signature).
    ASSERT_TRUE(dev->BTstartTrackThread(0, 3, "000000001234", std::nullopt, "付款金额："));
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"付款金额：", "           12.34", "", "请刷卡或插卡"}));
    // Nobody presents a card: the reader keeps waiting and the driver does not ask again.
    cb::sleepFor(30);
    EXPECT_EQ(screen.count(BTReceiveTrackData), 0);
    EXPECT_EQ(framesWith(5).size(), 1u);

    reader->presentCard(FaceCard::Chip);
    ASSERT_TRUE(screen.waitFor(BTReceiveTrackData));
    const std::string hex = cardHex();
    EXPECT_EQ(hex.substr(0, 4), "ffff");
    EXPECT_NE(hex.find("9f0206000000001234"), std::string::npos);  // the amount from the read
    EXPECT_NE(hex.find("6222021234567890123d3112220"), std::string::npos);
    EXPECT_TRUE(reader->faceView().cardInserted);

    ASSERT_TRUE(waitFace(W::Pin));
    type("123456");
    EXPECT_EQ(lines().back(), "******");
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(screen.waitFor(BTReceivePin));
    // Format 0 over the card number, enciphered under the reader's PIN key.
    const ns::Data clear = {0x06, 0x12, 0x26, 0x62, 0xA9, 0x87, 0x6F, 0xED};
    auto want = cc::tripleDesEncrypt(reader->script().pinKey, clear, cc::CipherMode::Ecb,
                                     cc::Padding::None);
    ASSERT_TRUE(want);
    EXPECT_EQ(screen.last(BTReceivePin)->obj().str(),
              BTDevice::bytesToHexStr(want->data(), static_cast<std::int32_t>(want->size())));

    // The result waits for a key; OK asks for the signature.
    ASSERT_TRUE(waitFace(W::Key));
    EXPECT_EQ(lines(), (std::vector<std::string>{"交易成功，点击确", "认后持卡人签名"}));
    EXPECT_EQ(reader->faceView().beeps, 1);
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Signature));
    EXPECT_EQ(lines(), (std::vector<std::string>{"    请持卡人", "  在此手写签名"}));
    EXPECT_EQ(reader->faceView().beeps, 0);  // the alert was the result's
    reader->signWith({{{0.0f, 0.0f}, {0.5f, 1.0f}}, {{1.0f, 0.5f}}});
    ASSERT_TRUE(screen.waitFor(BTReceiveSign, 1, 1));
    const auto sign = screen.last(BTReceiveSign);
    EXPECT_EQ(sign->arg2(), 1);
    ASSERT_NE(sign->obj().data(), nullptr);
    EXPECT_EQ(*sign->obj().data(), (ns::Data{0, 0, 127, 254, 0xFF, 0xFF, 254, 127, 0xFF, 0xFF}));

    ASSERT_TRUE(waitFace(W::Phone));
    type("13800138000");
    EXPECT_EQ(lines().back(), "13800138000");
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(screen.waitFor(BTReceiveSign, 1, 2));
    EXPECT_EQ(screen.last(BTReceiveSign)->obj().str(), "13800138000");

    // The closing text; a key starts the next run, which waits for a card again: one card,
    // one sale.
    ASSERT_TRUE(waitUntil([&] { return lines().front() == "该笔交易已完成按"; }));
    ASSERT_TRUE(waitFace(W::Key));
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_FALSE(reader->faceView().cardInserted);
    cb::sleepFor(20);
    EXPECT_EQ(screen.count(BTReceiveTrackData), 1);
    EXPECT_EQ(screen.count(BTReceivePin), 1);
}

TEST_F(FaceTest, TheAmountIsKeyedInBeforeAStripeCard) {
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 2, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(waitFace(W::Amount));
    EXPECT_EQ(lines().back(), "            0.00");
    // No card before the amount.
    reader->presentCard(FaceCard::Stripe);
    type("01250");  // a leading zero is no digit
    EXPECT_EQ(lines().back(), "           12.50");
    reader->pressKey(FaceKey::Clear);
    EXPECT_EQ(lines().back(), "            1.25");
    type("0");
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"消费金额：", "           12.50", "", "请刷卡或插卡"}));
    EXPECT_EQ(screen.count(BTReceiveTrackData), 0);
    reader->presentCard(FaceCard::Stripe);
    ASSERT_TRUE(screen.waitFor(BTReceiveTrackData));
    const std::string hex = cardHex();
    // A stripe read: its track, then the keyed amount for the payment screen.
    EXPECT_EQ(hex.substr(0, 8), "00020013");
    EXPECT_EQ(hex.substr(8, 38), "6228480402564890018d31121010000000000f");
    EXPECT_EQ(hex.substr(46, 20), "129f0206000000001250");
    EXPECT_FALSE(reader->faceView().cardInserted);
    ASSERT_TRUE(waitFace(W::Pin));
}

TEST_F(FaceTest, ABalanceEnquiryReadsTheCardWithoutAnAmount) {
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 1, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_EQ(lines(), (std::vector<std::string>{"查询余额", "", "请刷卡或插卡"}));
    reader->presentCard(FaceCard::Stripe);
    ASSERT_TRUE(screen.waitFor(BTReceiveTrackData));
    EXPECT_EQ(cardHex().substr(46, 2), "00");  // nothing after the track
}

// Cancel at each wait: the reader answers the cancel key and the driver closes the
// transaction with its own text; no card data, PIN or sale follows.
TEST_F(FaceTest, CancelAtTheCardOrThePinEndsTheTransaction) {
    struct Case {
        const char* name;
        W at;
        int events;  // card reads before the cancel
    };
    for (const Case& c : {Case{"card", W::Card, 0}, Case{"pin", W::Pin, 1}}) {
        SCOPED_TRACE(c.name);
        screen.reset();
        screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        });
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(0, 5, "000000000100", std::nullopt, "付款金额："));
        ASSERT_TRUE(waitFace(W::Card));
        if (c.at == W::Pin) {
            reader->presentCard(FaceCard::Chip);
            ASSERT_TRUE(waitFace(W::Pin));
            type("12");
        }
        reader->pressKey(FaceKey::Cancel);
        ASSERT_TRUE(
            waitUntil([&] { return lines() == std::vector<std::string>{"   交易已取消"}; }));
        EXPECT_EQ(reader->faceView().waiting, W::Key);
        EXPECT_EQ(screen.count(BTReceivePin), 0);
        EXPECT_EQ(screen.count(BTReceiveTrackData), c.events);
        if (c.at == W::Pin) {
            EXPECT_TRUE(screen.waitFor(BTReceiveTradeEnd));
        }
        // Any key: the next card read.
        reader->pressKey(FaceKey::Cancel);
        ASSERT_TRUE(waitFace(W::Card));
        stop();
    }
}

TEST_F(FaceTest, NoCardWithinAMinuteIsAnOperationTimeOut) {
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 5, "000000000100", std::nullopt, "付款金额："));
    ASSERT_TRUE(waitFace(W::Card));
    const double start = cb::now();
    ASSERT_TRUE(screen.waitFor(BTReceiveTradeEnd));
    EXPECT_NEAR(cb::now() - start, SimReader::kOperationSeconds, 1);
    // The driver reports the end before it sends its text.
    EXPECT_TRUE(waitUntil(
        [&] {
            return lines() == std::vector<std::string>{"    操作超时", " 请重新输入金额"};
        },
        5));
    // The text's own time-out starts the next run.
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_EQ(screen.count(BTReceiveTrackData), 0);
}

TEST_F(FaceTest, TakingTheChipCardOutAtThePinCancels) {
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 5, "000000000100", std::nullopt, "付款金额："));
    ASSERT_TRUE(waitFace(W::Card));
    reader->presentCard(FaceCard::Chip);
    ASSERT_TRUE(waitFace(W::Pin));
    EXPECT_EQ(lines().front(), "金额：1.00");
    reader->removeCard();
    ASSERT_TRUE(screen.waitFor(BTReceiveTradeEnd));
    ASSERT_TRUE(waitUntil([&] {
        return lines() == std::vector<std::string>{" 银行卡已经拔出", "   交易已取消"};
    }));
    EXPECT_FALSE(reader->faceView().cardInserted);
    EXPECT_EQ(screen.count(BTReceivePin), 0);
}

TEST_F(FaceTest, AnEmptySignatureIsAskedForAgain) {
    answerLikeThePaymentScreen();
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 3, "000000000100", std::nullopt, "付款金额："));
    ASSERT_TRUE(waitFace(W::Card));
    reader->presentCard(FaceCard::Stripe);
    ASSERT_TRUE(waitFace(W::Pin));
    type("000000");
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Key));
    reader->pressKey(FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Signature));
    reader->signWith({});
    ASSERT_TRUE(waitUntil([&] {
        return lines() == std::vector<std::string>{"    识别失败", " 请重新在此签名"} &&
               reader->faceView().waiting == W::Signature;
    }));
    EXPECT_EQ(screen.count(BTReceiveSign), 0);
    reader->signWith({{{0.25f, 0.25f}}});
    ASSERT_TRUE(screen.waitFor(BTReceiveSign, 1, 1));
}

TEST_F(FaceTest, TheFaceFollowsTheLinkAndTellsItsListener) {
    std::atomic<int> changes{0};
    reader->setFaceListener([&] { ++changes; });
    EXPECT_FALSE(reader->faceView().connected);
    connect();
    EXPECT_TRUE(reader->faceView().connected);
    EXPECT_EQ(reader->faceView().name, "VUDAZ_SIM01");
    const int before = changes;
    ASSERT_TRUE(dev->BTstartTrackThread(0, 1, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(waitFace(W::Card));
    EXPECT_GT(changes, before);
    stop();
    ASSERT_TRUE(waitUntil([&] { return !reader->faceView().connected; }));
    EXPECT_EQ(reader->faceView().waiting, W::Nothing);
    reader->setFaceListener({});
}
