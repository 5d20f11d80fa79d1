// The payment screen against the interactive simulated reader (its face, as scripts/demo shows
// it): a person keys the amount, presents one card, enters the PIN and signs; one card makes
// one sale, and the reader then waits for the next card instead of paying again.
#include "tests/payment/CardRoadFixture.h"

using namespace paymenttest;

namespace {

class FaceRoadTest : public CardRoadTest {
  protected:
    FaceRoadTest() : CardRoadTest(/*loggedIn=*/true) {}
};

TEST_F(FaceRoadTest, OnePresentedCardMakesOneSale) {
    answerTheCardSession();
    // 刷卡收款: the amount is keyed on the reader.
    open(0, ns::Dictionary{{"isInputMoney", true}, {"appOrderid", "APP-1"}});
    ASSERT_TRUE(waitFace(W::Amount));
    type("1250");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Card));
    // Without a card nothing reaches the platform, however long the reader waits.
    ASSERT_FALSE(waitFor([&] { return server_.requests("KPOS_小蜂鸟_刷卡联网").size() > 0; }, 40));
    sim_->presentCard(reader::FaceCard::Chip);
    ASSERT_TRUE(waitFace(W::Pin));
    const auto check = server_.requests("KPOS_小蜂鸟_刷卡联网");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].req["@付款金额"].str(), "12.50");
    EXPECT_EQ(check[0].req["@是否IC卡"].str(), "1");
    type("123456");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Key));  // the result
    EXPECT_EQ(sim_->faceView().lines.front(), "交易成功，点击确");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Signature));
    sim_->signWith({{{0.1f, 0.5f}, {0.9f, 0.5f}}});
    ASSERT_TRUE(waitFace(W::Phone));
    type("13800138000");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFor([&] { return !server_.requests("电子签购单短信").empty(); }));
    EXPECT_EQ(server_.requests("电子签购单短信")[0].req["@付款人手机号"].str(), "13800138000");
    EXPECT_EQ(server_.requests("订单签名").size(), 1u);
    // The closing text times out and the reader asks for the next amount; nothing more is paid.
    ASSERT_TRUE(waitFace(W::Amount));
    EXPECT_FALSE(waitFor([&] { return server_.requests("KPOS_小蜂鸟_收款").size() > 1; }, 120));
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_收款").size(), 1u);
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网").size(), 1u);
}

TEST_F(FaceRoadTest, AStripeCardRefusedAtThePinIsNotPaid) {
    answerTheCardSession();
    open(0, ns::Dictionary{{"isInputMoney", true}});
    ASSERT_TRUE(waitFace(W::Amount));
    type("500");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFace(W::Card));
    sim_->presentCard(reader::FaceCard::Stripe);
    ASSERT_TRUE(waitFace(W::Pin));
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网")[0].req["@是否IC卡"].str(), "0");
    EXPECT_EQ(server_.requests("KPOS_小蜂鸟_刷卡联网")[0].req["@付款金额"].str(), "5.00");
    sim_->pressKey(reader::FaceKey::Cancel);
    ASSERT_TRUE(waitFace(W::Key));
    EXPECT_EQ(sim_->faceView().lines, (std::vector<std::string>{"   交易已取消"}));
    EXPECT_FALSE(waitFor([&] { return !server_.requests("KPOS_小蜂鸟_收款").empty(); }, 30));
}

TEST_F(FaceRoadTest, ABalanceEnquiryShowsTheBalanceOnTheReader) {
    answerTheCardSession();
    open(1, ns::Dictionary{});
    ASSERT_TRUE(waitFace(W::Card));
    sim_->presentCard(reader::FaceCard::Chip);
    ASSERT_TRUE(waitFace(W::Pin));
    type("8888");
    sim_->pressKey(reader::FaceKey::Ok);
    ASSERT_TRUE(waitFor([&] {
        const auto lines = sim_->faceView().lines;
        return lines.size() == 2 && lines[1] == " 1024.00元";
    }));
    EXPECT_EQ(server_.requests("KPOS_查询余额").size(), 1u);
}

}  // namespace
