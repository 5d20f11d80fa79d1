#include <gtest/gtest.h>

#include "core/session/Global.h"
#include "platform/uikit/Button.h"
#include "records/TQlistViewController.h"
#include "records/TXKaddViewController.h"
#include "records/TXKdetailViewController.h"
#include "records/TXKmanagerViewController.h"
#include "records/TXKresultViewController.h"
#include "records/XSYDViewController.h"
#include "tests/records/RecordsFixture.h"

using namespace records;
using core::Global;

namespace {

ns::Value card(const std::string& no, const std::string& kind, const std::string& priority) {
    return ns::Value(ns::Dictionary{{"银行卡号", no},
                                    {"银行卡开户行名称", "工商银行"},
                                    {"持卡人姓名", "张三"},
                                    {"银行卡类型", kind},
                                    {"优先级", priority}});
}

class CardsTest : public recordstest::RecordsFixture {
  protected:
    std::shared_ptr<TXKmanagerViewController> openList(ns::Array cards) {
        server_.on(TXKmanagerViewController::kListType,
                   ns::Dictionary{{"@@结果集1", ns::Value(cards)}, {"@返回备注1", "0100"}});
        auto list = std::make_shared<TXKmanagerViewController>();
        list->setIsLoadList(true);
        push(list);
        EXPECT_TRUE(waitFor([&] { return !list->isLoadList(); }));
        settle();
        return list;
    }
};

TEST_F(CardsTest, ListMarksOnlyPriorityZeroAsDefault) {
    auto list = openList({card("6222021234567890", "1", "1"), card("6222029876543210", "2", "0"),
                          card("12", "1", "00")});
    ASSERT_EQ(list->listArray().size(), 3u);
    EXPECT_TRUE(driver_.findByText("工商银行(尾号7890)借记卡"));
    EXPECT_TRUE(driver_.findByText("工商银行(尾号3210)信用卡"));
    EXPECT_TRUE(driver_.findByText("工商银行(尾号12)借记卡"));
    auto marks = driver_.findAll<ui::Label>(list->scrollView());
    int defaults = 0;
    for (auto* l : marks)
        if (l->text() == "默认") {
            ++defaults;
            EXPECT_EQ(l->frame().origin.y, 20 + 5 + (70 - 20));
        }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(Global::getPublicBankCardFlag().stringValue(), "0100");
    driver_.saveScreenshot("records-cards");

    // Coming back without a change fetches nothing.
    list->viewWillAppear(false);
    settle();
    EXPECT_EQ(server_.requests(TXKmanagerViewController::kListType).size(), 1u);
}

TEST_F(CardsTest, EmptyListAndTheClosingCode) {
    auto list = openList({});
    EXPECT_TRUE(driver_.findByText("提现卡列表为空"));
    server_.on(TXKmanagerViewController::kListType,
               ns::Dictionary{{"@请求响应码", "0005"}, {"@请求响应描述", "请先完善资料"}});
    list->req_txklist();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "请先完善资料");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return nav_->viewControllers().size() == 1u; }));
}

TEST_F(CardsTest, DetailConfirmsThenDeletesAndTheListReloads) {
    auto list = openList({card("6222021234567890123", "1", "1")});
    ASSERT_TRUE(driver_.tapText("工商银行(尾号0123)借记卡"));
    driver_.processEvents();
    auto* detail = top<TXKdetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->succView_cardNoLbl()->text(), "6222 0212 3456 7890 123");
    EXPECT_TRUE(driver_.findByText("设为默认提现卡"));
    driver_.saveScreenshot("records-card-detail");

    // "取消" sends nothing.
    detail->delAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "确认删除该提现卡？");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    detail->defaultAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertInFront(), "是否设置该银行卡为默认提现卡？");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    settle();
    EXPECT_TRUE(server_.requests(TXKdetailViewController::kDeleteType).empty());
    EXPECT_TRUE(server_.requests(TXKdetailViewController::kDefaultType).empty());

    server_.on(TXKdetailViewController::kDeleteType, ns::Dictionary{});
    server_.on(TXKmanagerViewController::kListType, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    detail->delAction();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(driver_.tapAlertButton("删除"));
    ASSERT_TRUE(waitForRequests(TXKdetailViewController::kDeleteType, 1));
    EXPECT_EQ(server_.requests(TXKdetailViewController::kDeleteType)[0].req["@银行卡号"].str(),
              "6222021234567890123");
    ASSERT_TRUE(waitForRequests(TXKmanagerViewController::kListType, 2));
    EXPECT_EQ(top<TXKmanagerViewController>(), list.get());
}

TEST_F(CardsTest, DefaultButtonOnlyForANonDefaultCardAndRecordsOfTheCard) {
    for (auto [priority, shown] : {std::pair{"0", false}, std::pair{"00", false},
                                   std::pair{"", false}, std::pair{"1", true}}) {
        auto kv = std::make_shared<core::KVModel>();
        kv->setRemark1("6222021234567890");
        kv->setLeftStr(priority);
        auto detail = std::make_shared<TXKdetailViewController>();
        detail->setKv(kv);
        push(detail);
        EXPECT_EQ(driver_.findByText("设为默认提现卡") != nullptr, shown) << priority;
        nav_->popToRootViewControllerAnimated(false);
    }
    auto kv = std::make_shared<core::KVModel>();
    kv->setRemark1("6222021234567890");
    auto detail = std::make_shared<TXKdetailViewController>();
    detail->setKv(kv);
    push(detail);
    detail->mesAction();
    driver_.processEvents();
    auto* records = top<TQlistViewController>();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->cardNo().value_or(""), "6222021234567890");
}

TEST_F(CardsTest, ResultFinishesToTheTutorialOrTheList) {
    ns::Dictionary answer{{"@返回银行卡号", "6222021234567890"},
                          {"@返回银行卡用户名", "张三"},
                          {"@返回银行卡开户行名", "工商银行"}};
    auto list = std::make_shared<TXKmanagerViewController>();
    push(list);
    auto result = std::make_shared<TXKresultViewController>();
    result->setResponseDict(answer);
    push(result);
    EXPECT_EQ(result->headLblCenter()->text(), "添加成功!");
    EXPECT_EQ(result->succView_cardNoLbl()->text(), "6222021234567890");
    driver_.saveScreenshot("records-card-added");

    // The tutorial marker without a tutorial in the stack: nothing happens.
    Global::setGuide(ns::Value(ns::Dictionary{{"key2", "guide"}}));
    result->finshAction();
    driver_.processEvents();
    EXPECT_EQ(top<TXKresultViewController>(), result.get());

    Global::setGuide(ns::Value(ns::Dictionary{}));
    server_.on(TXKmanagerViewController::kListType, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    ASSERT_TRUE(driver_.tapText("完成"));
    ASSERT_TRUE(waitForRequests(TXKmanagerViewController::kListType, 1));
    EXPECT_EQ(top<TXKmanagerViewController>(), list.get());
}

}  // namespace
