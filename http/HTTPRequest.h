/*
 * Declares the request class that takes a transfer from its URL and settings, through body,
 * headers and stream, to the stored answer, plus the encoding names and credentials record it
 * uses. Callers fill in settings with mostly plain setters, start the request, and read the answer
 * back through const getters, while the private steps and their two friend classes drive the run
 * between. Cookies, session credentials, bandwidth figures and defaults are reached through static
 * methods, so they belong to the process and not to one request. A request has to be owned by a
 * shared_ptr, because self() relies on shared_from_this().
 */
#pragma once
// One HTTP(S) exchange run as a concurrent operation: configured on the main thread, all
// stream, timer and body work on the shared engine thread, every report on the main thread
// (delegate, then block, then queue).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "http/CacheDelegate.h"
#include "http/Error.h"
#include "http/HTTPRequestDelegate.h"
#include "http/Operation.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/cfnetwork/HTTPCookie.h"
#include "platform/cfnetwork/HTTPMessage.h"
#include "platform/cfnetwork/ReadStream.h"
#include "platform/foundation/Value.h"

namespace http {

// These types stay incomplete here, which is enough for the shared_ptr members, pointers and
// references below. A source file that calls into one of them has to include its full definition.
class NetworkQueue;
class DataDecompressor;
class HTTPInputStream;
class EngineTimer;
class EngineLoop;

// Text encodings the engine names (the values of the platform's string encodings).
enum StringEncoding : std::uint64_t {
    ASCIIStringEncoding = 1,
    UTF8StringEncoding = 4,
    ISOLatin1StringEncoding = 5,
    WindowsCP1252StringEncoding = 12,
    UTF16StringEncoding = 10,
    // This is 2147485234, just above the largest signed 32-bit value of 2147483647, so an encoding
    // has to be kept in the 64-bit unsigned type and never narrowed to int.
    GB18030StringEncoding = 0x80000632,
};
// IANA charset name of an encoding ("utf-8", "iso-8859-1", ...) and back (0 when unknown).
std::string ianaCharsetName(std::uint64_t encoding);
// The 0 for an unknown name cannot be mistaken for a real answer, since the smallest encoding
// listed above is 1.
std::uint64_t encodingForIANACharsetName(const std::string& name);
// Bytes in an encoding to UTF-8 text; nullopt when they are not valid in it.
std::optional<std::string> decodeText(const ns::Data& bytes, std::uint64_t encoding);

// A session credentials record: "Authentication", "Credentials", "URL" / "Host"+"Port",
// "AuthenticationScheme", "AuthenticationRealm".
struct SessionCredentials {
    // Both objects are shared, so a record may outlive the request that produced it. The
    // credentials are also const: a changed user name or password needs a new object, not an edit
    // of this one.
    std::shared_ptr<cf::HTTPAuthentication> authentication;
    std::shared_ptr<const cf::Credentials> credentials;
    std::string url;
    std::string host;
    // The 0 means that no port has been recorded. It is the state of a fresh record, for instance
    // one that is identified by url instead of host and port.
    int port = 0;
    std::string authenticationScheme;
    std::string authenticationRealm;
};
using SessionCredentialsPtr = std::shared_ptr<SessionCredentials>;

// What the last answer asked for before the request can go on.
enum AuthenticationNeeded : int {
    // Being 0, this value tests as false, so the unscoped enum can be used directly as a condition
    // for "some authentication is needed".
    NoAuthenticationNeeded = 0,
    HTTPAuthenticationNeeded = 1,   // the server answered 401
    ProxyAuthenticationNeeded = 2,  // the proxy answered 407
};

// Status flags may be polled from other threads because they are atomics, while most settings are
// plain members with no lock in their setters. Finish configuring a request before starting it:
// changing a string or a block while another thread reads it is a data race.
class HTTPRequest : public http::Operation {
  public:
    using Headers = cf::HeaderFields;
    using BasicBlock = std::function<void()>;
    using HeadersBlock = std::function<void(const Headers&)>;
    using ProgressBlock = std::function<void(std::uint64_t size, std::uint64_t total)>;
    using SizeBlock = std::function<void(std::int64_t size)>;
    using DataBlock = std::function<void(const ns::Data&)>;
    using Selector = std::function<void(HTTPRequestDelegate&, HTTPRequest&)>;
    using HeadersSelector = std::function<void(HTTPRequestDelegate&, HTTPRequest&, const Headers&)>;
    using URLSelector = std::function<void(HTTPRequestDelegate&, HTTPRequest&, const std::string&)>;
    using DataSelector = std::function<void(HTTPRequestDelegate&, HTTPRequest&, const ns::Data&)>;

    // ---- creation ----
    static std::shared_ptr<HTTPRequest> requestWithURL(const std::string& url);
    // The cache is passed as a raw pointer and the request keeps no ownership of it, so the cache
    // has to live at least as long as the requests that use it.
    static std::shared_ptr<HTTPRequest> requestWithURL(const std::string& url, CacheDelegate* cache,
                                                       int policy = UseDefaultCachePolicy);
    // Prefer requestWithURL() to calling this directly. An object on the stack, or one made with
    // new and never given to a shared_ptr, makes self() throw std::bad_weak_ptr.
    explicit HTTPRequest(const std::string& url);
    ~HTTPRequest() override;
    std::shared_ptr<HTTPRequest> HEADRequest();
    // A new request of the same kind carrying the settings (not the queue, blocks or answer).
    virtual std::shared_ptr<HTTPRequest> copy();

