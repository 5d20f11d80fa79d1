#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/client/HttpClient.h"
#include "core/client/JsonParse.h"
#include "core/client/MyThread.h"
#include "core/json/JSONParser.h"
#include "core/request/POSApi.h"
#include "core/request/RequestEnvelope.h"
#include "core/session/Global.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "tests/support/http/ClosedPort.h"
#include "tests/support/platform/PlatformDouble.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "tests/support/ui/UiDriver.h"

using namespace core;
using namespace widgets;

namespace {

using testsupport::PlatformDouble;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

ns::Data bytes(const std::string& s) { return ns::Data(s.begin(), s.end()); }

// Merchant "88" on real time; the blocks show their alerts and overlays in a bare view.
class BlockClientTest : public testsupport::MerchantScreenFixture {
  protected:
    BlockClientTest()
        : MerchantScreenFixture(
              {.user = "88", .credential = "token-1", .virtualClock = false, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ns::NotificationCenter::defaultCenter().addObserver(
            this, JsonParse::kNewMessageNotification,
            [this](const ns::Notification& n) { posted_.push_back(n.userInfo); });
    }
    void TearDown() override {
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        MyThread::Instance()->stopNotice();
        MerchantScreenFixture::TearDown();
    }
    std::vector<ns::Value> posted_;
};

TEST_F(BlockClientTest, POSApiBuildsTheThreeSignedRequests) {
    struct Case {
        ns::Dictionary envelope;
        std::string type;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const std::vector<Case> cases{
        {POSApi().req_init(),
         "初始化",
         {{"@是否新版本", "?"}, {"@下载地址", "?"}, {"@@结果集1", "?"}}},
        {POSApi().req_msgList(),
         "NPOS更多_系统消息列表",
         {{"@用户编号", "88"}, {"@页数", "1"}, {"@访问凭证", "token-1"}, {"@总记录数", "?"}}},
        {POSApi().req_search_szmx_detail("g-9", "2"),
         "BPOS_商户_账户收支明细详情",
         {{"@用户编号", "88"}, {"@Gid", "g-9"}, {"@操作类型", "2"}, {"@访问凭证", "token-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.envelope.get("queryType").str(), c.type);
        const std::string req = c.envelope.get("req").str();
        EXPECT_EQ(c.envelope.get("encryptData").str(), RequestEnvelope::sign(req));
        const ns::Value dict = JSONValue(req);
        EXPECT_EQ(dict["type"].str(), c.type);
        EXPECT_EQ(dict["schema"].str(), "oem_personal");
        EXPECT_EQ(dict["@版本名"].str(), "ios_cpos");
        for (const auto& [k, v] : c.fields) EXPECT_EQ(dict[k].str(), v) << k;
    }
}

TEST_F(BlockClientTest, CompletionBlocksOverHttps) {
    server_.on("初始化", ns::Dictionary{{"@是否新版本", "0"}});
    server_.on("BPOS_商户_账户收支明细详情",
               ns::Dictionary{{"@请求响应码", "0001"}, {"@请求响应描述", "查询失败"}});
    server_.on("坏答案", [](const PlatformRequest&) { return PlatformReply::text("oops"); });

    auto host = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    driver_.show(host);
    std::vector<ns::Value> succeeded;
    auto send = [&](const ns::Dictionary& envelope) {
        HttpClient().httpRequest(
            envelope, host.get(), true, true, [&](const ns::Value& v) { succeeded.push_back(v); },
            nullptr, nullptr);
    };

    send(POSApi().req_init());
    EXPECT_FALSE(driver_.findAll<ProgressHUD>(host.get()).empty());  // overlay while it runs
    ASSERT_TRUE(driver_.runUntil([&] { return succeeded.size() == 1; }, 20));
    EXPECT_EQ(succeeded[0]["@是否新版本"].str(), "0");
    EXPECT_TRUE(driver_.runUntil([&] { return driver_.findAll<ProgressHUD>(host.get()).empty(); }));
    EXPECT_TRUE(server_.requests()[0].signatureValid);

    struct Case {
        std::string name, host;
        ns::Dictionary envelope;
        const char* alertText;  // nullptr: none
    };
    ns::Dictionary bad{{"type", "坏答案"}, {"schema", "oem_personal"}};
    const testsupport::ClosedPort refusing;
    const std::vector<Case> cases{
        {"refusal", server_.url(), POSApi().req_search_szmx_detail("1", "1"), "查询失败"},
        {"not JSON", server_.url(), POSApi().requestConnForReturnDict(bad, "坏答案"), nullptr},
        {"transport", refusing.url(), POSApi().req_init(), "网络请求失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ns::Settings::shared().set("oemHost", c.host);
        const std::size_t before = server_.requestCount();
        send(c.envelope);
        if (c.alertText) {
            ASSERT_TRUE(driver_.runUntil([&] { return driver_.currentAlert() != nullptr; }, 20));
            EXPECT_EQ(driver_.currentAlert()->title(), "提示");
            EXPECT_EQ(driver_.currentAlert()->message(), c.alertText);
            driver_.tapAlertButton("确定");
        } else {
            ASSERT_TRUE(server_.waitForRequests(before + 1));
        }
        EXPECT_TRUE(
            driver_.runUntil([&] { return driver_.findAll<ProgressHUD>(host.get()).empty(); }));
        EXPECT_EQ(driver_.currentAlert(), nullptr);
        EXPECT_EQ(succeeded.size(), 1u);
    }
}

TEST_F(BlockClientTest, TheSynchronousMultipartPost) {
    server_.on("初始化", ns::Dictionary{{"@是否新版本", "1"}});
    const ns::Value answer = HttpClient::http_request_api(POSApi().req_init());
    EXPECT_EQ(answer["@是否新版本"].str(), "1");
    ASSERT_EQ(server_.requestCount(), 1u);
    EXPECT_EQ(server_.requests()[0].kind, PlatformRequest::Kind::Multipart);
    EXPECT_TRUE(server_.requests()[0].signatureValid);

    const testsupport::ClosedPort refusing;
    ns::Settings::shared().set("oemHost", refusing.url());
    EXPECT_TRUE(HttpClient::http_request_api(POSApi().req_init()).isNil());
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "发送请求失败");
}

TEST_F(BlockClientTest, TheVersionCheckStoresTheWebAddresses) {
    JsonParse parse;
    std::optional<JsonParseError> error;
    parse.jsonParse(bytes(R"({"@请求响应码":"0000","@返回接口类型":"初始化","@@结果集1":[]})"),
                    &error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(Global::getWebAddressArray().isNil());

    const ns::Value v =
        parse.jsonParse(bytes(R"({"@请求响应码":"0000","@返回接口类型":"初始化",)"
                              R"("@@结果集1":[{"常见问题地址3":"https:\/\/faq.example\/3"}]})"),
                        &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(v["@返回接口类型"].str(), "初始化");
    EXPECT_EQ(Global::getWebAddressArray()["常见问题地址3"].str(), "https://faq.example/3");

    EXPECT_TRUE(parse.jsonParse(bytes("not json"), &error).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, JSONParserErrorDomain);
    error.reset();
    const ns::Value list = parse.jsonParse(bytes("[1,2]"), &error);
    EXPECT_TRUE(list.array());
    EXPECT_FALSE(error);
}

TEST_F(BlockClientTest, TheMessageListPostsWhetherSomethingIsUnread) {
    struct Case {
        const char* name;
        const char* rows;
        bool posted, unread;
        const char* flag;  // "未读系统消息标识" afterwards
    };
    for (const Case& c : {
             Case{"all read", R"([{"阅读标识":"1"},{"阅读标识":1}])", true, false, "0"},
             Case{"second unread", R"([{"阅读标识":"1"},{"标题":"x","阅读标识":"0"}])", true, true,
                  "1"},
             Case{"no rows", "[]", false, false, "1"},
         }) {
        SCOPED_TRACE(c.name);
        posted_.clear();
        Global::setUserInfoFlagDict(ns::Dictionary{{"未读系统消息标识", "1"}, {"其他", "x"}});
        MyThread::Instance()->startNotice();
        std::optional<JsonParseError> error;
        JsonParse().jsonParse(
            bytes(std::string(R"({"@请求响应码":"0000",)") +
                  R"("@返回接口类型":"NPOS更多_系统消息列表","@@结果集1":)" + c.rows + "}"),
            &error);
        EXPECT_FALSE(error);
        ASSERT_EQ(posted_.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            EXPECT_EQ(posted_[0]["msg_status"].boolValue(), c.unread);
            EXPECT_FALSE(MyThread::Instance()->isRunning());
        }
        EXPECT_EQ(Global::getUserInfoFlagDict()["未读系统消息标识"].str(), c.flag);
        EXPECT_EQ(Global::getUserInfoFlagDict()["其他"].str(), "x");
        MyThread::Instance()->stopNotice();
    }
}

TEST_F(BlockClientTest, ARefusalShowsTheServersTextAndSetsTheError) {
    std::optional<JsonParseError> error;
    JsonParse().jsonParse(bytes(R"({"@请求响应码":"0005","@请求响应描述":"账户已冻结"})"), &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "账户已冻结");
    EXPECT_EQ(error->code, 1);
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "账户已冻结");
}

TEST_F(BlockClientTest, MultipartRequestBody) {
    const URLRequest r = HttpClient::multipartRequestWithURL(
        "https://h/entry.php", "POST", ns::Dictionary{{"req", "{}"}, {"queryType", "初始化"}});
    EXPECT_EQ(r.method, "POST");
    ASSERT_EQ(r.headers.size(), 1u);
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_EQ(r.headers[0].second.rfind(prefix, 0), 0u);
    const std::string b = r.headers[0].second.substr(prefix.size());
    EXPECT_EQ(b.rfind("BOUNDARY-", 0), 0u);
    const std::string expected =
        "--" + b + "\r\nContent-Disposition: form-data; name=\"req\"\r\n\r\n{}" + "\r\n--" + b +
        "\r\nContent-Disposition: form-data; name=\"queryType\"\r\n\r\n初始化" + "\r\n--" + b +
        "--\r\n";
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), expected);
}

TEST(MyThreadTest, OnePollAtATimeAndItAsksForTheMessages) {
    PlatformDouble server;
    ASSERT_TRUE(server.ok());
    server.installAsServers();
    server.on("NPOS更多_系统消息列表", ns::Dictionary{{"@@结果集1", ns::Array{}}});
    ui::test::UiDriver driver;  // virtual clock: the poll moves only with advance()
    MyThread* poll = MyThread::Instance();
    EXPECT_EQ(poll, MyThread::Instance());
    poll->stopNotice();  // never started: nothing happens
    EXPECT_FALSE(poll->isRunning());
    poll->startNotice();
    poll->startNotice();
    EXPECT_TRUE(poll->isRunning());
    driver.advance(5);
    // The engine's own timers move with the virtual clock too, but never up to the next poll:
    // a slow answer must not let a second one go out.
    double moved = 0;
    ASSERT_TRUE(driver.runUntil(
        [&] {
            if (moved < 4.5) {
                driver.advance(0.25);
                moved += 0.25;
            } else {
                driver.processEvents();
            }
            return server.requestCount() >= 1;
        },
        10));
    driver.runUntil([] { return false; }, 0.3);
    EXPECT_EQ(server.requestCount(), 1u);  // one timer, not two
    EXPECT_EQ(server.requests()[0].type, "NPOS更多_系统消息列表");
    poll->stopNotice();
    EXPECT_FALSE(poll->isRunning());
    driver.advance(5);
    driver.runUntil([] { return false; }, 0.3);
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace
