/*
 * Carries one HTTP request through its life: configuration, start, preparation of the message,
 * supervision while it loads, cancellation, clean-up and the reports to its listeners. An
 * asynchronous request has main run on the engine's loop, while a synchronous one runs it on a
 * loop local to the call; main either answers from the cache or goes on to the network.
 * cancelledLock_ guards the URL, the error, the queue and the delegate pointers, and it is
 * recursive because methods that hold it call accessors that take it again. Process-wide defaults
 * sit behind a separate, non-recursive classLock. Progress is posted to the main thread, and the
 * per-request paths look their targets up again there.
 */
#include "http/HTTPRequest.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "http/DataDecompressor.h"
#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPInputStream.h"
#include "http/MainThread.h"
#include "http/NetworkQueue.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace http {

namespace engine {

// The first call allocates the object and nothing deletes it, so no destructor at exit can take it
// from a thread that is still working with it.
State& state() {
    static State* s = new State();  // shared by every request for the life of the process
    return *s;
}

ErrorPtr engineError(long code, const std::string& description, ErrorPtr underlying) {
    return makeError(NetworkRequestErrorDomain, code, description, std::move(underlying));
}

// Built on the first call and never destroyed, so a request can still fail with it while the
// process exits. The other fixed errors below work the same way, and callers share one error
// object each.
ErrorPtr timedOutError() {
    static const ErrorPtr* e =
        new ErrorPtr(engineError(RequestTimedOutErrorType, "The request timed out"));
    return *e;
}
ErrorPtr authenticationError() {
    static const ErrorPtr* e =
        new ErrorPtr(engineError(AuthenticationErrorType, "Authentication needed"));
    return *e;
}
ErrorPtr cancelledError() {
    static const ErrorPtr* e =
        new ErrorPtr(engineError(RequestCancelledErrorType, "The request was cancelled"));
    return *e;
}
ErrorPtr unableToCreateRequestError() {
    static const ErrorPtr* e = new ErrorPtr(
        engineError(UnableToCreateRequestErrorType, "Unable to create request (bad url?)"));
    return *e;
}
ErrorPtr tooMuchRedirectionError() {
    static const ErrorPtr* e = new ErrorPtr(engineError(
        TooMuchRedirectionErrorType, "The request failed because it redirected too many times"));
    return *e;
}

// Makes up a name from two 64-bit random numbers printed as 32 hex digits. It only returns a path:
// the file is neither created nor checked for existence here.
std::string temporaryFilePath() {
    // The generator is shared between calls and changes state with each number, so the lock has to
    // cover both rng() calls.
    static std::mutex m;
    static std::mt19937_64 rng(std::random_device{}());
    std::lock_guard<std::mutex> lock(m);
    // The prefix takes 5 characters, the digits 32 and the terminator 1, so 38 of the 64 bytes are
    // used.
    char name[64];
    std::snprintf(name, sizeof name, "http-%016llx%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    std::string folder = ns::temporaryDirectory();
    if (folder.empty()) folder = std::filesystem::temp_directory_path().string();
    return ns::appendPathComponent(folder, name);
}

std::string settingString(const std::string& key) { return ns::Settings::shared().string(key); }

}  // namespace engine

using http::engine::state;

// ---------------------------------------------------------------- creation

HTTPRequest::HTTPRequest(const std::string& url) {
    timeOutSeconds_ = defaultTimeOutSeconds();
    // These defaults forward each event to the matching delegate method. The overload of request
    // is picked by the last argument: Headers for response headers, a string for a redirect
    // target, Data for body bytes.
    didStartSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r) { d.requestStarted(r); };
    didReceiveResponseHeadersSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r,
                                            const Headers& h) { d.request(r, h); };
    willRedirectSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r, const std::string& u) {
        d.request(r, u);
    };
    didFinishSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r) { d.requestFinished(r); };
    didFailSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r) { d.requestFailed(r); };
    didReceiveDataSelector_ = [](HTTPRequestDelegate& d, HTTPRequest& r, const ns::Data& data) {
        d.request(r, data);
    };
    setURL(url);
    {
        // classLock is not recursive, so defaultTimeOutSeconds(), which takes it itself, must stay
        // outside this scope. The cache is read once here; a later setDefaultCache does not reach
        // this request.
        std::lock_guard<std::mutex> lock(state().classLock);
        downloadCache_ = state().defaultCache;
    }
}

// Releases whatever is still open when the last owner lets go. Stream pointers that were closed
// earlier must be null by now, or they would be closed twice.
HTTPRequest::~HTTPRequest() {
    // Block captures are released on the main thread, where they were made.
    if (!http::isMainThread()) releaseBlocksOnMainThread();
    if (statusTimer_) statusTimer_->invalidate();
    if (readStream_) readStream_->close();
    if (postBodyWriteStream_) std::fclose(postBodyWriteStream_);
    if (fileDownloadOutputStream_) std::fclose(fileDownloadOutputStream_);
    if (inflatedFileDownloadOutputStream_) std::fclose(inflatedFileDownloadOutputStream_);
    // Body files are deleted only under this flag, so a file the caller supplied stays on disk.
    if (didCreateTemporaryPostDataFile_) {
        // With an error_code, remove reports failure through ec instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!postBodyFilePath_.empty()) std::filesystem::remove(postBodyFilePath_, ec);
        if (!compressedPostBodyFilePath_.empty())
            std::filesystem::remove(compressedPostBodyFilePath_, ec);
    }
}