    // ---- running ----
    void startAsynchronous();
    void startSynchronous();
    void start() override;
    void main();
    void cancel() override;
    void clearDelegatesAndCancel();
    // The flag is inherited and not declared in this class, unlike the flags read by the next two
    // methods.
    bool isCancelled() const override { return cancelled_; }
    // Reads the same atomic as inProgress(). It is separate from complete_ and finished_, so two
    // calls in a row do not give one consistent snapshot: the state may move on between them.
    bool isExecuting() const override { return inProgress_; }
    bool isFinished() const override { return finished_; }
    bool isConcurrent() const { return true; }
    bool inProgress() const { return inProgress_; }
    bool complete() const { return complete_; }

    static http::OperationQueue& sharedQueue();
    // No background tasks on this platform: a request never asks to outlive the app's activity.
    static bool isMultitaskingSupported() { return false; }
    static http::EngineLoop& threadForRequest(HTTPRequest& request);

    // ---- body access ----
    std::optional<ns::Data> responseData();
    std::optional<std::string> responseString();  // UTF-8 text decoded from responseEncoding
    bool isResponseCompressed() const;

    // ---- target and callbacks ----
    std::string url() const;
    void setURL(const std::string& url);
    // Returns a reference into the request, as redirectURL() does, whereas url() returns a copy.
    // Copy the string if it must survive a later change or the end of the request.
    const std::string& originalURL() const { return originalURL_; }
    const std::string& redirectURL() const { return redirectURL_; }
    HTTPRequestDelegate* delegate() const;
    // The delegate is held as a raw pointer and is not kept alive. An object that goes away before
    // the request has to be detached first, by setting null here or through
    // clearDelegatesAndCancel().
    void setDelegate(HTTPRequestDelegate* d);
    std::shared_ptr<NetworkQueue> queue() const;
    // Unlike the delegates, the queue is held by a shared_ptr, so a request keeps its queue alive
    // for as long as queue_ is set. A queue that also owns its requests forms a cycle until one
    // side lets go.
    void setQueue(std::shared_ptr<NetworkQueue> q);
    ProgressDelegate* uploadProgressDelegate() const;
    void setUploadProgressDelegate(ProgressDelegate* d);
    ProgressDelegate* downloadProgressDelegate() const;
    void setDownloadProgressDelegate(ProgressDelegate* d);
    // A selector is a callable that receives the delegate and the request as arguments, so it need
    // not capture either. A typical one is a lambda that forwards to one method of the delegate.
    void setDidStartSelector(Selector s) { didStartSelector_ = std::move(s); }
    void setDidReceiveResponseHeadersSelector(HeadersSelector s) {
        didReceiveResponseHeadersSelector_ = std::move(s);
    }
    void setWillRedirectSelector(URLSelector s) { willRedirectSelector_ = std::move(s); }
    void setDidFinishSelector(Selector s) { didFinishSelector_ = std::move(s); }
    void setDidFailSelector(Selector s) { didFailSelector_ = std::move(s); }
    void setDidReceiveDataSelector(DataSelector s) { didReceiveDataSelector_ = std::move(s); }
    const ns::Dictionary& userInfo() const { return userInfo_; }
    void setUserInfo(ns::Dictionary d) { userInfo_ = std::move(d); }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t t) { tag_ = t; }
    // A slot for the caller's progress overlay; the engine never reads it.
    std::shared_ptr<void> hud() const { return hud_; }
    // The void pointer hides the type but not the cleanup: shared_ptr remembers the deleter of the
    // original object, so the overlay is destroyed correctly. The caller has to cast back to the
    // exact type it stored.
    void setHud(std::shared_ptr<void> h) { hud_ = std::move(h); }

    // A block that captures a strong shared_ptr to its own request creates a cycle, request to
    // block to request, and both stay alive while the block is stored. Capture a weak_ptr, or a
    // plain pointer where the request is known to be alive. The same goes for all block setters
    // below.
    void setStartedBlock(BasicBlock b) { startedBlock_ = std::move(b); }
    void setHeadersReceivedBlock(HeadersBlock b) { headersReceivedBlock_ = std::move(b); }
    void setCompletionBlock(BasicBlock b) { completionBlock_ = std::move(b); }
    // Stored as failureBlock_, so search for that name to find where it is used.
    void setFailedBlock(BasicBlock b) { failureBlock_ = std::move(b); }
    void setBytesReceivedBlock(ProgressBlock b) { bytesReceivedBlock_ = std::move(b); }
    void setBytesSentBlock(ProgressBlock b) { bytesSentBlock_ = std::move(b); }
    void setDownloadSizeIncrementedBlock(SizeBlock b) {
        downloadSizeIncrementedBlock_ = std::move(b);
    }
    void setUploadSizeIncrementedBlock(SizeBlock b) { uploadSizeIncrementedBlock_ = std::move(b); }
    void setDataReceivedBlock(DataBlock b) { dataReceivedBlock_ = std::move(b); }
    void setAuthenticationNeededBlock(BasicBlock b) { authenticationNeededBlock_ = std::move(b); }
    void setProxyAuthenticationNeededBlock(BasicBlock b) {
        proxyAuthenticationNeededBlock_ = std::move(b);
    }
    void setRequestRedirectedBlock(BasicBlock b) { requestRedirectedBlock_ = std::move(b); }

