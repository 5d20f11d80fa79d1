// Whole sessions against the simulated reader: scanning, connecting, the transaction state
// machine, re-sends, time-outs and lost links.
#include "tests/reader/bt/ReaderFixture.h"

using namespace readertest;
using namespace reader;

namespace {

const char* kIssuerData = "910A1122334455667788303071059F180400000001";

// A paying screen: verifies, sends the issuer data and a success, takes the signature and the
// receipt phone number.
void payingScreen(BTDevice& dev, Screen& screen) {
    screen.setOnEvent([&dev](const std::shared_ptr<Message>& m) {
        switch (m->what()) {
            case BTReceiveTrackData:
                dev.BTsendMessage(command(BTSendVerifyResult, 1));
                break;
            case BTReceivePin:
                dev.BTsendMessage(command(BTSendIssuerData, 0, 0, kIssuerData));
                break;
            case BTReceiveSecondCipher:
                dev.BTsendMessage(command(BTSendTradeResult, 1, 3));
                break;
            case BTReceiveSign:
                if (m->arg1() == 1)
                    dev.BTsendMessage(command(BTSendSignResult, 1));
                else
                    dev.BTsendMessage(command(BTSendTelResult, 1));
                break;
            default:
                break;
        }
    });
}

bool hasDisplay(const SimReader& r, const std::string& text) {
    for (auto& [t, s] : r.displays())
        if (t == text) return true;
    return false;
}

}  // namespace

TEST_F(ReaderTest, ScanListsOnlyReaderNamesAndLastsAtLeastFiveSeconds) {
    cb::sim::World::shared().clear();
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {{"VUDAZ_A1", true},
                 {"VUDAZ_", true},
                 {"VUDAZ", false},
                 {"vudaz_b2", false},
                 {"XVUDAZ_", false}};
    int i = 0;
    for (auto& c : cases) {
        char id[64];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-0000000000%02d", i++);
        cb::sim::World::shared().add(std::make_shared<SimReader>(c.name, id));
    }
    cb::sim::World::shared().add(
        std::make_shared<cb::sim::Device>(std::nullopt, "00000000-0000-4000-8000-000000000099"));
    for (auto [asked, lasts] : {std::pair{2, 5.0}, std::pair{8, 8.0}}) {
        ns::Array list;
        const double t0 = clock->now();
        ASSERT_TRUE(dev->BTscan(asked, list));
        EXPECT_DOUBLE_EQ(clock->now() - t0, lasts);
        std::set<std::string> names;
        for (auto& v : list) names.insert(v["Name"].str());
        EXPECT_EQ(names, (std::set<std::string>{"VUDAZ_A1", "VUDAZ_"}));
        for (auto& v : list) EXPECT_EQ(v["Identify"].str().size(), 36u);
    }
    // Each scan event is a record of its own: the first keeps arg1 1.
    EXPECT_EQ(screen.count(BTReceiveScanState, 1), 2);
    EXPECT_EQ(screen.count(BTReceiveScanState, 0), 2);
    for (auto& e : screen.allEvents())
        if (e->what() == BTReceiveScanState) {
            EXPECT_EQ(e->arg1(), 1);
            break;
        }
}

TEST_F(ReaderTest, OnTheSimulatedBackendAWorldNobodySetUpOffersTheStandIn) {
    dev.reset();
    cb::sim::World::shared().reset();
    dev = BTDevice::make("sim");
    dev->setDelegate(&screen);
    ns::Array list;
    ASSERT_TRUE(dev->BTscan(5, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Name"].str(), "VUDAZ_12345");
    cb::sim::World::shared().reset();
}

TEST_F(ReaderTest, ScanRefusedWhileAdapterOff) {
    cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOff);
    ASSERT_TRUE(screen.waitFor(BTReceiveBTState, 1, 2));
    ns::Array list = {ns::Value("kept")};
    EXPECT_FALSE(dev->BTscan(5, list));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(screen.count(BTReceiveScanState), 0);
}

TEST_F(ReaderTest, ConnectReportsMacAndVersion) {
    reader->script().serial = {0x12, 0x34, 0x5F};
    connect();
    auto c = screen.last(BTReceiveConnectFail);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->arg1(), 1);
    EXPECT_EQ(c->obj()["Name"].str(), "VUDAZ_SIM01");
    EXPECT_EQ(c->obj()["Identify"].str(), reader->identifier());
    EXPECT_EQ(c->obj()["Mac"].str(), "665544fffe332211");
    auto v = screen.last(BTReceiveVersion);
    EXPECT_EQ(v->obj()["HV"].str(), "H1.0");
    EXPECT_EQ(v->obj()["BT"].str(), "B1.0");
    EXPECT_EQ(v->obj()["SN"].str(), "12345");
    EXPECT_EQ(v->obj()["DV"].str(), "V2.6");
    EXPECT_TRUE(dev->isHaveG2());
    EXPECT_TRUE(dev->isConnect());
    stop();
    EXPECT_TRUE(connectResult);
    // The session's events, in order: connected, version, ..., loop end, closed.
    auto w = screen.whats();
    std::vector<int> tail(w.end() - 2, w.end());
    EXPECT_EQ(tail, (std::vector<int>{BTReceiveSessionEnd, BTReceiveConnectFail}));
    EXPECT_EQ(screen.last(BTReceiveConnectFail)->arg1(), 0);
}