std::shared_ptr<HTTPRequest> HTTPRequest::requestWithURL(const std::string& url) {
    return std::make_shared<HTTPRequest>(url);
}

std::shared_ptr<HTTPRequest> HTTPRequest::requestWithURL(const std::string& url,
                                                         CacheDelegate* cache, int policy) {
    auto r = requestWithURL(url);
    r->setDownloadCache(cache);
    r->setCachePolicy(policy);
    return r;
}

// Only the URL is carried over. Everything else starts from the constructor's defaults, which is
// why copy and HEADRequest assign the remaining settings themselves.
std::shared_ptr<HTTPRequest> HTTPRequest::makeEmptyCopy() {
    return std::make_shared<HTTPRequest>(url());
}

// Copies configuration but not run state: the error, open streams, byte counters and retry count
// stay behind. The queue, the blocks, the download cache and its policy are not copied either. A
// new setting has to be added here by hand, and in HEADRequest if it matters there, or copies
// silently fall back to the default.
void HTTPRequest::copySettingsInto(HTTPRequest& r) {
    r.delegate_ = delegate();
    r.requestMethod_ = requestMethod();
    r.postBody_ = postBody_;
    r.shouldStreamPostDataFromDisk_ = shouldStreamPostDataFromDisk_;
    r.postBodyFilePath_ = postBodyFilePath_;
    r.requestHeaders_ = requestHeaders_;
    r.requestCookies_ = requestCookies_;
    r.useCookiePersistence_ = useCookiePersistence_;
    r.useKeychainPersistence_ = useKeychainPersistence_;
    r.useSessionPersistence_ = useSessionPersistence_;
    r.allowCompressedResponse_ = allowCompressedResponse_;
    r.downloadDestinationPath_ = downloadDestinationPath_;
    r.temporaryFileDownloadPath_ = temporaryFileDownloadPath_;
    r.username_ = username_;
    r.password_ = password_;
    r.domain_ = domain_;
    r.proxyUsername_ = proxyUsername_;
    r.proxyPassword_ = proxyPassword_;
    r.proxyDomain_ = proxyDomain_;
    r.proxyHost_ = proxyHost_;
    r.proxyPort_ = proxyPort_;
    r.proxyType_ = proxyType_;
    r.uploadProgressDelegate_ = uploadProgressDelegate();
    r.downloadProgressDelegate_ = downloadProgressDelegate();
    r.shouldPresentAuthenticationDialog_ = shouldPresentAuthenticationDialog_;
    r.shouldPresentProxyAuthenticationDialog_ = shouldPresentProxyAuthenticationDialog_;
    // The length and the flag go along with postBody_ and the body path, so the copy describes the
    // same body as the original.
    r.postLength_ = postLength_;
    r.haveBuiltPostBody_ = haveBuiltPostBody_;
    r.didStartSelector_ = didStartSelector_;
    r.didFinishSelector_ = didFinishSelector_;
    r.didFailSelector_ = didFailSelector_;
    r.timeOutSeconds_ = timeOutSeconds_;
    r.shouldResetDownloadProgress_ = shouldResetDownloadProgress_;
    r.shouldResetUploadProgress_ = shouldResetUploadProgress_;
    r.showAccurateProgress_ = showAccurateProgress_;
    r.defaultResponseEncoding_ = defaultResponseEncoding_;
    r.allowResumeForFileDownloads_ = allowResumeForFileDownloads_;
    r.userInfo_ = userInfo_;
    r.tag_ = tag_;
    r.useHTTPVersionOne_ = useHTTPVersionOne_;
    r.shouldRedirect_ = shouldRedirect_;
    r.validatesSecureCertificate_ = validatesSecureCertificate_;
    r.caFile_ = caFile_;
    r.clientCertificateFile_ = clientCertificateFile_;
    r.clientKeyFile_ = clientKeyFile_;
    r.PACurl_ = PACurl_;
    r.shouldPresentCredentialsBeforeChallenge_ = shouldPresentCredentialsBeforeChallenge_;
    r.numberOfTimesToRetryOnTimeout_ = numberOfTimesToRetryOnTimeout_;
    r.shouldUseRFC2616RedirectBehaviour_ = shouldUseRFC2616RedirectBehaviour_;
    r.shouldAttemptPersistentConnection_ = shouldAttemptPersistentConnection_;
    r.persistentConnectionTimeoutSeconds_ = persistentConnectionTimeoutSeconds_;
    r.authenticationScheme_ = authenticationScheme_;
}

std::shared_ptr<HTTPRequest> HTTPRequest::copy() {
    auto r = makeEmptyCopy();
    copySettingsInto(*r);
    return r;
}