    // ---- request building ----
    std::string requestMethod() const;
    void setRequestMethod(const std::string& method);
    const Headers& requestHeaders() const { return requestHeaders_; }
    void setRequestHeaders(Headers h) { requestHeaders_ = std::move(h); }
    void addRequestHeader(const std::string& name, const std::string& value);
    // Returned by non-const reference, so callers can add or remove cookies in place. Such an edit
    // changes the request itself and, like the setters, belongs before the start.
    std::vector<cf::HTTPCookie>& requestCookies() { return requestCookies_; }
    void setRequestCookies(std::vector<cf::HTTPCookie> c) { requestCookies_ = std::move(c); }
    bool useCookiePersistence() const { return useCookiePersistence_; }
    void setUseCookiePersistence(bool v) { useCookiePersistence_ = v; }
    const std::string& userAgentString() const { return userAgentString_; }
    void setUserAgentString(const std::string& s) { userAgentString_ = s; }
    // Worked out once per process from bundleUserAgentString(), unless set first.
    static std::string defaultUserAgentString();
    static void setDefaultUserAgentString(const std::string& s);
    // What the bundle and the device give now ("" without a bundle name).
    static std::string bundleUserAgentString();
    const ns::Data& postBody() const { return postBody_; }
    void setPostBody(ns::Data body);
    // Takes part with appendPostDataFromFile() in building a body piece by piece, while
    // setPostBody() takes a complete body in one go.
    void appendPostData(const ns::Data& data);
    void appendPostDataFromFile(const std::string& path);
    const std::string& postBodyFilePath() const { return postBodyFilePath_; }
    // Only records the path. Whether the body is streamed from disk is a separate switch, set by
    // setShouldStreamPostDataFromDisk(), and it is not changed here.
    void setPostBodyFilePath(const std::string& p) { postBodyFilePath_ = p; }
    bool shouldStreamPostDataFromDisk() const { return shouldStreamPostDataFromDisk_; }
    void setShouldStreamPostDataFromDisk(bool v) { shouldStreamPostDataFromDisk_ = v; }
    bool shouldCompressRequestBody() const { return shouldCompressRequestBody_; }
    void setShouldCompressRequestBody(bool v) { shouldCompressRequestBody_ = v; }
    std::uint64_t postLength() const { return postLength_; }
    bool haveBuiltPostBody() const { return haveBuiltPostBody_; }
    // A plain flag that callers can write. It records that a build is considered done and does not
    // look at postBody_, so setting it to true by hand without a body in place makes the two
    // disagree.
    void setHaveBuiltPostBody(bool v) { haveBuiltPostBody_ = v; }
    bool haveBuiltRequestHeaders() const { return haveBuiltRequestHeaders_; }
    void setHaveBuiltRequestHeaders(bool v) { haveBuiltRequestHeaders_ = v; }
    bool useHTTPVersionOne() const { return useHTTPVersionOne_; }
    void setUseHTTPVersionOne(bool v) { useHTTPVersionOne_ = v; }
    bool validatesSecureCertificate() const { return validatesSecureCertificate_; }
    void setValidatesSecureCertificate(bool v) { validatesSecureCertificate_ = v; }
    // Extra trusted roots for this request (PEM file); empty: the engine's setting.
    const std::string& caFile() const { return caFile_; }
    // Applies to this request alone, whereas setDefaultCAFile() is static and not tied to any one
    // request.
    void setCAFile(const std::string& path) { caFile_ = path; }
    static void setDefaultCAFile(const std::string& path);
    static std::string defaultCAFile();
    // The client identity: PEM certificate and key files.
    void setClientCertificateIdentity(const std::string& certificateFile,
                                      const std::string& keyFile);
    bool shouldAttemptPersistentConnection() const { return shouldAttemptPersistentConnection_; }
    void setShouldAttemptPersistentConnection(bool v) { shouldAttemptPersistentConnection_ = v; }
    double persistentConnectionTimeoutSeconds() const {
        return persistentConnectionTimeoutSeconds_;
    }
    // The value is in seconds and may be fractional. A request that never calls this uses 60.
    void setPersistentConnectionTimeoutSeconds(double s) {
        persistentConnectionTimeoutSeconds_ = s;
    }
    bool connectionCanBeReused() const { return connectionCanBeReused_; }
    long connectionID() const;
    std::uint64_t requestID() const { return requestID_; }
    bool shouldContinueWhenAppEntersBackground() const {
        return shouldContinueWhenAppEntersBackground_;
    }
    void setShouldContinueWhenAppEntersBackground(bool v) {
        shouldContinueWhenAppEntersBackground_ = v;
    }

    // Virtual, so a subclass can assemble its own kind of body. buildRequestHeaders() is not
    // virtual, so a subclass cannot replace it for code that holds a plain HTTPRequest.
    virtual void buildPostBody();
    void buildRequestHeaders();
    void applyCookieHeader();
    void applyAuthorizationHeader();
    void updatePartialDownloadSize();
    // The second argument is an optional output that defaults to null, so callers who only want
    // the type can leave it out.
    static std::string mimeTypeForFileAtPath(const std::string& path, bool* exists = nullptr);

