/*
 * Declares a queue that stands between its requests and one delegate. It is an operation queue for
 * scheduling, a request delegate for receiving events, and a progress delegate for receiving and
 * summing byte counts. Callers set the delegate, selectors and options first, add requests next
 * and call go() last. The options are read as each request is added or fails, so the order of
 * these calls matters.
 */
#pragma once
// An operation queue for a batch of requests: held until go(), a limited number at once,
// per-request and end-of-batch events to its delegate through selectors the caller chooses,
// summed progress, and (by default) the rest cancelled when one fails.

#include <functional>
#include <memory>

#include "http/HTTPRequest.h"
#include "http/HTTPRequestDelegate.h"
#include "http/Operation.h"
#include "platform/foundation/Value.h"

namespace http {

// Instances must be held by a shared_ptr, because adding a request uses shared_from_this().
// Handlers and progress targets are plain pointers that the queue does not own, so they must
// outlive their use here or be cleared first.
class NetworkQueue : public http::OperationQueue,
                     public HTTPRequestDelegate,
                     public ProgressDelegate {
  public:
    using RequestSelector = std::function<void(HTTPRequestDelegate&, HTTPRequest&)>;
    using HeadersSelector =
        std::function<void(HTTPRequestDelegate&, HTTPRequest&, const cf::HeaderFields&)>;
    using RedirectSelector =
        std::function<void(HTTPRequestDelegate&, HTTPRequest&, const std::string&)>;
    using QueueSelector = std::function<void(HTTPRequestDelegate&, NetworkQueue&)>;

    static std::shared_ptr<NetworkQueue> queue();
    NetworkQueue();
    ~NetworkQueue() override;
    // Takes over the delegates, selectors, options and user info, but no operations, counts or
    // concurrency limit.
    std::shared_ptr<NetworkQueue> copy() const;

    void go();
    // Adds a request; anything else raises http::EngineException "AttemptToAddInvalidRequest".
    void addOperation(std::shared_ptr<http::Operation> op) override;
    // Turns the given request into a HEAD and enqueues it at raised priority; anything that is not
    // an HTTPRequest is silently ignored, unlike in addOperation.
    void addHEADOperation(std::shared_ptr<http::Operation> op);
    void cancelAllOperations() override;
    // Stops the current batch and detaches its delegates, leaving the queue suspended; the options
    // and user info stay as they were.
    void reset();

    HTTPRequestDelegate* delegate() const { return delegate_; }
    // A selector fires only while a delegate is set, as the delegate is passed to it by reference.
    void setDelegate(HTTPRequestDelegate* d) { delegate_ = d; }
    void setRequestDidStartSelector(RequestSelector s) { requestDidStartSelector_ = std::move(s); }
    void setRequestDidReceiveResponseHeadersSelector(HeadersSelector s) {
        requestDidReceiveResponseHeadersSelector_ = std::move(s);
    }
    void setRequestWillRedirectSelector(RedirectSelector s) {
        requestWillRedirectSelector_ = std::move(s);
    }
    void setRequestDidFinishSelector(RequestSelector s) {
        requestDidFinishSelector_ = std::move(s);
    }
    void setRequestDidFailSelector(RequestSelector s) { requestDidFailSelector_ = std::move(s); }
    void setQueueDidFinishSelector(QueueSelector s) { queueDidFinishSelector_ = std::move(s); }
    bool shouldCancelAllRequestsOnFailure() const { return shouldCancelAllRequestsOnFailure_; }
    void setShouldCancelAllRequestsOnFailure(bool v) { shouldCancelAllRequestsOnFailure_ = v; }
    bool showAccurateProgress() const { return showAccurateProgress_; }
    // Read by addOperation for each request, so a change affects only requests added later. Set it
    // before the first one, or the totals mix bytes with single units.
    void setShowAccurateProgress(bool v) { showAccurateProgress_ = v; }
    int requestsCount() const { return requestsCount_; }
    ProgressDelegate* uploadProgressDelegate() const { return uploadProgressDelegate_; }
    // Also sets the new delegate's progress to 0, as does the download counterpart.
    void setUploadProgressDelegate(ProgressDelegate* d);
    ProgressDelegate* downloadProgressDelegate() const { return downloadProgressDelegate_; }
    void setDownloadProgressDelegate(ProgressDelegate* d);
    void resetProgressDelegate(ProgressDelegate* d);
    std::uint64_t bytesUploadedSoFar() const { return bytesUploadedSoFar_; }
    std::uint64_t totalBytesToUpload() const { return totalBytesToUpload_; }
    std::uint64_t bytesDownloadedSoFar() const { return bytesDownloadedSoFar_; }
    std::uint64_t totalBytesToDownload() const { return totalBytesToDownload_; }
    const ns::Dictionary& userInfo() const { return userInfo_; }
    void setUserInfo(ns::Dictionary d) { userInfo_ = std::move(d); }

    // Events from the requests (main thread).
    using HTTPRequestDelegate::request;
    void requestStarted(HTTPRequest& r) override;
    // The two request() overloads differ only in their second argument: header fields announce a
    // response, a string announces a redirect.
    void request(HTTPRequest& r, const cf::HeaderFields& headers) override;
    void request(HTTPRequest& r, const std::string& url) override;
    void requestFinished(HTTPRequest& r) override;
    void requestFailed(HTTPRequest& r) override;
    void authenticationNeededForRequest(HTTPRequest& r) override;
    void proxyAuthenticationNeededForRequest(HTTPRequest& r) override;
    bool respondsToWillRedirect() const override;
    bool respondsToAuthenticationNeeded() const override;
    bool respondsToProxyAuthenticationNeeded() const override;
    void requestDidReceiveBytes(HTTPRequest& r, std::int64_t bytes) override;
    void requestDidSendBytes(HTTPRequest& r, std::int64_t bytes) override;
    void requestIncrementDownloadSizeBy(HTTPRequest& r, std::int64_t bytes) override;
    void requestIncrementUploadSizeBy(HTTPRequest& r, std::int64_t bytes) override;

  private:
    HTTPRequestDelegate* delegate_ = nullptr;
    RequestSelector requestDidStartSelector_, requestDidFinishSelector_, requestDidFailSelector_;
    HeadersSelector requestDidReceiveResponseHeadersSelector_;
    RedirectSelector requestWillRedirectSelector_;
    QueueSelector queueDidFinishSelector_;
    bool shouldCancelAllRequestsOnFailure_ = true;
    bool showAccurateProgress_ = false;
    // Requests added and not yet reported finished or failed; HEAD requests queued for sizes are
    // not added to it.
    int requestsCount_ = 0;
    ProgressDelegate* uploadProgressDelegate_ = nullptr;
    ProgressDelegate* downloadProgressDelegate_ = nullptr;
    // Running sums over the whole batch, set back to zero by cancelAllOperations(). The totals
    // grow while requests are added and can be adjusted later through the increment methods.
    std::uint64_t bytesUploadedSoFar_ = 0, totalBytesToUpload_ = 0, bytesDownloadedSoFar_ = 0,
                  totalBytesToDownload_ = 0;
    ns::Dictionary userInfo_;
};

}  // namespace http
