// The daily log: lines, day files, clean-up after five days.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimWorld.h"
#include "platform/foundation/Paths.h"
#include "reader/bt/BTDevice.h"
#include "tests/support/home/TempHome.h"

using namespace reader;

namespace fs = std::filesystem;

namespace {

double localWall(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime work out whether summer time applies; a fixed value could shift the result by
    // an hour.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

std::string read(const fs::path& p) {
    // A file that does not exist reads as an empty string, so a missing log fails the comparison
    // and throws nothing.
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class ReaderLog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        // One second before local midnight, so a short sleep crosses into the next day. The clock
        // is in place before a test creates its device.
        clock = cb::SimClock::install(localWall(2026, 12, 8, 23, 59, 59));
        docs = ns::documentsDirectory();
        fs::create_directories(docs);
    }
    void TearDown() override { cb::SimClock::uninstall(); }
    testsupport::TempHome appHome_{"readerlog"};
    // Initialised from appHome_, which must therefore stay declared above it.
    fs::path home = appHome_.path(), docs;
    std::shared_ptr<cb::SimClock> clock;
};

}  // namespace

TEST_F(ReaderLog, LinesLandInTheFileOfTheirDay) {
    BTDevice dev("sim");
    dev.insertData(std::string("first"));
    // 23:59:59 plus 2 seconds is 00:00:01 on the 9th.
    cb::sleepFor(2);
    dev.insertData(std::string("second"));
    // A missing text writes no line at all; the exact comparison of the second file below depends
    // on it.
    dev.insertData(std::nullopt);
    const std::string a = read(docs / "2026-12-08.BTlog"), b = read(docs / "2026-12-09.BTlog");
    EXPECT_NE(a.find("[23:59:59]:first \n"), std::string::npos);
    EXPECT_EQ(b, "[00:00:01]:second \n");
}

TEST_F(ReaderLog, FilesOlderThanFiveDaysAreRemovedAtStart) {
    // Written before the device exists, because its constructor does the clean-up. Against 8
    // December the files are 0, 1, 6 and 18 days old; the last two names lack a date or the log
    // extension and must stay.
    for (const char* name : {"2026-12-08.BTlog", "2026-12-07.BTlog", "2026-12-02.BTlog",
                             "2026-11-20.BTlog", "not-a-day-name.BTlog", "2026-11-20.txt"})
        std::ofstream(docs / name) << "x\n";
    BTDevice dev("sim");
    EXPECT_TRUE(fs::exists(docs / "2026-12-08.BTlog"));
    EXPECT_TRUE(fs::exists(docs / "2026-12-07.BTlog"));
    EXPECT_FALSE(fs::exists(docs / "2026-12-02.BTlog"));
    EXPECT_FALSE(fs::exists(docs / "2026-11-20.BTlog"));
    EXPECT_TRUE(fs::exists(docs / "not-a-day-name.BTlog"));
    EXPECT_TRUE(fs::exists(docs / "2026-11-20.txt"));
}

TEST_F(ReaderLog, ConcurrentWritersLoseNoLine) {
    BTDevice dev("sim");
    std::vector<std::thread> ts;
    for (int t = 0; t < 6; ++t)
        ts.emplace_back([&dev, t] {
            for (int i = 0; i < 150; ++i)
                dev.insertData("w" + std::to_string(t) + "-" + std::to_string(i));
        });
    // All writers must be finished before the file is read.
    for (auto& t : ts) t.join();
    const std::string all = read(docs / "2026-12-08.BTlog");
    for (int t = 0; t < 6; ++t)
        for (int i = 0; i < 150; ++i)
            EXPECT_NE(all.find("]:w" + std::to_string(t) + "-" + std::to_string(i) + " \n"),
                      std::string::npos);
}

TEST_F(ReaderLog, CardNumbersAreMaskedInTheLog) {
    BTDevice dev("sim");
    dev.insertData(std::string("track 6222021234567890123=2512101"));
    const std::string all = read(docs / "2026-12-08.BTlog");
    EXPECT_EQ(all.find("6222021234567890123"), std::string::npos);
    // The first six and last four digits stay, and 19 - 10 = 9 stars keep the length.
    EXPECT_NE(all.find("622202*********0123"), std::string::npos);
}