TEST_F(ReaderTest, SerialEndingInFfMeansNoG2) {
    reader->script().serial = {0x12, 0xFF};
    connect();
    EXPECT_EQ(screen.last(BTReceiveVersion)->obj()["SN"].str(), "12f");
    EXPECT_FALSE(dev->isHaveG2());
}

TEST_F(ReaderTest, ChipCardPaymentRunsToTheEnd) {
    payingScreen(*dev, screen);
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000012345", "000000000000", "付款金额："));
    ASSERT_TRUE(screen.waitFor(BTReceiveSessionEnd));
    std::vector<int> want = {BTReceiveTrackData, BTReceivePin,  BTReceiveSecondCipher,
                             BTReceiveSign,      BTReceiveSign, BTReceiveSessionEnd};
    std::vector<int> got;
    for (int w : screen.whats())
        if (std::find(want.begin(), want.end(), w) != want.end()) got.push_back(w);
    EXPECT_EQ(got, want);
    const std::string card = screen.last(BTReceiveTrackData)->obj().str();
    EXPECT_EQ(card.substr(0, 4), "ffff");
    EXPECT_NE(card.find("5f2a0201569f1a020156"), std::string::npos);
    EXPECT_EQ(screen.last(BTReceivePin)->obj().str(), "041234fedcba9876");
    EXPECT_EQ(screen.last(BTReceiveSecondCipher)->obj().str(),
              "910a0102030405060708"
              "3030");
    for (auto& e : screen.allEvents())
        if (e->what() == BTReceiveSign && e->arg1() == 1) {
            EXPECT_EQ(e->arg2(), 1);
            EXPECT_EQ(*e->obj().data(), (ns::Data{1, 2, 3, 4, 5}));
        }
    EXPECT_EQ(screen.last(BTReceiveSign)->obj().str(), "13800138000");
    EXPECT_EQ(dev->gRunTimes(), 0);
    EXPECT_TRUE(hasDisplay(*reader, "  联网中,请稍等"));
    EXPECT_TRUE(hasDisplay(*reader, "    请持卡人      在此手写签名") || !framesWith(1).empty());
    EXPECT_TRUE(hasDisplay(*reader, "   小票发送中        请稍等"));
    // Signature request, then package 1.
    auto sign = framesWith(1);
    ASSERT_GE(sign.size(), 2u);
    EXPECT_EQ(ns::Data(sign[1].begin() + 6, sign[1].begin() + 10),
              (ns::Data{0x06, 0x02, 0x00, 0x01}));
    // The issuer answer goes out as 00 BD with the 91 and 71 elements.
    auto resp = framesWith(7);
    ASSERT_FALSE(resp.empty());
    EXPECT_EQ(ns::Data(resp[0].begin() + 6, resp[0].begin() + 13),
              (ns::Data{0x02, 0x18, 0x00, 0xBD, 0x00, 0x00, 0x13}));
    // Card numbers never reach the log.
    EXPECT_EQ(log().find("6222021234567890"), std::string::npos);
}

TEST_F(ReaderTest, MagneticBalanceEnquiryGoesStraightToTheNextRun) {
    reader->script().card = SimReader::Card::Magnetic;
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendTradeResult, 1, 3));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(2, 1, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceiveSessionEnd));
    EXPECT_EQ(screen.count(BTReceiveTrackData), 2);
    EXPECT_EQ(screen.count(BTReceiveSign), 0);
    // A magnetic read comes back as received, plus its CRC.
    const std::string card = screen.last(BTReceiveTrackData)->obj().str();
    EXPECT_EQ(card.substr(0, 8), "00020010");
    auto reads = framesWith(4);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0][12], 14);  // Lc without amounts
}

