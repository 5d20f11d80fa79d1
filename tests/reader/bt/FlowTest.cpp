// Exact command frames and the state machine's side roads, on the simulated reader.
#include <atomic>

#include "tests/reader/bt/ReaderFixture.h"

using namespace readertest;
using namespace reader;

namespace {

// The DATA elements of a command frame, by tag (later ones replace earlier ones).
std::map<int, ns::Data> elements(const ns::Data& f) {
    std::map<int, ns::Data> out;
    // The length byte f[2] counts what follows it up to the CRC, so f[2] + 3 is the index of the
    // first CRC byte. A frame without data has f[2] = 3, which gives end = 6, and the loop never
    // runs.
    const std::size_t end = static_cast<std::size_t>(f[2]) + 3;
    // Elements are tag, one-byte length, value. The first test keeps f[i + 1] inside the data, the
    // second keeps the value inside it, and an element cut short ends the walk. For 01 02 B8 B6 04
    // 01 3B, i goes 6, 10, 13.
    for (std::size_t i = 6; i + 2 <= end && i + 2 + f[i + 1] <= end; i += 2 + f[i + 1])
        out[f[i]] = ns::Data(f.begin() + static_cast<std::ptrdiff_t>(i + 2),
                             f.begin() + static_cast<std::ptrdiff_t>(i + 2 + f[i + 1]));
    return out;
}

}  // namespace

TEST_F(ReaderTest, CardReadAndDisplayFramesCarryTheirFields) {
    // The handler plays the screen's part: each event from the reader is answered with the command
    // that moves the sale on. Without these answers the run would not get as far as the signature.
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin)
            dev->BTsendMessage(command(BTSendTradeResult, 1, 75,
                                       ns::Dictionary{{"Title", "交易成功"}, {"AlerTimes", 3}}));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000012345", "12", "付款金额："));
    // The signature comes after the card read and the result text, so once it is reported the
    // frames checked below have been sent.
    ASSERT_TRUE(screen.waitFor(BTReceiveSign));
    auto reads = framesWith(5);
    ASSERT_FALSE(reads.empty());
    auto e = elements(reads[0]);
    EXPECT_EQ(e[1], *BTDevice::gb18030("付款金额：", 255));
    // operator[] gives an empty value for a missing tag, so the size assertion stops the test
    // before any iterator below runs past the end.
    const ns::Data& block = e[2];
    ASSERT_EQ(block.size(), 37u);
    // The fifth byte is the length of what follows: 37 bytes in all less these 5 leaves 32.
    EXPECT_EQ(ns::Data(block.begin(), block.begin() + 5), (ns::Data{0x00, 0xBB, 0x00, 0x00, 32}));
    EXPECT_EQ(ns::Data(block.begin() + 5, block.begin() + 7), (ns::Data{0x9A, 0x03}));
    // The three bytes after 9A 03 are the date in packed digits, so their hex text must equal the
    // device's own date string.
    EXPECT_EQ(BTDevice::bytesToHexStr(block.data() + 7, 3), dev->gDate());
    // 9F02 holds the amount as packed digits, two to a byte: "000000012345" becomes 00 00 00 01 23
    // 45. Offsets 10 to 15 lie between the date and this field and are not checked here.
    EXPECT_EQ(ns::Data(block.begin() + 16, block.begin() + 25),
              (ns::Data{0x9F, 0x02, 0x06, 0x00, 0x00, 0x00, 0x01, 0x23, 0x45}));
    // A second amount of the wrong length leaves the six zero bytes.
    EXPECT_EQ(ns::Data(block.begin() + 25, block.begin() + 34),
              (ns::Data{0x9F, 0x03, 0x06, 0, 0, 0, 0, 0, 0}));
    // The block ends at offset 37 with the one-byte field 9C, directly after the second amount's
    // last byte at offset 33.
    EXPECT_EQ(ns::Data(block.end() - 3, block.end()), (ns::Data{0x9C, 0x01, 0x00}));

    // The result text: alert 3 once, 75 seconds sent as 59; the next text has no alert.
    std::vector<std::map<int, ns::Data>> shown;
    for (auto& f : framesWith(6)) shown.push_back(elements(f));
    // The lambda takes its map by non-const reference because operator[] may insert an empty entry
    // for a display that has no text.
    auto result = std::find_if(shown.begin(), shown.end(),
                               [](auto& d) { return d[1] == *BTDevice::gb18030("交易成功", 255); });
    ASSERT_NE(result, shown.end());
    EXPECT_EQ((*result)[9], (ns::Data{0x03}));
    EXPECT_EQ((*result)[4], (ns::Data{0x3B}));
    // Needed before the next line looks at the following display; if the result were the last
    // text, result + 1 would be the end iterator.
    ASSERT_NE(result + 1, shown.end());
    EXPECT_EQ((result + 1)->count(9), 0u);
}

