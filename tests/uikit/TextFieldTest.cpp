#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/TextField.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {
// Allows at most `limit` UTF-16 units, like the forms' length filters.
struct LengthFilter : TextFieldDelegate {
    std::size_t limit;
    std::vector<std::pair<ns::Range, std::string>> asked;
    std::vector<std::string> events;
    explicit LengthFilter(std::size_t l) : limit(l) {}
    bool textField(TextField* f, ns::Range r, const std::string& s) override {
        asked.push_back({r, s});
        std::string next = ns::replaceCharactersInRange(f->text(), r, s);
        return ns::utf16Length(next) <= limit;
    }
    bool textFieldShouldBeginEditing(TextField*) override {
        events.push_back("shouldBegin");
        return true;
    }
    void textFieldDidBeginEditing(TextField*) override { events.push_back("didBegin"); }
    void textFieldDidEndEditing(TextField*) override { events.push_back("didEnd"); }
    bool textFieldShouldReturn(TextField* f) override {
        events.push_back("return");
        f->resignFirstResponder();
        return true;
    }
};
}  // namespace

TEST(UikitTextField, DelegateFiltersChineseTextInUtf16Units) {
    LengthFilter filter(4);
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 44));
    d.show(field);
    field->setDelegate(&filter);

    EXPECT_FALSE(d.typeText(field.get(), "张三丰收款"));  // the fifth character is refused
    EXPECT_EQ(field->text(), "张三丰收");
    ASSERT_EQ(filter.asked.size(), 5u);
    EXPECT_EQ(filter.asked[2].first, (ns::Range{2, 0}));
    EXPECT_EQ(filter.asked[2].second, "丰");

    EXPECT_TRUE(d.deleteBackward(field.get()));
    EXPECT_EQ(filter.asked.back().first, (ns::Range{3, 1}));
    EXPECT_EQ(filter.asked.back().second, "");
    EXPECT_EQ(field->text(), "张三丰");

    // An emoji is two units: it fits once, and a backspace removes both halves.
    field->setText("");
    EXPECT_TRUE(d.typeText(field.get(), "😀ab"));
    EXPECT_FALSE(d.typeText(field.get(), "c"));
    field->setSelectedRange({2, 0});
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(filter.asked.back().first, (ns::Range{0, 2}));
    EXPECT_EQ(field->text(), "ab");
}

TEST(UikitTextField, EditingEventsAndKeyboardNotifications) {
    LengthFilter filter(100);
    test::UiDriver d;
    auto a = std::make_shared<TextField>(Rect(10, 10, 300, 44));
    auto b = std::make_shared<TextField>(Rect(10, 60, 300, 44));
    auto host = std::make_shared<View>(Rect(0, 0, 320, 200));
    host->addSubview(a);
    host->addSubview(b);
    d.show(host);
    a->setDelegate(&filter);

    std::vector<std::string> names;
    std::vector<double> endY;
    int owner = 0;
    auto& nc = ns::NotificationCenter::defaultCenter();
    for (const char* n : {KeyboardWillShowNotification, KeyboardWillHideNotification})
        nc.addObserver(&owner, n, [&](const ns::Notification& note) {
            names.push_back(note.name);
            endY.push_back(note.userInfo[KeyboardFrameEndUserInfoKey]["y"].doubleValue());
            EXPECT_EQ(note.userInfo[KeyboardFrameEndUserInfoKey]["height"].doubleValue(), 216);
        });

    ASSERT_TRUE(d.tap(a.get()));
    EXPECT_TRUE(a->isFirstResponder());
    EXPECT_EQ(filter.events, (std::vector<std::string>{"shouldBegin", "didBegin"}));
    ASSERT_TRUE(d.tap(b.get()));  // moving between fields keeps the keyboard up
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_EQ(filter.events.back(), "didEnd");
    EXPECT_EQ(names, (std::vector<std::string>{KeyboardWillShowNotification}));
    EXPECT_EQ(endY[0], 568 - 216);

    a->becomeFirstResponder();
    EXPECT_TRUE(a->returnKey());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(names.back(), KeyboardWillHideNotification);
    EXPECT_EQ(endY.back(), 568);
    nc.removeObserver(&owner);
}

