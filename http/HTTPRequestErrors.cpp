// Redirects, time-outs and errors.
#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "http/NetworkQueue.h"
#include "platform/cfnetwork/URLParts.h"

namespace http {

using http::engine::state;

// Handles the exchanges that do not simply deliver their answer: redirects, idle connections, lost
// connections and failures. willRedirect prepares the next request and sets needsRedirect_; after
// that either the delegate or queue is asked, with redirectToURL taking the target to go on with,
// or performRedirect starts the next exchange by calling main(). Stream errors enter at
// handleStreamError, which ends in a single retry or in failWithError. The connection pool is
// shared engine state and is changed under connectionsLock, while cancelledLock_ is held around
// the checks for a cancelled request.
bool HTTPRequest::willRedirect() {
    if (!shouldRedirect_) return false;
    std::string_view location;
    if (!findResponseField("Location", &location)) return false;
    int s = responseStatusCode_;
    if (s != 301 && s != 302 && s != 303 && s != 307) return false;
    auto me = self();
    // The posted call holds its own reference, so the request is still there when the main thread
    // gets to it.
    http::performOnMainThread([me] { me->requestRedirected(); });
    // These answers keep the method and the body. Other redirects turn into a GET without a body:
    // a POST answered with 303, or with 302 while the flag is off, is repeated as a plain GET.
    if (s == 307 || ((s == 301 || s == 302) && shouldUseRFC2616RedirectBehaviour_)) {
        haveBuiltRequestHeaders_ = false;
        requestHeaders_.erase("Cookie");
        requestCookies_.clear();
    } else {
        {
            std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
            requestMethod_ = "GET";
        }
        postBody_.clear();
        compressedPostBody_.clear();
        postBodyFilePath_.clear();
        compressedPostBodyFilePath_.clear();
        shouldStreamPostDataFromDisk_ = false;
        postLength_ = 0;
        Headers kept;
        // Other fields may describe the body that was just dropped, so two that hold for any
        // request are carried over and the rest is built afresh.
        for (const char* name : {"User-Agent", "Accept"}) {
            auto it = requestHeaders_.find(name);
            if (it != requestHeaders_.end()) kept[it->first] = it->second;
        }
        requestHeaders_ = kept;
        haveBuiltRequestHeaders_ = false;
    }
    // Location may be relative and is resolved against the URL that gave the answer, so this has
    // to happen before performRedirect replaces url_.
    auto target = cf::resolveURL(url_, std::string(location));
    redirectURL_ = target.value_or(std::string());
    needsRedirect_ = true;
    requestCookies_.clear();
    return true;
}

// True means that the question has been posted and the caller must not call performRedirect
// itself. redirectURL_ stays empty until redirectToURL fills it.
bool HTTPRequest::willAskDelegateToConfirmRedirect() {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    HTTPRequestDelegate* d = delegate_;
    // A selector set by the user counts as an answer by itself; the default one counts only if the
    // delegate says that it responds.
    bool delegateAnswers = d && willRedirectSelector_ &&
                           (!willRedirectSelectorIsDefault_ || d->respondsToWillRedirect());
    bool queueAnswers = queue_ && queue_->respondsToWillRedirect();
    if (!delegateAnswers && !queueAnswers) return false;
    std::string target = redirectURL_;
    redirectURL_.clear();
    auto me = self();
    http::performOnMainThread([me, target] { me->requestWillRedirectToURL(target); });
    return true;
}

void HTTPRequest::redirectToURL(const std::string& target) {
    {
        std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
        redirectURL_ = target;
    }
    auto me = self();
    // The next exchange starts on the engine's run loop, whichever thread gave the answer.
    runLoop().perform([me] { me->performRedirect(); });
}

void HTTPRequest::performRedirect() {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    if (isCancelled()) return;
    std::string target = redirectURL_;
    url_ = target;
    // Authentication state and the built message belong to the old URL and must not reach the new
    // one.
    requestAuthentication_.reset();
    proxyAuthentication_.reset();
    request_.reset();
    complete_ = true;
    needsRedirect_ = false;
    ++redirectCount_;
    // The count has already been raised, so values 1 to 5 go on and the sixth redirect fails.
    if (redirectCount_ >= 6) {
        failWithError(engine::tooMuchRedirectionError());
        complete_ = true;
        return;
    }
    haveBuiltRequestHeaders_ = false;
    // main() runs with cancelledLock_ held; the mutex is recursive, so this thread can take it
    // again.
    main();
}

bool HTTPRequest::shouldTimeOut() {
    if (!readStream_ || !readStreamIsScheduled_ || !lastActivityTime_ || timeOutSeconds_ <= 0)
        return false;
    double idle = http::now() - *lastActivityTime_;
    if (idle <= timeOutSeconds_) return false;
    // A body still within the first uploadBufferSize_ bytes gets half as much time again. With a
    // limit of 10 seconds, a request without a body times out after 12 idle seconds, while such an
    // upload goes on until 15 have passed.
    if (postLength_ == 0 || (uploadBufferSize_ && totalBytesSent_ > uploadBufferSize_)) return true;
    return idle > 1.5 * timeOutSeconds_;
}

void HTTPRequest::handleStreamError() {
    std::optional<cf::StreamError> streamError =
        readStream_ ? readStream_->copyError() : std::nullopt;
    // With an error already recorded, the stream's own error is not looked at and the load is just
    // cancelled.
    if (!error_) {
        cf::StreamError e =
            streamError.value_or(cf::StreamError{cf::kErrorDomainCFNetwork, -1, "unknown"});
        bool lost =
            (e.domain == cf::kErrorDomainPOSIX && (e.code == 57 || e.code == 32)) ||
            (e.domain == cf::kErrorDomainCFNetwork && e.code == cf::kErrorNetworkConnectionLost);
        // The retry comes last in the condition because it cancels the load and starts a new one;
        // the test before it changes nothing.
        if (lost && maySendAgainAfterLostConnection() && retryUsingNewConnection()) return;
        std::string message = "A connection failure occurred";
        if (e.domain == cf::kErrorDomainOSStatus && e.code >= -9818 && e.code <= -9800)
            message +=
                ": SSL problem (Possible causes may include a bad/expired/self-signed certificate, "
                "clock set to wrong date)";
        cancelLoad();
        failWithError(engine::engineError(ConnectionFailureErrorType, message,
                                          http::makeError(e.domain, e.code, e.description)));
    } else {
        cancelLoad();
    }
    checkRequestStatus();
}

// A request goes out again only when the server cannot have acted on it: nothing of the
// answer came, and it is a body-less GET or HEAD (a lost reused connection) or none of its
// body was handed to the connection. A payment whose answer was lost is never sent twice.
bool HTTPRequest::maySendAgainAfterLostConnection() const {
    if (haveResponseHeaders_ || totalBytesRead_ > 0) return false;
    // The head may have reached the stream without having been read into this request, so the
    // stream is asked as well.
    if (readStream_ && readStream_->copyResponseHeader()) return false;
    if (postLength_ > 0) return readStream_ && readStream_->requestBytesWrittenCount() == 0;
    return requestMethod_ == "GET" || requestMethod_ == "HEAD";
}

bool HTTPRequest::retryUsingNewConnection() {
    // One retry is allowed; a second lost connection is reported as a failure.
    if (retryCount_ != 0) return false;
    willRetryRequest_ = true;
    cancelLoad();
    willRetryRequest_ = false;
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        if (connectionID_) {
            long id = *connectionID_;
            auto& pool = state().pool;
            for (auto it = pool.begin(); it != pool.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->request.reset();
                    // The erased iterator is no longer valid, so the loop has to end here.
                    pool.erase(it);
                    break;
                }
        }
        // Without an id the restarted request is no longer tied to the connection that was lost.
        connectionID_.reset();
    }
    ++retryCount_;
    startRequest();
    return true;
}