TEST_F(ReaderTest, CommandsOutsideTheirStateAreDropped) {
    connect();
    const auto before = reader->frames().size();
    dev->BTsendMessage(command(BTSendTradeResult, 1, 3));  // statusFlag is not 4
    dev->BTsendMessage(command(BTSendChangeTrack, 4, 0, ns::Dictionary{{"Title", "x"}}));
    dev->BTsendMessage(command(BTSendChangeTimes, 1000));
    auto frames = reader->frames();
    ASSERT_EQ(frames.size(), before + 1);
    EXPECT_EQ(ns::Data(frames.back().begin(), frames.back().begin() + 10),
              (ns::Data{0xA4, 0xA4, 0x07, 0x03, 0x01, 0x09, 0x0A, 0x02, 0x01, 0x2B}));
    EXPECT_EQ(frames.back().size(), 12u);
    // A card read cannot start while another step is awaited; it changes nothing.
    ASSERT_TRUE(dev->BTstartTrackThread(2, 3, "000000000100", std::nullopt, std::nullopt));
    EXPECT_FALSE(dev->BTstartTrackThread(5, 1, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(dev->gRunTimes(), 2);
    EXPECT_FALSE(dev->gRunForever());
    EXPECT_EQ(dev->client().TrackType(), 3);
}

TEST_F(ReaderTest, RunCountZeroRunsForever) {
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(0, 2, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(dev->gRunForever());
    ASSERT_TRUE(screen.waitFor(BTReceiveTrackData));
    stop();
    EXPECT_FALSE(dev->gRunForever());
}

TEST_F(ReaderTest, IssuerDataMissingShowsTheFailure) {
    screen.setOnEvent([this](const std::shared_ptr<Message>& m) {
        if (m->what() == BTReceiveTrackData) dev->BTsendMessage(command(BTSendVerifyResult, 1));
        if (m->what() == BTReceivePin) dev->BTsendMessage(command(BTSendIssuerData));
    });
    connect();
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceiveWriteResultFail));
    EXPECT_EQ(screen.last(BTReceiveWriteResultFail)->obj().str(), "写入发卡方验证结果为空!");
    ASSERT_TRUE(waitDisplay("写入验证结果失败    交易取消"));
}

TEST_F(ReaderTest, UnansweredDisplayIsSentThreeMoreTimesThenTimesOut) {
    connect();
    SimReader::Fault silent;
    silent.silent = 100;
    reader->setFault(6, silent);
    ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
    ASSERT_TRUE(screen.waitFor(BTReceiveTimeOut));
    ASSERT_TRUE(screen.waitFor(BTReceiveConnectFail, 1, 0));
    EXPECT_EQ(framesWith(6).size(), 5u);  // the first, three re-sends, and the one after giving up
    EXPECT_GE(screen.count(BTReceiveSessionEnd), 1);
}

TEST_F(ReaderTest, UnansweredVersionEndsTheSessionAndReconnects) {
    SimReader::Fault once;
    once.silent = 1;
    reader->setFault(9, once);
    const double t0 = clock->now();
    connect();
    EXPECT_EQ(screen.count(BTReceiveConnectFail, 1), 2);
    EXPECT_EQ(screen.count(BTReceiveConnectFail, 0), 1);
    EXPECT_GE(clock->now() - t0, 3.0 + 5.0);
    EXPECT_NE(log().find("timeOut disConnected"), std::string::npos);
}

TEST_F(ReaderTest, BrokenAnswersAreRecovered) {
    struct Case {
        const char* name;
        SimReader::Fault fault;
        bool resendRequest;  // recovered by asking the reader to repeat itself
    };
    SimReader::Fault crc, shrt, garble, tag11;
    crc.crcOnce = true;
    shrt.shortOnce = true;
    garble.garble = true;
    tag11.errorTag = true;
    for (auto& c : {Case{"crc", crc, false}, Case{"short", shrt, true},
                    Case{"garble", garble, false}, Case{"error tag", tag11, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        reader->setFault(5, c.fault);
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
        ASSERT_TRUE(screen.waitFor(BTReceiveTrackData));
        bool asked = false;
        for (auto& f : framesWith(5))
            if (f.size() == 11 && f[6] == 0x07) asked = true;
        EXPECT_EQ(asked, c.resendRequest);
        if (c.fault.errorTag) {
            ASSERT_TRUE(screen.last(BTReceiveProtocolError));
            EXPECT_EQ(screen.last(BTReceiveProtocolError)->obj().str(), "e102");
        }
    }
}

TEST_F(ReaderTest, LostLinkAtEachStepEndsTheSessionAndReconnects) {
    for (std::uint8_t cmd : {5, 10, 7, 1, 2}) {
        SCOPED_TRACE(static_cast<int>(cmd));
        TearDown();
        SetUp();
        payingScreen(*dev, screen);
        SimReader::Fault drop;
        drop.disconnect = true;
        reader->setFault(cmd, drop);
        connect();
        ASSERT_TRUE(dev->BTstartTrackThread(1, 3, "000000000100", std::nullopt, std::nullopt));
        ASSERT_TRUE(screen.waitFor(BTReceiveConnectFail, 1, 0));
        ASSERT_TRUE(screen.waitFor(BTReceiveConnectFail, 2, 1));
        EXPECT_GE(screen.count(BTReceiveSessionEnd), 1);
        EXPECT_EQ(dev->step(), Step::Version);
    }
}

TEST_F(ReaderTest, SilentReaderEndsTheSessionAfterTheGlobalTimeOut) {
    const double t0 = clock->now();
    connect();
    ASSERT_TRUE(screen.waitFor(BTReceiveConnectFail, 1, 0));
    EXPECT_GE(clock->now() - t0, 330.0);
    EXPECT_NE(log().find("Global TimeOut 4min"), std::string::npos);
}

TEST_F(ReaderTest, StopDuringAScanEndsItAtTheNextSecondAndStillListsReaders) {
    // The start is read, and the stopper joins the clock, before time can move.
    const double t0 = clock->now();
    SimThread stopper([this] {
        cb::sleepFor(2.5);
        dev->BTstop();
    });
    ns::Array list;
    EXPECT_TRUE(dev->BTscan(10, list));
    stopper.join();
    EXPECT_DOUBLE_EQ(clock->now() - t0, 3.0);
    EXPECT_EQ(screen.count(BTReceiveScanState, 0), 1);
}

TEST_F(ReaderTest, CancelTrackEndsEndlessCardReads) {
    connect();
    reader->editScript([](auto& s) { s.answerDelay = 100; });  // no card comes
    ASSERT_TRUE(dev->BTstartTrackThread(0, 2, std::nullopt, std::nullopt, std::nullopt));
    dev->BTCancelTrack();
    EXPECT_FALSE(dev->gRunForever());
    EXPECT_EQ(dev->gRunTimes(), 0);
    // With no runs left the card read ends with the version request.
    EXPECT_EQ(screen.count(BTReceiveSessionEnd), 1);
    EXPECT_EQ(framesWith(9).size(), 2u);
}

TEST(ReaderRecords, ClearedRecordsHoldNothing) {
    Message m;
    EXPECT_EQ(m.what(), 0);
    EXPECT_EQ(m.arg1(), 0);
    EXPECT_EQ(m.arg2(), 0);
    EXPECT_TRUE(m.obj().isNil());
    DEVICEINFO r;
    r.setStep(Step::Signature);
    r.setStatusFlag(7);
    r.setRunFlag(true);
    r.setWaitFlag(1);
    r.setTrackType(3);
    r.setDisplayType(5);
    r.setMTitle(std::string("t"));
    r.setMDisplayData(std::string(""));
    r.setMMac(ns::Data{1});
    r.clear();
    EXPECT_EQ(r.step(), Step::Version);
    EXPECT_EQ(r.statusFlag() + r.waitFlag() + r.TrackType() + r.displayType(), 0);
    EXPECT_FALSE(r.runFlag());
    EXPECT_FALSE(r.mTitle());
    EXPECT_FALSE(r.mDisplayData());  // nil, not empty
    EXPECT_FALSE(r.mTransAmount() || r.mTransAmountBackup() || r.mResponse() || r.mMac());
    EXPECT_FALSE(r.mPeripheral() || r.mCharacter());
}

TEST_F(ReaderTest, StopDuringTheReconnectPauseEndsTheConnectLoop) {
    SimReader::Fault once;
    once.silent = 1;
    reader->setFault(9, once);  // the first session ends after about 3 s
    SimThread stopper([this] {
        cb::sleepFor(6.0);  // inside the 5-s pause that follows the closed session
        dev->BTstop();
    });
    startConnect();
    stopper.join();
    connectThread.join();
    EXPECT_TRUE(connectResult);
    EXPECT_EQ(screen.count(BTReceiveConnectFail, 1), 1);
    EXPECT_EQ(screen.count(BTReceiveConnectFail, 0), 1);
    EXPECT_GE(clock->now(), 6.0);
    EXPECT_LT(clock->now(), 12.0);
}
