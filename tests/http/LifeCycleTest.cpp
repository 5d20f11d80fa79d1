/*
 * Runs single requests against a local scripted server and checks which reports come, in what
 * order and how often, when a request finishes, fails, is cancelled or starts with an error. The
 * engine works apart from the test's thread, and its reports are delivered only while that thread
 * spins or sits in a synchronous start. The tests use this to decide the moment at which a cancel
 * or a cleared delegate takes effect. A closing settle gives an unwanted extra report time to show
 * up.
 */
#include <gtest/gtest.h>

#include "http/EngineLoop.h"
#include "http/NetworkQueue.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

TEST(HTTPRequestLifeCycle, GetReportsStartHeadersAndFinishInOrderDelegateThenBlockThenQueue) {
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::ok("{\"a\":1}", "application/json; charset=utf-8");
    });
    Recorder rec;
    std::vector<std::string> order;
    struct QueueWatcher : HTTPRequestDelegate {};
    QueueWatcher watcher;
    auto queue = NetworkQueue::queue();
    queue->setDelegate(&watcher);
    queue->setRequestDidFinishSelector(
        [&](HTTPRequestDelegate&, HTTPRequest&) { order.push_back("queue"); });
    auto req = HTTPRequest::requestWithURL(server.url("/x"));
    // Notes its turn in the shared list before recording as usual, which places the delegate's
    // call relative to the completion block and the queue's selector.
    struct OrderDelegate : Recorder {
        std::vector<std::string>* order;
        void requestFinished(HTTPRequest& r) override {
            order->push_back("delegate");
            Recorder::requestFinished(r);
        }
    } d;
    d.order = &order;
    req->setDelegate(&d);
    req->setCompletionBlock([&] { order.push_back("block"); });
    queue->addOperation(req);
    queue->go();
    ASSERT_TRUE(waitEnded(d));
    // waitEnded can return as soon as the delegate has been told, while the block and the queue's
    // selector still have to run; this spin lets both append to the list.
    settle(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"delegate", "block", "queue"}));
    EXPECT_EQ(d.events, (std::vector<std::string>{"started", "headers", "finished"}));
    EXPECT_EQ(req->responseStatusCode(), 200);
    EXPECT_EQ(req->responseString().value_or(""), "{\"a\":1}");
    EXPECT_EQ(req->responseEncoding(), UTF8StringEncoding);
    EXPECT_TRUE(req->isFinished());
    EXPECT_FALSE(req->isExecuting());
    auto seen = server.requests().at(0);
    // The test sets no headers, so this one was added by the engine.
    EXPECT_EQ(seen.headers["Accept-Encoding"], "gzip");
}

TEST(HTTPRequestLifeCycle, DefaultTimeOutAppliesToNewRequestsOnly) {
    auto before = HTTPRequest::requestWithURL("http://127.0.0.1/");
    EXPECT_DOUBLE_EQ(before->timeOutSeconds(), 10.0);
    HTTPRequest::setDefaultTimeOutSeconds(30);
    auto after = HTTPRequest::requestWithURL("http://127.0.0.1/");
    EXPECT_DOUBLE_EQ(after->timeOutSeconds(), 30.0);
    EXPECT_DOUBLE_EQ(before->timeOutSeconds(), 10.0);
    // The default is shared by the whole process, so it is put back to 10 for the tests that run
    // after this one.
    HTTPRequest::setDefaultTimeOutSeconds(10);
}

TEST(HTTPRequestLifeCycle, CancelFailsOnceWithCode4AndCancelAfterCompletionDoesNothing) {
    RawHTTPServer server(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::NeverAnswer); });
    Recorder rec;
    auto req = startGet(server.url(), rec);
    // Once the server has the request, the cancel hits one that is in flight and not one still
    // waiting to be sent.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    req->cancel();
    ASSERT_TRUE(waitEnded(rec));
    // The failure has been reported by now, so this second cancel must leave the count at 1.
    req->cancel();
    settle();
    EXPECT_EQ(rec.failed, 1);
    EXPECT_EQ(rec.finished, 0);
    EXPECT_EQ(rec.failCode, RequestCancelledErrorType);
    EXPECT_EQ(rec.failMessage, "The request was cancelled");
    EXPECT_TRUE(req->isCancelled());

    RawHTTPServer quick([](const ReceivedRequest&) { return Reply::ok("ok"); });
    Recorder done;
    auto finished = startGet(quick.url(), done);
    ASSERT_TRUE(waitEnded(done));
    finished->cancel();
    settle();
    EXPECT_EQ(done.events, (std::vector<std::string>{"started", "headers", "finished"}));
}

TEST(HTTPRequestLifeCycle, ClearDelegatesAndCancelReportsNothingAndReleasesBlocksOnTheMainThread) {
    RawHTTPServer server(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::NeverAnswer); });
    Recorder rec;
    struct Capture {
        std::thread::id* where;
        ~Capture() { *where = std::this_thread::get_id(); }
    };
    std::thread::id releasedOn;
    int blockCalls = 0;
    auto req = HTTPRequest::requestWithURL(server.url());
    req->setDelegate(&rec);
    {
        auto capture = std::make_shared<Capture>(Capture{&releasedOn});
        req->setFailedBlock([capture, &blockCalls] { ++blockCalls; });
    }
    req->startAsynchronous();
    ASSERT_TRUE(server.waitForRequests(1, 5));
    // The start has to be delivered before the delegate is cleared; otherwise events would end up
    // empty and not hold "started".
    ASSERT_TRUE(waitFor([&] { return !rec.events.empty(); }));
    req->clearDelegatesAndCancel();
    // With its delegate cleared the request tells rec nothing more, so waitEnded would run into
    // its time limit; the request's own state is watched instead.
    ASSERT_TRUE(waitFor([&] { return req->isFinished(); }));
    settle();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started"}));
    EXPECT_EQ(blockCalls, 0);
    EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

TEST(HTTPRequestLifeCycle, ProgressDelegateClearedBeforeDeliveryIsNotCalled) {
    RawHTTPServer server(
        [](const ReceivedRequest&) { return Reply::ok(std::string(100000, 'x')); });
    struct Bar : ProgressDelegate {
        int calls = 0;
        void setProgress(float) override { ++calls; }
    } bar;
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url());
    req->setDelegate(&rec);
    req->setDownloadProgressDelegate(&bar);
    req->startAsynchronous();
    // The engine queues progress while the main thread is not spinning; clear before delivering.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    // A plain sleep and not settle, which would spin the main thread and deliver the queued
    // progress calls before the delegate is cleared.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    req->setDownloadProgressDelegate(nullptr);
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(bar.calls, 0);
}

TEST(HTTPRequestLifeCycle, SynchronousRequestOnTheMainThreadReportsBeforeReturning) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("sync"); });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url());
    req->setDelegate(&rec);
    // No spinning follows, so all three reports must be delivered inside this call, on the very
    // thread it blocks.
    req->startSynchronous();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "headers", "finished"}));
    EXPECT_EQ(text(req->responseData()), "sync");
}

TEST(HTTPRequestLifeCycle, ARequestWithAnErrorAlreadyEndsAtOnceWithoutASecondReport) {
    Recorder rec;
    // The empty address does not throw here. The request carries its error from creation and
    // reports it as an ordinary failure once started.
    auto req = HTTPRequest::requestWithURL("");
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.failCode, UnableToCreateRequestErrorType);
    EXPECT_EQ(rec.failMessage, "Unable to create request (bad url?)");
    settle();
    EXPECT_EQ(rec.failed, 1);
    EXPECT_TRUE(req->isFinished());
}
