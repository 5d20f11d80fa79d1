/*
 * Checks the keychain, pasteboard, device facts, location and audio calls of the sys namespace
 * against a temporary home directory. The fixture steers them through the process-wide Settings,
 * so whatever a test sets there must be removed again before the next one runs. Tests that set
 * further keys remove those themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/system/Device.h"
#include "platform/system/Keychain.h"
#include "platform/system/Pasteboard.h"
#include "tests/support/home/TempHome.h"

namespace {
class SystemStandIns : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and the test body is then not run; TearDown still is.
        ASSERT_TRUE(tmp_.ok());
        ns::setAppHome((root_ / "home").string());
        ns::Settings::shared().set("pasteboardDir", (root_ / "pb").string());
        ns::Settings::shared().set("keychainBackend", "file");
    }
    // Settings::shared() outlives the fixture, so a value left behind would point a later test at
    // a directory that is gone.
    void TearDown() override {
        ns::Settings::shared().remove("pasteboardDir");
        ns::Settings::shared().remove("keychainBackend");
        ns::setAppHome("");
    }
    testsupport::TempDir tmp_{"pos-sys"};
    // Must stay declared after tmp_: members are initialised in the order of declaration, and this
    // one reads tmp_.
    std::filesystem::path root_ = tmp_.path();
};
}  // namespace

TEST_F(SystemStandIns, KeychainKeepsSecretsInAUserOnlyFile) {
    auto& k = sys::Keychain::shared();
    EXPECT_FALSE(k.secret("login", "13800000000").has_value());
    ASSERT_TRUE(k.setSecret("login", "13800000000", "E1DB6F0379E148A24BE84916D1457BD0"));
    EXPECT_EQ(k.secret("login", "13800000000").value_or(""), "E1DB6F0379E148A24BE84916D1457BD0");
    EXPECT_FALSE(k.secret("login", "other").has_value());
    struct stat st {};
    // Asserted and not just expected, because st holds no real mode unless stat succeeds.
    ASSERT_EQ(::stat(sys::Keychain::filePath().c_str(), &st), 0);
    // The mask drops the file type bits from st_mode; 0600 leaves reading and writing to the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(k.removeSecret("login", "13800000000"));
    EXPECT_FALSE(k.secret("login", "13800000000").has_value());
}

TEST_F(SystemStandIns, PasteboardsPersistPerNameAndType) {
    EXPECT_EQ(sys::Pasteboard::withName("org.example.slot.1", false), nullptr);
    // Creation is asked for here, yet a name that would climb out of the directory is refused.
    EXPECT_EQ(sys::Pasteboard::withName("../escape", true), nullptr);
    auto pb = sys::Pasteboard::withName("org.example.slot.1", true);
    ASSERT_TRUE(pb);
    pb->setPersistent(true);
    ASSERT_TRUE(pb->setData(ns::Data{1, 2, 3}, "org.example"));
    // Looked up by name without asking for creation, so a board that comes back shows that the
    // first one was kept.
    auto again = sys::Pasteboard::withName("org.example.slot.1", false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isPersistent());
    EXPECT_EQ(again->dataForType("org.example").value_or(ns::Data{}), (ns::Data{1, 2, 3}));
    EXPECT_FALSE(again->dataForType("other").has_value());
    sys::Pasteboard::removeWithName("org.example.slot.1");
    EXPECT_EQ(sys::Pasteboard::withName("org.example.slot.1", false), nullptr);
}

TEST_F(SystemStandIns, DeviceFactsDescribeOneDevice) {
    // The expected facts come from uname, so the test holds on whatever machine runs it.
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    const sys::DeviceFacts machine{u.machine, u.sysname, u.release};
    const sys::DeviceFacts given{"iPhone", "iOS", "7.1"};
    struct Case {
        const char* model;
        const char* systemName;
        const char* systemVersion;
        sys::DeviceFacts expected;
    };
    // An override counts only when all three values are set; each case with a gap expects the
    // machine's facts.
    const Case cases[] = {
        {"", "", "", machine},
        {"iPhone", "iOS", "7.1", given},
        // A partial override would mix two devices: the machine's facts stand.
        {"iPhone", "", "", machine},
        {"iPhone", "iOS", "", machine},
        {"", "", "7.1", machine},
    };
    auto& s = ns::Settings::shared();
    for (const Case& c : cases) {
        s.set("deviceModel", c.model);
        s.set("deviceSystemName", c.systemName);
        s.set("deviceSystemVersion", c.systemVersion);
        s.set("systemVersion", "6.0");  // the screens' own version never joins the facts
        EXPECT_EQ(sys::Device::facts(), c.expected)
            << c.model << "/" << c.systemName << "/" << c.systemVersion;
    }
    // In the last case deviceSystemVersion was "7.1", so the answer "6.0" shows that this call
    // reads the separate systemVersion setting.
    EXPECT_EQ(sys::Device::systemVersion(), "6.0");
    // TearDown does not know these keys, so they are removed here.
    for (const char* k :
         {"deviceModel", "deviceSystemName", "deviceSystemVersion", "systemVersion"})
        s.remove(k);
}

TEST_F(SystemStandIns, LocationAndAudioRouteFollowSettings) {
    // With neither coordinate set there is no location, not one at zero.
    EXPECT_FALSE(sys::currentLocation().has_value());
    ns::Settings::shared().set("locationLatitude", 31.23);
    ns::Settings::shared().set("locationLongitude", 121.47);
    auto loc = sys::currentLocation();
    ASSERT_TRUE(loc.has_value());
    EXPECT_DOUBLE_EQ(loc->latitude, 31.23);
    ns::Settings::shared().remove("locationLatitude");
    ns::Settings::shared().remove("locationLongitude");
    sys::setAudioRoute("HeadsetInOut");
    EXPECT_EQ(sys::audioRoute(), "HeadsetInOut");
    // A volume above the range is held at the top: 2.0 reads back as 1.0.
    sys::setOutputVolume(2.0f);
    EXPECT_FLOAT_EQ(sys::outputVolume(), 1.0f);
}
