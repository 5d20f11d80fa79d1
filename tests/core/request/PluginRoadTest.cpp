#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/json/JSONParser.h"
#include "core/request/HttpConn.h"
#include "core/request/RequestEnvelope.h"
#include "core/request/TolvaneApi.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "tests/support/platform/PlatformDouble.h"

using namespace core;

namespace testsupport {
void PrintTo(PlatformDouble::Scheme s, std::ostream* os) {
    *os << (s == PlatformDouble::Scheme::Http ? "http" : "https");
}
}  // namespace testsupport

namespace {

using testsupport::PlatformDouble;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

struct Recorder : HttpConnDelegate {
    std::vector<std::string> succeeded, failed, answers;
    void didHttpSucc(const std::string& req, const std::string& answer) override {
        succeeded.push_back(req);
        answers.push_back(answer);
    }
    void didHttpFail(const std::string& req) override { failed.push_back(req); }
    std::size_t calls() const { return succeeded.size() + failed.size(); }
    bool waitForCall() {
        return ns::RunLoop::main().runUntil([this] { return calls() > 0; }, 15);
    }
};

class PluginRoadTest : public ::testing::TestWithParam<PlatformDouble::Scheme> {
  protected:
    void SetUp() override {
        double_ = std::make_unique<PlatformDouble>(GetParam());
        ASSERT_TRUE(double_->ok());
        double_->installAsServers();
        recorder_ = std::make_shared<Recorder>();
        api_.setHttpConnDelegate(recorder_);
    }
    void TearDown() override { double_.reset(); }

    PlatformRequest onlyRequest() {
        EXPECT_EQ(double_->requestCount(), 1u);
        auto all = double_->requests();
        return all.empty() ? PlatformRequest{} : all.front();
    }

    std::unique_ptr<PlatformDouble> double_;
    std::shared_ptr<Recorder> recorder_;
    TolvaneApi api_;
};

TEST_P(PluginRoadTest, KeyValueEnvelopeGoesOutSignedAndUnescapedWithItsHeader) {
    // The payment follows the card check that gave its order, as on the platform.
    const std::string check = "{\"type\":\"KPOS_小蜂鸟_刷卡联网\",\"@订单号\":\"ORD-1\"}";
    double_->on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@请求响应码", "0000"}});
    ASSERT_TRUE(api_.requestConn(ns::Dictionary{{"req", check},
                                                {"encryptData", check},
                                                {"queryType", "KPOS_小蜂鸟_刷卡联网"},
                                                {"merchantNo", "46993946433"}}));
    ASSERT_TRUE(recorder_->waitForCall());
    *recorder_ = Recorder{};
    double_->clearRequests();

    const std::string json =
        "{\"type\":\"KPOS_小蜂鸟_收款\",\"@订单号\":\"ORD-1\",\"@备注\":\"a&b=c\"}";
    double_->on("KPOS_小蜂鸟_收款",
                ns::Dictionary{{"@请求类型", "KPOS_小蜂鸟_收款"}, {"@请求响应码", "1"}});
    const ns::Dictionary envelope{{"req", json},
                                  {"encryptData", json},
                                  {"queryType", "KPOS_小蜂鸟_收款"},
                                  {"merchantNo", "46993946433"}};
    ASSERT_TRUE(api_.requestConn(envelope));
    ASSERT_TRUE(recorder_->waitForCall());

    const std::string body = "req=" + json + "&&encryptData=" + RequestEnvelope::sign(json) +
                             "&&queryType=KPOS_小蜂鸟_收款&&merchantNo=46993946433";
    const PlatformRequest r = onlyRequest();
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.path, "/entry.php");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("CLIENT_VERSION"), "0.0.1");
    // A body of known length goes with its length, as a server reading by length needs it.
    EXPECT_EQ(r.header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(r.header("Transfer-Encoding"), "");
    EXPECT_EQ(r.kind, PlatformRequest::Kind::KeyValue);
    EXPECT_TRUE(r.signatureValid);
    ASSERT_EQ(recorder_->succeeded, std::vector<std::string>{body});
    EXPECT_EQ(JSONValue(recorder_->answers[0])["@请求响应码"].str(), "1");
}

