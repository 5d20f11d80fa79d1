/*
 * Exercises the on-screen keyboard through real fields: the keys each type offers, typing past a
 * delegate's filter, key highlighting, notifications, an alert's field and a custom input panel. A
 * click on a field makes it first responder and brings the keyboard up, and resigning takes it
 * down. Keyboard state is reached through static calls, so the tests look at whichever keyboard is
 * currently up. Notification observers capture local variables and are removed before those go out
 * of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextField.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {

// Takes only the allowed characters, up to a length, and records what it was asked.
struct Filter : TextFieldDelegate {
    std::string allowed;
    std::size_t limit;
    std::vector<std::pair<ns::Range, std::string>> asked;
    int returns = 0;
    Filter(std::string a, std::size_t l) : allowed(std::move(a)), limit(l) {}
    bool textField(TextField* f, ns::Range r, const std::string& s) override {
        // Recorded before any decision, so refused edits appear in the list as well.
        asked.push_back({r, s});
        if (s.find_first_not_of(allowed) != std::string::npos) return false;
        // The limit applies to the text as it would be after the edit, in UTF-16 units. A delete
        // arrives as an empty string, which passes the character check above and only shortens the
        // text.
        return ns::utf16Length(ns::replaceCharactersInRange(f->text(), r, s)) <= limit;
    }
    bool textFieldShouldReturn(TextField*) override {
        ++returns;
        return true;
    }
};

const char* kDigits = "0123456789";
const char* kAlnum = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool has(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

// Two fields in one host view: a phone pad field and a secure field with letters. Both end by y
// 100 of the host, well above the keyboard's top at 568 - 216 = 352, so either can be clicked
// while the keys are up.
struct Form {
    std::shared_ptr<TextField> phone, password;
    std::shared_ptr<View> host;
    Form() {
        host = std::make_shared<View>(Rect(0, 0, 320, 300));
        phone = std::make_shared<TextField>(Rect(10, 10, 300, 40));
        phone->setKeyboardType(KeyboardType::PhonePad);
        password = std::make_shared<TextField>(Rect(10, 60, 300, 40));
        password->setSecureTextEntry(true);
        password->setReturnKeyType(ReturnKeyType::Done);
        host->addSubview(phone);
        host->addSubview(password);
    }
};

}  // namespace

TEST(UikitKeyboard, KeysFollowTheKeyboardType) {
    test::UiDriver d;
    auto field = std::make_shared<TextField>(Rect(10, 10, 300, 40));
    d.show(field);
    // Each row lists keys that must exist and keys that must not. The absent ones matter as much,
    // since they tell the types apart: only the decimal pad among the first three has the point.
    const struct {
        KeyboardType type;
        std::vector<std::string> present, absent;
    } cases[] = {
        {KeyboardType::NumberPad, {"0", "9", "delete", "return", "hide"}, {"a", ".", "+"}},
        {KeyboardType::DecimalPad, {"0", ".", "delete"}, {"a", "+"}},
        {KeyboardType::PhonePad, {"0", "+", "*", "#", "return", "hide"}, {"a", "."}},
        {KeyboardType::Default,
         {"q", "m", "shift", "delete", "numbers", "space", "return", "hide"},
         {"0"}},
        {KeyboardType::EmailAddress, {"a", "@", "."}, {"0"}},
        {KeyboardType::NumbersAndPunctuation, {"0", "-", "@", "letters", "symbols"}, {"a"}},
    };
    EXPECT_EQ(Keyboard::view(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The type is set while no keyboard is up, and the field resigns at the end of each round,
        // so every click builds the keys for the new type.
        field->setKeyboardType(c.type);
        ASSERT_TRUE(d.mouseClick(field.get()));
        ASSERT_NE(Keyboard::view(), nullptr);
        // 216 points at the bottom of the window, in front of the screen.
        EXPECT_EQ(Keyboard::view()->convertRectToView(Keyboard::view()->bounds(), nullptr),
                  Rect(0, 568 - KeyboardHeight, 320, KeyboardHeight));
        auto names = Keyboard::keyNames();
        for (const auto& n : c.present) EXPECT_TRUE(has(names, n)) << n;
        for (const auto& n : c.absent) EXPECT_FALSE(has(names, n)) << n;
        field->resignFirstResponder();
        EXPECT_EQ(Keyboard::view(), nullptr);
    }
}

TEST(UikitKeyboard, TypesIntoAPhoneFieldAndAPasswordFieldThroughTheirFilters) {
    // Declared ahead of the driver and the form, the filters are destroyed after them, so the raw
    // delegate pointers held by the fields stay valid throughout.
    Filter phoneFilter(std::string(kDigits) + "+", 11), pwdFilter(kAlnum, 6);
    test::UiDriver d;
    Form form;
    form.phone->setDelegate(&phoneFilter);
    form.password->setDelegate(&pwdFilter);
    d.show(form.host);

    ASSERT_TRUE(d.mouseClick(form.phone.get()));
    ASSERT_TRUE(form.phone->isFirstResponder());
    EXPECT_EQ(Keyboard::keyTitle("return"), "完成");
    EXPECT_TRUE(d.typeOnKeyboard("+86138"));
    EXPECT_EQ(form.phone->text(), "+86138");
    // The sixth character is asked about as an insertion: an empty range at offset 5 together with
    // the new text.
    EXPECT_EQ(phoneFilter.asked.back(), (std::pair<ns::Range, std::string>{{5, 0}, "8"}));
    // The filter refuses "*" as it refuses a typed one; the physical keyboard still types.
    EXPECT_TRUE(d.tapKey("*"));
    EXPECT_EQ(phoneFilter.asked.back().second, "*");
    EXPECT_EQ(form.phone->text(), "+86138");
    // The text becomes "+861380", seven characters. The first delete removes offset 6 and the
    // second asks for {5, 1}, leaving "+8613".
    EXPECT_TRUE(d.typeKeys("0"));
    EXPECT_TRUE(d.tapKey("delete"));
    EXPECT_TRUE(d.tapKey("delete"));
    EXPECT_EQ(form.phone->text(), "+8613");
    EXPECT_EQ(phoneFilter.asked.back(), (std::pair<ns::Range, std::string>{{5, 1}, ""}));

    // Moving to the password field turns the keys into letters; shift types one capital.
    ASSERT_TRUE(d.mouseClick(form.password.get()));
    EXPECT_TRUE(Keyboard::key("q"));
    EXPECT_EQ(Keyboard::keyTitle("return"), "完成");
    EXPECT_TRUE(d.tapKey("shift"));
    EXPECT_TRUE(d.tapKey("A"));
    // Finding a small "b" shows that shift was used up by the one capital.
    EXPECT_TRUE(Keyboard::key("b"));
    EXPECT_TRUE(d.typeOnKeyboard("b1 c2x9"));  // the blank is refused
    EXPECT_EQ(form.password->text(), "Ab1c2x");
    EXPECT_EQ(pwdFilter.asked.back().second, "9");  // the seventh character is refused

    // No trace of the key pressed in a password field; a plain field lights it.
    ASSERT_TRUE(d.tapKey("letters"));
    View* key = Keyboard::key("x");
    ASSERT_NE(key, nullptr);
    // Window coordinates of the key's middle, used again further down once the same letter layout
    // has returned.
    Point centre = key->convertPointToView({key->bounds().midX(), key->bounds().midY()}, nullptr);
    d.window().sendTouchBegan(centre);
    EXPECT_FALSE(dynamic_cast<Control*>(key)->isHighlighted());
    // Ending the touch at the window's corner, away from the key, cancels the press so that "x" is
    // not typed.
    d.window().sendTouchEnded({0, 0});
    form.password->setSecureTextEntry(false);
    // Focus goes to the phone field and back so that the keys are set up again for a field that is
    // no longer secure. The key is then looked up anew, because the phone keys were up in between.
    ASSERT_TRUE(d.mouseClick(form.phone.get()));
    ASSERT_TRUE(d.mouseClick(form.password.get()));
    key = Keyboard::key("x");
    ASSERT_NE(key, nullptr);
    d.window().sendTouchBegan(centre);
    EXPECT_TRUE(dynamic_cast<Control*>(key)->isHighlighted());
    d.window().sendTouchEnded({0, 0});
    EXPECT_EQ(form.password->text(), "Ab1c2x");  // released outside: nothing typed

    // Return asks the delegate; hide ends editing and takes the keyboard down.
    EXPECT_TRUE(d.tapKey("return"));
    EXPECT_EQ(pwdFilter.returns, 1);
    // Only the address of this variable is used, as the observer's identity for adding and
    // removing.
    int owner = 0;
    std::vector<std::string> posted;
    for (const char* name : {KeyboardWillChangeFrameNotification, KeyboardWillHideNotification,
                             KeyboardDidHideNotification, KeyboardDidChangeFrameNotification})
        ns::NotificationCenter::defaultCenter().addObserver(
            &owner, name, [&](const ns::Notification& n) { posted.push_back(n.name); });
    EXPECT_TRUE(d.tapKey("hide"));
    EXPECT_FALSE(form.password->isFirstResponder());
    EXPECT_EQ(Keyboard::view(), nullptr);
    // The frame change encloses the hide: will change, will hide, did hide, did change. The vector
    // holds the order of posting, so swapping two of them fails here.
    EXPECT_EQ(posted, (std::vector<std::string>{
                          KeyboardWillChangeFrameNotification, KeyboardWillHideNotification,
                          KeyboardDidHideNotification, KeyboardDidChangeFrameNotification}));
    // The observer writes to a local vector by reference and must be gone before the test returns.
    ns::NotificationCenter::defaultCenter().removeObserver(&owner);
}

TEST(UikitKeyboard, ScreenshotWithTheKeyboardUp) {
    test::UiDriver d;
    Form form;
    d.show(form.host);
    ASSERT_TRUE(d.mouseClick(form.password.get()));
    ASSERT_TRUE(d.typeOnKeyboard("secret"));
    // The region looked at next starts 8 points below the keyboard's top, at y = 360, and covers
    // 26 by 42 points on the first row of keys.
    auto shot = d.window().snapshot();
    // The keys are drawn with their labels: the keyboard is not one flat colour.
    EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, Rect(3, 568 - 216 + 8, 26, 42)));
    EXPECT_FALSE(d.saveScreenshot("keyboard-letters").empty());
    ASSERT_TRUE(d.mouseClick(form.phone.get()));
    EXPECT_FALSE(d.saveScreenshot("keyboard-phone").empty());
}

TEST(UikitKeyboard, TypesIntoAnAlertsFieldAboveTheAlert) {
    test::UiDriver d;
    d.show(std::make_shared<View>(Rect(0, 0, 320, 100)));
    auto alert = std::make_shared<AlertView>("输入密码", "", nullptr, "取消",
                                             std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    alert->show();
    d.processEvents();
    // Nothing has clicked the field: showing the alert and processing events is enough to give it
    // focus and raise the keyboard.
    ASSERT_NE(Keyboard::view(), nullptr);
    // The box has to end at or above y = 352, where the keyboard starts, or its buttons would lie
    // under the keys.
    EXPECT_LE(alert->boxFrame().maxY(), 568 - KeyboardHeight);
    EXPECT_TRUE(d.typeOnKeyboard("1234"));
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "1234");
    EXPECT_FALSE(d.saveScreenshot("keyboard-alert").empty());
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST(UikitKeyboard, AFieldsInputPanelStandsInPlaceOfTheKeys) {
    test::UiDriver d;
    Form form;
    d.show(form.host);
    // Both dimensions differ from the keyboard's 320 by 216, so the frame check can tell that the
    // panel was neither stretched nor resized. Centring leaves (320 - 318) / 2 = 1 point at the
    // left.
    auto panel = std::make_shared<View>(Rect(0, 0, 318, 224));
    form.phone->setInputView(panel);
    std::vector<std::pair<std::string, double>> seen;  // notification, end frame's height
    int owner = 0;
    auto& nc = ns::NotificationCenter::defaultCenter();
    for (const char* n : {KeyboardWillShowNotification, KeyboardWillHideNotification})
        nc.addObserver(&owner, n, [&](const ns::Notification& note) {
            seen.emplace_back(note.name,
                              note.userInfo[KeyboardFrameEndUserInfoKey]["height"].doubleValue());
        });
    ASSERT_TRUE(d.tap(form.phone.get()));
    EXPECT_EQ(Keyboard::view(), panel.get());
    EXPECT_TRUE(Keyboard::keyNames().empty());
    EXPECT_EQ(Keyboard::key("1"), nullptr);
    // At its own size, centred at the bottom of the window.
    EXPECT_EQ(panel->convertRectToView(panel->bounds(), nullptr), Rect(1, 568 - 224, 318, 224));
    // Moving to a field without a panel brings the keys back.
    ASSERT_TRUE(d.tap(form.password.get()));
    EXPECT_NE(Keyboard::view(), panel.get());
    // Once the keys replace it, the panel must leave the view tree, though the field keeps it for
    // the next time.
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_NE(Keyboard::key("a"), nullptr);
    ASSERT_TRUE(d.tap(form.phone.get()));
    EXPECT_EQ(Keyboard::view(), panel.get());
    form.phone->resignFirstResponder();
    EXPECT_EQ(Keyboard::view(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
    // The field changes from phone to password and back post neither a show nor a hide. Only the
    // first tap and the final resignation count, and both report the panel's height, 224.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string(KeyboardWillShowNotification), 224.0));
    EXPECT_EQ(seen[1], std::make_pair(std::string(KeyboardWillHideNotification), 224.0));
    nc.removeObserver(&owner);
}