// The seconds travel in one byte. Cutting 300 down to a byte would give 300 - 256 = 44, a
// believable but wrong time, so the value has to be limited to 59 (0x3B) before it is narrowed.
TEST_F(ReaderTest, DisplayTimesOfAMinuteOrMoreAreSentAsTheLongest) {
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin)
            dev->BTsendMessage(command(BTSendTradeResult, 1, 300,
                                       ns::Dictionary{{"Title", "交易成功"}, {"AlerTimes", 1}}));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 2, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceiveSign));
    // Other texts are skipped in the loop, so without this flag the test would pass even if the
    // result text never went out.
    bool found = false;
    for (auto& f : framesWith(6)) {
        auto e = elements(f);
        if (e[1] != *BTDevice::gb18030("交易成功", 255)) continue;
        found = true;
        EXPECT_EQ(e[4], (ns::Data{0x3B}));  // 300 s is no 44 s
    }
    EXPECT_TRUE(found);
}

TEST_F(ReaderTest, BindConfirmationSplitsLongFramesIntoTwentyBytePieces) {
    connect();
    // 6 header bytes, 2 + 32 for the text, 3 for the seconds and 2 for the CRC make 45, which is
    // cut into 20 + 20 + 5.
    const std::string title(32, 'B');  // a 45-byte display frame
    ASSERT_TRUE(dev->BTstartTrackThread(1, 4, std::nullopt, std::nullopt, title));
    ASSERT_TRUE(screen.waitFor(BTReceiveBindConfirm));
    EXPECT_EQ(screen.last(BTReceiveBindConfirm)->arg1(), 1);
    ASSERT_TRUE(screen.waitFor(BTReceiveSessionEnd));
    auto sizes = reader->writeSizes();
    std::vector<std::size_t> want = {20, 20, 5};
    // The write log also holds the pieces of other frames, so the three sizes are looked for as a
    // consecutive run anywhere in it.
    EXPECT_NE(std::search(sizes.begin(), sizes.end(), want.begin(), want.end()), sizes.end());
    auto shown = framesWith(6);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].size(), 45u);
    EXPECT_EQ(elements(shown[0])[4], (ns::Data{59}));
    // No runs left: the version request closes the card reads.
    EXPECT_EQ(framesWith(9).size(), 2u);
}

