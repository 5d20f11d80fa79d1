#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <cstdlib>

#include "http/EngineLoop.h"
#include "platform/cfnetwork/ReadStream.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {
bool anyThreadRunning() {
    return EngineLoop::isEngineThreadRunning() || cf::ReadStream::isIOThreadRunning();
}
}  // namespace

// The engine thread and the I/O thread are joined when stopped, a transfer in flight
// notwithstanding, and start again when next needed.
TEST(EngineThreads, AStopJoinsBothThreadsAndTheyStartAgainWhenNeeded) {
    RawHTTPServer silent(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::NeverAnswer); });
    Recorder waiting;
    auto inFlight = startGet(silent.url("/wait"), waiting);
    ASSERT_TRUE(silent.waitForRequests(1, 10));
    ASSERT_TRUE(anyThreadRunning());

    EngineLoop::stopEngineThread();
    cf::ReadStream::stopIOThread();
    EXPECT_FALSE(EngineLoop::isEngineThreadRunning());
    EXPECT_FALSE(cf::ReadStream::isIOThreadRunning());

    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("again"); });
    Recorder rec;
    auto req = startGet(server.url("/next"), rec);
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(text(req->responseData()), "again");
    EXPECT_TRUE(EngineLoop::isEngineThreadRunning());
    EXPECT_TRUE(cf::ReadStream::isIOThreadRunning());
    inFlight->clearDelegatesAndCancel();
}

// At exit both threads are joined before the TLS library's own clean-up runs, whoever
// initialised it first: here the test does, with its clean-up at exit, before any request.
// A handler registered before the threads start runs after their exit handlers and before
// the library's clean-up; it finds no thread of ours still running (or ending).
TEST(EngineThreads, ExitJoinsThemBeforeTheTLSLibraryCleansUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (anyThreadRunning()) _exit(4);
            OPENSSL_init_ssl(0, nullptr);
            std::atexit([] {
                if (anyThreadRunning()) _exit(3);
            });
            // A TLS exchange in flight: the server never answers the handshake.
            RawHTTPServer silent(
                [](const ReceivedRequest&) { return Reply::raw("", Reply::After::NeverAnswer); });
            Recorder rec;
            auto req = HTTPRequest::requestWithURL(
                "https://127.0.0.1:" + std::to_string(silent.port()) + "/");
            req->setDelegate(&rec);
            req->startAsynchronous();
            waitFor([&] { return silent.connectionCount() > 0; });
            settle(0.05);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