    // ---- response ----
    const Headers& responseHeaders() const {
        // The live head wins over the separate set, so the set is visible only while responseHead_
        // is null. The returned reference lasts no longer than the object it comes from; copy the
        // fields to keep them beyond the next answer.
        if (responseHead_) return responseHead_->allHeaderFields();
        // Both branches have to be lvalues of the same const type. If noHeaders() returned by
        // value, the conditional would build a temporary and this method would return a dangling
        // reference.
        return responseHeaders_ ? *responseHeaders_ : noHeaders();
    }
    // Stays 0 until an answer has set it. As 0 is not an HTTP status, it can be told apart from
    // every real code.
    int responseStatusCode() const { return responseStatusCode_; }
    const std::string& responseStatusMessage() const { return responseStatusMessage_; }
    const std::vector<cf::HTTPCookie>& responseCookies() const { return responseCookies_; }
    const ns::Data& rawResponseData() const { return rawResponseData_; }
    std::uint64_t responseEncoding() const { return responseEncoding_; }
    std::uint64_t defaultResponseEncoding() const { return defaultResponseEncoding_; }
    // Starts as ISO Latin-1, an encoding in which every byte value maps to a character, so
    // decoding with it does not reject input the way UTF-8 can.
    void setDefaultResponseEncoding(std::uint64_t e) { defaultResponseEncoding_ = e; }
    bool allowCompressedResponse() const { return allowCompressedResponse_; }
    void setAllowCompressedResponse(bool v) { allowCompressedResponse_ = v; }
    bool shouldWaitToInflateCompressedResponses() const {
        return shouldWaitToInflateCompressedResponses_;
    }
    void setShouldWaitToInflateCompressedResponses(bool v) {
        shouldWaitToInflateCompressedResponses_ = v;
    }
    std::uint64_t contentLength() const { return contentLength_; }
    std::uint64_t partialDownloadSize() const { return partialDownloadSize_; }
    std::uint64_t totalBytesRead() const { return totalBytesRead_; }
    std::uint64_t totalBytesSent() const { return totalBytesSent_; }
    std::uint64_t uploadBufferSize() const { return uploadBufferSize_; }
    const std::string& downloadDestinationPath() const { return downloadDestinationPath_; }
    void setDownloadDestinationPath(const std::string& p) { downloadDestinationPath_ = p; }
    const std::string& temporaryFileDownloadPath() const { return temporaryFileDownloadPath_; }
    void setTemporaryFileDownloadPath(const std::string& p) { temporaryFileDownloadPath_ = p; }
    bool allowResumeForFileDownloads() const { return allowResumeForFileDownloads_; }
    void setAllowResumeForFileDownloads(bool v) { allowResumeForFileDownloads_ = v; }
    bool downloadComplete() const { return downloadComplete_; }
    http::ErrorPtr error() const;
    // Both results go through output pointers. The header text is a string_view, so the characters
    // it points to must stay alive for the whole call.
    static void parseMimeType(std::string* mimeType, std::uint64_t* encoding,
                              std::string_view contentType);

    // ---- progress ----
    bool showAccurateProgress() const { return showAccurateProgress_; }
    void setShowAccurateProgress(bool v) { showAccurateProgress_ = v; }
    bool shouldResetDownloadProgress() const { return shouldResetDownloadProgress_; }
    void setShouldResetDownloadProgress(bool v) { shouldResetDownloadProgress_ = v; }
    bool shouldResetUploadProgress() const { return shouldResetUploadProgress_; }
    void setShouldResetUploadProgress(bool v) { shouldResetUploadProgress_ = v; }
    // A raw pointer that does not keep the main request alive. The weak reference stored beside
    // it, mainRequestRef_, is the one that can tell whether that object still exists.
    HTTPRequest* mainRequest() const { return mainRequest_; }
    // The amount is signed, unlike the byte counters, so a correction can be passed as a negative
    // number: announcing 1000 and later -200 leaves a net 800.
    void incrementUploadSizeBy(std::int64_t n);
    void incrementDownloadSizeBy(std::int64_t n);
    // Static and given everything it needs, so it can drive any indicator without a request, for
    // instance one that shows the sum of several requests.
    static void updateProgressIndicator(ProgressDelegate* indicator, std::uint64_t progress,
                                        std::uint64_t total);

    // ---- redirects, time-outs, retries ----
    bool shouldRedirect() const { return shouldRedirect_; }
    void setShouldRedirect(bool v) { shouldRedirect_ = v; }
    bool shouldUseRFC2616RedirectBehaviour() const { return shouldUseRFC2616RedirectBehaviour_; }
    void setShouldUseRFC2616RedirectBehaviour(bool v) { shouldUseRFC2616RedirectBehaviour_ = v; }
    int redirectCount() const { return redirectCount_; }
    double timeOutSeconds() const { return timeOutSeconds_; }
    void setTimeOutSeconds(double s) { timeOutSeconds_ = s; }
    static double defaultTimeOutSeconds();
    // Static, so it is not bound to one request. setTimeOutSeconds() is the setting for a single
    // request.
    static void setDefaultTimeOutSeconds(double s);
    int numberOfTimesToRetryOnTimeout() const { return numberOfTimesToRetryOnTimeout_; }
    void setNumberOfTimesToRetryOnTimeout(int n) { numberOfTimesToRetryOnTimeout_ = n; }
    int retryCount() const { return retryCount_; }
    void redirectToURL(const std::string& url);
    bool shouldTimeOut();
    void failWithError(http::ErrorPtr error);

