#include <gtest/gtest.h>

#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/CustomAlertView.h"
#include "widgets/CustomPicker.h"
#include "widgets/KeyBoardTopBar.h"
#include "widgets/StyledTextFields.h"

using namespace ui;
using namespace widgets;

TEST(WidgetsCustomAlert, OnlyTheBlockHearsThePress) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
    struct Never : AlertViewDelegate {
        int calls = 0;
        void alertView(AlertView*, long) override { ++calls; }
    } delegate;
    std::vector<long> got;
    auto alert = std::make_shared<CustomAlertView>("提示", "确定退出登录？", &delegate, "取消",
                                                   "确定", [&](long i) { got.push_back(i); });
    alert->show();
    EXPECT_TRUE(d.tapAlertButton("确定"));
    EXPECT_EQ(got, (std::vector<long>{1}));
    EXPECT_EQ(delegate.calls, 0);

    auto three = std::make_shared<CustomAlertView>("t", "m", nullptr, "取消", "一", "二",
                                                   [&](long i) { got.push_back(i); });
    three->show();
    EXPECT_EQ(three->numberOfButtons(), 3);
    EXPECT_TRUE(d.tapAlertButton("二"));
    EXPECT_EQ(got.back(), 2);

    auto silent = std::make_shared<CustomAlertView>("t", "m", nullptr, "知道了", "", nullptr);
    silent->show();
    EXPECT_TRUE(d.tapAlertButton("知道了"));  // no block: only dismissed
    EXPECT_EQ(d.currentAlert(), nullptr);
}

namespace {
struct PickerFixture : ::testing::Test {
    test::UiDriver d;
    std::shared_ptr<View> host = std::make_shared<View>(Rect(0, 0, 320, 460));
    void SetUp() override {
        Screen::mainScreen().setSize({320, 480});
        d.show(host);
    }
    void TearDown() override { Screen::mainScreen().setSize({320, 568}); }
};
struct Chosen : CustomPickerDelegate {
    std::vector<std::pair<std::string, long>> got;
    void getSelectedRow(const std::string& s, long i) override { got.push_back({s, i}); }
};
}  // namespace

TEST_F(PickerFixture, LayoutFollowsTheNavigationHeight) {
    for (int nav : {44, 0}) {
        auto picker = std::make_shared<CustomPicker>();
        picker->setNavigationControllerHeight(nav);
        picker->initPickerDate({"普通到账", "快速到账"});
        EXPECT_EQ(picker->frame(), Rect(0, 0, 320, 460));
        EXPECT_EQ(picker->toolbar()->frame(), Rect(0, 156 + 44 - nav, 320, 44)) << nav;
        EXPECT_EQ(picker->safeQuestionPicker()->frame(), Rect(0, 200 + 44 - nav, 320, 216)) << nav;
    }
}

TEST_F(PickerFixture, OkReportsTheSelectedRowAndCloses) {
    Chosen chosen;
    auto picker = std::make_shared<CustomPicker>();
    picker->setNavigationControllerHeight(44);
    picker->initPickerDate({"工商银行 6222****1234", "建设银行 6217****5678"});
    picker->setDelegate(&chosen);
    host->addSubview(picker);
    std::string path = d.saveScreenshot("widget-picker");
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(
        test::UiDriver::isBlankIn(*shot, picker->safeQuestionPicker()->convertRectToView(
                                             picker->safeQuestionPicker()->bounds(), nullptr)));
    ASSERT_TRUE(d.tapText("确定"));
    EXPECT_EQ(chosen.got,
              (std::vector<std::pair<std::string, long>>{{"工商银行 6222****1234", 0}}));
    EXPECT_EQ(picker->superview(), nullptr);

    auto second = std::make_shared<CustomPicker>();
    second->initPickerDate({"a", "b", "c"});
    second->setDelegate(&chosen);
    host->addSubview(second);
    second->safeQuestionPicker()->spinToRow(2, 0);
    second->btnCloseClick();
    EXPECT_EQ(chosen.got.back(), (std::pair<std::string, long>{"c", 2}));
}

TEST_F(PickerFixture, EmptyListOrSilentDelegateStillCloses) {
    Chosen chosen;
    auto empty = std::make_shared<CustomPicker>();
    empty->initPickerDate({});
    empty->setDelegate(&chosen);
    host->addSubview(empty);
    empty->btnCloseClick();
    EXPECT_TRUE(chosen.got.empty());
    EXPECT_EQ(empty->superview(), nullptr);

    CustomPickerDelegate silent;  // answers nothing
    auto other = std::make_shared<CustomPicker>();
    other->initPickerDate({"x"});
    other->setDelegate(&silent);
    host->addSubview(other);
    other->btnCloseClick();
    EXPECT_EQ(other->superview(), nullptr);
}

