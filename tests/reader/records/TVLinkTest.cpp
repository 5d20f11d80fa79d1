#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/model/Device.h"
#include "core/model/TVLink.h"
#include "reader/records/TVLinkRegistry.h"
#include "tests/support/tvlink/ScriptedTVLink.h"

using namespace core;
using namespace reader;

namespace {

bool check(const std::string& s) { return TVLink::checkSerialNumber(s.c_str(), int(s.size())); }

TEST(TVLinkTest, ReaderNumberCheckDigit) {
    struct Case {
        const char* number;
        bool ok;
    };
    const Case cases[] = {
        {"", false},
        {"123456789", false},  // too short
        {"XY0 !@#$%^", true},  // ten characters: only the third counts
        {"AB1zzzzzzz", true},
        {"002000000", false},
        {"0020000000", false},
        {"5000806360810", false},  // thirteen: too long
        {"500080636081", true},    // remainder 0 wants 1
        {"500080636080", false},
        {"595748906820", true},  // remainder 1 wants 0
        {"011070434190", true},  // remainder 10 wants 0
        {"681241586839", true},  // remainder 2 wants 9
        {"681241586830", false},
        {"15629869602", true},  // eleven: weights 7 9 10 8 6 2 1 5 4 3
        {"15629869603", false},
        {"999 00000004", true},   // a space weighs -16 and is still counted
        {"1 0000000000", false},  // negative sum
    };
    for (const Case& c : cases) EXPECT_EQ(check(c.number), c.ok) << c.number;
    EXPECT_FALSE(TVLink::checkSerialNumber(nullptr, 12));
    // The length given wins over the terminator.
    EXPECT_TRUE(TVLink::checkSerialNumber("5000806360810", 12));
}

TEST(TVLinkTest, TheBareLinkDoesNothing) {
    TVLink link;
    char out[32];
    std::memset(out, 'x', sizeof out);
    unsigned char track[256] = {};
    link.setAction(1);
    link.start();
    EXPECT_EQ(link.getStatus(), -1);
    EXPECT_EQ(link.getElectric(), 0);
    EXPECT_EQ(link.getVersion(0, out, sizeof out), 0);
    EXPECT_EQ(link.getSID(track, out, 32), 0);
    EXPECT_EQ(link.getEncData("123456", 6, track, "k", "k", out, 32), 0);
    EXPECT_EQ(link.getCardNumber(track, 0, "n", "c", out, 32), 0);
    EXPECT_EQ(link.getTrackData(~0u, track, 256), 0);
    link.setOnRecvDataCallback(nullptr, "");
    link.stop();
    link.destroy();
    EXPECT_EQ(out[0], 'x');  // nothing written
}

TEST(TVLinkTest, DriversAreFoundByClassName) {
    EXPECT_EQ(TVLinkRegistry::create("TVLink_T26"), nullptr);
    EXPECT_FALSE(TVLinkRegistry::registerClass("", [] { return std::make_unique<TVLink>(); }));
    EXPECT_FALSE(TVLinkRegistry::registerClass("TVLink_X", nullptr));

    auto script = std::make_shared<testsupport::TVLinkScript>();
    script->status = 17;
    script->serial = "500080636081";
    script->cardNumber = "6222020200112233445";
    script->tracks.push_back({3, ""});
    script->tracks.push_back({0, "TRACK"});
    testsupport::ScriptedTVLink::registerAs("TVLink_T26", script);
    EXPECT_TRUE(TVLinkRegistry::isRegistered("TVLink_T26"));
    EXPECT_FALSE(TVLinkRegistry::isRegistered("TVLink_O13"));

    std::unique_ptr<TVLink> link = TVLinkRegistry::create("TVLink_T26");
    ASSERT_NE(link, nullptr);
    link->setAction(2);
    link->start();
    EXPECT_EQ(link->getStatus() & ~1, 16);
    unsigned char track[256];
    EXPECT_EQ(link->getTrackData(~0u, track, sizeof track), 3);  // a failure code
    EXPECT_EQ(link->getTrackData(~0u, track, sizeof track), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(track), 5), "TRACK");
    char out[32];
    ASSERT_GT(link->getSID(track, out, sizeof out), 0);
    EXPECT_TRUE(TVLink::checkSerialNumber(out, int(std::strlen(out))));
    EXPECT_EQ(link->getCardNumber(track, 5, "n", "c", out, sizeof out), 1);
    EXPECT_STREQ(out, "6222020200112233445");
    EXPECT_EQ(link->getCardNumber(track, 5, "n", "c", out, 8), 0);  // does not fit: nothing
    link->stop();
    link->destroy();
    EXPECT_EQ(script->calls().front(), "setAction 2");
    EXPECT_EQ(script->calls().back(), "destroy");

    TVLinkRegistry::unregisterClass("TVLink_T26");
    EXPECT_EQ(TVLinkRegistry::create("TVLink_T26"), nullptr);
}

TEST(TVLinkTest, ANewReaderRecordStartsEmpty) {
    Device d;
    EXPECT_FALSE(d.number().has_value());
    EXPECT_FALSE(d.keyN().has_value());
    EXPECT_EQ(d.currFlag(), 0);
    EXPECT_EQ(d.detectResult(), 0);
    EXPECT_FALSE(d.isDb());
    EXPECT_TRUE(d.driverList().empty());
}

}  // namespace
