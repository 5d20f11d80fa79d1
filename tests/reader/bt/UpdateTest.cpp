// The update session: a data block written and read back, and an update file.
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "tests/reader/bt/ReaderFixture.h"

using namespace readertest;
using namespace reader;

namespace {

class ReaderUpdate : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        if (!cc::desAvailable()) GTEST_SKIP() << "single DES unavailable";
        ns::Settings::shared().set("readerUpdateDesKey", "1f2e3d4c5b6a7988");
        ns::Settings::shared().set("readerUpdateDesKeyOffsets", "0102030405060708");
        ns::Settings::shared().set("readerUpdate3DesKey", "00112233445566778899aabbccddeeff");
        ns::Settings::shared().set("readerUpdate3DesKeyOffsets", "");
        reader->script().desKey = {0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90};
        reader->script().tripleDesKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
        connect();
    }

    bool update(int kind, std::optional<std::string> data) {
        return dev->BTUpdate(kind, std::move(data));
    }

    // The requests of the update frames (unmasked).
    std::vector<ns::Data> requests() {
        std::vector<ns::Data> out;
        for (auto& f : framesWith(11)) {
            std::uint8_t mask = 0;
            ns::Data req;
            const std::size_t end = static_cast<std::size_t>(f[2]) + 3;
            for (std::size_t i = 6; i + 2 <= end; i += 2 + f[i + 1]) {
                ns::Data v(f.begin() + static_cast<std::ptrdiff_t>(i + 2),
                           f.begin() + static_cast<std::ptrdiff_t>(i + 2 + f[i + 1]));
                if (f[i] == 0x0D) mask = v[0];
                if (f[i] == 0x02) req = v;
            }
            for (auto& b : req) b ^= mask;
            out.push_back(req);
        }
        return out;
    }
};

std::string hexOf(std::size_t n, int seed) {
    std::string s;
    char buf[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<int>((i * 7 + seed) & 0xFF));
        s += buf;
    }
    return s;
}

}  // namespace

TEST_F(ReaderUpdate, DataBlockIsWrittenInBlocksOf200AndReadBack) {
    const std::string data = hexOf(450, 3);
    ASSERT_TRUE(update(2, data));
    ns::Data expect(450);
    BTDevice::strToHexByte(data, expect.data());
    auto mem = reader->updateMemory();
    EXPECT_EQ(ns::Data(mem.begin(), mem.begin() + 450), expect);
    std::vector<std::tuple<int, int, int>> writes, reads;
    for (auto& r : requests()) {
        if (r.size() >= 5 && r[1] == 0xC2)
            writes.emplace_back(r[2] << 8 | r[3], r[4], static_cast<int>(r.size()) - 5);
        if (r.size() >= 5 && r[1] == 0xA0) reads.emplace_back(r[2] << 8 | r[3], r[4], 0);
    }
    EXPECT_EQ(writes, (std::vector<std::tuple<int, int, int>>{
                          {0, 200, 200}, {200, 200, 200}, {400, 50, 50}}));
    EXPECT_EQ(reads, (std::vector<std::tuple<int, int, int>>{
                         {600, 200, 0}, {800, 200, 0}, {1000, 50, 0}}));
    // The update ends the card reads: version request and session end.
    EXPECT_GE(screen.count(BTReceiveSessionEnd), 1);
    EXPECT_EQ(dev->step(), Step::Version);
}

TEST_F(ReaderUpdate, ReadBackThatDiffersFails) {
    reader->script().corruptReadBack = true;
    EXPECT_FALSE(update(2, hexOf(100, 1)));
}

TEST_F(ReaderUpdate, OversizedBlockIsRefusedAndFreesTheLock) {
    EXPECT_FALSE(update(2, hexOf(2049, 1)));
    EXPECT_FALSE(update(1, hexOf(937, 1)));  // 1,874 characters
    EXPECT_FALSE(update(4, hexOf(10, 1)));
    EXPECT_TRUE(update(1, hexOf(20, 1)));
}

TEST_F(ReaderUpdate, WithoutKeysTheUpdateFailsCleanly) {
    ns::Settings::shared().set("readerUpdateDesKey", "");
    EXPECT_FALSE(update(2, hexOf(10, 1)));
    EXPECT_EQ(dev->step(), Step::Version);
}

TEST_F(ReaderUpdate, UpdateFileIsPlayedLineByLine) {
    {
        std::ofstream f(std::filesystem::path(ns::documentsDirectory()) / "reader.upd");
        for (int i = 0; i < 6; ++i) f << hexOf(40, i) << "\n";
    }
    EXPECT_FALSE(update(3, "../reader.upd"));
    EXPECT_FALSE(update(3, "missing.upd"));
    ASSERT_TRUE(update(3, "reader.upd"));
    EXPECT_EQ(reader->filePackages(), 6);
    // Authentication by triple DES comes first; the progress bar moves.
    auto reqs = requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ(reqs[1][1], 0xA2);
    bool half = false;
    for (auto& f : framesWith(11)) {
        std::string text(f.begin() + 8, f.begin() + 8 + f[7]);
        if (text.find("[****") != std::string::npos) half = true;
    }
    EXPECT_TRUE(half);
}
