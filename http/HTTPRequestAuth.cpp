// Authentication, session and stored credentials, proxy discovery.
#include <fstream>
#include <sstream>

#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "http/NetworkQueue.h"
#include "platform/cfnetwork/Proxy.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/system/Keychain.h"

namespace http {

using http::engine::state;

namespace {

// Remembered credentials live in the system keychain, one item per protection space.
constexpr const char* kKeychainService = "HTTPRequest credentials";

std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string unhex(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

std::string account(const std::string& kind, const std::string& host, int port,
                    const std::string& protocol, const std::string& realm) {
    return kind + "|" + hex(host) + "|" + std::to_string(port) + "|" + hex(protocol) + "|" +
           hex(realm);
}

void store(const std::string& key, const cf::Credentials& c) {
    sys::Keychain::shared().setSecret(
        kKeychainService, key,
        hex(c.username) + " " + hex(c.password) + " " + hex(c.accountDomain));
}

std::optional<cf::Credentials> lookup(const std::string& key) {
    auto secret = sys::Keychain::shared().secret(kKeychainService, key);
    if (!secret) return std::nullopt;
    std::istringstream f(*secret);
    std::string user, password, domain;
    f >> user >> password >> domain;
    return cf::Credentials{unhex(user), unhex(password), unhex(domain)};
}

bool sameCredentials(const cf::Credentials& a, const cf::Credentials& b) {
    return a.username == b.username && a.password == b.password &&
           a.accountDomain == b.accountDomain;
}

}  // namespace

// ---------------------------------------------------------------- stores

std::vector<SessionCredentialsPtr> HTTPRequest::sessionCredentialsStore() {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    return state().sessionCredentials;
}

std::vector<SessionCredentialsPtr> HTTPRequest::sessionProxyCredentialsStore() {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    return state().sessionProxyCredentials;
}

static void storeIn(std::vector<SessionCredentialsPtr>& list, SessionCredentialsPtr entry) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->credentials && entry->credentials &&
            sameCredentials(*(*it)->credentials, *entry->credentials)) {
            list.erase(it);
            break;
        }
    list.push_back(std::move(entry));
}

static void removeFrom(std::vector<SessionCredentialsPtr>& list,
                       const std::shared_ptr<const cf::Credentials>& c) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->credentials == c) {
            list.erase(it);
            return;
        }
}

void HTTPRequest::storeAuthenticationCredentialsInSessionStore(SessionCredentialsPtr entry) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    storeIn(state().sessionCredentials, std::move(entry));
}

void HTTPRequest::storeProxyAuthenticationCredentialsInSessionStore(SessionCredentialsPtr entry) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    storeIn(state().sessionProxyCredentials, std::move(entry));
}

void HTTPRequest::removeAuthenticationCredentialsFromSessionStore(
    const std::shared_ptr<const cf::Credentials>& c) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    removeFrom(state().sessionCredentials, c);
}

void HTTPRequest::removeProxyAuthenticationCredentialsFromSessionStore(
    const std::shared_ptr<const cf::Credentials>& c) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    removeFrom(state().sessionProxyCredentials, c);
}

void HTTPRequest::saveCredentials(const cf::Credentials& c, const std::string& host, int port,
                                  const std::string& protocol, const std::string& realm) {
    store(account("server", host, port, protocol, realm), c);
}

void HTTPRequest::saveCredentialsForProxy(const cf::Credentials& c, const std::string& host,
                                          int port, const std::string& realm) {
    store(account("proxy", host, port, "", realm), c);
}

std::optional<cf::Credentials> HTTPRequest::savedCredentials(const std::string& host, int port,
                                                             const std::string& protocol,
                                                             const std::string& realm) {
    return lookup(account("server", host, port, protocol, realm));
}

std::optional<cf::Credentials> HTTPRequest::savedCredentialsForProxy(const std::string& host,
                                                                     int port,
                                                                     const std::string& realm) {
    return lookup(account("proxy", host, port, "", realm));
}

