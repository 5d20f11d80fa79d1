#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "http/EngineLoop.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {

Reply challenge(const std::string& value, int status = 401) {
    return Reply::ok(
        "", "",
        {std::string(status == 401 ? "WWW-Authenticate: " : "Proxy-Authenticate: ") + value},
        status, "Unauthorized");
}

// Accepts Basic u:p, or a Digest answer computed from u:p.
Reply checkCredentials(const ReceivedRequest& r, bool digest) {
    auto it = r.headers.find("Authorization");
    if (!digest) {
        if (it != r.headers.end() && it->second == "Basic " + cf::base64Encode("u:p"))
            return Reply::ok("welcome");
        return challenge("Basic realm=\"shop\"");
    }
    if (it != r.headers.end()) {
        auto params = cf::HTTPAuthentication::parseChallenges(it->second);
        if (!params.empty()) {
            auto& f = params[0].params;
            std::string ha1 = cf::md5Hex("u:vault:p");
            std::string ha2 = cf::md5Hex(r.method + ":" + f["uri"]);
            if (f["response"] == cf::md5Hex(ha1 + ":" + f["nonce"] + ":" + f["nc"] + ":" +
                                            f["cnonce"] + ":auth:" + ha2))
                return Reply::ok("digest ok");
        }
    }
    return challenge("Digest realm=\"vault\", nonce=\"abc123\", qop=\"auth\"");
}

}  // namespace

TEST(HTTPAuthenticationFlow, BasicAndDigestCredentialsAreAppliedThenReusedFromTheSession) {
    for (bool digest : {false, true}) {
        RawHTTPServer server([&](const ReceivedRequest& r) { return checkCredentials(r, digest); });
        Recorder first;
        auto req = HTTPRequest::requestWithURL(server.url("/a"));
        req->setUsername("u");
        req->setPassword("p");
        req->setDelegate(&first);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(first));
        ASSERT_EQ(first.finished, 1) << first.failMessage;
        EXPECT_EQ(text(req->responseData()), digest ? "digest ok" : "welcome");
        EXPECT_EQ(req->authenticationScheme(), digest ? "Digest" : "Basic");
        EXPECT_EQ(req->authenticationRealm(), digest ? "vault" : "shop");
        EXPECT_EQ(server.requestCount(), 2u);

        // Same place, no credentials of its own: the session's go out before any challenge.
        Recorder second;
        startGet(server.url("/a"), second);
        ASSERT_TRUE(waitEnded(second));
        EXPECT_EQ(second.finished, 1);
        EXPECT_EQ(server.requestCount(), 3u);
        HTTPRequest::clearSession();
    }
}

TEST(HTTPAuthenticationFlow, RefusedMissingOrUnsupportedCredentialsFail) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        if (r.target == "/ntlm") return challenge("NTLM");
        return checkCredentials(r, false);
    });
    struct Case {
        std::string path, user, password;
        long code;
        std::string message;
    } cases[] = {
        {"/a", "u", "wrong", AuthenticationErrorType, "Authentication needed"},
        {"/a", "", "", AuthenticationErrorType, "Authentication needed"},
        {"/ntlm", "u", "p", InternalErrorWhileApplyingCredentialsType,
         "Failed to get authentication object from response headers"},
    };
    for (auto& c : cases) {
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(server.url(c.path));
        req->setUsername(c.user);
        req->setPassword(c.password);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec)) << c.path << c.user;
        EXPECT_EQ(rec.failCode, c.code) << c.path << c.user << c.password;
        EXPECT_EQ(rec.failMessage, c.message);
        settle(0.1);
        EXPECT_EQ(rec.failed, 1);
        EXPECT_TRUE(HTTPRequest::sessionCredentialsStore().empty());
    }
}