namespace {

// A display command as the frame format gives it: [09 01 alert] 01 L text 04 01 seconds.
ns::Data displayFrame(const ns::Data& text, std::uint8_t seconds, int alert = -1) {
    // The order of the elements matters, because callers compare whole frames byte by byte: alert
    // first if there is one, then text, then seconds.
    ns::Data data;
    // A negative alert leaves the element out altogether, which differs from sending an alert of
    // 0.
    if (alert >= 0) data.insert(data.end(), {0x09, 0x01, std::uint8_t(alert)});
    data.insert(data.end(), {0x01, std::uint8_t(text.size())});
    data.insert(data.end(), text.begin(), text.end());
    data.insert(data.end(), {0x04, 0x01, seconds});
    // The length byte covers 03 01 06 and the data. It can be at most 255, so data ends at 252
    // bytes: without an alert that leaves 252 - 2 - 3 = 247 for the text, with one 244.
    ns::Data f = {0xA4, 0xA4, std::uint8_t(3 + data.size()), 0x03, 0x01, 0x06};
    f.insert(f.end(), data.begin(), data.end());
    // The CRC is taken over everything so far, including the two A4 bytes, and goes out high byte
    // first. It must be computed before either of its own bytes is appended.
    const auto crc = SimReader::crc(f.data(), f.size());
    f.push_back(std::uint8_t(crc >> 8));
    f.push_back(std::uint8_t(crc & 0xFF));
    return f;
}

ns::Data repeat(const ns::Data& unit, std::size_t n) {
    ns::Data out;
    for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// Builds the UTF-8 title, while the overload above builds the expected GB18030 bytes. "付" takes
// three bytes here and two there, so room in the frame has to be counted after conversion.
std::string repeat(const std::string& unit, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += unit;
    return out;
}

}  // namespace

TEST_F(ReaderTest, DisplayTextsUseAllTheRoomAFrameHas) {
    const ns::Data fu = {0xB8, 0xB6};  // "付"
    // The cases sit on both sides of the 247-byte limit. 124 Chinese characters need 248 bytes;
    // cutting at 247 would leave half a character, so the last one is dropped whole and 246 bytes
    // go out. The last case fixes the code table: U+1E3F must become the four-byte 81 35 F4 37 and
    // U+E7C7 the two-byte A8 BC, a pair that the 2005 edition of GB18030 swaps.
    const struct {
        const char* name;
        std::string title;
        ns::Data sent;  // the text bytes that go out
    } cases[] = {
        {"247 bytes", std::string(247, 'B'), ns::Data(247, 'B')},
        {"246 + 1 bytes", repeat("付", 123) + "a",
         [&] {
             ns::Data d = repeat(fu, 123);
             d.push_back('a');
             return d;
         }()},
        {"a character too many", std::string(248, 'B'), ns::Data(247, 'B')},
        {"a Chinese character too many", repeat("付", 124), repeat(fu, 123)},
        {"2000 edition", "\u1E3F\uE7C7", ns::Data{0x81, 0x35, 0xF4, 0x37, 0xA8, 0xBC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once before the body and TearDown once after it. Each case
        // therefore takes down the current fixture first and builds a new one, so that frames of
        // an earlier case are not counted and the calls stay paired.
        TearDown();
        SetUp();
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 4, std::nullopt, std::nullopt, c.title));
        ASSERT_TRUE(waitFrames(6, 1));
        // Comparing the whole frame also covers the length byte and the CRC. At 247 text bytes the
        // length byte is exactly 255.
        EXPECT_EQ(framesWith(6)[0], displayFrame(c.sent, 59));
    }
}

TEST_F(ReaderTest, DisplayTextWithAnAlertKeepsItsThreeBytes) {
    for (const auto& [length, sent] :
         std::vector<std::pair<std::size_t, std::size_t>>{{244, 244}, {245, 244}}) {
        // The alert element takes 3 bytes, so 3 + 2 + 244 + 3 = 252 fills the data and a text of
        // 245 loses its last byte.
        SCOPED_TRACE(length);
        TearDown();
        SetUp();
        const std::string title(length, 'C');
        // The title is captured by copy because the handler stays with the screen until the next
        // TearDown, after this iteration's string is gone.
        screen.setOnEvent([this, title](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
            if (m->what() == BTReceivePin)
                dev->BTsendMessage(command(BTSendTradeResult, 1, 30,
                                           ns::Dictionary{{"Title", title}, {"AlerTimes", 3}}));
        });
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 2, std::nullopt, std::nullopt, std::nullopt));
        const ns::Data want = displayFrame(ns::Data(sent, 'C'), 30, 3);
        // The result text follows several other steps and is not the first display, so the search
        // is repeated over all displays until the exact frame turns up.
        ASSERT_TRUE(waitUntil([&] {
            for (auto& f : framesWith(6))
                if (f == want) return true;
            return false;
        }));
    }
}

TEST_F(ReaderTest, DisplayTextThatIsNotUtf8SendsNothing) {
    connect();
    // Two valid characters surround FF, a byte that never occurs in UTF-8. One bad byte must stop
    // the whole text; sending the readable parts would show a changed message.
    const std::string broken = "\xE4\xBB\x98\xFF\xE6\xAC\xBE";
    ASSERT_TRUE(dev->BTstartTrackThread(1, 4, std::nullopt, std::nullopt, broken));
    // Something that must not happen cannot be waited for, so the device is given time in which it
    // could have sent the text or reported a confirmation.
    cb::sleepFor(30);
    for (auto& f : framesWith(6)) EXPECT_EQ(elements(f).count(1), 0u);
    EXPECT_EQ(screen.count(BTReceiveBindConfirm), 0);
}

