#include <mutex>
#include <thread>

#include "payment/HeadsetRoad.h"
#include "payment/SwipeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/Device.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/PickerView.h"
#include "reader/records/TVLinkRegistry.h"
#include "reader/screens/ChoiceNumberViewController.h"
#include "reader/sim/ScriptedHeadset.h"
#include "tests/reader/screens/ScreenFixture.h"

using namespace payment;
using namespace reader;
using reader::ScriptedHeadset;

namespace {

using readertest::ScreenFixture;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

struct Caller : TolvaneDelegate {
    std::vector<std::tuple<int, std::string, std::string>> results;
    void getDeviceNumberDidFinishWithRescode(int code, const std::string& msg,
                                             const std::string& number) override {
        results.emplace_back(code, msg, number);
    }
};

class DriverChoiceTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ns::NotificationCenter::defaultCenter().addObserver(
            this, "NOTI_EXIT_PLUGIN", [this](const ns::Notification&) { ++exits_; });
    }
    void TearDown() override {
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        ScreenFixture::TearDown();
    }
    // Opens the driver choice as the plug-in does: the root of a modal navigation.
    void open(PlatformReply reply) {
        server_.on("drivers", [reply](const PlatformRequest&) { return reply; });
        TolvaneEntry::start(ns::Dictionary{{"appSign", "APP-SIGN-1"}}, caller_, 6);
        choice_ = std::make_shared<ChoiceNumberViewController>();
        plugin_ = std::make_shared<ui::NavigationController>(choice_);
        TolvaneEntry::setNavigationStyle(*plugin_);  // the bar the plug-in entry gives
        root_->presentViewController(plugin_, false);
        driver_.processEvents();
        ASSERT_TRUE(waitForRequests("drivers", 1));
        EXPECT_EQ(server_.requests("drivers")[0].fields["appsign"].str(), "APP-SIGN-1");
        ASSERT_TRUE(waitFor([&] { return !choice_->HUD() || choice_->HUD()->isHidden(); }));
    }

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    std::shared_ptr<ChoiceNumberViewController> choice_;
    std::shared_ptr<ui::NavigationController> plugin_;
    int exits_ = 0;
};

const char* kDrivers =
    "{\"rescode\":\"1\",\"adx\":["
    "{\"type\":\"1234\",\"name\":\"T26\",\"os\":\"iphone\",\"drivertype\":\"T26\","
    "\"driverversion\":\"1\",\"driver\":\"t26\",\"eqstyle\":\"A\"},"
    "{\"type\":\"1299\",\"name\":\"T26\",\"os\":\"iphone\",\"drivertype\":\"T26\","
    "\"driverversion\":\"2\",\"driver\":\"t26\",\"eqstyle\":\"A\"},"
    "{\"type\":\"2201\",\"name\":\"O13\",\"os\":\"iphone\",\"drivertype\":\"O13\","
    "\"driverversion\":\"1\",\"driver\":\"o13\",\"eqstyle\":\"B\"},"
    "{\"type\":\"3300\",\"name\":\"X\",\"os\":\"android\"}]}";

TEST_F(DriverChoiceTest, OffersTypePrefixesAndOpensTheSwipeScreen) {
    open(PlatformReply::text(kDrivers));
    EXPECT_EQ(choice_->typeArray(), (std::vector<std::string>{"22", "12"}));
    EXPECT_EQ(choice_->picker()->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(choice_->picker()->titleForRow(1, 0), "12");

    // Nothing chosen yet.
    ASSERT_TRUE(driver_.tap(button("下一步")));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "请选择驱动前缀");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    ASSERT_TRUE(driver_.tap(choice_->pickerBtn().get()));
    EXPECT_EQ(choice_->pickerContainer()->frame().y(), screen.height() - 260 - 20 - 44);
    driver_.advance(0.5);
    choice_->picker()->spinToRow(1, 0);
    ASSERT_TRUE(driver_.tap(button("完成")));
    EXPECT_EQ(choice_->pickerContainer()->frame().y(), screen.height());
    EXPECT_EQ(choice_->selectedType(), "12");
    EXPECT_EQ(choice_->pickerBtn()->titleForState(ui::ControlStateNormal), "12");
    driver_.advance(0.5);

    ASSERT_TRUE(driver_.tap(button("下一步")));
    driver_.processEvents();
    auto* swipe = dynamic_cast<SwipeViewController*>(plugin_->topViewController().get());
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->forWardType(), 1);
    ASSERT_NE(swipe->currDevice(), nullptr);
    EXPECT_EQ(swipe->currDevice()->detectResult(), 0);
    const auto& drivers = swipe->currDevice()->driverList();
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[0].type().value_or(""), "1299");  // newest version first
    EXPECT_EQ(drivers[1].type().value_or(""), "1234");
    EXPECT_TRUE(caller_->results.empty());
}