TEST(HTTPAuthenticationFlow, TheDelegateIsAskedAndSuppliesOrCancels) {
    RawHTTPServer server([](const ReceivedRequest& r) { return checkCredentials(r, false); });
    for (bool supply : {true, false}) {
        struct Asking : Recorder {
            bool supply = true;
            int asked = 0;
            bool respondsToAuthenticationNeeded() const override { return true; }
            void authenticationNeededForRequest(HTTPRequest& r) override {
                ++asked;
                if (supply) {
                    r.setUsername("u");
                    r.setPassword("p");
                    r.retryUsingSuppliedCredentials();
                } else {
                    r.cancelAuthentication();
                }
            }
        } rec;
        rec.supply = supply;
        auto req = HTTPRequest::requestWithURL(server.url("/d"));
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec));
        EXPECT_EQ(rec.asked, 1);
        EXPECT_EQ(rec.finished, supply ? 1 : 0);
        EXPECT_EQ(rec.failCode, supply ? 0L : static_cast<long>(AuthenticationErrorType));
        HTTPRequest::clearSession();
    }
}

TEST(HTTPProxies, ExplicitAndEnvironmentProxiesCarryTheRequest) {
    RawHTTPServer proxy([](const ReceivedRequest& r) {
        if (r.headers.count("Proxy-Authorization") == 0 &&
            r.target.find("/guarded") != std::string::npos)
            return challenge("Basic realm=\"gate\"", 407);
        return Reply::ok("via proxy " + r.target);
    });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL("http://shop.example/item?x=1");
    req->setProxyHost("127.0.0.1");
    req->setProxyPort(proxy.port());
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(text(req->responseData()), "via proxy http://shop.example/item?x=1");
    EXPECT_EQ(req->proxyType(), "kCFProxyTypeHTTP");

    Recorder guarded;
    auto g = HTTPRequest::requestWithURL("http://shop.example/guarded");
    g->setProxyHost("127.0.0.1");
    g->setProxyPort(proxy.port());
    g->setProxyUsername("pu");
    g->setProxyPassword("pp");
    g->setDelegate(&guarded);
    g->startAsynchronous();
    ASSERT_TRUE(waitEnded(guarded));
    EXPECT_EQ(guarded.finished, 1) << guarded.failMessage;
    EXPECT_EQ(proxy.requests().back().headers["Proxy-Authorization"],
              "Basic " + cf::base64Encode("pu:pp"));

    setenv("http_proxy", ("127.0.0.1:" + std::to_string(proxy.port())).c_str(), 1);
    Recorder env;
    auto e = startGet("http://other.example/env", env);
    ASSERT_TRUE(waitEnded(env));
    EXPECT_EQ(text(e->responseData()), "via proxy http://other.example/env");
    EXPECT_EQ(e->proxyPort(), proxy.port());
    unsetenv("http_proxy");
}

TEST(HTTPProxies, AutoConfigurationScriptsFallBackToADirectConnection) {
    RawHTTPServer direct([](const ReceivedRequest& r) { return Reply::ok("direct " + r.target); });
    const testsupport::TempDir dir("pos-pac");
    ASSERT_TRUE(dir.ok());
    std::string pac = dir.path() + "/proxy.pac";
    std::ofstream(pac) << "function FindProxyForURL(url, host) { return \"DIRECT\"; }";
    for (std::string pacURL :
         {"file://" + pac, std::string("ftp://127.0.0.1/proxy.pac"), direct.url("/proxy.pac")}) {
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(direct.url("/page"));
        req->setPACurl(pacURL);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec)) << pacURL;
        EXPECT_EQ(text(req->responseData()), "direct /page") << pacURL;
    }
}

TEST(HTTPBandwidth, ThrottledReadsWaitForTheBudget) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok(std::string(2500, 't')); });
    HTTPRequest::setMaxBandwidthPerSecond(1000);
    EXPECT_TRUE(HTTPRequest::isBandwidthThrottled());
    Recorder rec;
    auto started = std::chrono::steady_clock::now();
    auto req = startGet(server.url(), rec);
    ASSERT_TRUE(waitEnded(rec, 20));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(req->rawResponseData().size(), 2500u);
    EXPECT_GE(took, 1.0);  // 2500 bytes at 1000 a second cannot all be read in the first second
    EXPECT_GT(HTTPRequest::averageBandwidthUsedPerSecond(), 0u);
    HTTPRequest::setMaxBandwidthPerSecond(0);
    EXPECT_FALSE(HTTPRequest::isBandwidthThrottled());
}