    // ---- authentication and proxies ----
    const std::string& username() const { return username_; }
    void setUsername(const std::string& v) { username_ = v; }
    const std::string& password() const { return password_; }
    void setPassword(const std::string& v) { password_ = v; }
    const std::string& domain() const { return domain_; }
    void setDomain(const std::string& v) { domain_ = v; }
    const std::string& proxyUsername() const { return proxyUsername_; }
    void setProxyUsername(const std::string& v) { proxyUsername_ = v; }
    const std::string& proxyPassword() const { return proxyPassword_; }
    void setProxyPassword(const std::string& v) { proxyPassword_ = v; }
    const std::string& proxyDomain() const { return proxyDomain_; }
    void setProxyDomain(const std::string& v) { proxyDomain_ = v; }
    const std::string& proxyHost() const { return proxyHost_; }
    void setProxyHost(const std::string& v) { proxyHost_ = v; }
    int proxyPort() const { return proxyPort_; }
    void setProxyPort(int v) { proxyPort_ = v; }
    const std::string& proxyType() const { return proxyType_; }
    void setProxyType(const std::string& v) { proxyType_ = v; }
    const std::string& PACurl() const { return PACurl_; }
    void setPACurl(const std::string& v) { PACurl_ = v; }
    bool useKeychainPersistence() const { return useKeychainPersistence_; }
    void setUseKeychainPersistence(bool v) { useKeychainPersistence_ = v; }
    bool useSessionPersistence() const { return useSessionPersistence_; }
    void setUseSessionPersistence(bool v) { useSessionPersistence_ = v; }
    bool shouldPresentCredentialsBeforeChallenge() const {
        return shouldPresentCredentialsBeforeChallenge_;
    }
    void setShouldPresentCredentialsBeforeChallenge(bool v) {
        shouldPresentCredentialsBeforeChallenge_ = v;
    }
    bool shouldPresentAuthenticationDialog() const { return shouldPresentAuthenticationDialog_; }
    void setShouldPresentAuthenticationDialog(bool v) { shouldPresentAuthenticationDialog_ = v; }
    bool shouldPresentProxyAuthenticationDialog() const {
        return shouldPresentProxyAuthenticationDialog_;
    }
    void setShouldPresentProxyAuthenticationDialog(bool v) {
        shouldPresentProxyAuthenticationDialog_ = v;
    }
    const std::string& authenticationScheme() const { return authenticationScheme_; }
    void setAuthenticationScheme(const std::string& v) { authenticationScheme_ = v; }
    // Read-only from outside, as are the proxy's scheme and realm. Of these four values, only the
    // server's scheme has a public setter.
    const std::string& authenticationRealm() const { return authenticationRealm_; }
    const std::string& proxyAuthenticationScheme() const { return proxyAuthenticationScheme_; }
    const std::string& proxyAuthenticationRealm() const { return proxyAuthenticationRealm_; }
    // Returns its own shared reference, so the caller's object stays valid even if the request
    // switches to other credentials. Being const, it cannot be altered through this pointer.
    std::shared_ptr<const cf::Credentials> requestCredentials() const {
        return requestCredentials_;
    }
    std::shared_ptr<const cf::Credentials> proxyCredentials() const { return proxyCredentials_; }
    AuthenticationNeeded authenticationNeeded() const { return authenticationNeeded_; }
    int authenticationRetryCount() const { return authenticationRetryCount_; }
    int proxyAuthenticationRetryCount() const { return proxyAuthenticationRetryCount_; }
    bool isPACFileRequest() const { return isPACFileRequest_; }
    void setIsPACFileRequest(bool v) { isPACFileRequest_ = v; }

    void addBasicAuthenticationHeaderWithUsername(const std::string& user,
                                                  const std::string& password);
    // Base64 turns each 3 bytes into 4 characters and pads the last group, so 3 bytes give 4
    // characters and 4 bytes give 8.
    static std::string base64forData(const ns::Data& data);
    std::shared_ptr<const cf::Credentials> findCredentials();
    std::shared_ptr<const cf::Credentials> findProxyCredentials();
    bool applyCredentials(std::shared_ptr<const cf::Credentials> credentials);
    bool applyProxyCredentials(std::shared_ptr<const cf::Credentials> credentials);
    SessionCredentialsPtr findSessionAuthenticationCredentials();
    SessionCredentialsPtr findSessionProxyAuthenticationCredentials();
    // The list is returned by value, so adding to or erasing from it leaves the store unchanged.
    // Its entries are shared pointers, though, so writing through one is seen by every other
    // holder of the same record.
    static std::vector<SessionCredentialsPtr> sessionCredentialsStore();
    static std::vector<SessionCredentialsPtr> sessionProxyCredentialsStore();
    static void storeAuthenticationCredentialsInSessionStore(SessionCredentialsPtr entry);
    static void storeProxyAuthenticationCredentialsInSessionStore(SessionCredentialsPtr entry);
    // Identifies the record by its credentials object, not by host or realm, so the caller needs
    // the pointer it got from a request or a record.
    static void removeAuthenticationCredentialsFromSessionStore(
        const std::shared_ptr<const cf::Credentials>& c);
    static void removeProxyAuthenticationCredentialsFromSessionStore(
        const std::shared_ptr<const cf::Credentials>& c);
    // Remembered credentials, in the system keychain.
    static void saveCredentials(const cf::Credentials& c, const std::string& host, int port,
                                const std::string& protocol, const std::string& realm);
    // The proxy variants take no protocol, so a proxy entry is described by host, port and realm
    // only.
    static void saveCredentialsForProxy(const cf::Credentials& c, const std::string& host, int port,
                                        const std::string& realm);
    // An empty optional means that there is nothing to return, which differs from a credentials
    // value whose fields are empty. Test it before use.
    static std::optional<cf::Credentials> savedCredentials(const std::string& host, int port,
                                                           const std::string& protocol,
                                                           const std::string& realm);
    static std::optional<cf::Credentials> savedCredentialsForProxy(const std::string& host,
                                                                   int port,
                                                                   const std::string& realm);
    // Takes the same four parts as saveCredentials(). Use the values given when saving, because
    // another port or realm describes a different entry.
    static void removeCredentials(const std::string& host, int port, const std::string& protocol,
                                  const std::string& realm);
    static void removeCredentialsForProxy(const std::string& host, int port,
                                          const std::string& realm);
    void retryUsingSuppliedCredentials();
    void cancelAuthentication();
    // Shows the credentials dialog for a request (installed by the dialog's module); none: no
    // dialog.
    using DialogPresenter = std::function<void(std::shared_ptr<HTTPRequest>)>;
    // One presenter serves the whole process. It receives a shared_ptr, so a dialog that keeps it
    // also keeps the request alive until the dialog lets go.
    static void setAuthenticationDialogPresenter(DialogPresenter presenter);
    bool configureProxies();
    void runPACScript(const std::string& script);

