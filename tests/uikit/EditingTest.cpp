#include <gtest/gtest.h>

#include "platform/foundation/Strings.h"
#include "platform/uikit/TextField.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {

// Digits only, up to a length; records every change it was asked about.
struct DigitFilter : TextFieldDelegate {
    std::size_t limit;
    std::vector<std::pair<ns::Range, std::string>> asked;
    explicit DigitFilter(std::size_t l) : limit(l) {}
    bool textField(TextField* f, ns::Range r, const std::string& s) override {
        asked.push_back({r, s});
        if (s.find_first_not_of("0123456789") != std::string::npos) return false;
        return ns::utf16Length(ns::replaceCharactersInRange(f->text(), r, s)) <= limit;
    }
};

using Asked = std::pair<ns::Range, std::string>;

}  // namespace

TEST(UikitEditing, SelectAllThenDeleteAndUndoThroughTheDelegate) {
    DigitFilter filter(11);
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 40));
    field->setDelegate(&filter);
    d.show(field);
    ASSERT_TRUE(d.mouseClick(field.get()));
    ASSERT_TRUE(d.typeKeys("13800"));
    EXPECT_EQ(field->text(), "13800");

    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    EXPECT_EQ(field->selectedRange(), (ns::Range{0, 5}));
    ASSERT_TRUE(d.pressKeys("Delete"));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(filter.asked.back(), (Asked{{0, 5}, ""}));

    // Undo brings the typed run back in one step, asking the delegate; redo clears it again.
    ASSERT_TRUE(d.pressKeys("Ctrl+Z"));
    EXPECT_EQ(field->text(), "13800");
    EXPECT_EQ(filter.asked.back(), (Asked{{0, 0}, "13800"}));
    ASSERT_TRUE(d.pressKeys("Ctrl+Shift+Z"));
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(d.pressKeys("Ctrl+Z"));
    ASSERT_TRUE(d.pressKeys("Ctrl+Z"));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->canUndo());

    // Ctrl+A and Backspace clear too; the arrows move the insertion point.
    ASSERT_TRUE(d.typeKeys("139"));
    ASSERT_TRUE(d.pressKeys("Left"));
    ASSERT_TRUE(d.typeKeys("5"));
    EXPECT_EQ(field->text(), "1359");
    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    ASSERT_TRUE(d.pressKeys("Backspace"));
    EXPECT_EQ(field->text(), "");
}

TEST(UikitEditing, CopyCutAndPasteStayWithinTheFilter) {
    DigitFilter filter(6);
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 40));
    auto other = std::make_shared<TextField>(Rect(10, 60, 300, 40));
    auto host = std::make_shared<View>(Rect(0, 0, 320, 200));
    host->addSubview(field);
    host->addSubview(other);
    field->setDelegate(&filter);
    d.show(host);

    // Text the filter refuses is not pasted, and the delegate was asked about all of it.
    ASSERT_TRUE(d.mouseClick(other.get()));
    ASSERT_TRUE(d.typeKeys("12ab"));
    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    ASSERT_TRUE(d.pressKeys("Ctrl+C"));
    ASSERT_TRUE(d.mouseClick(field.get()));
    ASSERT_TRUE(d.typeKeys("9"));
    ASSERT_TRUE(d.pressKeys("Ctrl+V"));
    EXPECT_EQ(field->text(), "9");
    EXPECT_EQ(filter.asked.back(), (Asked{{1, 0}, "12ab"}));

    // Cut and paste digits: a paste past the length is refused as typing past it would be.
    ASSERT_TRUE(d.typeKeys("87"));
    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    ASSERT_TRUE(d.pressKeys("Ctrl+X"));
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(d.pressKeys("Ctrl+V"));
    ASSERT_TRUE(d.pressKeys("Ctrl+V"));
    EXPECT_EQ(field->text(), "987987");
    ASSERT_TRUE(d.pressKeys("Ctrl+V"));
    EXPECT_EQ(field->text(), "987987");
    EXPECT_EQ(filter.asked.back(), (Asked{{6, 0}, "987"}));

    // A password field gives nothing to copy or cut, and keeps no undo history.
    field->setSecureTextEntry(true);
    field->setText("4321");
    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    ASSERT_TRUE(d.pressKeys("Ctrl+C"));
    ASSERT_TRUE(d.pressKeys("Ctrl+X"));
    EXPECT_EQ(field->text(), "4321");
    ASSERT_TRUE(d.pressKeys("Delete"));
    EXPECT_FALSE(field->canUndo());
    ASSERT_TRUE(d.mouseClick(other.get()));
    ASSERT_TRUE(d.pressKeys("Ctrl+A"));
    ASSERT_TRUE(d.pressKeys("Ctrl+V"));
    EXPECT_EQ(other->text(), "987");
}