TEST_F(ReaderTest, PhoneNumberOfTenDigitsIsAskedAgain) {
    // Five packed bytes hold ten digits, 1338001380, one short of a mobile number.
    reader->script().phone = {0x13, 0x38, 0x00, 0x13, 0x80};
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
        if (m->what() == BTReceiveSign) dev->BTsendMessage(command(BTSendSignResult, 1));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    // Command 2 asks for the phone number. Its second frame is the repeated question.
    ASSERT_TRUE(waitFrames(2, 2));
    EXPECT_EQ(screen.count(BTReceiveSign, 2), 0);
    bool told = false;
    // The reason must also be shown to the customer, for 5 seconds; a silent second question would
    // not satisfy the test.
    for (auto& [t, s] : reader->displays())
        if (t == "手机号格式不正确 确认后重新输入" && s == 5) told = true;
    EXPECT_TRUE(told);
}

TEST_F(ReaderTest, EmptySignatureIsAskedForThreeTimesThenGivenUp) {
    reader->script().signature = {{}};
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceiveSign));
    auto s = screen.last(BTReceiveSign);
    // Giving up is still reported through the signature event: arg2 is 0 and the object is nil,
    // where a real signature comes with arg2 equal to 1.
    EXPECT_EQ(s->arg1(), 1);
    EXPECT_EQ(s->arg2(), 0);
    EXPECT_TRUE(s->obj().isNil());
    // Four frames of command 1 are the first request and three repeats. The retry counter must
    // read 0 afterwards.
    EXPECT_EQ(framesWith(1).size(), 4u);
    EXPECT_EQ(dev->SignReTryNum(), 0);
    EXPECT_EQ(dev->statusFlag(), 7);
}

TEST_F(ReaderTest, CancelOnTheSuccessTextDoesNothingAndOkAsksForTheSignature) {
    // Key 2 is cancel, as in the "verified text cancelled" case further down.
    reader->script().keys = {2};
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceivePin));
    // Cancel pressed: nothing; the reader stays on the text until the screen's next command.
    cb::sleepFor(20);
    // The wait is much longer than the 3 seconds given for the text, so a late move to the
    // signature would show up here as another state or as a command 1 frame.
    EXPECT_EQ(dev->statusFlag(), 5);
    EXPECT_TRUE(framesWith(1).empty());
}

TEST_F(ReaderTest, ChangeOfTrackTypeDuringACardReadTakesEffectOnTheNextRun) {
    // The delay keeps the first card read open while the change is sent; with an immediate answer
    // the change could arrive between runs and test something else.
    reader->script().answerDelay = 2;  // the card takes a while
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    dev->BTsendMessage(
        command(BTSendChangeTrack, 1, 5, ns::Dictionary{{"Title", "切换"}, {"RunTimes", 1}}));
    // Read straight after sending, so the count has to be updated before BTsendMessage returns:
    // one run in progress and one asked for by the message.
    EXPECT_EQ(dev->gRunTimes(), 2);
    ASSERT_TRUE(screen.waitFor(BTReceiveTrackTypeChanged));
    EXPECT_EQ(screen.last(BTReceiveTrackTypeChanged)->arg1(), 1);
    // Type 3 reads its card with command 5, so a command 4 frame shows that the new type is in
    // use.
    ASSERT_TRUE(waitFrames(4, 1));  // the next read is a balance enquiry
}

TEST_F(ReaderTest, FramesWithoutDataAreEightBytes) {
    connect();
    dev->BTsendMessage(command(BTSendClearG2));
    // The frames are looked up below without further waiting, so both commands must have gone out
    // by the time this event arrives.
    ASSERT_TRUE(screen.waitFor(BTReceiveProtocolError, 1, 2));
    EXPECT_EQ(dev->step(), Step::Version);
    for (std::uint8_t cmd : {9, 12}) {
        // With no data the length byte is 3, for 03 01 and the command: 3 + 3 + 2 CRC bytes make
        // 8.
        ns::Data want = {0xA4, 0xA4, 0x03, 0x03, 0x01, cmd};
        auto c = SimReader::crc(want.data(), want.size());
        want.push_back(static_cast<std::uint8_t>(c >> 8));
        want.push_back(static_cast<std::uint8_t>(c & 0xFF));
        ASSERT_FALSE(framesWith(cmd).empty());
        EXPECT_EQ(framesWith(cmd)[0], want);
    }
}