TEST_P(PluginRoadTest, ErrorStatusAndUndecodableBodyAreFailures) {
    for (PlatformReply reply : {PlatformReply::text("<html>oops</html>", 500, "text/html"),
                                PlatformReply::text(std::string("\xff\xfe bad", 6))}) {
        double_->on("drivers", [reply](const PlatformRequest&) { return reply; });
        recorder_->failed.clear();
        ASSERT_TRUE(api_.drivers("APP"));
        ASSERT_TRUE(recorder_->waitForCall());
        EXPECT_EQ(
            recorder_->failed,
            std::vector<std::string>{"req=<request type=\"drivers\" appsign=\"APP\"></request>"});
        EXPECT_TRUE(recorder_->succeeded.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, PluginRoadTest,
                         ::testing::Values(PlatformDouble::Scheme::Http,
                                           PlatformDouble::Scheme::Https),
                         [](const auto& scheme) {
                             return scheme.param == PlatformDouble::Scheme::Http ? "Http" : "Https";
                         });

class PluginTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(double_.ok());
        double_.installAsServers();
        api_.setHttpConnDelegate(recorder_);
        double_.setFallback([](const PlatformRequest&) { return PlatformReply::text("{}"); });
    }
    // Runs one operation and answers what reached the double.
    PlatformRequest send(const std::function<bool(TolvaneApi&)>& op) {
        recorder_->succeeded.clear();
        recorder_->failed.clear();
        double_.clearRequests();
        EXPECT_TRUE(op(api_));
        EXPECT_TRUE(recorder_->waitForCall());
        EXPECT_EQ(recorder_->succeeded.size(), 1u);
        auto all = double_.requests();
        return all.empty() ? PlatformRequest{} : all.front();
    }

    PlatformDouble double_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    TolvaneApi api_;
};

ConsumeReq sampleReq() {
    ConsumeReq r;
    r.setAppsign("AS");
    r.setPbcclientgid("G");
    r.setEqno("EQ");
    r.setPhoneeqno("PE");
    r.setPaymoney("10.00");
    r.setCardno("6222");
    r.setTrackinfo("TR");
    r.setCardpassword("PIN");
    r.setPayeeno("PN");
    r.setPayeename("O'Brien \"<&>\"");
    r.setPayeesign("PS");
    r.setDrivertype("DT");
    r.setDisplayinfo("DI");
    r.setAddinfo("AI");
    r.setReceivephone("138");
    r.setLoc("31.2,121.5");
    r.setPhonetype("iPhone");
    r.setOsversion("7.1");
    r.setSerialnumber("SN");
    return r;
}

