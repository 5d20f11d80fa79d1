#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ScrollView.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;

namespace {

std::string cwd() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? buf : "";
}

// The base screen on its own: each test sets the user it needs.
class MerchantScreenTest : public testsupport::MerchantScreenFixture {
  protected:
    MerchantScreenTest()
        : MerchantScreenFixture({.loggedIn = false, .virtualClock = false, .homeStack = false}) {}
    void TearDown() override {
        gCurrentLocation.reset();
        MerchantScreenFixture::TearDown();
    }
};

TEST_F(MerchantScreenTest, UserFilesLiveInTheUsersFolderWithoutChangingDirectory) {
    Global::setUserGid("10086_a-b");
    UIViewControllerForTVP screen;
    const std::string before = cwd();
    const std::string dir = ns::appendPathComponent(ns::documentsDirectory(), "10086_a-b");
    EXPECT_EQ(screen.isHadUserPhotosFile(), (ns::Array{ns::Value(dir), ns::Value("0")}));
    EXPECT_EQ(screen.createFileDirectories(), dir);
    EXPECT_EQ(screen.isHadUserPhotosFile(), (ns::Array{ns::Value(dir), ns::Value("1")}));

    EXPECT_EQ(screen.readFile("queue.txt"), "");
    ASSERT_TRUE(screen.writeFile("", "a.jpg,1", "queue.txt"));
    ASSERT_TRUE(screen.writeFile(screen.readFile("queue.txt"), ";b.jpg,2", "queue.txt"));
    EXPECT_EQ(screen.readFile("queue.txt"), "a.jpg,1;b.jpg,2");
    ASSERT_TRUE(screen.writeFile("", "new", "queue.txt"));  // replaced, not appended
    EXPECT_EQ(ns::readTextFile(ns::appendPathComponent(dir, "queue.txt")).value_or(""), "new");
    EXPECT_EQ(cwd(), before);
}

TEST_F(MerchantScreenTest, StrangeUserNumbersAndFileNamesNameNoFolder) {
    UIViewControllerForTVP screen;
    for (const char* gid : {"", "..", ".", "../etc", "a/b", "/abs", "7 8", "七"}) {
        SCOPED_TRACE(gid);
        Global::setUserGid(gid);
        EXPECT_EQ(screen.createFileDirectories(), "");
        EXPECT_EQ(screen.isHadUserPhotosFile(), (ns::Array{ns::Value(""), ns::Value("0")}));
        EXPECT_FALSE(screen.writeFile("", "x", "f.txt"));
        EXPECT_EQ(screen.readFile("f.txt"), "");
    }
    EXPECT_TRUE(ns::contentsOfDirectory(ns::documentsDirectory()).empty());

    Global::setUserGid("7");
    for (const char* name : {"", "..", "../f.txt", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(screen.writeFile("", "x", name));
        EXPECT_EQ(screen.readFile(name), "");
    }
}

TEST_F(MerchantScreenTest, NavigationBarTitleAndButtons) {
    struct Recorder : navBarBtnForTVPDelegate {
        int left = 0, right = 0;
        void navBarLeftBtnForTVPAction() override { ++left; }
        void navBarRightBtnForTVPAction() override { ++right; }
    } taps;
    auto screen = std::make_shared<UIViewControllerForTVP>();
    screen->setNavBarBtn_Detegate(&taps);

    struct Case {
        const char* title;
        double x, width, font;
    };
    for (const Case& c :
         // Seven characters of 22 points need 154: that frame widens about its centre.
         {Case{"五个字标题", 80, 134, 22}, Case{"七个字的标题啊", 70, 154, 22},
          Case{"八个字的标题啊啊", 40, 184, 20}}) {
        SCOPED_TRACE(c.title);
        screen->customNavBarView(ns::Value(), ns::Value(), ns::Array{ns::Value(c.title)});
        auto* label = dynamic_cast<ui::Label*>(screen->navigationItem().titleView().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.title);
        EXPECT_EQ(label->frame().x(), c.x);
        EXPECT_EQ(label->frame().width(), c.width);
        EXPECT_EQ(label->font().pointSize, c.font);
    }
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItems().empty());
    EXPECT_TRUE(screen->navigationItem().hidesBackButton());

    screen->customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")},
                             ns::Array{ns::Value("完成"), ns::Value(""), ns::Value("")},
                             ns::Value());
    auto findButton = [](const ui::BarButtonItemPtr& item) -> ui::Button* {
        if (!item || !item->customView() || item->customView()->subviews().empty()) return nullptr;
        return dynamic_cast<ui::Button*>(item->customView()->subviews()[0].get());
    };
    ui::Button* left = findButton(screen->navigationItem().leftBarButtonItems().back());
    ui::Button* right = findButton(screen->navigationItem().rightBarButtonItems().back());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->titleForState(ui::ControlStateNormal), "返回");
    EXPECT_EQ(right->titleForState(ui::ControlStateNormal), "完成");
    left->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    right->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    right->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps.left, 1);
    EXPECT_EQ(taps.right, 2);
}