    // ---- cache ----
    CacheDelegate* downloadCache() const { return downloadCache_; }
    void setDownloadCache(CacheDelegate* c) { downloadCache_ = c; }
    int cachePolicy() const { return cachePolicy_; }
    // Policies travel as int and not as an enum type, so the compiler does not catch a storage
    // policy passed here by mistake. Storage policies go to setCacheStoragePolicy().
    void setCachePolicy(int p) { cachePolicy_ = p; }
    int cacheStoragePolicy() const { return cacheStoragePolicy_; }
    void setCacheStoragePolicy(int p) { cacheStoragePolicy_ = p; }
    double secondsToCache() const { return secondsToCache_; }
    void setSecondsToCache(double s) { secondsToCache_ = s; }
    bool didUseCachedResponse() const { return didUseCachedResponse_; }
    static CacheDelegate* defaultCache();
    static void setDefaultCache(CacheDelegate* cache);
    void useDataFromCache();
    // Returns a value only when an expiry date could be given. The optional keeps "no date" apart
    // from 0 and from negative numbers, which are legitimate times.
    static std::optional<double> expiryDateForRequest(HTTPRequest& request, double maxAge);
    static std::optional<double> dateFromRFC1123String(const std::string& text);

    // ---- session ----
    static std::vector<cf::HTTPCookie> sessionCookies();
    static void setSessionCookies(std::vector<cf::HTTPCookie> cookies);
    static void addSessionCookie(const cf::HTTPCookie& cookie);
    static void clearSession();

    // ---- bandwidth and activity ----
    static std::uint64_t maxBandwidthPerSecond();
    // The limit and the usage figures are static, so requests running at the same time draw on one
    // shared budget. With two running under a limit of 10000 bytes, it is their sum that counts,
    // not 10000 each.
    static void setMaxBandwidthPerSecond(std::uint64_t bytes);
    static bool isBandwidthThrottled();
    static void incrementBandwidthUsedInLastSecond(std::uint64_t bytes);
    static std::uint64_t averageBandwidthUsedPerSecond();
    static void measureBandwidthUsage();
    static void recordBandwidthUsage();
    static std::uint64_t maxUploadReadLength();
    static void setShouldThrottleBandwidthForWWAN(bool throttle);
    static void throttleBandwidthForWWANUsingLimit(std::uint64_t limit);
    static bool isNetworkReachableViaWWAN();
    static void registerForNetworkReachabilityNotifications();
    static void unsubscribeFromNetworkReachabilityNotifications();
    static void reachabilityChanged();
    // Answers whether the current route is a mobile one; tests may replace it.
    static void setWWANReachabilityQuery(std::function<bool()> query);
    static bool isNetworkInUse();
    static void setShouldUpdateNetworkActivityIndicator(bool v);
    static bool isNetworkActivityIndicatorVisible();
    // Not static, unlike the bandwidth accounting above: the budget is common, but holding back is
    // done for one request at a time.
    void performThrottling();

    // Gives a strong reference that queued work can capture to keep the request alive until it has
    // run. It cannot be used in the constructor or destructor, where no shared_ptr owns the object
    // and shared_from_this() throws. The unchecked cast is valid because the object is known to be
    // an HTTPRequest.
    std::shared_ptr<HTTPRequest> self() {
        return std::static_pointer_cast<HTTPRequest>(shared_from_this());
    }

  protected:
    // Subclass hooks for the body and for copies.
    void setupPostBody();
    // Takes a pointer and a length, so the bytes need no terminator and may contain zeros.
    void appendPostBytes(const std::uint8_t* bytes, std::size_t length);
    // Lets a subclass supply an object of its own type for a copy. Without an override, the copy
    // would be made as the type of the nearest class that has one.
    virtual std::shared_ptr<HTTPRequest> makeEmptyCopy();
    // Not virtual and typed for the base class, so it knows nothing of fields added by a subclass.
    // Those have to be carried over in the subclass's own copy().
    void copySettingsInto(HTTPRequest& r);
    // Recursive, so a method holding the lock may call another one that takes it again on the same
    // thread. It is mutable so that const getters can lock it too. Do not hold it while waiting
    // for another thread that may need it.
    mutable std::recursive_mutex cancelledLock_;
    bool didCreateTemporaryPostDataFile_ = false;