TEST_F(DriverChoiceTest, ARefusedListSaysSo) {
    open(PlatformReply::text("{\"rescode\":\"0\"}"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "提示");
    EXPECT_EQ(driver_.currentAlert()->message(), "获取驱动列表失败");
    EXPECT_TRUE(choice_->typeArray().empty());
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_TRUE(caller_->results.empty());
    EXPECT_EQ(exits_, 0);
}

TEST_F(DriverChoiceTest, ANetworkFailureEndsThePlugInWithNothingRead) {
    open(PlatformReply::text("<html>down</html>", 500, "text/html"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "网络连接");
    EXPECT_EQ(driver_.currentAlert()->message(), "网络连接失败，请检查您的网络，并稍候再试");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(exits_, 1);
    ASSERT_EQ(caller_->results.size(), 1u);
    EXPECT_EQ(caller_->results[0], std::make_tuple(0, std::string(), std::string()));
}

TEST_F(DriverChoiceTest, TheBarsBackButtonClosesThePlugInWithoutAReport) {
    open(PlatformReply::text(kDrivers));
    auto* title = dynamic_cast<ui::Label*>(choice_->navigationItem().titleView().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "选择刷卡器类型");
    choice_->leftBtnAction(nullptr);
    driver_.processEvents();
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(caller_->results.empty());
}

TEST_F(DriverChoiceTest, AHeadsetReaderReportsItsSerialNumberForTheBinding) {
    // The scripted reader on the jack, its detection threads joined at the end.
    std::mutex m;
    std::vector<std::thread> threads;
    ScriptedHeadset::reset();
    auto script = ScriptedHeadset::script();
    script.serialNumber = "2201000007";
    ScriptedHeadset::setScript(script);
    ScriptedHeadset::registerDriver();
    ScriptedHeadset::plug(true);
    SwipeViewController::setBackgroundRunner([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> g(m);
        threads.emplace_back(std::move(fn));
    });
    open(PlatformReply::text(R"({"rescode":"1","adx":[{"type":"2201","os":"iphone",)"
                             R"("drivertype":"T","driverversion":"26","driver":"t"}]})"));
    ASSERT_EQ(choice_->typeArray(), std::vector<std::string>{"22"});
    ASSERT_TRUE(driver_.tap(choice_->pickerBtn().get()));
    driver_.advance(0.5);
    ASSERT_TRUE(driver_.tap(button("完成")));
    driver_.advance(0.5);
    ASSERT_TRUE(driver_.tap(button("下一步")));
    driver_.advance(1);
    auto* swipe = dynamic_cast<SwipeViewController*>(plugin_->topViewController().get());
    ASSERT_NE(swipe, nullptr);
    ASSERT_TRUE(waitFor([] { return ScriptedHeadset::reading(); }));
    ScriptedHeadset::queueRead(ScriptedHeadset::kCard);
    ASSERT_TRUE(waitFor([&] { return swipe->numberLbl()->text() == "2201000007"; }));
    ASSERT_TRUE(waitFor([&] { return swipe->bindBtn()->isEnabled(); }));
    driver_.advance(1);  // the read's overlay goes
    driver_.saveScreenshot("payment-reader-number-read");
    ASSERT_TRUE(driver_.tap(swipe->bindBtn()));
    ASSERT_EQ(caller_->results.size(), 1u);
    EXPECT_EQ(caller_->results[0], std::make_tuple(1, std::string(), std::string("2201000007")));
    ScriptedHeadset::reset();
    {
        std::lock_guard<std::mutex> g(m);
        for (auto& t : threads) t.join();
    }
    SwipeViewController::setBackgroundRunner({});
    HeadsetRoad::dropDriver();
    for (const char* n : {"TVLink_T26", "TVLink_O13"}) TVLinkRegistry::unregisterClass(n);
    sys::setAudioRoute("Speaker");
}

TEST_F(DriverChoiceTest, TakePhotoOffersTheSavedPicturesAndOnlyThePickerCloses) {
    open(PlatformReply::text(kDrivers));
    for (bool choose : {true, false}) {
        choice_->takePhoto();
        driver_.processEvents();
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(
            plugin_->presentedViewController());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->sourceType(), ui::ImagePickerControllerSourceType::PhotoLibrary);
        EXPECT_EQ(picker->mediaTypes(), (std::vector<std::string>{ui::ImagePickerMediaTypeImage}));
        EXPECT_FALSE(picker->allowsEditing());
        if (choose)
            picker->pickImage(ui::Image::imageWithColor(ui::Color::greenColor(), ui::Size{8, 8}));
        else
            picker->cancel();
        driver_.processEvents();
        // Only the picker closes: the plug-in stays on its driver choice.
        EXPECT_EQ(plugin_->presentedViewController(), nullptr) << choose;
        EXPECT_NE(plugin_->presentingViewController(), nullptr) << choose;
        EXPECT_EQ(plugin_->topViewController(), choice_) << choose;
    }
}

}  // namespace