// Makes a child request that fetches only headers on behalf of this one. Connection, credential
// and cookie settings are taken over; the delegate, the body, the download paths and the progress
// targets are left out.
std::shared_ptr<HTTPRequest> HTTPRequest::HEADRequest() {
    auto r = makeEmptyCopy();
    r->requestHeaders_ = requestHeaders_;
    r->requestCookies_ = requestCookies_;
    r->useCookiePersistence_ = useCookiePersistence_;
    r->useKeychainPersistence_ = useKeychainPersistence_;
    r->useSessionPersistence_ = useSessionPersistence_;
    r->allowCompressedResponse_ = allowCompressedResponse_;
    r->username_ = username_;
    r->password_ = password_;
    r->domain_ = domain_;
    r->proxyUsername_ = proxyUsername_;
    r->proxyPassword_ = proxyPassword_;
    r->proxyDomain_ = proxyDomain_;
    r->proxyHost_ = proxyHost_;
    r->proxyPort_ = proxyPort_;
    r->proxyType_ = proxyType_;
    r->shouldPresentAuthenticationDialog_ = shouldPresentAuthenticationDialog_;
    r->shouldPresentProxyAuthenticationDialog_ = shouldPresentProxyAuthenticationDialog_;
    r->timeOutSeconds_ = timeOutSeconds_;
    r->useHTTPVersionOne_ = useHTTPVersionOne_;
    r->validatesSecureCertificate_ = validatesSecureCertificate_;
    r->caFile_ = caFile_;
    r->clientCertificateFile_ = clientCertificateFile_;
    r->clientKeyFile_ = clientKeyFile_;
    r->PACurl_ = PACurl_;
    r->shouldPresentCredentialsBeforeChallenge_ = shouldPresentCredentialsBeforeChallenge_;
    r->numberOfTimesToRetryOnTimeout_ = numberOfTimesToRetryOnTimeout_;
    r->shouldUseRFC2616RedirectBehaviour_ = shouldUseRFC2616RedirectBehaviour_;
    r->shouldAttemptPersistentConnection_ = shouldAttemptPersistentConnection_;
    r->persistentConnectionTimeoutSeconds_ = persistentConnectionTimeoutSeconds_;
    // A set mainRequest_ marks the child: its started, header, redirect and finished reports are
    // suppressed, and main skips building a body. Calls into the main request go through the weak
    // reference, which main locks first because the owner may have gone.
    r->mainRequest_ = this;
    r->mainRequestRef_ = self();
    r->setRequestMethod("HEAD");
    return r;
}

// ---------------------------------------------------------------- accessors

std::string HTTPRequest::url() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return url_;
}

void HTTPRequest::setURL(const std::string& u) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    // Setting the same URL again changes nothing, so authentication state and a prepared message
    // survive it. A different URL drops both, along with any pending redirect target, because they
    // belong to the old address.
    if (u == url_) return;
    url_ = u;
    requestAuthentication_.reset();
    proxyAuthentication_.reset();
    request_.reset();
    redirectURL_.clear();
}

HTTPRequestDelegate* HTTPRequest::delegate() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return delegate_;
}
// Delegates are held as raw pointers. Their owner must clear them here or through
// clearDelegatesAndCancel before destroying them.
void HTTPRequest::setDelegate(HTTPRequestDelegate* d) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    delegate_ = d;
}
// Returns a shared owner, so the queue stays alive while the caller uses it even if another thread
// resets queue_ meanwhile.
std::shared_ptr<NetworkQueue> HTTPRequest::queue() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return queue_;
}
void HTTPRequest::setQueue(std::shared_ptr<NetworkQueue> q) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    queue_ = std::move(q);
}
ProgressDelegate* HTTPRequest::uploadProgressDelegate() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return uploadProgressDelegate_;
}
void HTTPRequest::setUploadProgressDelegate(ProgressDelegate* d) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    uploadProgressDelegate_ = d;
}
ProgressDelegate* HTTPRequest::downloadProgressDelegate() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return downloadProgressDelegate_;
}
void HTTPRequest::setDownloadProgressDelegate(ProgressDelegate* d) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    downloadProgressDelegate_ = d;
}
http::ErrorPtr HTTPRequest::error() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return error_;
}

double HTTPRequest::defaultTimeOutSeconds() {
    std::lock_guard<std::mutex> lock(state().classLock);
    return state().defaultTimeOutSeconds;
}
// Affects requests constructed from now on; existing ones took their value in the constructor.
void HTTPRequest::setDefaultTimeOutSeconds(double s) {
    std::lock_guard<std::mutex> lock(state().classLock);
    state().defaultTimeOutSeconds = s;
}
CacheDelegate* HTTPRequest::defaultCache() {
    std::lock_guard<std::mutex> lock(state().classLock);
    return state().defaultCache;
}
void HTTPRequest::setDefaultCache(CacheDelegate* cache) {
    std::lock_guard<std::mutex> lock(state().classLock);
    state().defaultCache = cache;
}
void HTTPRequest::setDefaultCAFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(state().classLock);
    state().defaultCAFile = path;
    // The flag tells an explicit choice, even an empty path, from no choice at all. Until it is
    // set, defaultCAFile answers from the application settings.
    state().haveDefaultCAFile = true;
}
std::string HTTPRequest::defaultCAFile() {
    std::lock_guard<std::mutex> lock(state().classLock);
    if (!state().haveDefaultCAFile) return engine::settingString("httpCAFile");
    return state().defaultCAFile;
}
void HTTPRequest::setClientCertificateIdentity(const std::string& certificateFile,
                                               const std::string& keyFile) {
    clientCertificateFile_ = certificateFile;
    clientKeyFile_ = keyFile;
}

