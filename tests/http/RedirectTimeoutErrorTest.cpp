/*
 * Checks how a request ends or goes on when the answer is a redirect, comes too late, breaks off
 * or cannot be had at all. Local servers play each situation, and the tests compare what the
 * server received with what the Recorder was told. Time-outs are tested by moving the engine's
 * clock forward, so they take no real waiting, but the main thread must still spin for the
 * engine's reports to arrive. The number of requests the server saw is what shows whether
 * something was sent again.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "http/EngineLoop.h"
#include "http/FormDataRequest.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/http/TLSTestServer.h"

using namespace testsupport;
using namespace http;

namespace {
// Location is sent just as given. The tests pass a path such as "/next", which the engine has to
// resolve against the address of the request.
Reply redirect(int status, const std::string& location) {
    return Reply::ok("", "", {"Location: " + location}, status, "Moved");
}
}  // namespace

TEST(HTTPRequestRedirects, RewritesTheRequestPerStatus) {
    // bodyKept stands for the whole treatment: a kept body goes with POST and the custom header, a
    // dropped one with GET and no X-Custom, while Accept survives both. Status 302 is listed twice
    // because shouldUseRFC2616RedirectBehaviour turns its result from GET into POST.
    struct Case {
        int status;
        bool rfc2616;
        std::string method;  // on the second request
        bool bodyKept;
    } cases[] = {
        {302, false, "GET", false}, {301, false, "GET", false}, {303, false, "GET", false},
        {307, false, "POST", true}, {302, true, "POST", true},
    };
    for (auto& c : cases) {
        RawHTTPServer server([&](const ReceivedRequest& r) {
            return r.target == "/start" ? redirect(c.status, "/next") : Reply::ok("done");
        });
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(server.url("/start"));
        req->setRequestMethod("POST");
        req->setPostBody(ns::Data{'a', 'b', 'c'});
        req->addRequestHeader("Accept", "text/plain");
        req->addRequestHeader("X-Custom", "1");
        req->setShouldUseRFC2616RedirectBehaviour(c.rfc2616);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec)) << c.status;
        ASSERT_EQ(rec.finished, 1) << c.status;
        auto seen = server.requests();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].target, "/next");
        EXPECT_EQ(seen[1].method, c.method) << c.status;
        EXPECT_EQ(seen[1].body, c.bodyKept ? "abc" : "") << c.status;
        EXPECT_EQ(seen[1].headers.count("X-Custom"), c.bodyKept ? 1u : 0u) << c.status;
        EXPECT_EQ(seen[1].headers["Accept"], "text/plain");
        EXPECT_EQ(req->redirectCount(), 1);
        EXPECT_EQ(req->originalURL(), server.url("/start"));
        EXPECT_EQ(req->url(), server.url("/next"));
        // The redirected request reports its own start, so one redirect gives two.
        EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "started"), 2);
    }
}

TEST(HTTPRequestRedirects, NotModifiedAndUseProxyAnswersAreNotFollowed) {
    // Both answers carry a Location header, so it is the status alone that stops the engine from
    // following it.
    for (int status : {304, 305}) {
        RawHTTPServer server(
            [&](const ReceivedRequest&) { return redirect(status, "/elsewhere"); });
        Recorder rec;
        auto req = startGet(server.url("/a"), rec);
        ASSERT_TRUE(waitEnded(rec));
        EXPECT_EQ(rec.finished, 1);
        EXPECT_EQ(req->responseStatusCode(), status);
        EXPECT_EQ(server.requestCount(), 1u);
    }
}

TEST(HTTPRequestRedirects, FiveAreFollowedAndTheSixthFailsWithCode9) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        // Skips the slash, so "/3" gives 3 and leads to "/4". Starting from "/1", five redirects
        // lead to "/6", where 6 < 6 is false and the answer is "end".
        int n = std::atoi(r.target.c_str() + 1);
        return n < 6 ? redirect(302, "/" + std::to_string(n + 1)) : Reply::ok("end");
    });
    Recorder five;
    auto ok = startGet(server.url("/1"), five);
    ASSERT_TRUE(waitEnded(five));
    EXPECT_EQ(five.finished, 1);
    EXPECT_EQ(ok->redirectCount(), 5);
    EXPECT_EQ(std::count(five.events.begin(), five.events.end(), "redirected"), 5);

    // Each answer leads back to the same address, so only the engine's limit can end this request.
    RawHTTPServer loop([](const ReceivedRequest&) { return redirect(302, "/again"); });
    Recorder rec;
    startGet(loop.url("/again"), rec);
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.failCode, TooMuchRedirectionErrorType);
    EXPECT_EQ(rec.failMessage, "The request failed because it redirected too many times");
    settle();
    EXPECT_EQ(rec.failed, 1);
    // Every redirect is reported, before the failure.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "redirected"), 6);
    EXPECT_EQ(rec.events.back(), "failed");
}

TEST(HTTPRequestRedirects, ADelegateThatTakesOverRedirectsDecides) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        return r.target == "/a" ? redirect(302, "/b") : Reply::ok(r.target);
    });
    // Overriding the overload that takes a string would hide the one that takes the headers, so
    // the using line brings Recorder's version back into view.
    struct Confirming : Recorder {
        std::string asked;
        using Recorder::request;
        // Returning true hands the decision to this delegate: the engine calls request with the
        // new address, and redirectToURL then names the one to load.
        bool respondsToWillRedirect() const override { return true; }
        void request(HTTPRequest& r, const std::string& url) override {
            asked = url;
            // Swaps the last character, so an address ending in "/b" ends in "/c". The body "/c"
            // then proves that the delegate's choice was loaded and not the server's Location.
            r.redirectToURL(url.substr(0, url.size() - 1) + "c");
        }
    } rec;
    auto req = HTTPRequest::requestWithURL(server.url("/a"));
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.asked, server.url("/b"));
    EXPECT_EQ(text(req->responseData()), "/c");
}

// Both requests are set to 40 s, which means 40 for the GET and 40 * 1.5 = 60 for the POST. The
// clock is moved in three steps: at 41 s the GET has failed, at 50 s the POST must still be
// waiting, and at 61 s it has failed too.
TEST(HTTPRequestTimeOut, BodilessRequestTimesOutAfterTheSettingAndAPostAfterOneAndAHalfTimes) {
    RawHTTPServer server(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::NeverAnswer); });
    Recorder get;
    auto g = HTTPRequest::requestWithURL(server.url("/get"));
    g->setTimeOutSeconds(40);
    g->setDelegate(&get);
    g->startAsynchronous();
    Recorder post;
    auto p = HTTPRequest::requestWithURL(server.url("/post"));
    p->setTimeOutSeconds(40);
    p->setPostBody(ns::Data(100, 'x'));
    p->setDelegate(&post);
    p->startAsynchronous();
    // Both requests must have reached the server before the clock moves, so that what runs out is
    // the wait for an answer.
    ASSERT_TRUE(server.waitForRequests(2, 5));
    settle(0.6);  // a status tick has seen the body go out
    // The capture covers just the jump and the GET's failure. The result of the wait is kept in a
    // variable so that the capture is closed before an ASSERT can leave the test.
    testing::internal::CaptureStderr();
    http::advanceClockForTesting(41);
    bool ended = waitEnded(get);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(get.failCode, RequestTimedOutErrorType);
    EXPECT_EQ(get.failMessage, "The request timed out");  // the shown text stays
    // The logged address stops at the port: the path /get does not appear in it.
    EXPECT_NE(log.find("network: GET http://127.0.0.1:" + std::to_string(server.port()) +
                       " failed: no activity for 40.0 seconds (timed out)"),
              std::string::npos)
        << log;
    http::advanceClockForTesting(9);  // 50 s idle: the body may still sit in the send buffer
    // Moving the clock does not by itself end a request, so the engine gets 0.6 s of real time to
    // act on it. A POST limited to 40 s would fail here.
    settle(0.6);
    EXPECT_FALSE(post.ended());
    http::advanceClockForTesting(11);  // 61 s
    ASSERT_TRUE(waitEnded(post));
    EXPECT_EQ(post.failCode, RequestTimedOutErrorType);
    EXPECT_EQ(post.failed, 1);
}

TEST(HTTPRequestTimeOut, RetriesOnTimeOutWhenAsked) {
    std::atomic<int> calls{0};
    RawHTTPServer server([&](const ReceivedRequest&) {
        // Only the first request is left without an answer, so "second" as the body proves that
        // the request was sent again.
        return ++calls == 1 ? Reply::raw("", Reply::After::NeverAnswer) : Reply::ok("second");
    });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url());
    req->setNumberOfTimesToRetryOnTimeout(1);
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(server.waitForRequests(1, 5));
    // This request keeps the default time-out of 10 s, which 11 s exceeds.
    http::advanceClockForTesting(11);
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(req->retryCount(), 1);
    EXPECT_EQ(text(req->responseData()), "second");
}

TEST(HTTPRequestErrors, ConnectionFailuresEndInOneCode1Failure) {
    // A connection closed before any answer is retried once on a new connection, then fails.
    RawHTTPServer dropper(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::Close); });
    Recorder rec;
    startGet(dropper.url(), rec);
    ASSERT_TRUE(waitEnded(rec));
    settle();
    EXPECT_EQ(rec.failed, 1);
    EXPECT_EQ(rec.failCode, ConnectionFailureErrorType);
    EXPECT_EQ(rec.failMessage, "A connection failure occurred");
    EXPECT_EQ(dropper.requestCount(), 2u);

    // A port kept bound and never listening: refused, and no other process can take it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes bind choose any free one, and getsockname then writes that choice back
    // into addr. Ports are held in network byte order, hence ntohs before it goes into the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string refusedURL = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    Recorder refused;
    startGet(refusedURL, refused);
    ASSERT_TRUE(waitEnded(refused));
    EXPECT_EQ(refused.failCode, ConnectionFailureErrorType);
    ::close(fd);
}

TEST(HTTPRequestErrors, CertificatesAreValidatedAgainstTheConfiguredAuthority) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    TLSTestServer server(certs, [](const TLSTestServer::Seen& s) {
        return TLSReply{200, "secure " + s.path};
    });
    ASSERT_TRUE(server.ok());

    // No authority file is given, so the test certificate cannot be traced to a known authority
    // and the handshake fails. The code is the same as for a refused connection; only the longer
    // message names SSL as the cause.
    Recorder untrusted;
    startGet(server.url("/a"), untrusted);
    ASSERT_TRUE(waitEnded(untrusted));
    EXPECT_EQ(untrusted.failCode, ConnectionFailureErrorType);
    EXPECT_EQ(untrusted.failMessage,
              "A connection failure occurred: SSL problem (Possible causes may include a "
              "bad/expired/self-signed "
              "certificate, clock set to wrong date)");

    Recorder trusted;
    auto req = HTTPRequest::requestWithURL(server.url("/b"));
    // The one setting that differs from the request above, so the success comes from this file.
    req->setCAFile(certs.caFile());
    req->setDelegate(&trusted);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(trusted));
    EXPECT_EQ(trusted.finished, 1);
    EXPECT_EQ(text(req->responseData()), "secure /b");
}

namespace {
// The number in each name keeps the headers distinct: for n = 2 the names are X-Filler-0 and
// X-Filler-1. The blank line that closes a header block is left to the caller.
std::string manyHeaderLines(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "X-Filler-" + std::to_string(i) + ": value\r\n";
    return lines;
}
}  // namespace

// Once any byte of the answer has arrived, or a POST's body has gone out, the request fails
// once with code 1 and is never sent again: it may have been acted on.
TEST(HTTPRequestErrors, ARequestIsNeverSentAgainOnceItsAnswerBeganOrItsBodyLeft) {
    // Each reply is sent as it stands and the connection is then closed, so the answers break at
    // different places. A chunk size of "zz" is no hexadecimal number, and "partial" is 7 of 50
    // promised bytes, which leaves 43 missing. As all cases end in the same code, the underlying
    // text is what shows that each failed for its own reason.
    struct Case {
        const char* name;
        std::string reply;
        // The empty reply is listed for the POST alone: a bodiless GET that got no byte back is
        // retried once, as ConnectionFailuresEndInOneCode1Failure shows.
        bool post;
        std::string underlying;  // part of the underlying error's description
    } cases[] = {
        {"malformed chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n",
         true, "chunk"},
        {"body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npartial",
         true, "remaining"},
        {"too many header lines", "HTTP/1.1 200 OK\r\n" + manyHeaderLines(40000) + "\r\n", true,
         "header"},
        {"a 1 MB header line",
         "HTTP/1.1 200 OK\r\nX-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n", true,
         "the response header is too large"},
        {"closed after the status line", "HTTP/1.1 200 OK\r\n", true, "head"},
        {"body read, no answer", "", true, "Empty reply"},
        {"GET: malformed chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n", false, "chunk"},
        {"GET: body shorter than its length",
         "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npartial", false, "remaining"},
        {"GET: closed after the status line", "HTTP/1.1 200 OK\r\n", false, "head"},
    };
    for (auto& c : cases) {
        // Adds the case's name to any failure message from this round of the loop.
        SCOPED_TRACE(c.name);
        RawHTTPServer server(
            [&](const ReceivedRequest&) { return Reply::raw(c.reply, Reply::After::Close); });
        Recorder rec;
        std::shared_ptr<HTTPRequest> req;
        if (c.post) {
            auto form = FormDataRequest::requestWithURL(server.url("/pay"));
            // The value comes first and the key second, which gives the body amount=100.00.
            form->setPostValue(ns::Value("100.00"), "amount");
            req = form;
        } else {
            req = HTTPRequest::requestWithURL(server.url("/get"));
        }
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec));
        // A second send would come after the failure or close to it, so the server's count is read
        // only after this spin.
        settle();
        EXPECT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(rec.failed, 1);
        EXPECT_EQ(rec.finished, 0);
        EXPECT_EQ(rec.failCode, ConnectionFailureErrorType);
        EXPECT_EQ(req->retryCount(), 0);
        // Both the error and its underlying error are dereferenced below, so a missing one has to
        // end the test here.
        ASSERT_TRUE(req->error() && req->error()->underlyingError);
        EXPECT_NE(req->error()->underlyingError->localizedDescription.find(c.underlying),
                  std::string::npos)
            << req->error()->underlyingError->localizedDescription;
        if (c.post) {
            // The form arrived whole before the answer broke off, so the server could already have
            // acted on it.
            EXPECT_EQ(server.requests()[0].body, "amount=100.00");
        }
    }
}
