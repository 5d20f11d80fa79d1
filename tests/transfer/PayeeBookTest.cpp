#include <gtest/gtest.h>

#include "tests/transfer/PluginFixture.h"
#include "transfer/plugin/AddPayeeViewController.h"
#include "transfer/plugin/HistoryViewController.h"
#include "transfer/plugin/TransferFormViewController.h"

using namespace transfer;
using namespace transfertest;
using core::PluginState;
using core::Transfer;

namespace {

Transfer payee(const std::string& name, const std::string& account) {
    Transfer t;
    t.setPayeeName(name);
    t.setPayeeAccount(account);
    t.setPayeeOpenBank(std::string("未知开户行"));
    return t;
}

class PayeeBookTest : public PluginFixture {
  protected:
    std::vector<Transfer> book(int type) {
        core::Db db;
        EXPECT_TRUE(db.open());
        return db.getBankCardListWithAgentNo2("", type).value_or(std::vector<Transfer>{});
    }
    void store(int type, const Transfer& t) {
        core::Db db;
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.addBankCardWithTransfer(t, type));
    }
    // The transfer form with its book open, and the add form on top.
    AddPayeeViewController* addForm() {
        open(std::make_shared<TransferFormViewController>());
        top<TransferFormViewController>()->openPayeeBook();
        driver_.processEvents();
        driver_.tapText(HistoryViewController::kAdd);
        driver_.processEvents();
        return top<AddPayeeViewController>();
    }
};

TEST_F(PayeeBookTest, AddingChecksTheNameTheNumberAndDuplicatesPerOperation) {
    const std::string bad = "您输入的收款人银行卡号格式有误，请确认后再次输入";
    struct Case {
        std::string name, account, message;
    } cases[] = {
        {"", "6222020000000001", "收款人姓名不能为空，请填写后再进行操作"},
        {"李四", "", "收款人银行卡号不能为空，请填写后再进行操作"},
        {"李四", "622202000000001", bad},  // 15
        {"李四", "6222020000000001", ""},
        {"李四", "6222020000000001234", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(AddPayeeViewController::validate(c.name, c.account), c.message);
    }
    start(3);
    auto* add = addForm();
    ASSERT_NE(add, nullptr);
    driver_.saveScreenshot("transfer-add-payee");
    add->payeeNameTxt()->setText("李四");
    driver_.typeText(add->payeeAccountTxt(), "62220200000000012345");  // 19 kept
    add->payeeAccountTxt()->resignFirstResponder();
    EXPECT_EQ(add->payeeAccountTxt()->text(), "6222 0200 0000 0001 234");
    driver_.tapText(AddPayeeViewController::kSave);
    driver_.processEvents();
    // Stored without spaces, back on the list which shows it.
    ASSERT_EQ(book(3).size(), 1u);
    EXPECT_EQ(book(3)[0].payeeAccount(), "6222020000000001234");
    EXPECT_EQ(book(3)[0].payeeOpenBank(), "未知开户行");
    auto* list = top<HistoryViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(driver_.findByText("李四 622202****1234"), nullptr);
    // The same number again for transfers is refused; for repayments it is a book of its own.
    driver_.tapText(HistoryViewController::kAdd);
    driver_.processEvents();
    add = top<AddPayeeViewController>();
    add->payeeNameTxt()->setText("李四");
    add->payeeAccountTxt()->setText("6222 0200 0000 0001 234");
    add->addBankCardAction();
    EXPECT_EQ(alertText(), std::string("错误提示|") + AddPayeeViewController::kDuplicate);
    driver_.tapAlertButton("确定");
    PluginState::gapiType() = 4;
    add->addBankCardAction();
    driver_.processEvents();
    EXPECT_EQ(book(3).size(), 1u);
    EXPECT_EQ(book(4).size(), 1u);
}

TEST_F(PayeeBookTest, ListRowsHeightsAndTheEmptyRow) {
    struct Case {
        std::size_t payees;
        double height;
    } heights[] = {{0, 45}, {1, 90}, {7, 360}, {8, 360}, {20, 360}};
    for (const auto& c : heights)
        EXPECT_EQ(HistoryViewController::tableHeight(c.payees), c.height) << c.payees;
    EXPECT_EQ(HistoryViewController::rowText(payee("王五", "6222020000000001234")),
              "王五 622202****1234");
    // An empty book: one grey row that does not leave the screen.
    auto empty = std::make_shared<HistoryViewController>();
    open(std::make_shared<Marker>("form"));
    nav_->pushViewController(empty, false);
    driver_.processEvents();
    EXPECT_EQ(empty->myTableView()->numberOfRowsInSection(0), 1);
    ASSERT_NE(driver_.findByText(HistoryViewController::kEmpty), nullptr);
    driver_.selectRow(empty->myTableView(), ui::IndexPath{0, 0});
    driver_.processEvents();
    EXPECT_EQ(top(), empty.get());
    driver_.saveScreenshot("transfer-payee-book-empty");
}

TEST_F(PayeeBookTest, DeleteModeAsksAndDeletesFromTheBook) {
    start(3);
    store(3, payee("李四", "6222020000000001234"));
    store(3, payee("王五", "6222020000000005678"));
    open(std::make_shared<TransferFormViewController>());
    top<TransferFormViewController>()->openPayeeBook();
    driver_.processEvents();
    auto* list = top<HistoryViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(driver_.findByText("删除", list->myTableView()), nullptr);
    driver_.tap(list->rightBtn());
    EXPECT_TRUE(list->delFlag());
    EXPECT_EQ(list->rightBtn()->currentTitle(), "完成");
    ASSERT_NE(list->myTableView()->cellForRowAtIndexPath({0, 1}), nullptr);
    auto* del = list->myTableView()->cellForRowAtIndexPath({0, 1})->accessoryView().get();
    ASSERT_NE(del, nullptr);
    driver_.tap(del);
    EXPECT_EQ(alertText(), "提示|您确定要删除选中的收款人信息吗？");
    driver_.tapAlertButton("取消");
    EXPECT_EQ(book(3).size(), 2u);
    driver_.tap(del);
    driver_.tapAlertButton("确定");
    driver_.processEvents();
    ASSERT_EQ(book(3).size(), 1u);
    EXPECT_EQ(book(3)[0].payeeName(), "李四");
    EXPECT_EQ(list->showTitleArray().size(), 1u);
    driver_.saveScreenshot("transfer-payee-book-delete");
    driver_.tap(list->rightBtn());
    EXPECT_EQ(list->rightBtn()->currentTitle(), "删除");
}

TEST_F(PayeeBookTest, ChoosingFillsTheForm) {
    start(4);
    store(4, payee("李四", "6222020000000001234"));
    store(3, payee("王五", "6222020000000005678"));
    auto* form = open(std::make_shared<TransferFormViewController>());
    form->openPayeeBook();
    driver_.processEvents();
    auto* list = top<HistoryViewController>();
    ASSERT_EQ(list->showTitleArray().size(), 1u);  // the repayment book only
    driver_.selectRow(list->myTableView(), ui::IndexPath{0, 0});
    driver_.processEvents();
    EXPECT_EQ(top(), form);
    EXPECT_EQ(form->accountTxt()->text(), "6222 0200 0000 0001 234");
    EXPECT_EQ(form->nameTxt()->text(), "李四");
}

}  // namespace
