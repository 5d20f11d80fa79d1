/*
 * Checks the stored device identifiers and the lookup of the IP address. The fixture moves the app
 * home and the pasteboards into a temporary directory and clears the user defaults and the cached
 * SharedUDID, so its tests start like a new installation. A SharedUDID is kept in the process
 * cache, the user defaults and numbered pasteboard slots; the tests empty or fill some of these to
 * see which one answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/util/GetIpAddress.h"
#include "core/util/NewUUID.h"
#include "core/util/SharedUDID.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Pasteboard.h"
#include "tests/support/home/TempHome.h"

using namespace core;

namespace {

class DeviceIdentifiers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        // The paths are set before the resets, so that whatever is loaded afterwards comes from
        // the temporary directory.
        ns::setAppHome((root_ / "home").string());
        ns::Settings::shared().set("pasteboardDir", (root_ / "pasteboards").string());
        ns::UserDefaults::resetStandardForTests();
        SharedUDID::resetCacheForTests();
    }
    // Settings and home belong to the whole process, so they are put back before later tests run.
    void TearDown() override {
        ns::Settings::shared().remove("pasteboardDir");
        ns::UserDefaults::resetStandardForTests();
        ns::setAppHome("");
    }
    testsupport::TempDir tmp_{"pos-ids"};
    std::filesystem::path root_ = tmp_.path();
};

// Accepts upper-case hex digits only, in groups of 8-4-4-4-12. regex_match has to cover the whole
// text, so extra characters at either end fail.
bool isCanonicalUUID(const std::string& s) {
    return std::regex_match(
        s, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
}

}  // namespace

TEST_F(DeviceIdentifiers, NewUUIDIsMadeOnceAndKept) {
    auto& d = ns::UserDefaults::standard();
    std::string first = NewUUID::identifier();
    EXPECT_TRUE(isCanonicalUUID(first)) << first;
    EXPECT_EQ(d.stringForKey("uuid_created_by_developer"), first);
    EXPECT_EQ(NewUUID::identifier(), first);
    // A stored text that is no UUID must not be handed out; a new identifier takes its place.
    d.setObject("SHORT", "uuid_created_by_developer");
    std::string replaced = NewUUID::identifier();
    EXPECT_TRUE(isCanonicalUUID(replaced));
    EXPECT_NE(replaced, first);
}

TEST_F(DeviceIdentifiers, SharedUDIDFirstValueTakesSlotZeroAndIsCached) {
    SharedUDIDError err;
    std::string id = SharedUDID::valueWithError(&err);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{40}"))) << id;
    EXPECT_EQ(err.domain, "org.SharedUDID");
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(err.description, "SharedUDID succesfully retrieved");
    EXPECT_TRUE(sys::Pasteboard::withName("org.SharedUDID.slot.0", false));
    ns::Value local = ns::UserDefaults::standard().objectForKey("SharedUDID");
    EXPECT_EQ(local["SharedUDID"].str(), id);
    EXPECT_EQ(local["SharedUDID_slot"].str(), "org.SharedUDID.slot.0");

    // The slot is removed to show that the second call answers from memory: the id is the same,
    // the description differs and the slot is not written again.
    sys::Pasteboard::removeWithName("org.SharedUDID.slot.0");
    EXPECT_EQ(SharedUDID::valueWithError(&err), id);
    EXPECT_EQ(err.description, "SharedUDID in cache from first call");
    EXPECT_FALSE(sys::Pasteboard::withName("org.SharedUDID.slot.0", false));
}

TEST_F(DeviceIdentifiers, NewApplicationAdoptsTheMostFrequentIdentifier) {
    // Fills a slot the way another application would, with an XML property list holding the id and
    // an appUID that differs from slot to slot.
    auto put = [](int slot, const std::string& id) {
        auto pb = sys::Pasteboard::withName("org.SharedUDID.slot." + std::to_string(slot), true);
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>SharedUDID</key><string>" +
            id +
            "</string><key>SharedUDID_appUID</key>"
            "<string>app" +
            std::to_string(slot) + "</string></dict></plist>";
        pb->setData(ns::Data(xml.begin(), xml.end()), "org.SharedUDID");
    };
    std::string a(40, 'a'), b(40, 'b');
    // b stands in slot 0 but counts once, while a counts twice, so a wins although b is met first.
    // Slots 0 to 2 are then taken.
    put(0, b);
    put(1, a);
    put(2, a);
    EXPECT_EQ(SharedUDID::value(), a);
    // It wrote itself into the first free slot.
    ns::Value local = ns::UserDefaults::standard().objectForKey("SharedUDID");
    EXPECT_EQ(local["SharedUDID_slot"].str(), "org.SharedUDID.slot.3");
}

TEST_F(DeviceIdentifiers, OptOutAnswersZerosInTheNextProcess) {
    std::string id = SharedUDID::value();
    SharedUDID::setOptOut(true);
    // Dropping the cache plays the part of a restart; the stored state stays.
    SharedUDID::resetCacheForTests();
    SharedUDIDError err;
    // Forty zeros have the length of a real id, so code 1 is what tells a caller that this is an
    // opt-out.
    EXPECT_EQ(SharedUDID::valueWithError(&err), std::string(40, '0'));
    EXPECT_EQ(err.code, 1);
    SharedUDID::setOptOut(false);
    SharedUDID::resetCacheForTests();
    // Opting out hides the identifier without deleting it, so the old one returns.
    EXPECT_EQ(SharedUDID::value(), id);
}

TEST(GetIpAddress, AnswersADottedAddressOrNothingAndIsStable) {
    std::string ip = GetIpAddress::deviceIPAdress();
    // A machine without a network may answer an empty text, so the format is checked only when
    // there is one.
    if (!ip.empty()) {
        EXPECT_TRUE(std::regex_match(ip, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << ip;
        // rfind from position 0 is a prefix test: it gives 0 only if the text begins with 127.,
        // the loopback range.
        EXPECT_NE(ip.rfind("127.", 0), 0u);
    }
    EXPECT_EQ(GetIpAddress::deviceIPAdress(), ip);
}
