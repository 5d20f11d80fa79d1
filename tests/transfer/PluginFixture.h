#pragma once
// A plug-in run for the transfer screens: a fresh app home, the platform double as the servers,
// the plug-in's shared state for an operation, a caller that records what it hears, and screens
// of other folders replaced by markers that keep what they were given.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/store/Db.h"
#include "payment/PluginShared.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/ui/UiDriver.h"
#include "transfer/plugin/PluginScreens.h"

namespace transfertest {

struct Caller : payment::TolvaneDelegate {
    std::vector<std::string> heard;
    void payDidFinishWithRescode(int code, const std::string&, double,
                                 const std::string&) override {
        heard.push_back("pay " + std::to_string(code));
    }
    void getIdCardAuthDidFinishWithRescode(int code, const std::string&) override {
        heard.push_back("idCardAuth " + std::to_string(code));
    }
    void transferDidFinishWithResultDict(const ns::Dictionary& r) override {
        heard.push_back("transfer " + r.get("rescode").stringValue());
    }
    void repaymentDidFinishWithResultDict(const ns::Dictionary& r) override {
        heard.push_back("repayment " + r.get("rescode").stringValue());
    }
};

// Stands for a screen another folder builds.
struct Marker : ui::ViewController {
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
    transfer::ConfimOrder order;
    std::string from, orderId;
};

class PluginFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        ns::UserDefaults::resetStandardForTests();
        ns::UserDefaults::standard().setObject(
            ns::Value(core::BaseViewController::kDriverTableVersion),
            core::BaseViewController::kDriverLastUpdateKey);
        ASSERT_TRUE(server_.ok());
        server_.installAsServers();
        payment::PluginShared::shared().reset();
        core::PluginState::pluginOrderType() = "";
        start(8);
        core::ScreenRegistry::setWith<transfer::ConfimOrder>(
            core::ScreenName::PluginConfirm,
            [](const transfer::ConfimOrder& o) -> ui::ViewControllerPtr {
                auto m = std::make_shared<Marker>("ConfimViewController");
                m->order = o;
                return m;
            });
        core::ScreenRegistry::setWith<transfer::PluginScreens::NumberArgs>(
            core::ScreenName::PluginNumberEntry,
            [](const transfer::PluginScreens::NumberArgs& a) -> ui::ViewControllerPtr {
                auto m = std::make_shared<Marker>("EnterNumberViewController");
                m->from = a.from;
                m->orderId = a.orderId;
                return m;
            });
    }
    void TearDown() override {
        core::ScreenRegistry::clear();
        nav_.reset();
        driver_.processEvents();
        payment::PluginShared::shared().reset();
        core::PluginState::pluginOrderType() = "";
        ns::UserDefaults::resetStandardForTests();
        server_.stop();  // no handler runs once the members it may read go
    }
    void start(int type) {
        payment::TolvaneEntry::start(
            ns::Dictionary{{"partner", "64531471774"}, {"partnerName", "演示商户"}}, caller_, type);
    }
    // The screen as the plug-in's first screen, shown.
    template <class T>
    T* open(std::shared_ptr<T> screen) {
        nav_ = std::make_shared<ui::NavigationController>(screen);
        driver_.setRootViewController(nav_);
        driver_.processEvents();
        return screen.get();
    }
    ui::ViewController* top() { return nav_ ? nav_->topViewController().get() : nullptr; }
    template <class T>
    T* topAs() {
        return dynamic_cast<T*>(top());
    }
    void saveReader(const std::string& number) {
        core::Db db;
        ASSERT_TRUE(db.open());
        db.createDeviceTable();
        core::Device d;
        d.setNumber(number);
        d.setDriverType("T26");
        d.setDriverVersion("1");
        d.setDriverName("t26");
        d.setCurrFlag(1);
        ASSERT_TRUE(db.addDevice(d));
    }
    std::string alertText() {
        auto* a = driver_.currentAlert();
        return a ? a->title() + "|" + a->message() : "";
    }

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    testsupport::TempHome appHome_{"transfer-plugin"};
    std::string home_ = appHome_.path();
    testsupport::PlatformDouble server_;
    ui::test::UiDriver driver_;
    std::shared_ptr<ui::NavigationController> nav_;
};

}  // namespace transfertest