TEST_F(PluginTextTest, XmlRequestsAreExactWithEscapedValues) {
    const ConsumeReq r = sampleReq();
    const std::string name = "O&apos;Brien &quot;&lt;&amp;&gt;&quot;";
    struct Case {
        std::function<bool(TolvaneApi&)> op;
        std::string body;
        std::string path;
    };
    Transfer t;
    t.setPayeeName("李四");
    t.setPayeeAccount("6333");
    t.setPayeeOpenBank("建设银行");
    t.setPayerPhone("139");
    t.setAmount(100.5);
    t.setTotalAmount(101);
    const std::vector<Case> cases = {
        {[&](TolvaneApi& a) { return a.bindcard(r); },
         "req=<request  type=\"bindcard\" appsign=\"AS\" pbcclientgid=\"G\" eqno=\"EQ\" "
         "phoneeqno=\"PE\" cardno=\"6222\"  trackinfo=\"TR\" cardpassword=\"PIN\" payeeno=\"PN\" "
         "payeename=\"" +
             name +
             "\" payeesign=\"PS\" drivertype=\"DT\" displayinfo=\"DI\" "
             "addinfo=\"AI\" loc='31.2,121.5' serialnumber=\"SN\" phonetype=\"iPhone\" "
             "osversion=\"7.1\"></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) { return a.consume_activity(r); },
         "req=<request  type=\"consumenew_activity\" appsign=\"AS\" pbcclientgid=\"G\" eqno=\"EQ\" "
         "phoneeqno=\"PE\" paymoney=\"10.00\" cardno=\"6222\"  trackinfo=\"TR\" "
         "cardpassword=\"PIN\" payeeno=\"PN\" payeename=\"" +
             name +
             "\" payeephone=\"\" "
             "payeeemail=\"\"  payeesign=\"PS\" payerno=\"\" payername=\"\" payerphone=\"\" "
             "payeremail=\"\"  payersign=\"\" drivertype=\"DT\" displayinfo=\"DI\" addinfo=\"AI\" "
             "receivephone=\"138\" loc='31.2,121.5' phonetype=\"iPhone\" osversion=\"7.1\" "
             "backurl=\"\" apporderid=\"\"></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) { return a.query(r); },
         "req=<request  type=\"query\" appsign=\"AS\" pbcclientgid=\"G\" eqno=\"EQ\" "
         "phoneeqno=\"PE\" cardno=\"6222\"  trackinfo=\"TR\" cardpassword=\"PIN\" payeeno=\"PN\" "
         "payeename=\"" +
             name +
             "\" payeephone=\"\" payeeemail=\"\" payeesign=\"PS\" drivertype=\"DT\" "
             "displayinfo=\"DI\" addinfo=\"AI\" loc='31.2,121.5' phonetype=\"iPhone\" "
             "osversion=\"7.1\"></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) { return a.downloadkey("AS", "U", "T", "A", "D"); },
         "req=<request type=\"downloadkey\" appsign=\"AS\" usereqno=\"U\" trackinfo=\"T\" "
         "addinfo=\"A\" drivertype=\"D\"></request>",
         "/DAVCenter/index.php"},
        {[&](TolvaneApi& a) { return a.uploadphone("G", "138", "PN"); },
         "req=<request type=\"uploadphone\" pbcclientgid=\"G\" receivephone=\"138\" "
         "payeeno=\"PN\"></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) {
             a.usersign("AS", "G", "sig'n");
             return true;
         },
         "req=<request type=\"usersign\" appsign=\"AS\" pbcclientgid=\"G\" "
         "usersignature='sig&apos;n'></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) { return a.creditrepayment(r, t); },
         "req=<request type=\"creditrepayment\" appsign=\"AS\" pbcclientgid=\"G\" apporderid=\"\" "
         "eqno=\"EQ\" phoneeqno=\"PE\" transfermoney=\"100.50\" paymoney=\"101.00\" "
         "displayinfo=\"DI\" addinfo=\"AI\" cardno=\"6222\" cardpassword=\"PIN\" trackinfo=\"TR\" "
         "loc='31.2,121.5' payeephone=\"\" payername=\"\" payerphone=\"139\" agentno=\"PN\" "
         "agentname=\"" +
             name +
             "\" agentsign=\"PS\" payeename=\"李四\" payeecardno=\"6333\" "
             "payeebankname=\"建设银行\" drivertype=\"DT\" backurl=\"\" phonetype=\"iPhone\" "
             "osversion=\"7.1\" transferspeed=\"\"></request>",
         "/entry.php"},
        {[&](TolvaneApi& a) { return a.consume("a=1&&b=2"); }, "a=1&&b=2", "/entry.php"},
    };
    for (const Case& c : cases) {
        const PlatformRequest got = send(c.op);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.path, c.path);
        EXPECT_EQ(got.header("CLIENT_VERSION"), "0.0.1");
    }
    // The double reads the escaped name back as it was meant.
    const PlatformRequest bind = send([&](TolvaneApi& a) { return a.bindcard(r); });
    EXPECT_EQ(bind.kind, PlatformRequest::Kind::Xml);
    EXPECT_EQ(bind.fields["payeename"].str(), r.payeename());
    EXPECT_EQ(bind.fields.keys().size(), 18u);
}

TEST_F(PluginTextTest, TransactionVerifyAddsCardTypeAndAnswerData) {
    ConsumeReq r = sampleReq();
    r.setCard_type("01");
    const PlatformRequest got =
        send([&](TolvaneApi& a) { return a.transaction_verify(r, "9F26"); });
    EXPECT_EQ(got.type, "transaction_verify");
    const std::string tail = "apporderid=\"\" allowcardtype=\"01\" answer_data=\"9F26\"></request>";
    ASSERT_GE(got.body.size(), tail.size());
    EXPECT_EQ(got.body.substr(got.body.size() - tail.size()), tail);
    EXPECT_EQ(got.body.rfind("req=<request  type=\"transaction_verify\" ", 0), 0u);
}