void HTTPRequest::removeCredentials(const std::string& host, int port, const std::string& protocol,
                                    const std::string& realm) {
    std::string key = account("server", host, port, protocol, realm);
    if (lookup(key)) sys::Keychain::shared().removeSecret(kKeychainService, key);
}

void HTTPRequest::removeCredentialsForProxy(const std::string& host, int port,
                                            const std::string& realm) {
    std::string key = account("proxy", host, port, "", realm);
    if (lookup(key)) sys::Keychain::shared().removeSecret(kKeychainService, key);
}

void HTTPRequest::saveCredentialsToKeychain(const cf::Credentials& c) {
    auto parts = cf::parseURL(url_);
    if (!parts) return;
    saveCredentials(c, parts->host, parts->port.value_or(0), parts->scheme, authenticationRealm_);
}

void HTTPRequest::saveProxyCredentialsToKeychain(const cf::Credentials& c) {
    saveCredentialsForProxy(c, proxyHost_, proxyPort_, proxyAuthenticationRealm_);
}

// ---------------------------------------------------------------- finding and applying

std::string HTTPRequest::base64forData(const ns::Data& data) {
    return cf::base64Encode(std::string(data.begin(), data.end()));
}

void HTTPRequest::addBasicAuthenticationHeaderWithUsername(const std::string& user,
                                                           const std::string& pass) {
    addRequestHeader("Authorization", std::string(cf::kHTTPAuthenticationSchemeBasic) + " " +
                                          cf::base64Encode(user + ":" + pass));
    authenticationScheme_ = cf::kHTTPAuthenticationSchemeBasic;
}

std::shared_ptr<const cf::Credentials> HTTPRequest::findCredentials() {
    std::string user, pass;
    auto parts = cf::parseURL(url_);
    if (parts && !parts->user.empty() && !parts->password.empty()) {
        user = parts->user;
        pass = parts->password;
    } else if (mainRequest_ && !mainRequest_->username_.empty() &&
               !mainRequest_->password_.empty()) {
        user = mainRequest_->username_;
        pass = mainRequest_->password_;
    } else if (!username_.empty() && !password_.empty()) {
        user = username_;
        pass = password_;
    }
    if ((user.empty() || pass.empty()) && useKeychainPersistence_ && parts) {
        if (auto saved = savedCredentials(parts->host, parts->port.value_or(0), parts->scheme,
                                          authenticationRealm_)) {
            user = saved->username;
            pass = saved->password;
        }
    }
    std::string accountDomain;
    if (requestAuthentication_ && requestAuthentication_->requiresAccountDomain()) {
        if (!domain_.empty()) {
            accountDomain = domain_;
        } else if (auto slash = user.find('\\');
                   slash != std::string::npos && user.find('\\', slash + 1) == std::string::npos) {
            accountDomain = user.substr(0, slash);
            user = user.substr(slash + 1);
        }
    }
    if (user.empty() || pass.empty()) return nullptr;
    return std::make_shared<const cf::Credentials>(cf::Credentials{user, pass, accountDomain});
}

std::shared_ptr<const cf::Credentials> HTTPRequest::findProxyCredentials() {
    std::string user, pass;
    if (mainRequest_ && !mainRequest_->proxyUsername_.empty() &&
        !mainRequest_->proxyPassword_.empty()) {
        user = mainRequest_->proxyUsername_;
        pass = mainRequest_->proxyPassword_;
    } else if (!proxyUsername_.empty() && !proxyPassword_.empty()) {
        user = proxyUsername_;
        pass = proxyPassword_;
    }
    if (user.empty() || pass.empty()) {
        if (auto saved =
                savedCredentialsForProxy(proxyHost_, proxyPort_, proxyAuthenticationRealm_)) {
            user = saved->username;
            pass = saved->password;
        }
    }
    std::string accountDomain;
    if (proxyAuthentication_ && proxyAuthentication_->requiresAccountDomain()) {
        if (auto slash = user.find('\\');
            slash != std::string::npos && user.find('\\', slash + 1) == std::string::npos) {
            accountDomain = user.substr(0, slash);
            user = user.substr(slash + 1);
        } else {
            accountDomain = domain_;
        }
    }
    if (user.empty() || pass.empty()) return nullptr;
    return std::make_shared<const cf::Credentials>(cf::Credentials{user, pass, accountDomain});
}

