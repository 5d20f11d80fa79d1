#pragma once
// A plug-in run for the transfer screens on the shared screen fixture (no session, the platform
// double over HTTP, the screen at the root of its stack): the plug-in's shared state for an
// operation, a caller that records what it hears, and screens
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
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"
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

class PluginFixture : public testsupport::MerchantScreenFixture {
  protected:
    PluginFixture()
        : MerchantScreenFixture({.scheme = testsupport::PlatformDouble::Scheme::Http,
                                 .loggedIn = false,
                                 .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ns::UserDefaults::resetStandardForTests();
        ns::UserDefaults::standard().setObject(
            ns::Value(core::BaseViewController::kDriverTableVersion),
            core::BaseViewController::kDriverLastUpdateKey);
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
        nav_.reset();
        driver_.processEvents();
        payment::PluginShared::shared().reset();
        core::PluginState::pluginOrderType() = "";
        ns::UserDefaults::resetStandardForTests();
        MerchantScreenFixture::TearDown();
    }
    void start(int type) {
        payment::TolvaneEntry::start(
            ns::Dictionary{{"partner", "64531471774"}, {"partnerName", "演示商户"}}, caller_, type);
    }
    // The screen as the plug-in's first screen, shown.
    template <class T>
    T* open(std::shared_ptr<T> screen) {
        showAtRoot(screen);
        driver_.processEvents();
        return screen.get();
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

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
};

}  // namespace transfertest