// Every field holds its own name: a field sent from the wrong source shows as well as one
// sent out of order.
TEST_F(PluginTextTest, BalanceCheckAndRepaymentSendEveryFieldFromItsSourceInOrder) {
    ConsumeReq r;
    r.setAppsign("appsign");
    r.setPbcclientgid("pbcclientgid");
    r.setApporderid("apporderid");
    r.setEqno("eqno");
    r.setPhoneeqno("phoneeqno");
    r.setPaymoney("paymoney");
    r.setDisplayinfo("displayinfo");
    r.setAddinfo("addinfo");
    r.setCardno("cardno");
    r.setCardpassword("cardpassword");
    r.setTrackinfo("trackinfo");
    r.setLoc("loc");
    r.setReceivephone("receivephone");
    r.setPayeeno("payeeno");
    r.setPayeename("payeename");
    r.setPayeephone("payeephone");
    r.setPayeeemail("payeeemail");
    r.setPayeesign("payeesign");
    r.setPayerno("payerno");
    r.setPayername("payername");
    r.setPayerphone("payerphone");
    r.setPayeremail("payeremail");
    r.setPayersign("payersign");
    r.setDrivertype("drivertype");
    r.setSerialnumber("serialnumber");
    r.setPhoneos("phoneos");
    r.setPhonetype("phonetype");
    r.setOsversion("osversion");
    r.setBackurl("backurl");
    r.setCard_type("card_type");
    r.setZysign("zysign");
    r.setDeviceinfo("deviceinfo");
    Transfer t;
    t.setPayeePhone("t.payeePhone");
    t.setPayerName("t.payerName");
    t.setPayerPhone("t.payerPhone");
    t.setPayeeName("t.payeeName");
    t.setPayeeAccount("t.payeeAccount");
    t.setPayeeOpenBank("t.payeeOpenBank");
    t.setTransferSpeed("t.transferSpeed");
    t.setAmount(1.5);
    t.setTotalAmount(2.5);
    EXPECT_EQ(send([&](TolvaneApi& a) { return a.transaction_verify_balance(r, "answer"); }).body,
              "req=<request type=\"transaction_verify_balance\" appsign=\"appsign\" "
              "pbcclientgid=\"pbcclientgid\" apporderid=\"apporderid\" eqno=\"eqno\" "
              "phoneeqno=\"phoneeqno\" displayinfo=\"displayinfo\" addinfo=\"addinfo\" "
              "cardno=\"cardno\" trackinfo=\"trackinfo\" loc='loc' payeeno=\"payeeno\" "
              "payeename=\"payeename\" payeephone=\"payeephone\" payeeemail=\"payeeemail\" "
              "payeesign=\"payeesign\" payerno=\"payerno\" payername=\"payername\" "
              "payerphone=\"payerphone\" payeremail=\"payeremail\" payersign=\"payersign\" "
              "drivertype=\"drivertype\" phonetype=\"phonetype\" phoneos=\"phoneos\" "
              "osversion=\"osversion\" zysign=\"zysign\" deviceinfo=\"deviceinfo\" "
              "answer_data=\"answer\"></request>");
    EXPECT_EQ(send([&](TolvaneApi& a) { return a.creditrepayment(r, t); }).body,
              "req=<request type=\"creditrepayment\" appsign=\"appsign\" "
              "pbcclientgid=\"pbcclientgid\" apporderid=\"apporderid\" eqno=\"eqno\" "
              "phoneeqno=\"phoneeqno\" transfermoney=\"1.50\" paymoney=\"2.50\" "
              "displayinfo=\"displayinfo\" addinfo=\"addinfo\" cardno=\"cardno\" "
              "cardpassword=\"cardpassword\" trackinfo=\"trackinfo\" loc='loc' "
              "payeephone=\"t.payeePhone\" payername=\"t.payerName\" "
              "payerphone=\"t.payerPhone\" agentno=\"payeeno\" agentname=\"payeename\" "
              "agentsign=\"payeesign\" payeename=\"t.payeeName\" "
              "payeecardno=\"t.payeeAccount\" payeebankname=\"t.payeeOpenBank\" "
              "drivertype=\"drivertype\" backurl=\"backurl\" phonetype=\"phonetype\" "
              "osversion=\"osversion\" transferspeed=\"t.transferSpeed\"></request>");
}