bool HTTPRequest::applyCredentials(std::shared_ptr<const cf::Credentials> credentials) {
    ++authenticationRetryCount_;
    if (!credentials || !requestAuthentication_ || !request_) return false;
    if (requestAuthentication_->applyCredentials(*request_, *credentials)) {
        if (useKeychainPersistence_) saveCredentialsToKeychain(*credentials);
        if (useSessionPersistence_) {
            auto entry = std::make_shared<SessionCredentials>();
            entry->authentication = requestAuthentication_;
            entry->credentials = credentials;
            entry->url = url_;
            entry->authenticationScheme = authenticationScheme_;
            entry->authenticationRealm = authenticationRealm_;
            storeAuthenticationCredentialsInSessionStore(entry);
        }
        requestCredentials_ = credentials;
        return true;
    }
    removeAuthenticationCredentialsFromSessionStore(credentials);
    return false;
}

bool HTTPRequest::applyProxyCredentials(std::shared_ptr<const cf::Credentials> credentials) {
    ++proxyAuthenticationRetryCount_;
    if (!credentials || !proxyAuthentication_ || !request_) return false;
    if (proxyAuthentication_->applyCredentials(*request_, *credentials)) {
        if (useKeychainPersistence_) saveProxyCredentialsToKeychain(*credentials);
        if (useSessionPersistence_) {
            auto entry = std::make_shared<SessionCredentials>();
            entry->authentication = proxyAuthentication_;
            entry->credentials = credentials;
            entry->host = proxyHost_;
            entry->port = proxyPort_;
            entry->authenticationScheme = proxyAuthenticationScheme_;
            storeProxyAuthenticationCredentialsInSessionStore(entry);
        }
        proxyCredentials_ = credentials;
        return true;
    }
    removeProxyAuthenticationCredentialsFromSessionStore(credentials);
    return false;
}

SessionCredentialsPtr HTTPRequest::findSessionAuthenticationCredentials() {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    auto mine = cf::parseURL(url_);
    SessionCredentialsPtr candidate;
    auto passes = [&](const SessionCredentialsPtr& e) {
        if (!authenticationRealm_.empty() && !e->authenticationRealm.empty() &&
            authenticationRealm_ != e->authenticationRealm)
            return false;
        if (!username_.empty() && !password_.empty() &&
            (!e->credentials || e->credentials->username != username_ ||
             e->credentials->password != password_))
            return false;
        return true;
    };
    for (auto& e : state().sessionCredentials) {
        if (e->url == url_) {
            if (passes(e)) return e;
            continue;
        }
        if (candidate || !mine) continue;
        auto theirs = cf::parseURL(e->url);
        if (theirs && theirs->host == mine->host && theirs->port == mine->port &&
            theirs->scheme == mine->scheme && passes(e))
            candidate = e;
    }
    return candidate;
}

SessionCredentialsPtr HTTPRequest::findSessionProxyAuthenticationCredentials() {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
    for (auto& e : state().sessionProxyCredentials)
        if (e->host == proxyHost_ && e->port == proxyPort_) return e;
    return nullptr;
}

