#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <gtest/gtest.h>
#include <httplib.h>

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

TEST(PlatformDoubleTest, ASessionCheckRefusesRequestsWithoutTheLoggedInSession) {
    PlatformDouble d;
    ASSERT_TRUE(d.ok());
    d.requireSession("7", "CRED-7");
    d.on("BPOS_登录", ns::Dictionary{{"@返回用户编号", "7"}});
    d.on("KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "ORDER-1"}});
    httplib::Client client("127.0.0.1", d.port());
    auto post = [&](ns::Dictionary dict) {
        const std::string type = dict["type"].str();
        auto res = client.Post("/entry.php", formOf(RequestEnvelope::build(
                                                 dict, type, RequestEnvelope::Variant::POSApi)));
        return res ? JSONValue(res->body) : ns::Value();
    };
    auto check = [](const char* user, const char* credential) {
        return ns::Dictionary{
            {"type", "KPOS_小蜂鸟_刷卡联网"}, {"@用户编号", user}, {"@访问凭证", credential}};
    };
    // The login carries no session and passes.
    EXPECT_EQ(post(ns::Dictionary{{"type", "BPOS_登录"}, {"@账户名", "13800138000"}})["@请求响应码"]
                  .str(),
              "0000");
    struct Case {
        const char* user;
        const char* credential;
        const char* code;
    };
    for (const Case& c : {Case{"", "", "0019"}, Case{"7", "", "0019"}, Case{"7", "OLD", "0019"},
                          Case{"8", "CRED-7", "0019"}, Case{"7", "CRED-7", "0000"}}) {
        const ns::Value answer = post(check(c.user, c.credential));
        EXPECT_EQ(answer["@请求响应码"].str(), c.code) << c.user << " " << c.credential;
        EXPECT_EQ(answer["@返回接口类型"].str(), "KPOS_小蜂鸟_刷卡联网");
        if (std::string(c.code) == "0019") {
            EXPECT_EQ(answer["@请求响应描述"].str(), "会话已过期，请重新登录");
        }
    }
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

// The order book: a payment goes through only under the order the newest accepted card check
// gave, once; a refused payment may be made again after a new check, a lost one may not.
TEST(PlatformDoubleTest, PaysAnOrderOnlyOnceAndOnlyAfterItsCardCheck) {
    PlatformDouble d;
    ASSERT_TRUE(d.ok());
    std::string checkCode = "0000", payCode = "0000";
    bool dropPayment = false;
    d.on(PlatformDouble::kCardCheck, [&](const PlatformRequest& r) {
        return PlatformReply::json(
            ns::Dictionary{{"@返回接口类型", r.type},
                           {"@请求响应码", checkCode},
                           {"@返回备注1", r.req["@订单号"].str() == "8888" ? "GIVEN-1" : ""}});
    });
    d.on(PlatformDouble::kPayment, [&](const PlatformRequest& r) {
        if (dropPayment) return PlatformReply::drop();
        return PlatformReply::json(
            ns::Dictionary{{"@返回接口类型", r.type}, {"@请求响应码", payCode}});
    });
    httplib::Client client("127.0.0.1", d.port());
    const auto post = [&](const char* type, const std::string& order) -> std::string {
        ns::Dictionary dict{{"type", type}, {"schema", "oem_personal"}, {"@订单号", order}};
        auto res = client.Post(
            "/entry.php",
            formOf(RequestEnvelope::build(dict, type, RequestEnvelope::Variant::MerchantScreen)));
        return res ? JSONValue(res->body)["@请求响应码"].str() : "no answer";
    };
    const auto check = [&](const std::string& order, const char* code = "0000") {
        checkCode = code;
        return post(PlatformDouble::kCardCheck, order);
    };
    const auto pay = [&](const std::string& order) {
        return post(PlatformDouble::kPayment, order);
    };

    EXPECT_EQ(pay("ORD-0"), PlatformDouble::kUnknownOrderCode);  // no check at all
    EXPECT_EQ(check("ORD-A"), "0000");
    EXPECT_EQ(pay("ORD-A"), "0000");
    EXPECT_EQ(pay("ORD-A"), PlatformDouble::kSecondPaymentCode);
    EXPECT_EQ(check("8888"), "0000");  // the check hands out the order to pay
    EXPECT_EQ(pay("GIVEN-1"), "0000");
    EXPECT_EQ(check("ORD-B"), "0000");
    EXPECT_EQ(check("ORD-C", "0101"), "0101");
    EXPECT_EQ(pay("ORD-B"), PlatformDouble::kUnknownOrderCode);  // not the newest check's
    payCode = "0101";
    EXPECT_EQ(check("ORD-D"), "0000");
    EXPECT_EQ(pay("ORD-D"), "0101");
    payCode = "0000";
    EXPECT_EQ(check("ORD-D"), "0000");
    EXPECT_EQ(pay("ORD-D"), "0000");  // the refused payment left the order open
    dropPayment = true;
    EXPECT_EQ(check("ORD-E"), "0000");
    EXPECT_EQ(pay("ORD-E"), "no answer");
    dropPayment = false;
    EXPECT_EQ(check("ORD-E"), "0000");
    EXPECT_EQ(pay("ORD-E"), PlatformDouble::kSecondPaymentCode);  // its first may have been paid
    EXPECT_EQ(d.requests(PlatformDouble::kPayment).size(), 9u);

    EXPECT_EQ(d.takeViolations(),
              (std::vector<std::string>{"a payment for order \"ORD-0\" that no card check gave",
                                        "a second payment for order \"ORD-A\"",
                                        "a payment for order \"ORD-B\" that no card check gave",
                                        "a second payment for order \"ORD-E\""}));
    EXPECT_TRUE(d.violations().empty());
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

// The platform reads a body by its length: a chunked body or one without a length is refused,
// so a client that sends one fails a test here as it would fail there.
TEST(PlatformDoubleTest, RefusesABodyWithoutItsLength) {
    PlatformDouble d;
    ASSERT_TRUE(d.ok());
    d.on("BPOS_登录", ns::Dictionary{{"@返回用户编号", "7"}});
    httplib::Params form = formOf(loginEnvelope());
    const std::string body = httplib::detail::params_to_query_str(form);
    httplib::Client client("127.0.0.1", d.port());

    auto chunked = client.Post(
        "/entry.php",
        [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
            sink.done();
            return true;
        },
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 411);

    auto withLength = client.Post("/entry.php", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(withLength);
    EXPECT_EQ(withLength->status, 200);
    EXPECT_EQ(JSONValue(withLength->body)["@返回用户编号"].str(), "7");
    EXPECT_EQ(d.requestCount(), 1u);
}