TEST_F(PluginTextTest, RepaymentAmountsKeepTheirCentsAtAnySize) {
    // Single precision would send 131072.02 and 987654.31 for the first two.
    const struct {
        double amount, total;
        const char* transfermoney;
        const char* paymoney;
    } cases[] = {
        {131072.01, 131075.01, "131072.01", "131075.01"},
        {987654.32, 987659.32, "987654.32", "987659.32"},
        {0.5, 2.5, "0.50", "2.50"},
        {0.125, 0.0, "0.12", "0.00"},  // "%.2f" as before: the nearest cent, ties to even
    };
    for (const auto& c : cases) {
        Transfer t;
        t.setAmount(c.amount);
        t.setTotalAmount(c.total);
        const PlatformRequest got =
            send([&](TolvaneApi& a) { return a.creditrepayment(sampleReq(), t); });
        EXPECT_EQ(got.fields["transfermoney"].str(), c.transfermoney) << c.amount;
        EXPECT_EQ(got.fields["paymoney"].str(), c.paymoney) << c.total;
    }
}

TEST_F(PluginTextTest, RefusedOrUnsendableRequestsFailOnce) {
    // Empty envelope: nothing sent, no callback.
    EXPECT_FALSE(api_.requestConn({}));
    // A value holding the separator would split differently on the server.
    EXPECT_FALSE(api_.requestConn(ns::Dictionary{{"req", "{\"a\":\"x&&y\"}"}, {"queryType", "Q"}}));
    EXPECT_EQ(recorder_->failed.size(), 1u);
    // Not a URL at all: told at once.
    EXPECT_FALSE(api_.createOrder("x=1", "not a url"));
    EXPECT_EQ(recorder_->failed.size(), 2u);
    EXPECT_EQ(double_.requestCount(), 0u);
}

TEST_F(PluginTextTest, HttpsWithoutTheTestCAIsRefused) {
    PlatformDouble tls(PlatformDouble::Scheme::Https);
    ASSERT_TRUE(tls.ok());
    ASSERT_TRUE(api_.createOrder("x=1", tls.url("/entry.php")));  // serverCAFile is "" here
    ASSERT_TRUE(recorder_->waitForCall());
    EXPECT_EQ(recorder_->failed, std::vector<std::string>{"x=1"});
    EXPECT_EQ(tls.requestCount(), 0u);
}

TEST_F(PluginTextTest, SixtySecondsWithoutAnAnswerIsOneFailure) {
    ns::VirtualClock clock;
    clock.install();
    double_.hold();
    ASSERT_TRUE(api_.query(sampleReq()));
    ASSERT_TRUE(double_.waitForRequests(1));
    clock.advance(59);
    ns::RunLoop::main().runFor(0.05);
    EXPECT_EQ(recorder_->calls(), 0u);
    clock.advance(1);
    ASSERT_EQ(recorder_->failed.size(), 1u);
    EXPECT_EQ(recorder_->failed[0].rfind("req=<request  type=\"query\" ", 0), 0u);
    double_.release();
    ns::RunLoop::main().runFor(0.3);  // a late answer must not produce a second callback
    EXPECT_EQ(recorder_->calls(), 1u);
}

TEST_F(PluginTextTest, ClosedPortIsAFailure) {
    int port;
    {
        PlatformDouble gone;
        port = gone.port();
    }
    ASSERT_TRUE(api_.createOrder("x=1", "http://127.0.0.1:" + std::to_string(port) + "/entry.php"));
    ASSERT_TRUE(recorder_->waitForCall());
    EXPECT_EQ(recorder_->failed.size(), 1u);
}

}  // namespace