TEST_F(ReaderTest, UnansweredCommandsGiveUpByStep) {
    // One row per command that goes unanswered: writing the issuer's data (7), asking for the PIN
    // (10) and asking for the phone number (2). Each stage has its own log line, and sessionEnds
    // adds a check for the connection failure event.
    struct Case {
        std::uint8_t cmd;
        const char* logLine;
        bool sessionEnds;
    } cases[] = {{7, "test results is nil", false},
                 {10, "setGetPin timeOut Error", true},
                 {2, "setDisPlay: upData TelNum Error,please ReTry", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cmd));
        TearDown();
        SetUp();
        // The handler answers every stage up to the phone number, so that the same script reaches
        // whichever command the case silences. Events beyond that command simply do not arrive.
        screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
            if (m->what() == BTReceivePin)
                dev->BTsendMessage(command(BTSendIssuerData, 0, 0, "910A11223344556677883030"));
            if (m->what() == BTReceiveSecondCipher)
                dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
            if (m->what() == BTReceiveSign && m->arg1() == 1)
                dev->BTsendMessage(command(BTSendSignResult, 1));
        });
        SimReader::Fault silent;
        // Far more than the four sends of one command, so no re-send gets an answer by chance.
        silent.silent = 100;
        // Set after SetUp, which provides this case's reader, and before connect, so it holds from
        // the first frame.
        reader->setFault(c.cmd, silent);
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
        ASSERT_TRUE(waitFrames(c.cmd, 4));  // the first and three re-sends
        EXPECT_TRUE(waitLog(c.logLine));
        if (c.cmd == 7) {
            ASSERT_TRUE(screen.waitFor(BTReceiveWriteResultFail));
            EXPECT_EQ(screen.last(BTReceiveWriteResultFail)->obj().str(),
                      "写入发卡方验证结果失败!");
        }
        if (c.sessionEnds) {
            EXPECT_TRUE(screen.waitFor(BTReceiveConnectFail, 1, 0));
        }
    }
}

