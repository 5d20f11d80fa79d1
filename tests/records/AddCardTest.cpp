#include <gtest/gtest.h>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "records/TXKaddViewController.h"
#include "records/TXKresultViewController.h"
#include "tests/records/RecordsFixture.h"

using namespace records;
using core::Global;

namespace {

class AddCardTest : public recordstest::RecordsFixture {
  protected:
    std::shared_ptr<TXKaddViewController> open() {
        auto form = std::make_shared<TXKaddViewController>();
        push(form);
        return form;
    }
    void corporate(TXKaddViewController& form) {
        form.selectMent()->setSelectedSegmentIndex(TXKaddViewController::kCorporate);
        form.selectAction(form.selectMent());
        driver_.processEvents();
    }
};

TEST_F(AddCardTest, PersonalChecksAndSendsDigitsOnly) {
    auto form = open();
    EXPECT_EQ(form->selectMent()->selectedSegmentIndex(), TXKaddViewController::kPersonal);
    EXPECT_EQ(form->lbl1()->text(), "*填写的银行卡开户人必须为张三");
    EXPECT_TRUE(form->publicCardNameTxt()->isHidden());
    driver_.saveScreenshot("records-add-card");
    struct Case {
        std::string number, problem;
    };
    for (const Case& c :
         {Case{"", "银行卡号不能为空，请填写后再进行操作"},
          Case{"123456789", "您输入的银行卡号格式有误，请确认后再进行操作"},
          Case{"12345678901234567890123", "您输入的银行卡号格式有误，请确认后再进行操作"},
          Case{"1234567890", ""}, Case{"1234567890123456789012", ""}}) {
        form->bankCardNoTxt()->setText(c.number);
        EXPECT_EQ(form->validationProblem().value_or(""), c.problem) << c.number;
    }

    // Typing takes digits only and no more than 22; a long number is grouped after editing.
    form->bankCardNoTxt()->setText("");
    EXPECT_FALSE(driver_.typeText(form->bankCardNoTxt(), "62a"));
    EXPECT_EQ(form->bankCardNoTxt()->text(), "62");
    driver_.typeText(form->bankCardNoTxt(), "22021234567890123");
    form->bankCardNoTxt()->resignFirstResponder();
    EXPECT_EQ(form->bankCardNoTxt()->text(), "6222 0212 3456 7890 123");

    Global::setGuide(ns::Value(ns::Dictionary{{"key2", "guide"}}));
    server_.on(TXKaddViewController::kPersonalType,
               ns::Dictionary{{"@返回银行卡号", "6222021234567890123"},
                              {"@返回银行卡用户名", "张三"},
                              {"@返回银行卡开户行名", "工商银行"}});
    form->req_addBankCard();
    ASSERT_TRUE(waitFor([&] { return top<TXKresultViewController>() != nullptr; }));
    const auto sent = server_.requests(TXKaddViewController::kPersonalType).back();
    EXPECT_EQ(sent.req["@银行卡号"].str(), "6222021234567890123");
    EXPECT_TRUE(sent.req["@对公标识"].isNumber());
    EXPECT_EQ(sent.req["@对公标识"].intValue(), 0);
    EXPECT_EQ(sent.req["@对公户名"].str(), "");
    EXPECT_EQ(sent.req["@渠道"].str(), "CPOS");
    EXPECT_EQ(sent.req["@备注1"].str(), "guide");
    EXPECT_EQ(sent.req["@返回优先级"].str(), "?");
}

TEST_F(AddCardTest, CorporateNeedsThePassedLicenceReviewBeforeAnything) {
    std::vector<std::string> reviews;
    core::ScreenRegistry::set(
        core::ScreenName::CorporateAccountReview,
        [&](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            reviews.push_back(params.empty() ? std::string("ask")
                                             : ns::Value(params)["isReadUserInfoFlagDict"].str());
            return std::make_shared<ui::ViewController>();
        });
    auto form = open();
    Global::setPublicBankFlag(ns::Value("0100"));
    corporate(*form);
    EXPECT_TRUE(reviews.empty());
    EXPECT_EQ(form->lbl1()->text(), "*请先使用营业执照提额后，添加公户");
    EXPECT_EQ(form->View1()->frame().origin.y, 260);

    Global::setUserInfoFlagDict(
        ns::Value(ns::Dictionary{{"上传必要照片标识", "1"}, {"审核标识", "0"}}));
    EXPECT_EQ(form->validationProblem().value_or(""), "请先使用营业执照提额通过后，添加公户");
    Global::setUserInfoFlagDict(
        ns::Value(ns::Dictionary{{"上传必要照片标识", "1"}, {"审核标识", "1"}}));
    form->bankCardNoTxt()->setText("1234567890");
    EXPECT_EQ(form->validationProblem().value_or(""), "公户名称不能为空，请填写后再进行操作");
    form->publicCardNameTxt()->setText("某某有限公司");
    EXPECT_EQ(form->validationProblem().value_or(""), "开户行名称不能为空，请填写后再进行操作");
    form->publicKHHNameTxt()->setText("工商银行中关村支行");
    EXPECT_FALSE(form->validationProblem());

    server_.on(TXKaddViewController::kCorporateType, ns::Dictionary{});
    form->req_addBankCard();
    ASSERT_TRUE(waitForRequests(TXKaddViewController::kCorporateType, 1));
    ASSERT_TRUE(waitFor([&] { return reviews.size() == 1u; }));
    EXPECT_EQ(reviews[0], "NO");
    const auto sent = server_.requests(TXKaddViewController::kCorporateType)[0];
    EXPECT_EQ(sent.req["@对公标识"].intValue(), 1);
    EXPECT_TRUE(sent.req["@对公标识"].isNumber());
    EXPECT_EQ(sent.req["@对公户名"].str(), "某某有限公司");
    EXPECT_EQ(sent.req["@对公账户开户行名称"].str(), "工商银行中关村支行");
    EXPECT_EQ(sent.req["@备注1"].str(), "add_corporate_account1");

    // Another stored review state opens the review screen as soon as the segment is chosen.
    nav_->popToRootViewControllerAnimated(false);
    Global::setPublicBankFlag(ns::Value("0001"));
    auto again = open();
    corporate(*again);
    EXPECT_EQ(reviews.size(), 2u);
    EXPECT_EQ(reviews[1], "ask");
    core::ScreenRegistry::clear();
}

TEST_F(AddCardTest, ARefusalKeepsTheForm) {
    auto form = open();
    form->bankCardNoTxt()->setText("1234567890");
    server_.on(TXKaddViewController::kPersonalType,
               ns::Dictionary{{"@请求响应码", "0301"}, {"@请求响应描述", "卡号不存在"}});
    form->req_addBankCard();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "卡号不存在");
    EXPECT_EQ(form->bankCardNoTxt()->text(), "1234567890");
    EXPECT_EQ(top<TXKaddViewController>(), form.get());
    EXPECT_EQ(server_.requests(TXKaddViewController::kPersonalType)[0].req["@备注1"].str(), "no");
}

}  // namespace