  private:
    friend class NetworkQueue;
    friend class HTTPInputStream;
    // The counterpart of cancel() for the engine thread, where the stream and the timers live.
    void cancelOnRequestThread();
    void startRequest();
    void checkRequestStatus();
    void cancelLoad();
    void markAsFinished();
    void handleNetworkEvent(int event);
    void readResponseHeaders();
    void parseStringEncodingFromHeaders();
    void handleBytesAvailable();
    void reserveForAnnouncedLength();
    void handleStreamComplete();
    void handleStreamError();
    bool retryUsingNewConnection();
    // A lost connection does not tell whether the server had already acted on the request. Sending
    // a GET again is normally harmless, but sending a POST again may carry out its effect twice.
    bool maySendAgainAfterLostConnection() const;
    bool willRedirect();
    bool willAskDelegateToConfirmRedirect();
    void performRedirect();
    void scheduleReadStream();
    void unscheduleReadStream();
    void destroyReadStream();
    // Static, because kept-open connections outlast the request that opened them and are not the
    // property of any single one.
    static void expirePersistentConnections();
    void removeUploadProgressSoFar();
    void updateProgressIndicators();
    void updateUploadProgress();
    void updateDownloadProgress();
    void resetProgress();
    // The flag picks the direction: true for upload, false for download. The same convention holds
    // for the other progress helpers that take it.
    void updateProgressFraction(bool upload, std::uint64_t progress, std::uint64_t total);
    // The same, for a caller that has just found a listener (one look under the lock per step).
    void sendProgressFraction(bool upload, std::uint64_t progress, std::uint64_t total);
    bool hasProgressListener(bool upload) const;
    // The caller must already hold cancelledLock_. Without it, another thread could clear a
    // delegate or block between the check and its use.
    bool hasProgressListenerLocked(bool upload) const;  // under cancelledLock_
    bool hasReportTarget(const BasicBlock& block) const;
    bool removeTemporaryDownloadFile();
    bool removeTemporaryUncompressedDownloadFile();
    bool removeTemporaryUploadFile();
    bool removeTemporaryCompressedUploadFile();
    static bool removeFileAtPath(const std::string& path, http::ErrorPtr* error);
    // Who asked for credentials: the origin server or the proxy.
    enum class AuthenticationSide { Server, Proxy };
    // This overload names no side. Use the one below when it is already known whether the server
    // or the proxy asked.
    void attemptToApplyCredentialsAndResume();
    void attemptToApplyCredentialsAndResume(AuthenticationSide side);
    bool willAskDelegateForCredentials(AuthenticationSide side);
    bool showAuthenticationDialog(AuthenticationSide side);
    void failAuthentication();
    // Takes a bool where the methods above take AuthenticationSide. The scoped enum does not
    // convert by itself, so callers holding a side have to compare it with
    // AuthenticationSide::Proxy.
    void askDelegateForCredentials(bool proxy);
    bool applySessionEntry(bool proxy);
    void fetchPACFile();
    void finishedDownloadingPACFile(HTTPRequest& pacRequest);
    void saveCredentialsToKeychain(const cf::Credentials& c);
    void saveProxyCredentialsToKeychain(const cf::Credentials& c);
    // Destroying a block also destroys whatever it captured. Letting the last copy go on the
    // engine thread would run the destructors of captured interface objects there.
    void releaseBlocksOnMainThread();
    void setStatusTimer(std::shared_ptr<http::EngineTimer> t);
    // Main-thread reports.
    void requestStarted();
    void requestReceivedResponseHeaders(const Headers& headers);
    void requestWillRedirectToURL(const std::string& url);
    void requestRedirected();
    void requestFinished();
    void reportFinished();
    void reportFailure();
    void passOnReceivedData(const ns::Data& data);
    void deliverToQueue(const std::function<void(NetworkQueue&)>& call);
    // For a caller that has just found a listener.
    void sendProgress(bool upload, const std::function<void(ProgressDelegate&)>& call);
    http::EngineLoop& runLoop();
    // Returns a reference to one shared empty set, which lets responseHeaders() answer before any
    // response without creating a temporary.
    static const Headers& noHeaders();
    // One field of the answer without making the live head's map (see findHeaderField).
    bool findResponseField(std::string_view name, std::string_view* value) const;

    // target and callbacks
    std::string url_, originalURL_, redirectURL_;
    // Null means no delegate. It is not owned and, like the two progress delegates below, can
    // become dangling if its object is destroyed while still set here.
    HTTPRequestDelegate* delegate_ = nullptr;
    std::shared_ptr<NetworkQueue> queue_;
    ProgressDelegate* uploadProgressDelegate_ = nullptr;
    ProgressDelegate* downloadProgressDelegate_ = nullptr;
    Selector didStartSelector_, didFinishSelector_, didFailSelector_;
    HeadersSelector didReceiveResponseHeadersSelector_;
    URLSelector willRedirectSelector_;
    DataSelector didReceiveDataSelector_;
    bool willRedirectSelectorIsDefault_ = true;
    bool didReceiveDataSelectorIsDefault_ = true;
    ns::Dictionary userInfo_;
    std::int64_t tag_ = 0;
    std::shared_ptr<void> hud_;
    BasicBlock startedBlock_, completionBlock_, failureBlock_, authenticationNeededBlock_,
        proxyAuthenticationNeededBlock_, requestRedirectedBlock_;
    HeadersBlock headersReceivedBlock_;
    ProgressBlock bytesReceivedBlock_, bytesSentBlock_;
    SizeBlock downloadSizeIncrementedBlock_, uploadSizeIncrementedBlock_;
    DataBlock dataReceivedBlock_;

    // run state
    std::atomic<bool> inProgress_{false}, complete_{false}, finished_{false};
    // Plain bools, unlike the atomics above, so reading them from another thread needs a lock or
    // some other ordering first.
    bool downloadComplete_ = false, needsRedirect_ = false, willRetryRequest_ = false,
         isSynchronous_ = false;
    bool updatedProgress_ = false, didUseCachedResponse_ = false;
    int redirectCount_ = 0, retryCount_ = 0;
    std::shared_ptr<http::EngineTimer> statusTimer_;
    // Empty until a time has been recorded. That keeps "no activity yet" apart from a clock value
    // of 0, which would otherwise look like a very long silence and an immediate time-out.
    std::optional<double> lastActivityTime_;
    // Not owned, and null at first, so it must not be dereferenced before a loop has been
    // assigned.
    http::EngineLoop* runLoop_ = nullptr;
    HTTPRequest* mainRequest_ = nullptr;
    // Use lock() on this before relying on mainRequest_: a null result means that the main request
    // has gone and the raw pointer beside it is stale.
    std::weak_ptr<HTTPRequest> mainRequestRef_;
    http::ErrorPtr error_;

