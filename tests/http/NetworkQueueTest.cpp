/*
 * Runs a NetworkQueue against a local server and checks when it starts requests, what a failure
 * does to the others, how progress is counted and what may be added. Where requests are run,
 * loggingQueue turns the queue's selectors into lines of text in a QueueLog, and the test spins
 * the main thread until the last line is "done". Requests carry tags, so a line such as "finish 2"
 * tells which of them it is about. Operations are added first and nothing runs until go.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "http/FormDataRequest.h"
#include "http/NetworkQueue.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {
// The selectors set by loggingQueue get this object as the base type and cast it back to reach the
// list.
struct QueueLog : HTTPRequestDelegate {
    std::vector<std::string> events;
};

// The casts in these selectors are unchecked, so the returned queue must keep a QueueLog as its
// delegate, and that log must live as long as the queue may report. A failure line ends in the
// error code: "fail 2 4" is the request tagged 2 failing with code 4, and 0 stands for a request
// without an error.
std::shared_ptr<NetworkQueue> loggingQueue(QueueLog& log) {
    auto q = NetworkQueue::queue();
    q->setDelegate(&log);
    q->setRequestDidStartSelector([](HTTPRequestDelegate& d, HTTPRequest& r) {
        static_cast<QueueLog&>(d).events.push_back("start " + std::to_string(r.tag()));
    });
    q->setRequestDidFinishSelector([](HTTPRequestDelegate& d, HTTPRequest& r) {
        static_cast<QueueLog&>(d).events.push_back("finish " + std::to_string(r.tag()));
    });
    q->setRequestDidFailSelector([](HTTPRequestDelegate& d, HTTPRequest& r) {
        static_cast<QueueLog&>(d).events.push_back("fail " + std::to_string(r.tag()) + " " +
                                                   std::to_string(r.error() ? r.error()->code : 0));
    });
    q->setQueueDidFinishSelector([](HTTPRequestDelegate& d, NetworkQueue&) {
        static_cast<QueueLog&>(d).events.push_back("done");
    });
    return q;
}
}  // namespace

TEST(NetworkQueue, RunsOneAtATimeOnlyAfterGo) {
    // active counts the handlers running at one moment and maxActive keeps the peak, so a peak of
    // 1 shows that no two requests overlapped. The 30 ms sleep holds each handler open long enough
    // for an overlap to be seen.
    std::atomic<int> active{0}, maxActive{0};
    RawHTTPServer server([&](const ReceivedRequest&) {
        int now = ++active;
        maxActive = std::max(maxActive.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        --active;
        return Reply::ok("ok");
    });
    QueueLog log;
    auto q = loggingQueue(log);
    q->setMaxConcurrentOperationCount(1);
    for (int i = 1; i <= 3; ++i) {
        auto r = FormDataRequest::requestWithURL(server.url("/" + std::to_string(i)));
        r->setTag(i);
        r->addPostValue("v", "k");
        q->addOperation(r);
    }
    // A queue that started by itself would reach the server during this spin, and the count below
    // would no longer be 0.
    settle(0.3);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(q->requestsCount(), 3);
    q->go();
    ASSERT_TRUE(waitFor([&] { return !log.events.empty() && log.events.back() == "done"; }));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 1", "finish 1", "start 2", "finish 2",
                                                    "start 3", "finish 3", "done"}));
    EXPECT_EQ(maxActive.load(), 1);
    EXPECT_EQ(q->requestsCount(), 0);
}

TEST(NetworkQueue, AFailureCancelsTheRestUnlessTurnedOff) {
    for (bool cancelRest : {true, false}) {
        // The reply to /1 announces 9 bytes, sends one and closes, so request 1 fails although its
        // status was 200.
        RawHTTPServer server([](const ReceivedRequest& r) {
            if (r.target == "/1")
                return Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nx",
                                  Reply::After::Close);
            // slow enough for the cancellation to arrive first
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return Reply::ok("ok");
        });
        QueueLog log;
        auto q = loggingQueue(log);
        // One at a time, so request 3 cannot have started when request 1 fails, and request 2 is
        // at most waiting for its slow answer.
        q->setMaxConcurrentOperationCount(1);
        q->setShouldCancelAllRequestsOnFailure(cancelRest);
        for (int i = 1; i <= 3; ++i) {
            auto r = HTTPRequest::requestWithURL(server.url("/" + std::to_string(i)));
            r->setTag(i);
            q->addOperation(r);
        }
        q->go();
        ASSERT_TRUE(waitFor([&] { return !log.events.empty() && log.events.back() == "done"; }));
        // Spins on after "done", so that a second "done" or a late failure would show in the
        // counts below.
        settle(0.2);
        auto fails = std::count_if(log.events.begin(), log.events.end(),
                                   [](auto& e) { return e.rfind("fail", 0) == 0; });
        auto dones = std::count(log.events.begin(), log.events.end(), "done");
        EXPECT_EQ(dones, 1);
        // With the setting on, request 1 fails by itself and 2 and 3 fail with code 4 for being
        // cancelled, 3 failures in all. With it off, only request 1 fails and the queue carries on
        // to request 3. Either way the queue says "done" once.
        if (cancelRest) {
            EXPECT_EQ(fails, 3);
            EXPECT_NE(std::find(log.events.begin(), log.events.end(), "fail 2 4"),
                      log.events.end());
            EXPECT_NE(std::find(log.events.begin(), log.events.end(), "fail 3 4"),
                      log.events.end());
        } else {
            EXPECT_EQ(fails, 1);
            EXPECT_EQ(log.events.back(), "done");
            EXPECT_NE(std::find(log.events.begin(), log.events.end(), "finish 3"),
                      log.events.end());
        }
    }
}

TEST(NetworkQueue, RequestsReportByWholeRequestsWhenTheQueueDoes) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok(std::string(5000, 'b')); });
    struct Bar : ProgressDelegate {
        std::vector<float> values;
        void setProgress(float p) override { values.push_back(p); }
    } bar, queueBar;
    QueueLog log;
    auto q = loggingQueue(log);
    q->setUploadProgressDelegate(&queueBar);
    auto r = FormDataRequest::requestWithURL(server.url());
    r->addPostValue(std::string(20000, 'p'), "big");
    r->setShowAccurateProgress(true);
    r->setUploadProgressDelegate(&bar);
    q->addOperation(r);
    // Adding the request replaced its own setting of true with the queue's, which this test leaves
    // at its default.
    EXPECT_FALSE(r->showAccurateProgress());
    q->go();
    ASSERT_TRUE(waitFor([&] { return !log.events.empty() && log.events.back() == "done"; }));
    settle(0.1);
    ASSERT_FALSE(bar.values.empty());
    // Progress now moves by whole requests: each value before the last is 0 and the last is 1,
    // however many parts the 20000-byte body is sent in. Writing i + 1 < size avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 1 < bar.values.size(); ++i) EXPECT_EQ(bar.values[i], 0.0f);
    EXPECT_EQ(bar.values.back(), 1.0f);
    EXPECT_EQ(queueBar.values.back(), 1.0f);
}

TEST(NetworkQueue, OnlyRequestsMayBeAdded) {
    // An operation that is no HTTPRequest. Its start can stay empty because the queue refuses the
    // object before running it.
    struct Plain : http::Operation {
        void start() override {}
    };
    auto q = NetworkQueue::queue();
    try {
        q->addOperation(std::make_shared<Plain>());
        // Reached only if addOperation did not throw; FAIL then ends the test.
        FAIL() << "no exception";
    } catch (const http::EngineException& e) {
        EXPECT_EQ(e.name, "AttemptToAddInvalidRequest");
        EXPECT_EQ(e.reason,
                  "Attempted to add an object that was not an HTTPRequest to an NetworkQueue");
    }
    // The refused object must not have entered either count.
    EXPECT_EQ(q->requestsCount(), 0);
    EXPECT_EQ(q->operationCount(), 0u);
}

TEST(NetworkQueue, AccurateProgressSizesGetsWithAHeadRequestFirst) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        // The HEAD answer gives only the length, 40000, which equals the body the GET then
        // delivers, so the total known beforehand fits the download.
        if (r.method == "HEAD")
            return Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n");
        return Reply::ok(std::string(40000, 'g'));
    });
    struct Bar : ProgressDelegate {
        // Starts at -1, a value outside the progress range, so a delegate that was never called
        // cannot pass for one that was.
        float last = -1;
        void setProgress(float p) override { last = p; }
    } bar;
    QueueLog log;
    auto q = loggingQueue(log);
    q->setShowAccurateProgress(true);
    q->setDownloadProgressDelegate(&bar);
    auto r = HTTPRequest::requestWithURL(server.url("/file"));
    r->setTag(7);
    q->addOperation(r);
    q->go();
    ASSERT_TRUE(waitFor([&] { return !log.events.empty() && log.events.back() == "done"; }));
    settle(0.1);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "HEAD");
    EXPECT_EQ(seen[1].method, "GET");
    // The sizing HEAD request reaches the server but not the log: the queue's selectors hear only
    // of the request that was added.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 7", "finish 7", "done"}));
    EXPECT_FLOAT_EQ(bar.last, 1.0f);
    EXPECT_EQ(r->rawResponseData().size(), 40000u);
}

TEST(NetworkQueue, ACopiedRequestCarriesSettingsButNoBlocksOrQueue) {
    // This queue is never told to go, so nothing is sent and the request is still queued while it
    // is copied.
    auto q = NetworkQueue::queue();
    auto r = HTTPRequest::requestWithURL("http://127.0.0.1:9/x");
    r->setCompletionBlock([] {});
    r->setTimeOutSeconds(40);
    r->setTag(3);
    r->setValidatesSecureCertificate(false);
    r->addRequestHeader("X-A", "1");
    q->addOperation(r);
    auto c = r->copy();
    // The original belongs to q at this moment, so a null queue shows that the copy did not take
    // over that tie.
    EXPECT_EQ(c->queue(), nullptr);
    EXPECT_DOUBLE_EQ(c->timeOutSeconds(), 40);
    EXPECT_EQ(c->tag(), 3);
    EXPECT_FALSE(c->validatesSecureCertificate());
    EXPECT_EQ(c->requestHeaders().at("X-A"), "1");
    q->reset();
}