TEST(HTTPBandwidth, ThrottledUploadsArriveWhole) {
    RawHTTPServer server([](const ReceivedRequest& r) { return Reply::ok(r.body); });
    HTTPRequest::setMaxBandwidthPerSecond(2000);
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url("/up"));
    std::string body;
    for (int i = 0; i < 3000; ++i) body += static_cast<char>('a' + i % 26);
    req->setPostBody(ns::Data(body.begin(), body.end()));
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec, 20));
    EXPECT_EQ(text(req->responseData()), body);  // read in small pieces, nothing lost or doubled
    HTTPRequest::setMaxBandwidthPerSecond(0);
}

TEST(HTTPBandwidth, MobileNetworkThrottlingFollowsTheRoute) {
    bool wwan = false;
    HTTPRequest::setWWANReachabilityQuery([&] { return wwan; });
    HTTPRequest::setShouldThrottleBandwidthForWWAN(true);
    EXPECT_FALSE(HTTPRequest::isBandwidthThrottled());
    wwan = true;
    HTTPRequest::reachabilityChanged();
    EXPECT_TRUE(HTTPRequest::isBandwidthThrottled());
    EXPECT_EQ(HTTPRequest::maxBandwidthPerSecond(), 14800u);
    HTTPRequest::setShouldThrottleBandwidthForWWAN(false);
    EXPECT_FALSE(HTTPRequest::isBandwidthThrottled());
    EXPECT_EQ(HTTPRequest::maxBandwidthPerSecond(), 0u);
    HTTPRequest::setWWANReachabilityQuery(nullptr);
    EXPECT_FALSE(HTTPRequest::isNetworkReachableViaWWAN());
}

TEST(HTTPActivityIndicator, StaysOnBetweenRequestsAndHidesHalfASecondAfterTheLast) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("x"); });
    // The half second goes by on a virtual clock, so a slow machine cannot skip past it.
    ns::VirtualClock clock;
    clock.install();
    Recorder a, b;
    startGet(server.url("/1"), a);
    // The connection may end before the main thread gets to show the indicator: it is shown
    // all the same, until its half second is over.
    ASSERT_TRUE(server.waitForRequests(1, 10));
    for (int i = 0; i < 10000 && HTTPRequest::isNetworkInUse(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitEnded(a));
    EXPECT_TRUE(HTTPRequest::isNetworkActivityIndicatorVisible());
    clock.advance(0.2);
    startGet(server.url("/2"), b);
    ASSERT_TRUE(waitEnded(b));
    clock.advance(0.4);  // 0.6 s after the first ended, 0.4 s after the second
    EXPECT_TRUE(HTTPRequest::isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(HTTPRequest::isNetworkInUse());
    clock.advance(0.2);
    EXPECT_TRUE(waitFor([] { return !HTTPRequest::isNetworkActivityIndicatorVisible(); }, 2));
}

TEST(HTTPAuthenticationFlow, RememberedCredentialsComeBackFromTheKeychain) {
    // The keychain's file store lives under the app home.
    const testsupport::TempHome home("pos-cred");
    ASSERT_TRUE(home.ok());
    RawHTTPServer server([](const ReceivedRequest& r) { return checkCredentials(r, false); });
    Recorder first;
    auto req = HTTPRequest::requestWithURL(server.url("/k"));
    req->setUsername("u");
    req->setPassword("p");
    req->setUseKeychainPersistence(true);
    req->setUseSessionPersistence(false);
    req->setDelegate(&first);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(first));
    ASSERT_EQ(first.finished, 1);
    auto saved = HTTPRequest::savedCredentials("127.0.0.1", server.port(), "http", "shop");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->username, "u");

    // A later request with no credentials of its own finds them in the store.
    Recorder second;
    auto again = HTTPRequest::requestWithURL(server.url("/k"));
    again->setUseKeychainPersistence(true);
    again->setUseSessionPersistence(false);
    again->setDelegate(&second);
    again->startAsynchronous();
    ASSERT_TRUE(waitEnded(second));
    EXPECT_EQ(second.finished, 1);
    HTTPRequest::removeCredentials("127.0.0.1", server.port(), "http", "shop");
    EXPECT_FALSE(HTTPRequest::savedCredentials("127.0.0.1", server.port(), "http", "shop"));
}
