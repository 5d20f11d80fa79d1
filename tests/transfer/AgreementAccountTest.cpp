#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "transfer/AccountAddPayeeView.h"
#include "transfer/AccountAddViewController.h"
#include "transfer/AccountConfimViewController.h"
#include "transfer/AccountListViewController.h"
#include "transfer/AgreementRoad.h"

using namespace transfer;

namespace {

const ns::Dictionary kCards{{"付款卡号", "6222020200012345678"},
                            {"持卡人姓名", "张三"},
                            {"协议收款卡号", "6225880011112222333"},
                            {"收款人姓名", "李四"}};

class AgreementAccountTest : public testsupport::MerchantScreenFixture {
  protected:
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        AgreementRoad::setPluginRequestSource([] {
            return ns::Dictionary{{"partner", "P-9"},
                                  {"navBtns", ns::Dictionary{{"leftBtn", "返回"}}}};
        });
    }
    void TearDown() override {
        AgreementRoad::setPluginRequestSource({});
        MerchantScreenFixture::TearDown();
    }
    AccountConfimViewController* review(int state) {
        auto s = std::make_shared<AccountConfimViewController>();
        s->setGTakeAccountStatu(state);
        s->setCardInfoDict(kCards);
        s->setDInfoDict(ns::Dictionary{{"number", "RD01"}});
        push(s);
        return s.get();
    }
    std::string alertAndClose() {
        if (!waitForAlert()) return "<none>";
        const std::string m = driver_.currentAlert()->message();
        driver_.tapAlertButtonAtIndex(0);
        return m;
    }
};