// ---------------------------------------------------------------- running

http::OperationQueue& HTTPRequest::sharedQueue() {
    // Lives for the process: requests may still end while the program exits.
    static auto* q = new std::shared_ptr<http::OperationQueue>([] {
        auto queue = std::make_shared<http::OperationQueue>();
        // At most four asynchronous requests run at the same time; further ones wait in the queue.
        queue->setMaxConcurrentOperationCount(4);
        return queue;
    }());
    return **q;
}

// The argument is ignored: all requests started through start() share the one engine loop, so
// blocking work in one of them delays the others.
http::EngineLoop& HTTPRequest::threadForRequest(HTTPRequest&) { return http::EngineLoop::engine(); }

const HTTPRequest::Headers& HTTPRequest::noHeaders() {
    static const Headers* none = new Headers();  // read by requests that outlive the exit
    return *none;
}

// Falls back to the engine's loop while runLoop_ is null, as before a start or after
// startSynchronous has returned. That lets cancel() post its work at any time.
http::EngineLoop& HTTPRequest::runLoop() {
    return runLoop_ ? *runLoop_ : http::EngineLoop::engine();
}

void HTTPRequest::startAsynchronous() { sharedQueue().addOperation(self()); }

void HTTPRequest::start() {
    inProgress_ = true;
    setExecuting(true);
    // Set before main is posted, so that a cancel() following this line goes to the same loop as
    // main.
    runLoop_ = &threadForRequest(*this);
    // The captured shared pointer keeps the request alive until main has run, even if the caller
    // drops its own reference right away.
    auto me = self();
    runLoop_->perform([me] { me->main(); });
}

// Blocks the calling thread until the request is over. The loop lives on this stack frame, so
// runLoop_ has to be cleared before the function returns.
void HTTPRequest::startSynchronous() {
    isSynchronous_ = true;
    inProgress_ = true;
    http::EngineLoop local;
    runLoop_ = &local;
    // A request already cancelled or complete skips the loop and goes straight to the clean-up.
    if (!isCancelled() && !complete_) {
        local.perform([this] { main(); });
        // complete_ alone does not end the wait: while needsRedirect_ is set, another hop is still
        // to come on this loop.
        local.runUntil([this] { return complete_.load() && !needsRedirect_; });
    }
    {
        // The loop goes away with this call: nothing may be scheduled on it any more.
        std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
        unscheduleReadStream();
        // Passing null also invalidates the timer, where merely resetting the pointer would leave
        // it to fire.
        setStatusTimer(nullptr);
        inProgress_ = false;
        runLoop_ = nullptr;
    }
}

// Prepares the message and hands it on. The order matters: the body is built before the headers,
// the headers before the cache is asked, and the authorization is applied before the headers are
// copied into request_.
void HTTPRequest::main() {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    // An error recorded before the start ends the request here, without any network traffic.
    if (error_) {
        complete_ = true;
        markAsFinished();
        return;
    }
    complete_ = false;
    didUseCachedResponse_ = false;
    if (url_.empty()) {
        // The lock is given up before failWithError, so other threads' accessors need not wait
        // while the failure is handled.
        lock.unlock();
        failWithError(engine::unableToCreateRequestError());
        return;
    }
    // A HEAD child has no body to build. For other requests buildPostBody can record an error,
    // hence the second check of error_.
    if (!mainRequest_) {
        buildPostBody();
        if (error_) {
            complete_ = true;
            markAsFinished();
            return;
        }
    }
    // Only GET uses the cache. Clearing the pointer switches off the whole cache block below for
    // every other method, HEAD included.
    if (requestMethod_ != "GET") downloadCache_ = nullptr;
    request_ = cf::HTTPMessage::createRequest(
        requestMethod_, url_, useHTTPVersionOne_ ? cf::kHTTPVersion1_0 : cf::kHTTPVersion1_1);
    if (!request_) {
        lock.unlock();
        failWithError(engine::unableToCreateRequestError());
        return;
    }
    if (mainRequest_) {
        if (auto m = mainRequestRef_.lock()) m->buildRequestHeaders();
    }
    buildRequestHeaders();
    if (downloadCache_) {
        // The placeholder policy is replaced by the cache's own before the flag test further down
        // reads it.
        if (cachePolicy_ == UseDefaultCachePolicy)
            cachePolicy_ = downloadCache_->defaultCachePolicy();
        if (downloadCache_->canUseCachedDataForRequest(*this)) {
            useDataFromCache();
            return;
        }
        // Policies are bit flags, so either of the two asks for revalidation: the request still
        // goes out, but conditionally.
        if (cachePolicy_ &
            (AskServerIfModifiedWhenStaleCachePolicy | AskServerIfModifiedCachePolicy)) {
            if (auto cached = downloadCache_->cachedResponseHeadersForURL(url_)) {
                std::string etag, modified;
                // Header names are case-insensitive in HTTP and the cached spelling may vary, so
                // the keys are compared without regard to case.
                for (auto& [k, v] : *cached) {
                    if (cf::equalsIgnoringCase(k, "Etag")) etag = v.str();
                    if (cf::equalsIgnoringCase(k, "Last-Modified")) modified = v.str();
                }
                // The validators let the server reply 304 with no body when nothing has changed. A
                // cached Etag of "abc" is sent back as If-None-Match: "abc"; a validator that was
                // not stored is simply left out.
                if (!etag.empty()) addRequestHeader("If-None-Match", etag);
                if (!modified.empty()) addRequestHeader("If-Modified-Since", modified);
            }
        }
    }
    applyAuthorizationHeader();
    // request_ is filled from requestHeaders_ at this point, so a header added to the map after
    // this loop is not carried over by it.
    for (auto& [name, value] : requestHeaders_) request_->setHeaderFieldValue(name, value);
    if (configureProxies()) startRequest();
}

