#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/json/JSONParser.h"
#include "core/request/RequestEnvelope.h"
#include "tests/support/platform/PlatformDouble.h"

using namespace core;

namespace {

using testsupport::PlatformDouble;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

httplib::Params formOf(const ns::Dictionary& envelope) {
    httplib::Params p;
    for (const auto& [k, v] : envelope) p.emplace(k, v.str());
    return p;
}

ns::Dictionary loginEnvelope() {
    ns::Dictionary dict{
        {"type", "BPOS_登录"}, {"schema", "oem_personal"}, {"@手机号", "138 & 139"}};
    return RequestEnvelope::build(dict, "BPOS_登录", RequestEnvelope::Variant::MerchantScreen);
}

TEST(PlatformDoubleTest, StopWaitsForTheAnswerUnderWayAndNoHandlerRunsAfterIt) {
    PlatformDouble d;
    ASSERT_TRUE(d.ok());
    // What a fixture's handler reads: it must not be touched once stop() has returned.
    struct Fixture {
        std::atomic<int> calls{0};
        std::atomic<bool> answered{false};
    } fixture;
    d.on("BPOS_登录", [&fixture](const PlatformRequest&) {
        ++fixture.calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // still answering
        fixture.answered = true;
        return PlatformReply::json(ns::Dictionary{});
    });
    std::thread client([&] {
        httplib::Client c("127.0.0.1", d.port());
        c.Post("/entry.php", formOf(loginEnvelope()));
    });
    // The handler has begun its answer (a request on record may not have reached it yet).
    for (int i = 0; i < 10000 && fixture.calls == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(fixture.calls, 1);
    d.stop();
    EXPECT_TRUE(fixture.answered);
    client.join();
    httplib::Client late("127.0.0.1", d.port());
    late.set_connection_timeout(1);
    EXPECT_FALSE(late.Post("/entry.php", formOf(loginEnvelope())));
    EXPECT_EQ(fixture.calls, 1);
    d.stop();  // a second stop changes nothing
}

TEST(PlatformDoubleTest, ChecksTheSignatureAndAnswersFromFixtures) {
    PlatformDouble d;
    ASSERT_TRUE(d.ok());
    d.on("BPOS_登录", ns::Dictionary{{"@返回用户编号", "7"}});
    httplib::Client client("127.0.0.1", d.port());

    ns::Dictionary good = loginEnvelope();
    ns::Dictionary bad = good;
    bad.set("req", good["req"].str() + " ");  // the text no longer matches its signature
    struct Case {
        ns::Dictionary envelope;
        const char* code;
    };
    for (const Case& c : {Case{good, "0000"}, Case{bad, "9999"}}) {
        auto res = client.Post("/entry.php", formOf(c.envelope));
        ASSERT_TRUE(res);
        const ns::Value answer = JSONValue(res->body);
        EXPECT_EQ(answer["@请求响应码"].str(), c.code);
        EXPECT_EQ(answer["@返回接口类型"].str(), "BPOS_登录");
    }
    EXPECT_EQ(JSONValue(client.Post("/entry.php", formOf(good))->body)["@返回用户编号"].str(), "7");

    const auto seen = d.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, PlatformRequest::Kind::Form);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_FALSE(seen[1].signatureValid);
    EXPECT_EQ(seen[0].type, "BPOS_登录");
    EXPECT_EQ(seen[0].req["@手机号"].str(), "138 & 139");
    EXPECT_EQ(seen[0].fields["merchantNo"].str(), "64531471774");
    EXPECT_EQ(d.requests("BPOS_登录").size(), 3u);
    EXPECT_TRUE(d.requests("初始化").empty());
}

TEST(PlatformDoubleTest, UnknownInterfacesHandlersAndUploadsOverHttps) {
    PlatformDouble d(PlatformDouble::Scheme::Https);
    ASSERT_TRUE(d.ok());
    d.on("BPOS_上传照片", [](const PlatformRequest& r) {
        return PlatformReply::json(ns::Dictionary{
            {"@请求响应码", "0000"}, {"@文件", r.files.empty() ? "" : r.files[0].filename}});
    });
    httplib::SSLClient client("127.0.0.1", d.port());
    client.set_ca_cert_path(d.caFile().c_str());
    client.enable_server_certificate_verification(true);

    ns::Dictionary dict{{"type", "BPOS_上传照片"}, {"schema", "oem_personal"}};
    const ns::Dictionary envelope =
        RequestEnvelope::build(dict, "BPOS_上传照片", RequestEnvelope::Variant::MerchantScreen);
    httplib::MultipartFormDataItems items;
    for (const auto& [k, v] : envelope) items.push_back({k, v.str(), "", ""});
    items.push_back({"photo", "JPEGDATA", "1.jpg", "image/jpeg"});
    auto res = client.Post("/entry.php", items);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(JSONValue(res->body)["@文件"].str(), "1.jpg");

    ns::Dictionary other{{"type", "NPOS_未登记"}};
    const auto unknown = client.Post(
        "/entry.php",
        formOf(RequestEnvelope::build(other, "NPOS_未登记", RequestEnvelope::Variant::POSApi)));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(JSONValue(unknown->body)["@请求响应码"].str(), "9404");
    EXPECT_EQ(client.Post("/nowhere", "x", "text/plain")->status, 404);

    const auto seen = d.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, PlatformRequest::Kind::Multipart);
    EXPECT_TRUE(seen[0].signatureValid);
    ASSERT_EQ(seen[0].files.size(), 1u);
    EXPECT_EQ(seen[0].files[0].name, "photo");
    EXPECT_EQ(seen[0].files[0].content, "JPEGDATA");
}

TEST(PlatformDoubleTest, ReadsXmlRequestTexts) {
    ns::Dictionary attrs;
    ASSERT_TRUE(testsupport::parseXmlRequest(
        "req=<request  type=\"bindcard\" a=\"x &amp; y\"  loc='1,2'></request>", attrs));
    EXPECT_EQ(attrs.keys(), (std::vector<std::string>{"type", "a", "loc"}));
    EXPECT_EQ(attrs["a"].str(), "x & y");
    EXPECT_EQ(attrs["loc"].str(), "1,2");
    ns::Dictionary none;
    EXPECT_FALSE(testsupport::parseXmlRequest("req=<request type=\"x></request>", none));
    EXPECT_FALSE(testsupport::parseXmlRequest("a=1&&b=2", none));
}

}  // namespace