void HTTPRequest::applyAuthorizationHeader() {
    if (!shouldPresentCredentialsBeforeChallenge_) return;
    if (!requestHeaders_.count("Authorization")) {
        if (!username_.empty() && !password_.empty() &&
            authenticationScheme_ == cf::kHTTPAuthenticationSchemeBasic) {
            addBasicAuthenticationHeaderWithUsername(username_, password_);
        } else if (useSessionPersistence_) {
            if (auto entry = findSessionAuthenticationCredentials()) {
                if (entry->authentication) {
                    if (request_ && entry->credentials &&
                        entry->authentication->applyCredentials(*request_, *entry->credentials))
                        authenticationScheme_ = entry->authenticationScheme;
                    else
                        removeAuthenticationCredentialsFromSessionStore(entry->credentials);
                } else if (entry->credentials) {
                    addBasicAuthenticationHeaderWithUsername(entry->credentials->username,
                                                             entry->credentials->password);
                }
            }
        }
    }
    if (useSessionPersistence_) {
        if (auto entry = findSessionProxyAuthenticationCredentials()) {
            if (!(request_ && entry->authentication && entry->credentials &&
                  entry->authentication->applyCredentials(*request_, *entry->credentials)))
                removeProxyAuthenticationCredentialsFromSessionStore(entry->credentials);
        }
    }
}

// ---------------------------------------------------------------- challenges

bool HTTPRequest::applySessionEntry(bool proxy) {
    if (!useSessionPersistence_) return false;
    auto entry = proxy ? findSessionProxyAuthenticationCredentials()
                       : findSessionAuthenticationCredentials();
    if (!entry) return false;
    return proxy ? applyProxyCredentials(entry->credentials) : applyCredentials(entry->credentials);
}

void HTTPRequest::attemptToApplyCredentialsAndResume() {
    attemptToApplyCredentialsAndResume(authenticationNeeded_ == ProxyAuthenticationNeeded
                                           ? AuthenticationSide::Proxy
                                           : AuthenticationSide::Server);
}

// One procedure for both challengers; the side names the state it works on and the few
// places where the proxy's flow differs from the server's.
void HTTPRequest::attemptToApplyCredentialsAndResume(AuthenticationSide side) {
    const bool proxy = side == AuthenticationSide::Proxy;
    auto& authentication = proxy ? proxyAuthentication_ : requestAuthentication_;
    auto& scheme = proxy ? proxyAuthenticationScheme_ : authenticationScheme_;
    auto& realm = proxy ? proxyAuthenticationRealm_ : authenticationRealm_;
    auto& credentials = proxy ? proxyCredentials_ : requestCredentials_;
    const char* applyFailure = proxy ? "Failed to apply proxy credentials to request"
                                     : "Failed to apply credentials to request";
    auto removeFromSession =
        proxy ? &HTTPRequest::removeProxyAuthenticationCredentialsFromSessionStore
              : &HTTPRequest::removeAuthenticationCredentialsFromSessionStore;
    auto apply = [&](std::shared_ptr<const cf::Credentials> c) {
        return proxy ? applyProxyCredentials(std::move(c)) : applyCredentials(std::move(c));
    };
    auto askForCredentials = [&] {
        return willAskDelegateForCredentials(side) || showAuthenticationDialog(side);
    };

    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    if (error_ || isCancelled()) return;
    if (!authentication) {
        if (responseMessage_)
            authentication = cf::HTTPAuthentication::createFromResponse(*responseMessage_);
        if (!authentication) {
            cancelLoad();
            failWithError(
                engine::engineError(InternalErrorWhileApplyingCredentialsType,
                                    "Failed to get authentication object from response headers"));
            return;
        }
        scheme = authentication->method();
    }
    realm.clear();
    if (!authentication->requiresAccountDomain()) realm = authentication->realm();
    cf::StreamError reason;
    if (!authentication->isValid(&reason)) {
        authentication.reset();
        if (reason.domain == cf::kErrorDomainHTTP &&
            (reason.code == cf::kStreamErrorHTTPAuthenticationBadUserName ||
             reason.code == cf::kStreamErrorHTTPAuthenticationBadPassword)) {
            std::lock_guard<std::recursive_mutex> auth(state().delegateAuthenticationLock);
            if (credentials) {
                removeFromSession(credentials);
                credentials.reset();
            }
            if (error_ || isCancelled()) return;
            if (responseMessage_)
                authentication = cf::HTTPAuthentication::createFromResponse(*responseMessage_);
            if (authentication && applySessionEntry(proxy)) {
                cancelLoad();
                startRequest();
                return;
            }
            lastActivityTime_.reset();
            // The refused exchange is over: while the delegate or the dialog decides, it holds
            // no stream (and counts as no running connection).
            cancelLoad();
            if (askForCredentials()) return;
        }
        cancelLoad();
        failWithError(engine::authenticationError());
        return;
    }
    cancelLoad();
    if (credentials) {
        if (apply(credentials))
            startRequest();
        else
            failWithError(
                engine::engineError(InternalErrorWhileApplyingCredentialsType, applyFailure));
        return;
    }
    // A server scheme that takes no user name and password is left to the stream; a proxy
    // always asks for them.
    if (!proxy && !authentication->requiresUserNameAndPassword()) return;
    std::lock_guard<std::recursive_mutex> auth(state().delegateAuthenticationLock);
    if (error_ || isCancelled()) return;
    if (applySessionEntry(proxy)) {
        startRequest();
        return;
    }
    if (auto found = proxy ? findProxyCredentials() : findCredentials()) {
        if (apply(found))
            startRequest();
        else
            failWithError(
                engine::engineError(InternalErrorWhileApplyingCredentialsType, applyFailure));
        return;
    }
    if (askForCredentials()) return;
    failWithError(engine::authenticationError());
}