// Posts the work to the request's loop and returns at once, so the request may not yet be
// cancelled when this call comes back.
void HTTPRequest::cancel() {
    auto me = self();
    runLoop().perform([me] { me->cancelOnRequestThread(); });
}

// Does nothing for a request that is already cancelled or complete, so a late or repeated cancel()
// produces no second failure.
void HTTPRequest::cancelOnRequestThread() {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    if (isCancelled() || complete_) return;
    auto keep = self();
    failWithError(engine::cancelledError());
    complete_ = true;
    cancelLoad();
    cancelled_ = true;
}

// The targets are cleared on the calling thread before the cancellation is posted, so the
// cancellation's own failure finds no delegate or queue to report to.
void HTTPRequest::clearDelegatesAndCancel() {
    {
        std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
        delegate_ = nullptr;
        queue_.reset();
        uploadProgressDelegate_ = nullptr;
        downloadProgressDelegate_ = nullptr;
    }
    releaseBlocksOnMainThread();
    cancel();
}

void HTTPRequest::releaseBlocksOnMainThread() {
    // Block captures go on the main thread, where they were made.
    auto blocks = std::make_shared<std::vector<std::function<void()>>>();
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    auto take = [&](auto& field) {
        // Moving the callable takes its captures along. A moved-from std::function has an
        // unspecified value, so the field is set to null explicitly afterwards.
        if (field) blocks->push_back([f = std::move(field)]() mutable { f = nullptr; });
        field = nullptr;
    };
    take(startedBlock_);
    take(headersReceivedBlock_);
    take(completionBlock_);
    take(failureBlock_);
    take(bytesReceivedBlock_);
    take(bytesSentBlock_);
    take(downloadSizeIncrementedBlock_);
    take(uploadSizeIncrementedBlock_);
    take(dataReceivedBlock_);
    take(authenticationNeededBlock_);
    take(proxyAuthenticationNeededBlock_);
    take(requestRedirectedBlock_);
    // The closure holds the vector and not the request, so it can run after the request is gone,
    // as it does when the destructor makes this call.
    if (!blocks->empty()) http::performOnMainThread([blocks] { blocks->clear(); });
}

void HTTPRequest::setStatusTimer(std::shared_ptr<http::EngineTimer> t) {
    // Replacing a timer stops the old one; passing the current timer again leaves it running.
    if (statusTimer_ && statusTimer_ != t) statusTimer_->invalidate();
    statusTimer_ = std::move(t);
}

// One check on a running request: throttle, then look for a time-out, then account for uploaded
// bytes and report progress. It must not go on after completion or cancellation, so both are
// tested under the lock.
void HTTPRequest::checkRequestStatus() {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    if (isCancelled() || complete_) return;
    performThrottling();
    if (shouldTimeOut()) {
        // With a limit of 2, the first two time-outs restart the request and the third one fails
        // it.
        if (retryCount_ < numberOfTimesToRetryOnTimeout_) {
            updatePartialDownloadSize();
            // Resumes after what has already arrived. With 1000 bytes stored the header reads
            // bytes=1000-, and since offsets count from zero that is the first byte still to come.
            if (partialDownloadSize_ && request_)
                request_->setHeaderFieldValue(
                    "Range", "bytes=" + std::to_string(partialDownloadSize_) + "-");
            ++retryCount_;
            // The old stream leaves the loop before startRequest begins the next attempt.
            unscheduleReadStream();
            startRequest();
            return;
        }
        std::fprintf(stderr, "network: %s %s failed: no activity for %.1f seconds (timed out)\n",
                     requestMethod_.c_str(), cf::originForLog(url_).c_str(), timeOutSeconds_);
        failWithError(engine::timedOutError());
        cancelLoad();
        complete_ = true;
        return;
    }
    if (readStream_) {
        if (postLength_) {
            // The stream reports a running total, so the difference is what went out since the
            // last check. Going from 3000 to 5000 charges 2000 bytes to the bandwidth count and
            // renews the activity time; an unchanged total does neither.
            lastBytesSent_ = totalBytesSent_;
            totalBytesSent_ = readStream_->requestBytesWrittenCount();
            if (totalBytesSent_ > lastBytesSent_) {
                lastActivityTime_ = http::now();
                incrementBandwidthUsedInLastSecond(totalBytesSent_ - lastBytesSent_);
            }
        }
        updateProgressIndicators();
    }
}

