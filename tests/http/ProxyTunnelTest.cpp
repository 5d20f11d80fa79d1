/*
 * Sends HTTPS requests through a local CONNECT proxy that demands a login, and checks who gets to
 * see the proxy's credentials. A request first asks the proxy for a tunnel; if refused, the engine
 * may ask the delegate for a login and try again, and only an admitted tunnel reaches the origin.
 * The proxy records each attempt and the origin the headers it received, so both ends can be
 * compared. Credentials that worked are kept in a session shared by later requests, so tests that
 * log in clear it at the end.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/ConnectProxy.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/http/TLSTestServer.h"

using namespace testsupport;
using namespace http;

namespace {

// An HTTPS origin that remembers every header it was sent.
struct Origin {
    // The order of these members matters: server is built last, from certs, and its handler uses
    // mutex and seen, which therefore exist before it and are destroyed after it.
    TestCertificates certs;
    std::mutex mutex;
    std::vector<cf::HeaderFields> seen;
    TLSTestServer server{certs, [this](const TLSTestServer::Seen& s) {
                             std::lock_guard<std::mutex> lock(mutex);
                             seen.push_back(s.headers);
                             return TLSReply{200, "secure " + s.path};
                         }};
    bool anyProxyAuthorization() {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& h : seen)
            if (h.count("Proxy-Authorization")) return true;
        return false;
    }
};

// Answers the proxy's challenge with the given login, as a credentials screen would.
struct ProxyLogin : Recorder {
    std::string user, password;
    int asked = 0;
    bool respondsToProxyAuthenticationNeeded() const override { return true; }
    void proxyAuthenticationNeededForRequest(HTTPRequest& r) override {
        ++asked;
        // Three answers, then it gives up. With a wrong password the fourth question cancels, so
        // asked ends at 4 and the request fails where it would otherwise go on asking.
        if (asked > 3) return r.cancelAuthentication();
        r.setProxyUsername(user);
        r.setProxyPassword(password);
        r.retryUsingSuppliedCredentials();
    }
};

// The request is already running when it is returned, so anything more it needs, such as a body,
// cannot be set by the caller. Without a proxyPassword no login is set, and the request depends on
// the session's credentials or on the delegate's answer.
std::shared_ptr<HTTPRequest> throughProxy(const std::string& url, const ConnectProxy& proxy,
                                          const Origin& origin, HTTPRequestDelegate& d,
                                          const std::string& proxyPassword = "") {
    auto req = HTTPRequest::requestWithURL(url);
    if (!proxyPassword.empty()) {
        req->setProxyUsername("pu");
        req->setProxyPassword(proxyPassword);
    }
    req->setProxyHost("127.0.0.1");
    req->setProxyPort(proxy.port());
    // The origin presents a test certificate, so the TLS handshake inside the tunnel needs this
    // authority file.
    req->setCAFile(origin.certs.caFile());
    req->setShouldPresentProxyAuthenticationDialog(false);
    req->setDelegate(&d);
    req->startAsynchronous();
    return req;
}

}  // namespace

TEST(HTTPProxyTunnel, HttpsThroughAnAuthenticatingProxySucceedsAfterItsChallenge) {
    Origin origin;
    ASSERT_TRUE(origin.certs.ok() && origin.server.ok());
    ConnectProxy proxy("pu", "pp");
    ProxyLogin login;
    login.user = "pu";
    login.password = "pp";
    auto req = throughProxy(origin.server.url("/a"), proxy, origin, login);
    ASSERT_TRUE(waitEnded(login));
    ASSERT_EQ(login.finished, 1) << login.failMessage;
    EXPECT_EQ(text(req->responseData()), "secure /a");
    EXPECT_EQ(login.asked, 1);
    EXPECT_EQ(req->proxyAuthenticationScheme(), "Basic");
    EXPECT_EQ(req->proxyAuthenticationRealm(), "proxy");
    auto connects = proxy.connects();
    // The first CONNECT went out without a login and was refused; the second carried the
    // delegate's answer.
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_FALSE(connects[0].admitted);
    EXPECT_TRUE(connects[1].admitted);
    EXPECT_EQ(connects[1].target, "127.0.0.1:" + std::to_string(origin.server.port()));

    // Once logged in, the session's proxy credentials open the next tunnel at once; the
    // origin never sees them, in a GET or a POST.
    Recorder again;
    auto next = throughProxy(origin.server.url("/b"), proxy, origin, again);
    ASSERT_TRUE(waitEnded(again));
    EXPECT_EQ(again.finished, 1) << again.failMessage;
    Recorder post;
    // Built by hand because throughProxy would start the request before a body could be added.
    auto p = HTTPRequest::requestWithURL(origin.server.url("/c"));
    p->setProxyHost("127.0.0.1");
    p->setProxyPort(proxy.port());
    p->setCAFile(origin.certs.caFile());
    p->appendPostData(ns::Data{'h', 'i'});
    p->setDelegate(&post);
    p->startAsynchronous();
    ASSERT_TRUE(waitEnded(post));
    EXPECT_EQ(post.finished, 1) << post.failMessage;
    connects = proxy.connects();  // a tunnel may carry more than one request
    ASSERT_GE(connects.size(), 3u);
    // Entry 0 is the refused first attempt, so the check begins at 1.
    for (std::size_t i = 1; i < connects.size(); ++i) EXPECT_TRUE(connects[i].admitted);
    // One each for /a, /b and /c: the refused attempt never got as far as the origin.
    EXPECT_EQ(origin.seen.size(), 3u);
    EXPECT_FALSE(origin.anyProxyAuthorization());
    HTTPRequest::clearSession();
}

TEST(HTTPProxyTunnel, AWrongProxyPasswordEndsInTheAuthenticationError) {
    Origin origin;
    ASSERT_TRUE(origin.certs.ok() && origin.server.ok());
    ConnectProxy proxy("pu", "pp");
    // Given with the request, and given by a credentials screen that keeps getting it wrong.
    Recorder given;
    // The returned pointer is dropped, yet the request runs on and reports to given, so a caller
    // need not hold a request it has started.
    throughProxy(origin.server.url("/a"), proxy, origin, given, "wrong");
    ASSERT_TRUE(waitEnded(given));
    EXPECT_EQ(given.finished, 0);
    EXPECT_EQ(given.failCode, AuthenticationErrorType);

    ProxyLogin login;
    login.user = "pu";
    login.password = "wrong";
    throughProxy(origin.server.url("/b"), proxy, origin, login);
    ASSERT_TRUE(waitEnded(login));
    EXPECT_EQ(login.finished, 0);
    EXPECT_EQ(login.failCode, AuthenticationErrorType);
    EXPECT_EQ(login.asked, 4);  // asked again after each refusal, until it gave up
    for (auto& c : proxy.connects()) EXPECT_FALSE(c.admitted);
    // No tunnel was opened, so nothing was sent to the origin at all.
    EXPECT_TRUE(origin.seen.empty());
    HTTPRequest::clearSession();
}

TEST(HTTPProxyTunnel, NoProxyCredentialsGoToAnOriginReachedDirectly) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("plain"); });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url("/d"));
    // The header is set by hand on a request that has no proxy. The engine has to leave it out, or
    // the origin would receive a login meant for a proxy.
    req->addRequestHeader("Proxy-Authorization", "Basic " + cf::base64Encode("pu:pp"));
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(server.requests().at(0).headers.count("Proxy-Authorization"), 0u);
}