TEST_F(MerchantScreenTest, ButtonTagRulesAndLayoutConstants) {
    struct Case {
        int tag, background, group;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{9, 0, 0}, Case{10, 0, 1}, Case{12, 2, 1},
                          Case{21, 1, 2}, Case{131, 1, 13}}) {
        EXPECT_EQ(UIViewControllerForTVP::SwithUibuttonTagForBgImage(c.tag), c.background) << c.tag;
        EXPECT_EQ(UIViewControllerForTVP::SwithUibuttonTag(c.tag), c.group) << c.tag;
    }
    UIViewControllerForTVP screen;
    EXPECT_EQ(screen.MarginTop, 20);
    EXPECT_EQ(screen.ButtonWidth, 300);
    EXPECT_EQ(screen.TextFieldHeight, 52);
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    const ui::Rect moved = screen.Get_margenBottom_frame(ui::Rect(10, 0, 300, 40));
    EXPECT_EQ(moved.y(), app.height() - 44 - 20 - 40);
    EXPECT_EQ(moved.x(), 10);
}

TEST_F(MerchantScreenTest, StandardPaintingOfLabelsAndWideButtons) {
    auto screen = std::make_shared<UIViewControllerForTVP>();
    auto label = std::make_shared<ui::Label>(ui::Rect(10, 10, 100, 20));
    auto wideRed = std::make_shared<ui::Button>(ui::Rect(10, 40, 300, 40));
    wideRed->setTag(21);
    auto wideOther = std::make_shared<ui::Button>(ui::Rect(10, 90, 300, 40));
    wideOther->setTag(12);
    auto narrow = std::make_shared<ui::Button>(ui::Rect(10, 140, 200, 40));
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 200, 320, 200));
    auto inner = std::make_shared<ui::Button>(ui::Rect(10, 0, 300, 40));
    inner->setTag(31);
    inner->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    scroll->addSubview(inner);
    for (const auto& v : std::vector<ui::ViewPtr>{label, wideRed, wideOther, narrow, scroll})
        screen->view()->addSubview(v);
    screen->CustomDrawView();

    EXPECT_EQ(label->textColor(), ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
    EXPECT_TRUE(wideRed->titleLabel()->font().bold);
    EXPECT_EQ(wideRed->titleLabel()->font().pointSize, 18);
    EXPECT_EQ(wideRed->titleColorForState(ui::ControlStateNormal), ui::Color::whiteColor());
    ASSERT_NE(screen->btnRedImg(), nullptr);
    EXPECT_EQ(wideRed->backgroundImageForState(ui::ControlStateNormal), screen->btnRedImg());
    EXPECT_EQ(wideOther->backgroundImageForState(ui::ControlStateNormal), nullptr);
    EXPECT_NE(narrow->titleLabel()->font().pointSize, 18);
    EXPECT_EQ(inner->titleLabel()->font().pointSize, 18);  // one level into scroll views
    EXPECT_EQ(inner->backgroundImageForState(ui::ControlStateNormal), screen->btnRedImg());
    EXPECT_EQ(inner->titleColorForState(ui::ControlStateNormal), ui::Color::blackColor());
}

TEST_F(MerchantScreenTest, PositionFixesGoToTheSession) {
    UIViewControllerForTVP screen;
    Location fix{12.5, 121.473701, 31.230416};
    screen.locationManager(nullptr, &fix, nullptr);
    const ns::Value info = Global::getLocationInfoArray();
    EXPECT_EQ(info[0].str(), "altitude:12.500000,longitude:121.473701,latitude:31.230416");
    EXPECT_EQ(info[1].str(), "121.473701");
    EXPECT_EQ(info[2].str(), "31.230416");
    ASSERT_TRUE(gCurrentLocation.has_value());
    EXPECT_EQ(gCurrentLocation->latitude, 31.230416);

    auto manager = std::make_shared<LocationManager>();
    screen.locationManagerDidChangeAuthorizationStatus(manager.get(), 3);
    EXPECT_TRUE(manager->isUpdating());
    screen.locationManagerDidChangeAuthorizationStatus(manager.get(), 2);
    EXPECT_FALSE(manager->isUpdating());
    screen.locationManagerDidChangeAuthorizationStatus(manager.get(), 0);
    screen.locationManagerDidFailWithError(manager.get(), 1);
    EXPECT_FALSE(manager->isUpdating());
}

TEST_F(MerchantScreenTest, PasswordsAndPlainAlerts) {
    EXPECT_EQ(UIViewControllerForTVP::cryptLoginPwd(std::nullopt), "");
    EXPECT_EQ(UIViewControllerForTVP::cryptLoginPwd("123456"), "E10ADC3949BA59ABBE56E057F20F883E");
    UIViewControllerForTVP::UIAlert_util("标题", "内容");
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "内容");
    EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(0), "确定");
}

}  // namespace