TEST(UikitTextField, RefusingToBeginKeepsTheFieldIdle) {
    test::UiDriver d;
    struct Refuse : TextFieldDelegate {
        bool textFieldShouldBeginEditing(TextField*) override { return false; }
    } refuse;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 44));
    field->setDelegate(&refuse);
    d.show(field);
    EXPECT_TRUE(d.tap(field.get()));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(d.typeText(field.get(), "1"));
    EXPECT_EQ(field->text(), "");
}

TEST(UikitTextField, WindowKeysFollowTheKeyboardType) {
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 44));
    field->setKeyboardType(KeyboardType::NumberPad);
    d.show(field);
    ASSERT_TRUE(d.tap(field.get()));
    for (const char* key : {"1", "a", "2", "中", "."}) d.window().sendText(key);
    d.window().sendBackspace();
    EXPECT_EQ(field->text(), "1");
}

// A text longer than its field: the caret stays in sight as it moves, and a click puts it
// between the characters it lands on. The picture shows which part of the text is in view.
TEST(UikitTextField, LongTextScrollsWithTheCaretAndAClickPlacesIt) {
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 120, 30));
    field->setFont(Font::systemFontOfSize(17));
    field->setBackgroundColor(Color::whiteColor());
    d.show(field);
    ASSERT_TRUE(d.mouseClick(field.get()));
    ASSERT_TRUE(field->isEditing());
    const std::string text = "62258801234567890123";  // 20 digits, about 190 points
    ASSERT_TRUE(d.typeKeys(text));
    ASSERT_EQ(field->text(), text);
    const double full = sizeWithFont(text, field->font()).width;
    ASSERT_GT(full, 120);
    // At the end: scrolled so that the last digits and the caret show.
    EXPECT_NEAR(field->textScrollOffset(), full - (120 - 2), 1);
    d.saveScreenshot("textfield-long-end");
    // Home: back to the start.
    ASSERT_TRUE(d.pressKeys("Home"));
    d.saveScreenshot("textfield-long-start");
    EXPECT_EQ(field->textScrollOffset(), 0);
    // A click between the 5th and the 6th digit (at its boundary, in window points).
    const double digit = sizeWithFont("0", field->font()).width;
    auto at = [&](double x) { return field->convertPointToView({x, 15}, nullptr); };
    ASSERT_TRUE(d.mouseClick(at(5 * digit + 1)));
    EXPECT_EQ(field->selectedRange().location, 5u);
    EXPECT_EQ(field->selectedRange().length, 0u);
    // Typing goes in there.
    ASSERT_TRUE(d.typeKeys("x"));
    EXPECT_EQ(field->text(), "62258x801234567890123");
    // From the end, a click at the field's right end lands on the digit shown there.
    ASSERT_TRUE(d.pressKeys("End"));
    double offset = field->textScrollOffset();
    ASSERT_GT(offset, 0);
    ASSERT_TRUE(d.mouseClick(at(60)));
    std::size_t caret = field->selectedRange().location;
    double x = sizeWithFont(ns::substringWithRange(field->text(), {0, caret}), field->font()).width;
    EXPECT_NEAR(x - offset, 60, digit / 2 + 0.5);
    // Not editing, the text shows from its start.
    field->resignFirstResponder();
    d.processEvents();
    EXPECT_EQ(field->textScrollOffset(), 0);
    d.setLayoutCheck(false);  // the idle field cuts its long text, as the platform's does
}

// A first click into an idle field puts the caret where it lands, not at the end.
TEST(UikitTextField, FirstClickIntoAFieldPlacesTheCaret) {
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 30));
    field->setText("123456");
    d.show(field);
    const double digit = sizeWithFont("0", field->font()).width;
    ASSERT_TRUE(d.mouseClick(field->convertPointToView({2 * digit + 1, 15}, nullptr)));
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(field->selectedRange().location, 2u);
}