TEST(WidgetsTextFields, TextAreasAndClearButton) {
    test::UiDriver d;
    TVTableTextField table(Rect(10, 0, 300, 44));
    EXPECT_EQ(table.textRectForBounds(table.bounds()), Rect(10, 0, 260, 44));
    EXPECT_EQ(table.clearButtonMode(), TextFieldViewMode::WhileEditing);
    EXPECT_NE(table.background(), nullptr);
    EXPECT_EQ(table.background()->leftCapWidth(), 60);
    EXPECT_EQ(table.background()->topCapHeight(), 20);
    Rect plainClear = table.clearButtonRectForBounds(table.bounds());
    table.setClearButtonOffset(34);
    EXPECT_EQ(table.editingRectForBounds(table.bounds()), Rect(10, 0, 226, 44));
    EXPECT_EQ(table.clearButtonRectForBounds(table.bounds()).x(), plainClear.x() - 34);

    TVTextField rounded(Rect(0, 0, 300, 44));
    EXPECT_EQ(rounded.textRectForBounds(rounded.bounds()), Rect(10, 0, 260, 44));
    EXPECT_EQ(rounded.layer().borderWidth, 2);
    EXPECT_EQ(rounded.layer().cornerRadius, 8);
    EXPECT_EQ(rounded.returnKeyType(), ReturnKeyType::Next);

    CustomFwnTextField own(Rect(0, 0, 100, 30));
    EXPECT_EQ(own.delegate(), &own);

    auto field = std::make_shared<TVTableTextField>(Rect(10, 20, 300, 44));
    field->setPlaceholder("请输入手机号");
    d.show(field);
    std::string path = d.saveScreenshot("widget-text-field");
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(
        test::UiDriver::isBlankIn(*shot, field->convertRectToView(field->bounds(), nullptr)));
}

namespace {
struct Form : KeyBoardTopBarDelegate {
    int ok = 0;
    void keyBoardBtnOkClick() override { ++ok; }
};
}  // namespace

TEST(WidgetsKeyboardBar, PreviousAndNextFollowTheFieldOrder) {
    test::UiDriver d;
    auto host = std::make_shared<View>(Rect(0, 0, 320, 500));
    std::vector<std::shared_ptr<TextField>> fields;
    for (int i = 0; i < 3; ++i) {
        fields.push_back(std::make_shared<TextField>(Rect(10, 10 + 50.0 * i, 300, 40)));
        host->addSubview(fields.back());
    }
    d.show(host);
    KeyBoardTopBar bar;
    host->addSubview(bar.view());
    bar.setTextFieldsArray(fields);

    struct Case {
        int current;
        bool prev, next;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        fields[std::size_t(c.current)]->becomeFirstResponder();
        bar.ShowBar(fields[std::size_t(c.current)], 0);
        EXPECT_EQ(bar.prevButtonItem()->isEnabled(), c.prev) << c.current;
        EXPECT_EQ(bar.nextButtonItem()->isEnabled(), c.next) << c.current;
    }
    // On a 640 x 1136 screen the bar sits right above the keyboard.
    EXPECT_EQ(bar.view()->frame(), Rect(0, 548 - 304, 320, 44));

    bar.ShowNext();  // at the last field: nothing
    EXPECT_EQ(bar.currentTextField(), fields[2]);
    EXPECT_TRUE(fields[2]->isFirstResponder());
    bar.ShowPrevious();
    EXPECT_EQ(bar.currentTextField(), fields[1]);
    EXPECT_TRUE(fields[1]->isFirstResponder());
    ASSERT_TRUE(d.tapText("上一项"));
    EXPECT_TRUE(fields[0]->isFirstResponder());
    bar.ShowPrevious();  // at the first field: nothing
    EXPECT_TRUE(fields[0]->isFirstResponder());

    // A field that is not in the list disables both.
    auto stray = std::make_shared<TextField>(Rect(0, 0, 10, 10));
    bar.ShowBar(stray, 0);
    EXPECT_FALSE(bar.prevButtonItem()->isEnabled());
    EXPECT_FALSE(bar.nextButtonItem()->isEnabled());
}

TEST(WidgetsKeyboardBar, DoneClosesTheKeyboardAndTellsTheForm) {
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 40));
    d.show(field);
    KeyBoardTopBar bar;
    bar.setAllowShowPreAndNext(false);
    field->becomeFirstResponder();
    bar.ShowBar(field, 0);
    ASSERT_EQ(bar.view()->items().size(), 2u);
    EXPECT_EQ(bar.view()->items()[1], bar.hiddenButtonItem());
    bar.HiddenKeyBoard();  // no delegate: no callback
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(bar.view()->frame().y(), 548);

    Form form;
    bar.setDelegate(&form);
    bar.setIsInNavigationController(false);
    field->becomeFirstResponder();
    bar.ShowBar(field, 0);
    EXPECT_EQ(bar.view()->frame().y(), 201);
    bar.HiddenKeyBoard();
    EXPECT_EQ(form.ok, 1);
}