TEST_F(AgreementAccountTest, FormChecks) {
    struct Case {
        const char *payer, *payerName, *payee, *payeeName, *message;
    };
    const std::vector<Case> cases{
        {"", "张三", "6225880011112222", "李四", "付款人银行卡号不能为空，请填写后再进行操作"},
        {"622202020001234", "张三", "6225880011112222", "李四",
         "您输入的付款人银行卡号格式有误，请确认后再次输入"},
        {"6222020200012345", "", "6225880011112222", "李四",
         "付款人姓名不能为空，请填写后再进行操作"},
        {"6222020200012345", "张三", "", "李四", "收款人银行卡号不能为空，请填写后再进行操作"},
        {"6222020200012345", "张三", "622588001111222", "李四",
         "您输入的收款人银行卡号格式有误，请确认后再次输入"},
        {"6222020200012345", "张三", "6225880011112222", "",
         "收款人姓名不能为空，请填写后再进行操作"},
        {"6222020200012345", "张三", "6222020200012345", "李四",
         "收款人银行卡号不能与付款人银行卡号相同"},
        {"6222020200012345", "张三", "6225880011112222", "李四", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(AccountAddPayeeView::problem(c.payer, c.payerName, c.payee, c.payeeName),
                  c.message)
            << c.payer << "/" << c.payee;
}

TEST_F(AgreementAccountTest, FormComparesWithoutSpacesAndHandsTheCardsOn) {
    auto form = std::make_shared<AccountAddPayeeView>();
    form->setDInfoDict(ns::Dictionary{{"number", "RD01"}});
    push(form);
    form->payerAccountTxt()->setText("6222 0202 0001 2345");
    form->payerNameTxt()->setText("张三");
    form->payeeAccountTxt()->setText("622202 0200012345");
    form->payeeNameTxt()->setText("李四");
    form->submitClicked();
    EXPECT_EQ(alertAndClose(), "收款人银行卡号不能与付款人银行卡号相同");

    // A number read while the payee button was the last one tapped lands in the payee field.
    AccountAddPayeeView::swipeTargetTag() = AccountAddPayeeView::kPayeeSwipeTag;
    ns::NotificationCenter::defaultCenter().postNotification(
        AccountAddPayeeView::kCardNoNotification, ns::Dictionary{{"CARD_NO", "6225880011112222"}});
    driver_.processEvents();
    EXPECT_EQ(form->payeeAccountTxt()->text(), "6225880011112222");
    form->submitClicked();
    ASSERT_TRUE(waitFor([&] { return top<AccountAddViewController>() != nullptr; }));
    auto* photos = top<AccountAddViewController>();
    EXPECT_EQ(photos->infoTakeTypeArray(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(photos->infoLeftArray(),
              (std::vector<std::string>{"tvp_photo", "tvp_idcard", "tvp_paybankcard"}));
    EXPECT_EQ(photos->payOrderId(), "RD01");
    EXPECT_EQ(photos->cardInfoDict()["付款卡号"].str(), "6222020200012345");
    EXPECT_EQ(photos->cardInfoDict()["协议收款卡号"].str(), "6225880011112222");
    EXPECT_EQ(photos->cardInfoDict()["收款人姓名"].str(), "李四");

    // Every photo first, then on to the review in its confirm state.
    photos->nextAction();
    EXPECT_EQ(alertAndClose(), "点此开始拍摄持卡人\n手持付款卡正面照片");
    for (std::size_t i = 0; i < 3; ++i) {
        photos->takePhoto(i);
        ASSERT_TRUE(shoot(ui::Color::blueColor()));
        ASSERT_TRUE(waitFor([&] { return photos->hasPhoto(i) && !presented(); }));
    }
    photos->nextAction();
    ASSERT_TRUE(waitFor([&] { return top<AccountConfimViewController>() != nullptr; }));
    EXPECT_EQ(top<AccountConfimViewController>()->gTakeAccountStatu(), -1);
}

TEST_F(AgreementAccountTest, ReviewStatesDrawTheirRowsAndButtons) {
    struct Case {
        int state;
        std::size_t rows;
        bool main, complete;
        const char* head;
    };
    const std::vector<Case> cases{{-1, 6, true, false, ""},
                                  {0, 4, false, true, "协议账户添加成功！"},
                                  {1, 4, false, true, "协议账户资料审核失败！"},
                                  {2, 3, true, true, "协议账户资料审核中！"}};
    for (const auto& c : cases) {
        auto* s = review(c.state);
        s->setRequestArray({"2026-12-29 10:00", "2026-12-29 10:05", "资料不清晰"});
        s->drawView();
        EXPECT_EQ(s->rows().size(), c.rows) << c.state;
        EXPECT_EQ(s->mainButton() != nullptr, c.main) << c.state;
        EXPECT_EQ(s->completeButton() != nullptr, c.complete) << c.state;
        EXPECT_EQ(s->headLabel() ? s->headLabel()->text() : "", c.head) << c.state;
        if (c.state == 0) {
            EXPECT_EQ(s->rows()[0].detail, "622202******5678");
            EXPECT_EQ(s->rows()[3].detail, "2026-12-29 10:05");
        }
        if (c.state == 1) {
            EXPECT_EQ(s->rows()[3].detail, "资料不清晰");
        }
        if (c.state == -1) {
            EXPECT_EQ(s->rows()[5].detail, "李四");
        }
        if (c.state == 2) {
            driver_.advance(1);
            driver_.saveScreenshot("funds-agreement-review");
        }
        nav_->popToRootViewControllerAnimated(false);
    }
}

TEST_F(AgreementAccountTest, SubmittingAsksForTheHolderAndFollowsTheReview) {
    server_.on("添加协议账户", ns::Dictionary{{"@请求类型", "添加协议账户"},
                                              {"@请求响应码", "1"},
                                              {"@材料提交时间", "2026-12-29 10:00"},
                                              {"@请求响应描述", "已提交"}});
    auto* s = review(-1);
    s->submitClicked();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "输入设备持有人姓名");
    driver_.tapAlertButtonAtIndex(0);
    EXPECT_EQ(alertAndClose(), "设备持有人姓名不能为空，请填写后再进行操作");
    s->submitClicked();
    ASSERT_TRUE(waitForAlert());
    auto* field = driver_.currentAlert()->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholder(), "请输入刷卡设备持有人姓名");
    driver_.typeText(field, "王五&&=1");
    EXPECT_EQ(field->text(), "王五");
    driver_.tapAlertButtonAtIndex(0);
    ASSERT_TRUE(waitFor([&] { return s->gTakeAccountStatu() == 2; }));
    const auto add = server_.requests("添加协议账户").at(0);
    const std::vector<std::pair<std::string, std::string>> fields{
        {"@商户编号", "P-9"},
        {"@小蜂鸟编号", "RD01"},
        {"@付款卡号", "6222020200012345678"},
        {"@协议账户名", "xieyi"},
        {"@付款人姓名", "张三"},
        {"@刷卡设备持有人姓名", "王五"},
        {"@收款卡号1", "6225880011112222333"},
        {"@收款人姓名1", "李四"},
        {"@材料提交时间", "?"}};
    for (const auto& [k, v] : fields) EXPECT_EQ(add.req[k].str(), v) << k;
    EXPECT_EQ(s->requestArray()[0], "2026-12-29 10:00");

    struct Status {
        const char* code;
        int state;
        const char* alert;
    };
    const std::vector<Status> answers{{"-2", 2, ""}, {"-1", 2, "查询失败"}, {"-3", 1, ""}};
    for (const auto& a : answers) {
        s->setGTakeAccountStatu(2);
        s->drawView();
        server_.on("查询协议账户审核状态", ns::Dictionary{{"@请求类型", "查询协议账户审核状态"},
                                                          {"@请求响应码", a.code},
                                                          {"@材料提交时间", "2026-12-29 10:09"},
                                                          {"@请求响应描述", "查询失败"}});
        const std::size_t before = server_.requests("查询协议账户审核状态").size();
        s->submitClicked();
        ASSERT_TRUE(waitForRequests("查询协议账户审核状态", before + 1));
        if (*a.alert) {
            EXPECT_EQ(alertAndClose(), a.alert);
        } else {
            ASSERT_TRUE(waitFor([&] { return s->requestArray()[0] == "2026-12-29 10:09"; }));
            driver_.advance(1);
        }
        EXPECT_EQ(s->gTakeAccountStatu(), a.state) << a.code;
        s->setRequestArray({"", "", ""});
    }
    EXPECT_EQ(server_.requests("查询协议账户审核状态")[0].req["@付款卡号"].str(),
              "6222020200012345678");
}

TEST_F(AgreementAccountTest, FinishOpensAFreshListThatLoadsItsRowsAndOpensAReview) {
    server_.on("查询协议账户",
               ns::Dictionary{
                   {"@请求类型", "查询协议账户"},
                   {"@请求响应码", "1"},
                   {"@@结果集",
                    ns::Array{ns::Value(ns::Dictionary{{"收款卡号", "6225880011112222333"}})}}});
    server_.on("查询协议账户明细",
               ns::Dictionary{
                   {"@请求类型", "查询协议账户明细"},
                   {"@请求响应码", "1"},
                   {"@返回审核标识", "-1"},
                   {"@返回付款卡号", "6222020200012345678"},
                   {"@付款人姓名", "张三"},
                   {"@请求响应描述", "照片模糊"},
                   {"@@结果集",
                    ns::Array{ns::Value(ns::Dictionary{{"收款卡号", "6225880011112222333"}})}}});
    auto* s = review(0);
    s->completeAction();
    ASSERT_TRUE(waitFor([&] { return top<AccountListViewController>() != nullptr; }));
    auto* list = top<AccountListViewController>();
    ASSERT_TRUE(waitFor([&] { return list->rowButtons().size() == 1; }));
    EXPECT_EQ(server_.requests("查询协议账户").at(0).req["@小蜂鸟编号"].str(), "RD01");
    EXPECT_EQ(list->rowText(list->requestListArray()[0]), "622588******2333");
    list->reqDetail(0);
    ASSERT_TRUE(waitFor([&] {
        return top<AccountConfimViewController>() != s &&
               top<AccountConfimViewController>() != nullptr;
    }));
    auto* failed = top<AccountConfimViewController>();
    EXPECT_EQ(failed->gTakeAccountStatu(), 1);
    EXPECT_EQ(failed->requestArray()[2], "照片模糊");
    EXPECT_EQ(failed->cardInfoDict()["协议收款卡号"].str(), "6225880011112222333");
}

}  // namespace