// Tears down everything a load may have open: the proxy script request, the streams and the files.
// It decides what to discard by the value of complete_ on entry, so callers must mind whether they
// set that flag before or after calling it.
void HTTPRequest::cancelLoad() {
    if (PACFileRequest_) {
        // The delegate is detached first, so that the cancelled script request cannot call back
        // into this one.
        PACFileRequest_->setDelegate(nullptr);
        PACFileRequest_->clearDelegatesAndCancel();
        PACFileRequest_.reset();
    }
    if (pacReadTimer_) pacReadTimer_->invalidate();
    pacReadActive_ = false;
    destroyReadStream();
    // The read stream closes the body on its own thread once the transfer is done with it.
    postBodyReadStream_.reset();
    if (downloadDestinationPath_.empty()) {
        if (!complete_) rawResponseData_.clear();
    } else {
        if (fileDownloadOutputStream_) std::fclose(fileDownloadOutputStream_);
        if (inflatedFileDownloadOutputStream_) std::fclose(inflatedFileDownloadOutputStream_);
        // Nulling the pointers is what stops the destructor from closing the same files again.
        fileDownloadOutputStream_ = inflatedFileDownloadOutputStream_ = nullptr;
        if (!complete_) {
            // A partial download is kept when resuming is allowed, since a later Range request
            // continues from it. The uncompressed file is removed either way.
            if (!allowResumeForFileDownloads_) removeTemporaryDownloadFile();
            removeTemporaryUncompressedDownloadFile();
        }
    }
    // While an authentication answer or a retry is pending, the body has to be sent again, so its
    // temporary files must stay.
    if (authenticationNeeded_ == NoAuthenticationNeeded && !willRetryRequest_) {
        if (didCreateTemporaryPostDataFile_) {
            if (postBodyWriteStream_) std::fclose(postBodyWriteStream_);
            postBodyWriteStream_ = nullptr;
            removeTemporaryUploadFile();
            removeTemporaryCompressedUploadFile();
        }
        didCreateTemporaryPostDataFile_ = false;
    }
}

void HTTPRequest::markAsFinished() {
    request_.reset();
    requestAuthentication_.reset();
    proxyAuthentication_.reset();
    // exchange returns the previous value, so operationDidFinish runs once however often this
    // method is called.
    bool wasFinished = finished_.exchange(true);
    inProgress_ = false;
    if (!wasFinished) operationDidFinish();
}

// ---------------------------------------------------------------- reports (main thread)

void HTTPRequest::deliverToQueue(const std::function<void(NetworkQueue&)>& call) {
    std::shared_ptr<NetworkQueue> q = queue();
    if (q) call(*q);
}

// Tells the delegate, then the block, then the queue. A request that has already failed stays
// silent, and so does a HEAD child. The delegate is read under the lock but called without it.
void HTTPRequest::requestStarted() {
    if (error() || mainRequest_) return;
    if (auto* d = delegate(); d && didStartSelector_) didStartSelector_(*d, *this);
    if (startedBlock_) startedBlock_();
    deliverToQueue([&](NetworkQueue& q) { q.requestStarted(*this); });
}

void HTTPRequest::requestReceivedResponseHeaders(const Headers& headers) {
    if (error() || mainRequest_) return;
    if (auto* d = delegate(); d && didReceiveResponseHeadersSelector_)
        didReceiveResponseHeadersSelector_(*d, *this, headers);
    if (headersReceivedBlock_) headersReceivedBlock_(headers);
    deliverToQueue([&](NetworkQueue& q) { q.request(*this, headers); });
}

// Announces the redirect before it is followed, to the delegate and the queue only;
// requestRedirectedBlock_ fires in requestRedirected.
void HTTPRequest::requestWillRedirectToURL(const std::string& u) {
    if (error() || mainRequest_) return;
    if (auto* d = delegate(); d && willRedirectSelector_) willRedirectSelector_(*d, *this, u);
    deliverToQueue([&](NetworkQueue& q) { q.request(*this, u); });
}

void HTTPRequest::requestRedirected() {
    // A redirect that happened is reported even when the next hop has failed meanwhile (the
    // failure's report follows it); only a cancelled request hears nothing more.
    if (mainRequest_) return;
    if (auto e = error(); e && e->code == RequestCancelledErrorType) return;
    if (auto* d = delegate()) d->requestRedirected(*this);
    if (requestRedirectedBlock_) requestRedirectedBlock_();
}

void HTTPRequest::requestFinished() {
    if (error() || mainRequest_) return;
    auto me = self();
    // A proxy script request reports directly on the current thread, so the request waiting for it
    // does not depend on the main thread.
    if (isPACFileRequest_) {
        reportFinished();
        return;
    }
    // Without a delegate, queue or block there is nobody to tell, so no work is posted to the main
    // thread.
    if (!hasReportTarget(completionBlock_)) return;
    http::performOnMainThread([me] { me->reportFinished(); });
}

void HTTPRequest::reportFinished() {
    if (auto* d = delegate(); d && didFinishSelector_) didFinishSelector_(*d, *this);
    if (completionBlock_) completionBlock_();
    deliverToQueue([&](NetworkQueue& q) { q.requestFinished(*this); });
}

void HTTPRequest::reportFailure() {
    if (auto* d = delegate(); d && didFailSelector_) didFailSelector_(*d, *this);
    if (failureBlock_) failureBlock_();
    deliverToQueue([&](NetworkQueue& q) { q.requestFailed(*this); });
}