void HTTPRequest::failWithError(http::ErrorPtr theError) {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    complete_ = true;
    // Authentication and redirection failures say nothing against the connection, which may stay
    // in the pool. After other errors its entry is dropped and the stream destroyed.
    if (theError && theError->code != AuthenticationErrorType &&
        theError->code != TooMuchRedirectionErrorType) {
        {
            std::lock_guard<std::recursive_mutex> l(state().connectionsLock);
            if (connectionID_) {
                long id = *connectionID_;
                auto& pool = state().pool;
                for (auto it = pool.begin(); it != pool.end(); ++it)
                    if ((*it)->id == id) {
                        pool.erase(it);
                        break;
                    }
                connectionID_.reset();
            }
        }
        destroyReadStream();
    }
    // The id is still set only if the block above was skipped, so this renews the expiry of a
    // connection that outlives the failure.
    if (connectionCanBeReused_ && connectionID_) {
        std::lock_guard<std::recursive_mutex> l(state().connectionsLock);
        long id = *connectionID_;
        for (auto& e : state().pool)
            if (e->id == id) e->expires = http::now() + persistentConnectionTimeoutSeconds_;
    }
    // This check comes after the connection is dealt with, so a request that was cancelled or has
    // already failed still gives it up but reports nothing more.
    if (isCancelled() || error_) return;
    // When the policy allows it, a cached answer takes the place of the failure: error_ stays
    // unset and the request ends through useDataFromCache.
    if (downloadCache_ && (cachePolicy_ & FallbackToCacheIfLoadFailsCachePolicy) &&
        downloadCache_->canUseCachedDataForRequest(*this)) {
        useDataFromCache();
        return;
    }
    error_ = theError;
    auto main = mainRequestRef_.lock();
    if (main) {
        std::lock_guard<std::recursive_mutex> l(main->cancelledLock_);
        // The main request keeps the first error it was given; a later one does not overwrite it.
        if (!main->error_) main->error_ = theError;
    }
    std::shared_ptr<HTTPRequest> reporter = main ? main : self();
    // A PAC file request reports directly on the current thread, while others report through the
    // main thread.
    if (isPACFileRequest_)
        reporter->reportFailure();
    else
        http::performOnMainThread([reporter] { reporter->reportFailure(); });
    if (inProgress_) markAsFinished();
    if (main && main->inProgress_) main->markAsFinished();
}

}  // namespace http
