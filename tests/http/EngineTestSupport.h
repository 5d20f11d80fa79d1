/*
 * Each helper drives the engine from the test's own thread: startGet attaches a Recorder and
 * starts the request, then the waiting helpers spin the main thread so that queued delegate calls
 * can run and fill the Recorder. A Recorder has no lock, so it is to be read on the thread that
 * receives those calls, and it must outlive the request's reports.
 */
#pragma once
// Shared helpers of the engine tests: a delegate that records what it is told, and spinning
// the main thread until a request has ended.

#include <string>
#include <vector>

#include "http/HTTPRequest.h"
#include "http/MainThread.h"

struct Recorder : http::HTTPRequestDelegate {
    std::vector<std::string> events;
    int finished = 0;
    int failed = 0;
    long failCode = 0;
    std::string failMessage;

    using http::HTTPRequestDelegate::request;
    void requestStarted(http::HTTPRequest&) override { events.push_back("started"); }
    void request(http::HTTPRequest&, const cf::HeaderFields&) override {
        events.push_back("headers");
    }
    void requestFinished(http::HTTPRequest&) override {
        events.push_back("finished");
        ++finished;
    }
    void requestFailed(http::HTTPRequest& r) override {
        events.push_back("failed");
        ++failed;
        if (auto e = r.error()) {
            failCode = e->code;
            failMessage = e->localizedDescription;
        }
    }
    void requestRedirected(http::HTTPRequest&) override { events.push_back("redirected"); }
    // True for either outcome, so a wait also ends on failure; the test must still check which one
    // came.
    bool ended() const { return finished + failed > 0; }
};

inline bool waitFor(const std::function<bool()>& done, double seconds = 10) {
    return http::runMainThreadUntil(done, seconds);
}

inline bool waitEnded(const Recorder& r, double seconds = 10) {
    return waitFor([&] { return r.ended(); }, seconds);
}

// Keeps spinning a little to show nothing more arrives.
inline void settle(double seconds = 0.3) {
    // The condition never holds, so the full time is spent delivering whatever still arrives.
    http::runMainThreadUntil([] { return false; }, seconds);
}

inline std::shared_ptr<http::HTTPRequest> startGet(const std::string& url, Recorder& r) {
    auto req = http::HTTPRequest::requestWithURL(url);
    req->setDelegate(&r);
    req->startAsynchronous();
    return req;
}

inline std::string text(const std::optional<ns::Data>& d) {
    return d ? std::string(d->begin(), d->end()) : "<nil>";
}