void HTTPRequest::passOnReceivedData(const ns::Data& data) {
    // The default selector is used only if the delegate says it takes body data; a selector set by
    // the caller is not subject to that question.
    if (auto* d = delegate(); d && didReceiveDataSelector_ &&
                              (!didReceiveDataSelectorIsDefault_ || d->respondsToDidReceiveData()))
        didReceiveDataSelector_(*d, *this, data);
    if (dataReceivedBlock_) dataReceivedBlock_(data);
}

// ---------------------------------------------------------------- progress

void HTTPRequest::updateProgressIndicator(ProgressDelegate* indicator, std::uint64_t progress,
                                          std::uint64_t total) {
    if (!indicator) return;
    float fraction =
        total ? static_cast<float>(static_cast<double>(progress) / static_cast<double>(total))
              : 0.0f;
    std::lock_guard<std::recursive_mutex> lock(state().progressLock);
    // The raw pointer is captured, so the indicator must still exist when the main thread gets to
    // this call.
    http::performOnMainThread([indicator, fraction] { indicator->setProgress(fraction); });
}

bool HTTPRequest::hasReportTarget(const BasicBlock& block) const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return delegate_ || queue_ || block;
}

bool HTTPRequest::hasProgressListener(bool upload) const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return hasProgressListenerLocked(upload);
}

// The caller must hold cancelledLock_. A queue counts as a listener in both directions, whatever
// the other targets are.
bool HTTPRequest::hasProgressListenerLocked(bool upload) const {
    if (queue_) return true;
    if (upload) return uploadProgressDelegate_ || bytesSentBlock_ || uploadSizeIncrementedBlock_;
    return downloadProgressDelegate_ || bytesReceivedBlock_ || downloadSizeIncrementedBlock_;
}

void HTTPRequest::updateProgressFraction(bool upload, std::uint64_t progress, std::uint64_t total) {
    if (!hasProgressListener(upload)) return;  // nobody to tell: save the trip to the main thread
    sendProgressFraction(upload, progress, total);
}

void HTTPRequest::sendProgressFraction(bool upload, std::uint64_t progress, std::uint64_t total) {
    // A progress of 250 out of 1000 gives 0.25, and a total of zero gives 0 instead of a division
    // by zero. Dividing as doubles keeps large byte counts accurate until the final rounding.
    float fraction =
        total ? static_cast<float>(static_cast<double>(progress) / static_cast<double>(total))
              : 0.0f;
    std::lock_guard<std::recursive_mutex> lock(state().progressLock);
    auto me = self();
    // The indicator is read again on the main thread: one cleared meanwhile is not called.
    http::performOnMainThread([me, upload, fraction] {
        if (ProgressDelegate* p =
                upload ? me->uploadProgressDelegate() : me->downloadProgressDelegate())
            p->setProgress(fraction);
    });
}

void HTTPRequest::sendProgress(bool upload, const std::function<void(ProgressDelegate&)>& call) {
    // The target is read again on the main thread: one cleared meanwhile is not called.
    auto me = self();
    // The queue is told first, then the request's own delegate; both implement ProgressDelegate,
    // so the same call serves for either.
    http::performOnMainThread([me, upload, call] {
        if (std::shared_ptr<NetworkQueue> q = me->queue()) call(*q);
        if (ProgressDelegate* p =
                upload ? me->uploadProgressDelegate() : me->downloadProgressDelegate())
            call(*p);
    });
}

void HTTPRequest::incrementUploadSizeBy(std::int64_t n) {
    if (!hasProgressListener(true)) return;
    // The raw this in the inner lambda stays valid because sendProgress posts it together with a
    // shared pointer to the request. The other callers of sendProgress rely on the same thing.
    sendProgress(true,
                 [me = this, n](ProgressDelegate& p) { p.requestIncrementUploadSizeBy(*me, n); });
    auto me = self();
    http::performOnMainThread([me, n] {
        // The block is tested again on the main thread because releaseBlocksOnMainThread may have
        // taken it in the meantime.
        if (me->uploadSizeIncrementedBlock_) me->uploadSizeIncrementedBlock_(n);
    });
}

void HTTPRequest::incrementDownloadSizeBy(std::int64_t n) {
    if (!hasProgressListener(false)) return;
    sendProgress(false,
                 [me = this, n](ProgressDelegate& p) { p.requestIncrementDownloadSizeBy(*me, n); });
    auto me = self();
    http::performOnMainThread([me, n] {
        if (me->downloadSizeIncrementedBlock_) me->downloadSizeIncrementedBlock_(n);
    });
}

void HTTPRequest::updateProgressIndicators() {
    if (mainRequest_) return;
    // Without accurate progress nothing is reported until the request is complete, and then
    // updatedProgress_ keeps it from being repeated.
    if (!showAccurateProgress_ && (!complete_ || updatedProgress_)) return;
    updateUploadProgress();
    updateDownloadProgress();
}