bool HTTPRequest::willAskDelegateForCredentials(AuthenticationSide side) {
    if (isSynchronous_) return false;
    const bool proxy = side == AuthenticationSide::Proxy;
    bool answers = delegate_ ? (proxy ? delegate_->respondsToProxyAuthenticationNeeded()
                                      : delegate_->respondsToAuthenticationNeeded())
                             : (queue_ && (proxy ? queue_->respondsToProxyAuthenticationNeeded()
                                                 : queue_->respondsToAuthenticationNeeded()));
    if (!answers && !(proxy ? proxyAuthenticationNeededBlock_ : authenticationNeededBlock_))
        return false;
    auto me = self();
    http::performOnMainThread([me, proxy] { me->askDelegateForCredentials(proxy); });
    return true;
}

void HTTPRequest::askDelegateForCredentials(bool proxy) {
    HTTPRequestDelegate* d = delegate();
    std::shared_ptr<NetworkQueue> q = queue();
    if (d) {
        if (proxy ? d->respondsToProxyAuthenticationNeeded()
                  : d->respondsToAuthenticationNeeded()) {
            proxy ? d->proxyAuthenticationNeededForRequest(*this)
                  : d->authenticationNeededForRequest(*this);
            return;
        }
    } else if (q && (proxy ? q->respondsToProxyAuthenticationNeeded()
                           : q->respondsToAuthenticationNeeded())) {
        proxy ? q->proxyAuthenticationNeededForRequest(*this)
              : q->authenticationNeededForRequest(*this);
        return;
    }
    auto& block = proxy ? proxyAuthenticationNeededBlock_ : authenticationNeededBlock_;
    if (block) block();
}

void HTTPRequest::setAuthenticationDialogPresenter(DialogPresenter presenter) {
    std::lock_guard<std::mutex> lock(state().classLock);
    state().dialogPresenter = std::move(presenter);
}

bool HTTPRequest::showAuthenticationDialog(AuthenticationSide side) {
    bool wanted = side == AuthenticationSide::Proxy ? shouldPresentProxyAuthenticationDialog_
                                                    : shouldPresentAuthenticationDialog_;
    if (isSynchronous_ || !wanted) return false;
    DialogPresenter presenter;
    {
        std::lock_guard<std::mutex> lock(state().classLock);
        presenter = state().dialogPresenter;
    }
    if (!presenter) return false;
    auto me = self();
    http::performOnMainThread([presenter, me] { presenter(me); });
    return true;
}

