#include <gtest/gtest.h>

#include "platform/cfnetwork/HTTPAuthentication.h"

namespace {

std::shared_ptr<cf::HTTPMessage> challenge(int status, const std::string& field,
                                           const std::string& value) {
    auto m = cf::HTTPMessage::createEmptyResponse();
    m->appendResponseHeaderLine("HTTP/1.1 " + std::to_string(status) + " X");
    m->appendResponseHeaderLine(field + ": " + value);
    m->appendResponseHeaderLine("");
    return m;
}

std::map<std::string, std::string> digestFields(const std::string& header) {
    auto c = cf::HTTPAuthentication::parseChallenges(header);
    return c.empty() ? std::map<std::string, std::string>{} : c[0].params;
}

}  // namespace

TEST(HTTPAuthentication, BasicWritesTheAuthorizationField) {
    auto a = cf::HTTPAuthentication::createFromResponse(
        *challenge(401, "WWW-Authenticate", "Basic realm=\"Shop\""));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->method(), "Basic");
    EXPECT_EQ(a->realm(), "Shop");
    auto req = cf::HTTPMessage::createRequest("GET", "http://h/x", cf::kHTTPVersion1_1);
    ASSERT_TRUE(a->applyCredentials(*req, {"Aladdin", "open sesame", ""}));
    EXPECT_EQ(req->headerFieldValue("Authorization"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

TEST(HTTPAuthentication, DigestAnswerChecksOutAgainstTheChallenge) {
    auto a = cf::HTTPAuthentication::createFromResponse(
        *challenge(407, "Proxy-Authenticate",
                   "Basic realm=\"b\", Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                   "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
                   "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isProxy());
    EXPECT_EQ(a->method(), "Digest");
    auto req =
        cf::HTTPMessage::createRequest("GET", "http://h/dir/index.html", cf::kHTTPVersion1_1);
    ASSERT_TRUE(a->applyCredentials(*req, {"Mufasa", "Circle Of Life", ""}));
    std::string header = req->headerFieldValue("Proxy-Authorization");
    auto f = digestFields(header);
    EXPECT_EQ(f["uri"], "/dir/index.html");
    EXPECT_EQ(f["opaque"], "5ccc069c403ebaf9f0171e9517f40e41");
    EXPECT_EQ(f["nc"], "00000001");
    std::string ha1 = cf::md5Hex("Mufasa:testrealm@host.com:Circle Of Life");
    std::string ha2 = cf::md5Hex("GET:/dir/index.html");
    EXPECT_EQ(f["response"],
              cf::md5Hex(ha1 + ":" + f["nonce"] + ":00000001:" + f["cnonce"] + ":auth:" + ha2));
}

TEST(HTTPAuthentication, RefusedCredentialsMakeTheObjectInvalidButStaleNoncesDoNot) {
    auto first =
        challenge(401, "WWW-Authenticate", "Digest realm=\"r\", nonce=\"n1\", qop=\"auth\"");
    auto a = cf::HTTPAuthentication::createFromResponse(*first);
    auto req = cf::HTTPMessage::createRequest("GET", "http://h/", cf::kHTTPVersion1_1);
    a->applyCredentials(*req, {"u", "p", ""});
    a->updateFromResponse(
        *challenge(401, "WWW-Authenticate", "Digest realm=\"r\", nonce=\"n2\", stale=true"));
    EXPECT_TRUE(a->isValid());
    a->applyCredentials(*req, {"u", "p", ""});
    a->updateFromResponse(*first);
    cf::StreamError reason;
    EXPECT_FALSE(a->isValid(&reason));
    EXPECT_EQ(reason.code, cf::kStreamErrorHTTPAuthenticationBadPassword);
}

TEST(HTTPAuthentication, NtlmOnlyChallengesAreUnsupported) {
    EXPECT_EQ(
        cf::HTTPAuthentication::createFromResponse(*challenge(401, "WWW-Authenticate", "NTLM")),
        nullptr);
    EXPECT_EQ(
        cf::HTTPAuthentication::createFromResponse(*challenge(200, "WWW-Authenticate", "Basic")),
        nullptr);
}

TEST(HTTPAuthentication, AProxyDigestForAnHttpsRequestAnswersForItsConnect) {
    auto a = cf::HTTPAuthentication::createFromResponse(
        *challenge(407, "Proxy-Authenticate", "Digest realm=\"gate\", nonce=\"n7\", qop=\"auth\""));
    ASSERT_TRUE(a);
    auto req = cf::HTTPMessage::createRequest("POST", "https://shop.example:8443/pay?x=1",
                                              cf::kHTTPVersion1_1);
    ASSERT_TRUE(a->applyCredentials(*req, {"u", "p", ""}));
    EXPECT_EQ(req->headerFieldValue("Authorization"), "");
    auto f = digestFields(req->headerFieldValue("Proxy-Authorization"));
    EXPECT_EQ(f["uri"], "shop.example:8443");
    std::string ha1 = cf::md5Hex("u:gate:p");
    std::string ha2 = cf::md5Hex("CONNECT:shop.example:8443");
    EXPECT_EQ(f["response"],
              cf::md5Hex(ha1 + ":n7:" + f["nc"] + ":" + f["cnonce"] + ":auth:" + ha2));
}