void HTTPRequest::updateUploadProgress() {
    if (isCancelled() || totalBytesSent_ == 0) return;
    // The first count short of the full body is taken as data sitting in a send buffer and is
    // subtracted from the announced size. With a body of 100000 and a first count of 32768, the
    // size shrinks to 67232; at 65536 bytes the fraction is then 32768 / 67232, about 0.49.
    if (!uploadBufferSize_ && totalBytesSent_ != postLength_) {
        uploadBufferSize_ = totalBytesSent_;
        incrementUploadSizeBy(-static_cast<std::int64_t>(uploadBufferSize_));
    }
    std::int64_t delta = 0;
    if (showAccurateProgress_) {
        // The first reading gives no delta, since it was just deducted as buffer, unless the whole
        // body went out at once.
        if (totalBytesSent_ == postLength_ || lastBytesSent_ > 0)
            delta = static_cast<std::int64_t>(totalBytesSent_) -
                    static_cast<std::int64_t>(lastBytesSent_);
    } else {
        // In simple mode the whole upload counts as one unit, matching the size of 1 that
        // resetProgress announces.
        delta = 1;
        updatedProgress_ = true;
    }
    if (!delta) return;
    if (hasProgressListener(true)) {
        sendProgress(
            true, [me = this, delta](ProgressDelegate& p) { p.requestDidSendBytes(*me, delta); });
        // The counts are unsigned, so each subtraction is guarded: a smaller left side would
        // otherwise wrap to a huge number.
        std::uint64_t sent =
            totalBytesSent_ > uploadBufferSize_ ? totalBytesSent_ - uploadBufferSize_ : 0;
        std::uint64_t total = postLength_ > uploadBufferSize_ ? postLength_ - uploadBufferSize_ : 0;
        sendProgressFraction(true, showAccurateProgress_ ? sent : 1,
                             showAccurateProgress_ ? total : 1);
    }
    auto me = self();
    std::uint64_t length = postLength_;
    if (bytesSentBlock_)
        http::performOnMainThread([me, delta, length] {
            if (me->bytesSentBlock_) me->bytesSentBlock_(static_cast<std::uint64_t>(delta), length);
        });
}

void HTTPRequest::updateDownloadProgress() {
    // The body of a response that leads to a redirect is not the download the caller asked for, so
    // it does not count.
    if (!haveResponseHeaders_ || needsRedirect_) return;
    // With no known length there is nothing to measure against until the end, when a single unit
    // is reported.
    if (!contentLength_ && !complete_) return;
    // Bytes from an earlier partial download count as done. With 400 resumed, 100 read now and a
    // content length of 600, progress is 500 out of 1000.
    std::uint64_t soFar = totalBytesRead_ + partialDownloadSize_;
    std::int64_t delta = 0;
    if (showAccurateProgress_ && contentLength_) {
        delta = static_cast<std::int64_t>(soFar) - static_cast<std::int64_t>(lastBytesRead_);
        if (!delta) return;
    } else {
        if (updatedProgress_ && !showAccurateProgress_) return;
        delta = 1;
        updatedProgress_ = true;
    }
    if (hasProgressListener(false)) {
        sendProgress(false, [me = this, delta](ProgressDelegate& p) {
            p.requestDidReceiveBytes(*me, delta);
        });
        if (showAccurateProgress_ && contentLength_)
            sendProgressFraction(false, soFar, contentLength_ + partialDownloadSize_);
        else
            sendProgressFraction(false, 1, 1);
    }
    auto me = self();
    std::uint64_t total = contentLength_ + partialDownloadSize_;
    if (bytesReceivedBlock_)
        http::performOnMainThread([me, delta, total] {
            if (me->bytesReceivedBlock_)
                me->bytesReceivedBlock_(static_cast<std::uint64_t>(delta), total);
        });
    lastBytesRead_ = soFar;
}

// Takes back what was reported, for a body that has to be sent again: after 5000 bytes the
// progress delegates receive -5000 and the fraction returns to 0.
void HTTPRequest::removeUploadProgressSoFar() {
    std::int64_t minus = -static_cast<std::int64_t>(totalBytesSent_);
    if (hasProgressListener(true)) {
        sendProgress(
            true, [me = this, minus](ProgressDelegate& p) { p.requestDidSendBytes(*me, minus); });
        sendProgressFraction(true, 0, postLength_);
    }
    auto me = self();
    std::uint64_t length = postLength_;
    if (bytesSentBlock_)
        http::performOnMainThread([me, minus, length] {
            if (me->bytesSentBlock_) me->bytesSentBlock_(static_cast<std::uint64_t>(minus), length);
        });
}

void HTTPRequest::resetProgress() {
    if (mainRequest_) return;
    bool uploadListener = false, downloadListener = false;
    {
        std::lock_guard<std::recursive_mutex> lock(cancelledLock_);  // once for both sides
        uploadListener = hasProgressListenerLocked(true);
        downloadListener = hasProgressListenerLocked(false);
    }
    if (shouldResetUploadProgress_ && uploadListener) {
        // Announces the expected size in the same unit that updateUploadProgress counts in: bytes
        // for accurate progress, otherwise a single 1.
        incrementUploadSizeBy(showAccurateProgress_ ? static_cast<std::int64_t>(postLength_) : 1);
        sendProgressFraction(true, 0, 1);
    }
    // The download indicator is not set back when a partial download is being resumed, since those
    // bytes already count as progress.
    if (shouldResetDownloadProgress_ && !partialDownloadSize_ && downloadListener)
        sendProgressFraction(false, 0, 1);
}

}  // namespace http