    // building
    std::string requestMethod_ = "GET";
    Headers requestHeaders_;
    std::vector<cf::HTTPCookie> requestCookies_;
    bool useCookiePersistence_ = true;
    std::string userAgentString_;
    // The compressed form has its own buffer, so the original body is still there for a rebuild.
    // While both are filled, the two together take up memory.
    ns::Data postBody_, compressedPostBody_;
    std::string postBodyFilePath_, compressedPostBodyFilePath_;
    // A raw C stream that is not closed when the member is destroyed. Whoever closes it has to
    // reset it to null, since closing the same stream twice is undefined behaviour.
    std::FILE* postBodyWriteStream_ = nullptr;
    std::shared_ptr<HTTPInputStream> postBodyReadStream_;
    bool shouldStreamPostDataFromDisk_ = false, shouldCompressRequestBody_ = false;
    std::uint64_t postLength_ = 0;
    bool haveBuiltPostBody_ = false, haveBuiltRequestHeaders_ = false, useHTTPVersionOne_ = false;
    bool validatesSecureCertificate_ = true;
    std::string caFile_, clientCertificateFile_, clientKeyFile_;
    bool shouldAttemptPersistentConnection_ = true;
    double persistentConnectionTimeoutSeconds_ = 60.0;
    bool connectionCanBeReused_ = false;
    // Empty means that no pooled connection has been used yet, which an id of 0 could not express
    // unambiguously.
    std::optional<long> connectionID_;  // the pooled connection this request last used
    std::uint64_t requestID_ = 0;
    bool shouldContinueWhenAppEntersBackground_ = false;
    std::shared_ptr<cf::HTTPMessage> request_;
    std::shared_ptr<cf::ReadStream> readStream_;
    std::shared_ptr<cf::HTTPMessage> responseMessage_;
    // Tracks whether readStream_ is attached to a loop, so it has to change together with the
    // stream. Replacing the stream without updating this would leave the flag describing the old
    // one.
    bool readStreamIsScheduled_ = false;

    // response
    // The answer's fields: the live answer's complete head (shared, as it never changes again;
    // its map is made only when asked for) or, for an answer from the cache, a set made for it;
    // both null before an answer.
    std::shared_ptr<const cf::HTTPMessage> responseHead_;
    // Read by responseHeaders() only while responseHead_ is null. An answer taken from the cache
    // after a live 304 therefore needs responseHead_ cleared, or callers would still see the
    // fields of the 304.
    std::shared_ptr<const Headers> responseHeaders_;
    // "Content-Length" of the live answer's head, read once (a size hint for the body).
    std::optional<std::uint64_t> announcedLength_;
    // Separate from the two pointers above, so code that drops or replaces the answer has to keep
    // all three in step.
    bool haveResponseHeaders_ = false;
    int responseStatusCode_ = 0;
    std::string responseStatusMessage_;
    std::vector<cf::HTTPCookie> responseCookies_;
    ns::Data rawResponseData_;
    // The 0 is none of the encodings listed above and marks "not determined", while the default
    // beside it already holds a usable encoding.
    std::uint64_t responseEncoding_ = 0, defaultResponseEncoding_ = ISOLatin1StringEncoding;
    bool allowCompressedResponse_ = true, shouldWaitToInflateCompressedResponses_ = true;
    std::shared_ptr<DataDecompressor> dataDecompressor_;
    // The counters are unsigned, so a difference taken the wrong way round does not go negative:
    // 100 minus 150 wraps to 2^64 - 50. Compare before subtracting, above all after a counter has
    // been reset.
    std::uint64_t contentLength_ = 0, partialDownloadSize_ = 0, totalBytesRead_ = 0,
                  totalBytesSent_ = 0, lastBytesRead_ = 0, lastBytesSent_ = 0,
                  uploadBufferSize_ = 0;
    std::string downloadDestinationPath_, temporaryFileDownloadPath_,
        temporaryUncompressedDataDownloadPath_;
    // A second raw stream follows for inflated output. Each has to be closed and set to null on
    // its own, on success, failure and cancellation alike.
    std::FILE* fileDownloadOutputStream_ = nullptr;
    std::FILE* inflatedFileDownloadOutputStream_ = nullptr;
    bool allowResumeForFileDownloads_ = false;

    // progress
    bool showAccurateProgress_ = true, shouldResetDownloadProgress_ = true,
         shouldResetUploadProgress_ = true;

    // redirects and time-outs
    bool shouldRedirect_ = true, shouldUseRFC2616RedirectBehaviour_ = false;
    // The only number here without an initial value, so every constructor has to set it. Reading
    // it before that would be undefined behaviour.
    double timeOutSeconds_;
    int numberOfTimesToRetryOnTimeout_ = 0;

    // authentication and proxies
    std::string username_, password_, domain_, proxyUsername_, proxyPassword_, proxyDomain_;
    std::string proxyHost_, proxyType_, PACurl_;
    int proxyPort_ = 0;
    // By default credentials are kept for the session but not in the keychain, and may be sent
    // before a challenge. The dialog defaults differ on purpose-built sides: off for the server,
    // on for the proxy.
    bool useKeychainPersistence_ = false, useSessionPersistence_ = true,
         shouldPresentCredentialsBeforeChallenge_ = true,
         shouldPresentAuthenticationDialog_ = false, shouldPresentProxyAuthenticationDialog_ = true;
    std::string authenticationScheme_, authenticationRealm_, proxyAuthenticationScheme_,
        proxyAuthenticationRealm_;
    std::shared_ptr<const cf::Credentials> requestCredentials_, proxyCredentials_;
    AuthenticationNeeded authenticationNeeded_ = NoAuthenticationNeeded;
    // Server and proxy attempts are counted apart, so refusals by a proxy do not use up the
    // attempts meant for the server behind it.
    int authenticationRetryCount_ = 0, proxyAuthenticationRetryCount_ = 0;
    std::shared_ptr<cf::HTTPAuthentication> requestAuthentication_, proxyAuthentication_;
    bool isPACFileRequest_ = false;
    // Keeps the nested request alive while it runs. If its blocks hold a strong reference back to
    // this request, the two keep each other alive until this member or those blocks are cleared.
    std::shared_ptr<HTTPRequest> PACFileRequest_;
    std::shared_ptr<http::EngineTimer> pacReadTimer_;
    bool pacReadActive_ = false;

    // cache
    CacheDelegate* downloadCache_ = nullptr;
    int cachePolicy_ = UseDefaultCachePolicy;
    int cacheStoragePolicy_ = CacheForSessionDurationCacheStoragePolicy;
    double secondsToCache_ = 0;
};

}  // namespace http