void HTTPRequest::retryUsingSuppliedCredentials() {
    auto me = self();
    runLoop().perform([me] {
        if (me->request_)
            me->attemptToApplyCredentialsAndResume();
        else
            me->main();
    });
}

void HTTPRequest::cancelAuthentication() {
    auto me = self();
    runLoop().perform([me] { me->failAuthentication(); });
}

void HTTPRequest::failAuthentication() { failWithError(engine::authenticationError()); }

// ---------------------------------------------------------------- proxies

bool HTTPRequest::configureProxies() {
    if (isPACFileRequest_ || !proxyHost_.empty() || proxyPort_) return true;
    if (!PACurl_.empty()) {
        fetchPACFile();
        return false;
    }
    auto settings = cf::copySystemProxySettings();
    if (!settings) {
        destroyReadStream();
        failWithError(engine::engineError(
            InternalErrorWhileBuildingRequestType,
            "Unable to obtain information on proxy servers needed for request"));
        return false;
    }
    auto proxies = cf::copyProxiesForURL(url_, *settings);
    if (proxies.empty()) return true;
    if (proxies[0].type == cf::kProxyTypeAutoConfigurationURL) {
        PACurl_ = proxies[0].autoConfigurationURL;
        fetchPACFile();
        return false;
    }
    proxyHost_ = std::move(proxies[0].host);
    proxyPort_ = proxies[0].port;
    proxyType_ = std::move(proxies[0].type);
    return true;
}

void HTTPRequest::runPACScript(const std::string& script) {
    auto proxies = cf::copyProxiesForAutoConfigurationScript(script, url_);
    if (proxies && !proxies->empty()) {
        proxyHost_ = (*proxies)[0].host;
        proxyPort_ = (*proxies)[0].port;
        proxyType_ = (*proxies)[0].type;
    }
}

void HTTPRequest::fetchPACFile() {
    auto parts = cf::parseURL(PACurl_);
    std::string scheme = parts ? cf::lowercase(parts->scheme) : std::string();
    if (scheme == "file") {
        // A local script is small: read it whole.
        std::ifstream in(parts->path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ns::Data data(bytes.begin(), bytes.end());
        auto text = decodeText(data, UTF8StringEncoding);
        if (!text) text = decodeText(data, ISOLatin1StringEncoding);
        if (text) runPACScript(*text);
        startRequest();
        return;
    }
    if (scheme != "http" && scheme != "https") {
        startRequest();
        return;
    }
    auto pac = HTTPRequest::requestWithURL(PACurl_);
    pac->setIsPACFileRequest(true);
    pac->setTimeOutSeconds(timeOutSeconds_);
    pac->caFile_ = caFile_;
    if (isSynchronous_) {
        pac->startSynchronous();
        if (!pac->error())
            if (auto text = pac->responseString()) runPACScript(*text);
        startRequest();
        return;
    }
    PACFileRequest_ = pac;
    pac->setQueuePriority(8);
    std::weak_ptr<HTTPRequest> weak = self();
    auto done = [weak, raw = pac.get()] {
        if (auto me = weak.lock()) {
            me->runLoop().perform([me, raw] { me->finishedDownloadingPACFile(*raw); });
        }
    };
    pac->setCompletionBlock(done);
    pac->setFailedBlock(done);
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        sharedQueue().setMaxConcurrentOperationCount(sharedQueue().maxConcurrentOperationCount() +
                                                     1);
    }
    pac->startAsynchronous();
}

void HTTPRequest::finishedDownloadingPACFile(HTTPRequest& pacRequest) {
    std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
    if (!pacRequest.error())
        if (auto text = pacRequest.responseString()) runPACScript(*text);
    {
        std::lock_guard<std::recursive_mutex> l(state().connectionsLock);
        sharedQueue().setMaxConcurrentOperationCount(sharedQueue().maxConcurrentOperationCount() -
                                                     1);
    }
    PACFileRequest_.reset();
    if (!isCancelled() && !error_) startRequest();
}

}  // namespace http
