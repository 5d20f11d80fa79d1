/*
 * Drives a BaseViewController as it stands before login, through its driver table, reader number
 * check, text helpers, headset detection, exit cleanup and navigation bar. The fixture builds a
 * new screen for each test, and the tests call it directly or through the simulated UI driver.
 * User defaults, audio route, volume, PluginState and the current location live outside the
 * screen, so a test sets what it depends on before calling. Table-driven tests name the failing
 * row through a trace or a message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Device.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;

namespace {

// Reports whatever status it was built with, so detection can be tested without a reader. A plain
// TVLink is used where the base class's own status is wanted.
struct FakeLink : TVLink {
    explicit FakeLink(int s) : status(s) {}
    int status;
    int getStatus() override { return status; }
};

// The plug-in's base screen before any login.
class PluginScreenTest : public testsupport::MerchantScreenFixture {
  protected:
    // No login and no home stack: a test that needs a view hierarchy installs its own root
    // controller, as the bar button test does.
    PluginScreenTest() : MerchantScreenFixture({.loggedIn = false, .homeStack = false}) {}
    void SetUp() override {
        // The base fixture comes up first, then the defaults are wiped, and only then is the
        // screen built, so its constructor can't meet values stored by an earlier test.
        MerchantScreenFixture::SetUp();
        ns::UserDefaults::resetStandardForTests();
        screen_ = std::make_shared<BaseViewController>();
    }
    void TearDown() override {
        // Reverse order of SetUp: the fixture's reference to the screen goes before the defaults
        // and the base environment it was built on.
        screen_.reset();
        ns::UserDefaults::resetStandardForTests();
        MerchantScreenFixture::TearDown();
    }
    // Builds one row as the server would send it. Only type, system and version vary, and the row
    // is returned by value, so a test can drop a key from its copy without touching other rows.
    static ns::Dictionary driverRow(const char* type, const char* os, const char* version) {
        return ns::Dictionary{
            {"type", type},      {"name", "驱动"},           {"os", os},
            {"drivertype", "1"}, {"driverversion", version}, {"driver", "TVLink_T26"},
            {"eqstyle", "2"}};
    }

    std::shared_ptr<BaseViewController> screen_;
};

TEST_F(PluginScreenTest, TheDriverTableComesFromTheServersList) {
    ASSERT_TRUE(screen_->db() && screen_->db()->isOpen());
    ns::Dictionary noName = driverRow("T2010", "iphone", "1.1");
    noName.remove("name");
    // Four rows go in and three are expected in the table. The lookup by number further down must
    // then return two of them, both of type T2010.
    screen_->updateDriverDb(ns::Array{driverRow("T2010", "iphone", "1.0"),
                                      driverRow("T2010", "android", "9.0"), noName,
                                      driverRow("O1301", "iphone", "2.0")});
    auto all = screen_->db()->getDriverList();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 3u);
    EXPECT_EQ(
        ns::UserDefaults::standard().objectForKey(BaseViewController::kDriverLastUpdateKey).str(),
        "0.0.1");

    // Checked on its own first, so that a failure in verifyNumber can't be mistaken for a wrong
    // check digit. The number starts with T2010, the type expected of the drivers found.
    ASSERT_TRUE(TVLink::checkSerialNumber("T201000001", 10));
    const auto ok = screen_->verifyNumber("T201000001");
    EXPECT_EQ(ok.ret, "1");
    // Must stop the test on a mismatch: the loop below would pass without checking anything if the
    // list were empty.
    ASSERT_EQ(ok.driverList.size(), 2u);
    for (const Driver& d : ok.driverList) EXPECT_EQ(d.type().value_or(""), "T2010");
    EXPECT_EQ(driver_.currentAlert(), nullptr);

    // The first update already wrote this key. Removing it makes the later check prove that an
    // update with an empty list writes it again.
    ns::UserDefaults::standard().removeObject(BaseViewController::kDriverLastUpdateKey);
    screen_->updateDriverDb(ns::Array{});
    // An update replaces the table instead of merging into it: the three earlier rows are gone
    // after an empty list.
    EXPECT_TRUE(screen_->db()->getDriverList()->empty());
    EXPECT_EQ(
        ns::UserDefaults::standard().objectForKey(BaseViewController::kDriverLastUpdateKey).str(),
        "0.0.1");
}

TEST_F(PluginScreenTest, BadReaderNumbersAreRefusedWithTheAlert) {
    // Nine and thirteen characters fail on their length whatever their check digit.
    ASSERT_FALSE(TVLink::checkSerialNumber("T221000001", 10));
    // Two numbers have the wrong length, 9 and 13 characters, and the third has the right length
    // of 10 but fails the check asserted above. The three must be refused alike.
    for (const char* number : {"T20100001", "T201000001234", "T221000001"}) {
        SCOPED_TRACE(number);
        const auto r = screen_->verifyNumber(number);
        EXPECT_EQ(r.ret, "0");
        EXPECT_TRUE(r.driverList.empty());
        // Stops here when no alert is up, because the next lines dereference it.
        ASSERT_NE(driver_.currentAlert(), nullptr);
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        EXPECT_EQ(driver_.currentAlert()->message(),
                  "您输入的刷卡器编号格式有误，请确认后再次输入");
        // The alert has to be gone before the next number is tried, otherwise the next round could
        // find this one still up and pass without a new alert.
        driver_.tapAlertButton("确定");
        driver_.runUntil([&] { return driver_.currentAlert() == nullptr; });
    }
}

TEST_F(PluginScreenTest, CardAndPhoneFormatting) {
    struct Case {
        // A pointer to member lets one table cover three methods that share a signature.
        std::string (BaseViewController::*op)(const std::string&);
        const char *in, *out;
    };
    // Text too short for its format comes back unchanged. A 16-digit card number keeps its first
    // six and last four digits around six stars, while 15 digits stay unmasked. For card grouping,
    // old blanks are dropped first: 4, 10 and 5 digits join to 19 and are regrouped as 4-4-4-4-3.
    // Eleven phone digits become 3-4-4.
    const std::vector<Case> cases{
        {&BaseViewController::getMaskCardNo, "622202123456789", "622202123456789"},
        {&BaseViewController::getMaskCardNo, "6222021234567890", "622202******7890"},
        {&BaseViewController::speraterCardNo, "1234 5678", "1234 5678"},
        {&BaseViewController::speraterCardNo, "", ""},
        {&BaseViewController::speraterCardNo, "6222 0212345678 90123", "6222 0212 3456 7890 123"},
        {&BaseViewController::speraterPhoneNo, "1380013800", "1380013800"},
        {&BaseViewController::speraterPhoneNo, "13800138000", "138 0013 8000"},
        {&BaseViewController::speraterPhoneNo, "138 0013 80", "138 0013 80"},
    };
    // The outer parentheses are required, since a call binds tighter than the .* operator.
    for (const Case& c : cases) EXPECT_EQ(((*screen_).*c.op)(c.in), c.out) << c.in;
    // Text form of a UUID: 32 hexadecimal digits and 4 hyphens make 36 characters. Two calls in a
    // row must differ.
    const std::string a = screen_->generateUuidString();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, screen_->generateUuidString());
    EXPECT_EQ(BaseViewController::getCustomMoney(1234.5), "1,234.50");
    EXPECT_EQ(BaseViewController::getCustomMoney(0), "0.00");
    EXPECT_FALSE(BaseViewController::decodeBase64({}));
    // Three bytes encode to exactly four Base64 characters, so no padding appears.
    EXPECT_EQ(BaseViewController::tobase64(ns::Data{'a', 'b', 'c'}).value_or(""), "YWJj");
}

TEST_F(PluginScreenTest, CharacterClasses) {
    struct Case {
        const char* text;
        // The columns describe what each check accepts, which its method name may not suggest:
        // chinese belongs to isIncludeNumbersAndPunctuation and letters to isIncludePunctuation.
        // The assertions below fix the pairing, so keep both in the same order.
        bool chinese, someChinese, numbers, money, email, letters;
    };
    for (const Case& c : {
             // Empty text passes the letters check and no other, so a caller can't take that check
             // as proof that something was entered.
             Case{"", false, false, false, false, false, true},
             Case{"刷卡", true, true, false, false, false, false},
             Case{"刷a", false, true, false, false, false, false},
             Case{"123", false, false, true, true, false, false},
             Case{"12.5", false, false, false, true, false, false},
             Case{"@._", false, false, false, false, true, false},
             Case{"abcZ", false, false, false, false, false, true},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BaseViewController::isIncludeNumbersAndPunctuation(c.text), c.chinese);
        EXPECT_EQ(BaseViewController::isIncludeCHStr2(c.text), c.someChinese);
        EXPECT_EQ(BaseViewController::isIncludeNumbers(c.text), c.numbers);
        EXPECT_EQ(BaseViewController::isIncludeMoney(c.text), c.money);
        EXPECT_EQ(BaseViewController::isIncludeEmail(c.text), c.email);
        EXPECT_EQ(BaseViewController::isIncludePunctuation(c.text), c.letters);
    }
    // The pattern has to match the whole text: in the second call the leading abc123 would match,
    // yet the trailing x makes the result false.
    EXPECT_TRUE(BaseViewController::commonRegex("abc123", "[a-z]+\\d+"));
    EXPECT_FALSE(BaseViewController::commonRegex("abc123x", "[a-z]+\\d+"));
}

// The filter answers whether the field may apply an edit itself. A false result can still come
// with changed text, so both the answer and the field's content are checked.
TEST_F(PluginScreenTest, TextFieldFilter) {
    struct Case {
        const char* name;
        std::string current;
        // Start and length of the text being replaced: {2, 0} inserts after "12", and {1, 1}
        // replaces the "2".
        ns::Range range;
        std::string typed;
        int max;
        bool ch, numbers, letters, money;
        bool result;
        std::string after;
    };
    // With digits only, a letter is refused at an insertion point but accepted over a selection.
    // Pasting nine digits where six fit returns false, because the filter has already written
    // "123456" itself and the field must not apply the paste too. A seventh digit in a full field
    // is refused and changes nothing.
    const std::vector<Case> cases{
        {"letter into digits", "12", {2, 0}, "a", 6, false, true, false, false, false, "12"},
        {"letter over one selected", "12", {1, 1}, "a", 6, false, true, false, false, true, "12"},
        {"digit", "12", {2, 0}, "3", 6, false, true, false, false, true, "12"},
        {"nine pasted, max six",
         "",
         {0, 0},
         "123456789",
         6,
         false,
         true,
         false,
         false,
         false,
         "123456"},
        {"full field", "123456", {6, 0}, "7", 6, false, true, false, false, false, "123456"},
        {"Chinese allowed", "", {0, 0}, "张三", 10, true, false, false, false, true, ""},
        {"money text", "1", {1, 0}, ".5", 9, false, false, true, true, true, "1"},
        {"money refused", "1", {1, 0}, "-", 9, false, false, true, true, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextField field;
        field.setText(c.current);
        EXPECT_EQ(screen_->Custom_textField(&field, c.range, c.typed, c.max, c.ch, c.numbers,
                                            c.letters, c.money),
                  c.result);
        // On acceptance the old text is still there: the filter only gives permission, and
        // inserting is left to the field.
        EXPECT_EQ(field.text(), c.after);
    }
    ui::TextField field;
    // The two calls differ only in the last flag, which the table leaves at its default. Letters
    // being allowed isn't enough for "@"; that flag has to be on.
    EXPECT_TRUE(
        screen_->Custom_textField(&field, {0, 0}, "@b", 20, false, false, true, false, true));
    EXPECT_FALSE(
        screen_->Custom_textField(&field, {0, 0}, "@b", 20, false, false, true, false, false));
}

TEST_F(PluginScreenTest, HeadsetReaderDetection) {
    // 17 must count as ready just like 16, while 8 must not, so the status can't simply be
    // compared for equality with 16.
    FakeLink ready{16}, readyOdd{17}, notReady{8};
    TVLink bare;
    sys::setAudioRoute("Speaker");
    // The route outweighs the link: even a ready link gives 2 while sound goes to the speaker.
    // With a headset route the link decides between 1 and 3.
    EXPECT_EQ(screen_->detectDevice(nullptr, &ready), 2);
    sys::setAudioRoute("HeadsetInOut");
    EXPECT_EQ(screen_->detectDevice(nullptr, &ready), 1);
    EXPECT_EQ(screen_->detectDevice(nullptr, &readyOdd), 1);
    EXPECT_EQ(screen_->detectDevice(nullptr, &notReady), 3);
    EXPECT_EQ(screen_->detectDevice(nullptr, &bare), 3);
    // A null link is a valid argument and gives the same answer as one that isn't ready.
    EXPECT_EQ(screen_->detectDevice(nullptr, nullptr), 3);
}

TEST_F(PluginScreenTest, LeavingThePluginClearsItsStateAndTellsTheEntry) {
    int exits = 0;
    // The handler captures a local counter by reference, so it has to be removed before this
    // function returns. The fixture's address serves as the key for that removal.
    ns::NotificationCenter::defaultCenter().addObserver(this,
                                                        BaseViewController::kExitPluginNotification,
                                                        [&](const ns::Notification&) { ++exits; });
    // The saved volume lies below the current 0.9, so leaving has to turn the output down to 0.3.
    PluginState::savedVolume() = 0.3f;
    sys::setOutputVolume(0.9f);
    gCurrentLocation = Location{1, 2, 3};
    PluginState::receiptItems() = ns::Array{ns::Value("商户名称")};
    PluginState::receiptKeys() = ns::Array{ns::Value("k")};
    PluginState::receiptValues() = ns::Array{ns::Value("v")};
    PluginState::pluginOrderType() = "实名认证";
    BaseViewController::setTempGapiType("6");

    screen_->clearAdx();
    EXPECT_FLOAT_EQ(sys::outputVolume(), 0.3f);
    EXPECT_FALSE(gCurrentLocation);
    EXPECT_TRUE(PluginState::receiptItems().empty());
    EXPECT_TRUE(PluginState::receiptKeys().empty());
    EXPECT_TRUE(PluginState::receiptValues().empty());
    EXPECT_EQ(PluginState::pluginOrderType(), "");
    EXPECT_EQ(BaseViewController::getTempGapiType(), "");
    // Read straight after the call without running events, so the notification must have been
    // delivered by the time clearAdx returns.
    EXPECT_EQ(exits, 1);

    sys::setOutputVolume(0.1f);  // lower than saved: left alone
    screen_->clearAdx();
    EXPECT_FLOAT_EQ(sys::outputVolume(), 0.1f);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(PluginScreenTest, BarButtonsAndTheNumberOverlay) {
    // Counts each callback separately, so a tap that reaches the wrong one shows up.
    struct Taps : NavBarBtnActionDelegate {
        int left = 0, right = 0, back = 0;
        void navBarLeftBtnForTVPAction() override { ++left; }
        void navBarRightBtnForTVPAction() override { ++right; }
        void navBarLeftAction() override { ++back; }
    } taps;
    screen_->setNavBarDelegate(&taps);
    auto nav = std::make_shared<ui::NavigationController>(screen_);
    // The screen has to be installed and events processed before its bar items are read, as the
    // default back button is created when the view loads.
    driver_.setRootViewController(nav);
    driver_.processEvents();

    // The default back button from loadView.
    auto backItem = screen_->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(backItem && backItem->customView());
    dynamic_cast<ui::Button*>(backItem->customView().get())
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // The default button reports to navBarLeftAction, whereas the custom left button installed
    // next reports to navBarLeftBtnForTVPAction.
    EXPECT_EQ(taps.back, 1);

    screen_->customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                              ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                              ns::Array{ns::Value("八个字的标题啊啊")});
    auto* title = dynamic_cast<ui::Label*>(screen_->navigationItem().titleView().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame().width(), 184);  // the bar on screen centres it
    EXPECT_EQ(title->font().pointSize, 20);
    EXPECT_TRUE(screen_->navigationItem().hidesBackButton());
    // Custom items wrap their button in a container as its first subview. The default back item
    // above has the button itself as its custom view.
    auto buttonOf = [](const ui::BarButtonItemPtr& item) {
        return dynamic_cast<ui::Button*>(item->customView()->subviews()[0].get());
    };
    buttonOf(screen_->navigationItem().leftBarButtonItem())
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    buttonOf(screen_->navigationItem().rightBarButtonItem())
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps.left, 1);
    EXPECT_EQ(taps.right, 1);

    screen_->showImg();
    ASSERT_NE(screen_->coverView(), nullptr);
    ui::View* cover = screen_->coverView();
    // The cover hangs in the navigation controller's view, not in the screen's own.
    EXPECT_EQ(cover->superview(), nav->view().get());
    EXPECT_DOUBLE_EQ(cover->alpha(), 0.1);
    EXPECT_EQ(screen_->numberImgView()->center().x, 160);
    // Lets simulated time pass after opening, before the taps that close the overlay.
    driver_.advance(0.6);
    screen_->handleSingleTap();
    screen_->handleSingleTap();  // ignored while the first closes
    // Closing takes time: the cover is still held right after the taps, and both overlay pointers
    // become null only once the clock has moved on.
    EXPECT_NE(screen_->coverView(), nullptr);
    driver_.advance(0.6);
    EXPECT_EQ(screen_->coverView(), nullptr);
    EXPECT_EQ(screen_->numberImgView(), nullptr);
}

}  // namespace
