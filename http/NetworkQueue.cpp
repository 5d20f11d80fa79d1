/*
 * Gathers requests while suspended, then runs them and passes their events on to one delegate.
 * addOperation counts each request, adds its expected size to the shared totals, points it back at
 * this queue and enqueues it; go() lifts the suspension. Event methods then call the chosen
 * selectors, and the byte methods add to the sums and refresh the progress delegates.
 * requestsCount_ ties it together: it rises on adding and falls on finish or failure, and reaching
 * zero signals the end of the batch. For accurate download progress, add GET requests before go().
 */
#include "http/NetworkQueue.h"

#include "http/MainThread.h"

namespace http {

std::shared_ptr<NetworkQueue> NetworkQueue::queue() { return std::make_shared<NetworkQueue>(); }

// The queue starts out suspended, so requests added before go() wait, and at most four run
// together afterwards.
NetworkQueue::NetworkQueue() {
    setMaxConcurrentOperationCount(4);
    setSuspended(true);
}

NetworkQueue::~NetworkQueue() = default;

// Copies settings, not work: the new queue comes from queue(), so it is suspended, empty and has
// zero counts and byte totals. Progress delegates are assigned directly instead of through their
// setters, so copying does not send them a reset to 0.
std::shared_ptr<NetworkQueue> NetworkQueue::copy() const {
    auto q = queue();
    q->delegate_ = delegate_;
    q->requestDidStartSelector_ = requestDidStartSelector_;
    q->requestDidReceiveResponseHeadersSelector_ = requestDidReceiveResponseHeadersSelector_;
    q->requestWillRedirectSelector_ = requestWillRedirectSelector_;
    q->requestDidFinishSelector_ = requestDidFinishSelector_;
    q->requestDidFailSelector_ = requestDidFailSelector_;
    q->queueDidFinishSelector_ = queueDidFinishSelector_;
    q->uploadProgressDelegate_ = uploadProgressDelegate_;
    q->downloadProgressDelegate_ = downloadProgressDelegate_;
    q->shouldCancelAllRequestsOnFailure_ = shouldCancelAllRequestsOnFailure_;
    q->showAccurateProgress_ = showAccurateProgress_;
    q->userInfo_ = userInfo_;
    return q;
}

void NetworkQueue::go() { setSuspended(false); }

// The request must be fully set up before the final enqueue, because on a queue that is already
// running enqueue may start it at once. The queue itself must be owned by a shared_ptr, since
// shared_from_this() is used here.
void NetworkQueue::addOperation(std::shared_ptr<http::Operation> op) {
    auto request = std::dynamic_pointer_cast<HTTPRequest>(op);
    if (!request)
        throw http::EngineException{
            "AttemptToAddInvalidRequest",
            "Attempted to add an object that was not an HTTPRequest to an NetworkQueue"};
    ++requestsCount_;
    auto me = std::static_pointer_cast<NetworkQueue>(shared_from_this());
    if (showAccurateProgress_) {
        // The body is built first so that postLength() below can supply the upload size.
        request->buildPostBody();
        // The HEAD request goes in only while the queue is still held. The dependency is added
        // before the GET is enqueued, so the GET cannot start until its HEAD has finished.
        if (request->requestMethod() == "GET" && isSuspended()) {
            auto head = request->HEADRequest();
            addHEADOperation(head);
            request->addDependency(head);
            if (request->shouldResetDownloadProgress()) {
                resetProgressDelegate(downloadProgressDelegate_);
                // Clearing the flag keeps the same request from resetting the bar a second time.
                request->setShouldResetDownloadProgress(false);
            }
        }
        requestIncrementUploadSizeBy(*request, static_cast<std::int64_t>(request->postLength()));
    } else {
        // Without accurate progress each request weighs one unit in both directions, so three
        // requests give totals of 3 and 3.
        requestIncrementDownloadSizeBy(*request, 1);
        requestIncrementUploadSizeBy(*request, 1);
    }
    if (request->shouldResetUploadProgress()) {
        resetProgressDelegate(uploadProgressDelegate_);
        request->setShouldResetUploadProgress(false);
    }
    request->setShowAccurateProgress(showAccurateProgress_);
    request->setQueue(me);
    enqueue(request);
}

// Leaves requestsCount_ alone, so a HEAD does not count as a request of the batch. Priority 10
// puts it ahead of waiting requests at the default priority 0, and it has to be set before enqueue
// to be weighed from the start.
void NetworkQueue::addHEADOperation(std::shared_ptr<http::Operation> op) {
    auto request = std::dynamic_pointer_cast<HTTPRequest>(op);
    if (!request) return;
    request->setRequestMethod("HEAD");
    request->setQueuePriority(10);
    request->setShowAccurateProgress(true);
    request->setQueue(std::static_pointer_cast<NetworkQueue>(shared_from_this()));
    enqueue(request);
}

// Zeroes the sums before cancelling, so progress counted after this starts from nothing.
// requestsCount_ is not touched here; it falls only as requests report finishing or failing.
void NetworkQueue::cancelAllOperations() {
    bytesUploadedSoFar_ = totalBytesToUpload_ = bytesDownloadedSoFar_ = totalBytesToDownload_ = 0;
    http::OperationQueue::cancelAllOperations();
}

// Cancels first, while the delegate and selectors are still set, then detaches them and suspends
// the queue again, so a new batch needs another go().
void NetworkQueue::reset() {
    cancelAllOperations();
    delegate_ = nullptr;
    uploadProgressDelegate_ = downloadProgressDelegate_ = nullptr;
    requestDidStartSelector_ = nullptr;
    requestDidReceiveResponseHeadersSelector_ = nullptr;
    requestDidFailSelector_ = nullptr;
    requestDidFinishSelector_ = nullptr;
    queueDidFinishSelector_ = nullptr;
    setSuspended(true);
}

void NetworkQueue::setUploadProgressDelegate(ProgressDelegate* d) {
    uploadProgressDelegate_ = d;
    resetProgressDelegate(d);
}

void NetworkQueue::setDownloadProgressDelegate(ProgressDelegate* d) {
    downloadProgressDelegate_ = d;
    resetProgressDelegate(d);
}

// Off the main thread the call is queued with the raw pointer, so the progress delegate has to
// stay alive until it has run. Null is ignored.
void NetworkQueue::resetProgressDelegate(ProgressDelegate* d) {
    if (d) http::performOnMainThread([d] { d->setProgress(0.0f); });
}

void NetworkQueue::requestStarted(HTTPRequest& r) {
    if (delegate_ && requestDidStartSelector_) requestDidStartSelector_(*delegate_, r);
}

void NetworkQueue::request(HTTPRequest& r, const cf::HeaderFields& headers) {
    if (delegate_ && requestDidReceiveResponseHeadersSelector_)
        requestDidReceiveResponseHeadersSelector_(*delegate_, r, headers);
}

void NetworkQueue::request(HTTPRequest& r, const std::string& url) {
    if (delegate_ && requestWillRedirectSelector_) requestWillRedirectSelector_(*delegate_, r, url);
}

// The count drops before any selector runs, so the delegate already sees the remaining number. The
// request's own event comes before the end-of-batch event.
void NetworkQueue::requestFinished(HTTPRequest& r) {
    --requestsCount_;
    if (delegate_ && requestDidFinishSelector_) requestDidFinishSelector_(*delegate_, r);
    if (requestsCount_ == 0 && delegate_ && queueDidFinishSelector_)
        queueDidFinishSelector_(*delegate_, *this);
}

void NetworkQueue::requestFailed(HTTPRequest& r) {
    --requestsCount_;
    if (delegate_ && requestDidFailSelector_) requestDidFailSelector_(*delegate_, r);
    if (requestsCount_ == 0 && delegate_ && queueDidFinishSelector_)
        queueDidFinishSelector_(*delegate_, *this);
    // Cancels only if requests remain: with three added and one failing, the count is 2 and the
    // rest are cancelled; when the last one fails there is nothing left to cancel.
    if (shouldCancelAllRequestsOnFailure_ && requestsCount_ > 0) cancelAllOperations();
}

void NetworkQueue::authenticationNeededForRequest(HTTPRequest& r) {
    if (delegate_ && delegate_->respondsToAuthenticationNeeded())
        delegate_->authenticationNeededForRequest(r);
}

void NetworkQueue::proxyAuthenticationNeededForRequest(HTTPRequest& r) {
    if (delegate_ && delegate_->respondsToProxyAuthenticationNeeded())
        delegate_->proxyAuthenticationNeededForRequest(r);
}

// True only when a redirect could actually be delivered, which takes both the selector and a
// delegate.
bool NetworkQueue::respondsToWillRedirect() const {
    return requestWillRedirectSelector_ && delegate_;
}
bool NetworkQueue::respondsToAuthenticationNeeded() const {
    return delegate_ && delegate_->respondsToAuthenticationNeeded();
}
bool NetworkQueue::respondsToProxyAuthenticationNeeded() const {
    return delegate_ && delegate_->respondsToProxyAuthenticationNeeded();
}

void NetworkQueue::requestDidReceiveBytes(HTTPRequest&, std::int64_t bytes) {
    bytesDownloadedSoFar_ += static_cast<std::uint64_t>(bytes);
    if (downloadProgressDelegate_)
        HTTPRequest::updateProgressIndicator(downloadProgressDelegate_, bytesDownloadedSoFar_,
                                             totalBytesToDownload_);
}

void NetworkQueue::requestDidSendBytes(HTTPRequest&, std::int64_t bytes) {
    bytesUploadedSoFar_ += static_cast<std::uint64_t>(bytes);
    if (uploadProgressDelegate_)
        HTTPRequest::updateProgressIndicator(uploadProgressDelegate_, bytesUploadedSoFar_,
                                             totalBytesToUpload_);
}

// A negative amount lowers the total, because unsigned addition wraps: 100 plus -30 gives 70.
void NetworkQueue::requestIncrementDownloadSizeBy(HTTPRequest&, std::int64_t bytes) {
    totalBytesToDownload_ += static_cast<std::uint64_t>(bytes);
}

void NetworkQueue::requestIncrementUploadSizeBy(HTTPRequest&, std::int64_t bytes) {
    totalBytesToUpload_ += static_cast<std::uint64_t>(bytes);
}

}  // namespace http