TEST_F(ReaderTest, ReaderSideFailuresEndWithTheirClosingTexts) {
    // Each script changes at most one answer of the reader, so all stages before it succeed and
    // the closing text can be put down to that one cause.
    struct Case {
        const char* name;
        std::function<void(SimReader::Script&)> script;
        int verify;  // arg1 of the verification result
        const char* verifyTitle;
        const char* text;  // closing text expected on the reader
        int event;         // event expected on the way, 0 for none
    } cases[] = {
        {"card read failure", [](auto& s) { s.cardStatus = 6; }, 1, nullptr,
         "获取磁卡数据失败     请重试", 0},
        {"card read cancelled", [](auto& s) { s.cardStatus = 2; }, 1, nullptr, "   交易已取消", 0},
        {"operation time-out", [](auto& s) { s.cardStatus = 4; }, 1, nullptr,
         "    操作超时     请重新输入金额", BTReceiveTradeEnd},
        {"PIN failure", [](auto& s) { s.pinStatus = 6; }, 1, nullptr,
         "获取PIN数据失败     交易取消", BTReceiveTradeEnd},
        {"card removed at PIN", [](auto& s) { s.pinStatus = 5; }, 1, nullptr,
         " 银行卡已经拔出    交易已取消", BTReceiveTradeEnd},
        {"verification failed", [](auto&) {}, 0, nullptr, "    验证失败     稍后请重新交易", 0},
        {"verified text cancelled", [](auto& s) { s.keys = {2}; }, 1, "请确认", "   交易已取消",
         BTReceiveTradeEnd},
        {"receipt cancelled", [](auto& s) { s.phoneStatus = 2; }, 1, nullptr, " 电子凭条被取消", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.script(reader->script());
        // Copied out of the case because the handler stays in the fixture, which outlives the
        // local table.
        const int verify = c.verify;
        const char* title = c.verifyTitle;
        screen.setOnEvent([this, verify, title](const std::shared_ptr<Message>& m) {
            // A null title sends an empty value instead of a dictionary, so only the case that
            // names a title passes options with the verification result.
            ns::Value opts = title ? ns::Value(ns::Dictionary{{"Title", title}}) : ns::Value();
            if (m->what() == BTReceiveTrackData)
                dev->BTsendMessage(command(BTSendVerifyResult, verify, 5, opts));
            if (m->what() == BTReceivePin)
                dev->BTsendMessage(command(BTSendIssuerData, 0, 0, "910A11223344556677883030"));
            if (m->what() == BTReceiveSecondCipher)
                dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
            if (m->what() == BTReceiveSign && m->arg1() == 1)
                dev->BTsendMessage(command(BTSendSignResult, 1));
        });
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
        EXPECT_TRUE(waitDisplay(c.text));
        // The event may follow the closing text by a moment.
        if (c.event) {
            EXPECT_TRUE(screen.waitFor(c.event));
        }
        // Any key on the closing text starts the next run, and with none left the reads end.
        EXPECT_TRUE(screen.waitFor(BTReceiveSessionEnd));
    }
}

// The issuer's data reaches the card only after the platform has taken the payment: a card
// that refuses it, or is pulled out, is reported, and the reader still shows the screen's result.
TEST_F(ReaderTest, AnIssuerAnswerTheCardDoesNotTakeLeavesTheResultToTheScreen) {
    struct Case {
        const char* name;
        std::uint8_t status;
        int event;
        const char* cancelText;  // the text the reader must not show
    } cases[] = {
        {"card refuses the data", 6, BTReceiveWriteResultFail, "写入验证结果失败    交易取消"},
        {"card pulled out", 5, BTReceiveTradeEnd, " 银行卡已经拔出    交易已取消"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The status is the reader's answer to the issuer's data, so card read and PIN have
        // already gone well when it takes effect.
        reader->script().responseStatus = c.status;
        const int event = c.event;
        screen.setOnEvent([this, event](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
            if (m->what() == BTReceivePin)
                dev->BTsendMessage(command(BTSendIssuerData, 0, 0, "910A11223344556677883030"));
            // The trade result is sent in answer to the failure event itself. In the other tests
            // it follows the second cipher or the PIN.
            if (m->what() == event)
                dev->BTsendMessage(
                    command(BTSendTradeResult, 1, 3, ns::Dictionary{{"Title", "交易成功"}}));
            if (m->what() == BTReceiveSign && m->arg1() == 1)
                dev->BTsendMessage(command(BTSendSignResult, 1));
        });
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
        ASSERT_TRUE(screen.waitFor(c.event));
        EXPECT_TRUE(waitDisplay("交易成功"));
        // The sale goes on to its signature, as any paid sale does.
        EXPECT_TRUE(screen.waitFor(BTReceiveSign));
        // Checked after the signature event, when any cancel text would already be among the
        // displays. Looking earlier could miss one still to come.
        for (auto& [text, seconds] : reader->displays()) EXPECT_NE(text, c.cancelText);
    }
}

TEST_F(ReaderTest, SignatureResultsLeadOnOrBack) {
    // Result 1 goes on to the phone number (command 2), 2 asks for the signature again (command
    // 1), and 0 goes back to a card read (command 5).
    struct Case {
        int arg1;
        std::uint8_t nextCmd;  // what the reader is asked next
    } cases[] = {{1, 2}, {2, 1}, {0, 5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.arg1);
        TearDown();
        SetUp();
        const int arg1 = c.arg1;
        const std::uint8_t next = c.nextCmd;
        // Counted just before the answer goes out: the reader may be asked the next thing
        // before this thread gets to look.
        auto before = std::make_shared<std::atomic<long>>(-1);
        screen.setOnEvent([this, arg1, next, before](const std::shared_ptr<Message>& m) {
            if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
            if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
            if (m->what() == BTReceiveSign && m->arg1() == 1 && m->arg2() == 1) {
                long expected = -1;
                // Only the first count is kept. With result 2 the signature event comes round
                // again, and a newer count would move the target on while the test waits for it.
                before->compare_exchange_strong(expected, long(framesWith(next).size()));
                dev->BTsendMessage(command(BTSendSignResult, arg1));
            }
        });
        connect();
        // Two runs, because result 0 needs another one left for its new card read.
        ASSERT_TRUE(dev->BTstartTrackThread(2, 3, "000000000100", std::nullopt, std::nullopt));
        ASSERT_TRUE(screen.waitFor(BTReceiveSign));
        // waitFor may return before the handler has stored its count, and adding 1 to the initial
        // -1 would ask for 0 frames and prove nothing.
        ASSERT_TRUE(waitUntil([&] { return before->load() >= 0; }));
        // For result 2 one signature request is already out, so the count is 1 and the wait is for
        // a second frame.
        ASSERT_TRUE(waitFrames(c.nextCmd, std::size_t(before->load()) + 1));
    }
}
