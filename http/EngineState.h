/*
 * Gathers in one State object what requests share across threads: the connection pool, session
 * cookies and credentials, bandwidth accounting, the activity indicator and the defaults. Callers
 * reach it through state() and take the mutex that guards the part they touch. The recursive
 * mutexes may be locked again by the thread that holds them, while bandwidthLock and classLock may
 * not. Error helpers sit beside it and hand out pointers to const objects, so a shared error
 * cannot be altered by one of its holders.
 */
#pragma once
// Engine-wide state shared by every request (internal to the engine).

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "http/Error.h"
#include "http/HTTPRequest.h"
#include "platform/foundation/Value.h"

namespace http::engine {

// Held by shared_ptr in State::pool, so an entry taken from the pool lives on while a request
// still holds it.
struct PoolEntry {
    long id = 0;
    std::string host;
    int port = 0;
    std::string scheme;
    std::optional<std::uint64_t> request;  // requestID using it
    std::shared_ptr<cf::ReadStream> stream;
    std::optional<double> expires;
};

struct State {
    std::recursive_mutex connectionsLock;
    std::recursive_mutex progressLock;
    std::recursive_mutex sessionCookiesLock;
    std::recursive_mutex sessionCredentialsLock;
    std::recursive_mutex delegateAuthenticationLock;
    std::mutex bandwidthLock;
    std::mutex classLock;

    std::vector<std::shared_ptr<PoolEntry>> pool;
    long nextConnectionID = 0;
    std::uint64_t nextRequestID = 0;

    std::vector<cf::HTTPCookie> sessionCookies;
    std::vector<SessionCredentialsPtr> sessionCredentials;
    std::vector<SessionCredentialsPtr> sessionProxyCredentials;

    // bandwidth
    std::uint64_t maxBandwidth = 0;
    std::uint64_t bandwidthUsedInLastSecond = 0;
    std::optional<double> bandwidthMeasurementDate;
    std::deque<std::uint64_t> bandwidthUsageTracker;
    std::uint64_t averageBandwidthUsedPerSecond = 0;
    std::optional<double> throttleWakeUpTime;
    bool shouldThrottleBandwidthForWWANOnly = false;
    bool isBandwidthThrottledForWWAN = false;

    // activity indicator
    int runningRequestCount = 0;
    bool shouldUpdateNetworkActivityIndicator = true;
    bool indicatorVisible = false;
    std::uint64_t indicatorGeneration = 0;
    std::uint64_t indicatorHiddenGeneration = 0;  // the generation of the last hide

    double defaultTimeOutSeconds = 10.0;
    std::string defaultUserAgent;
    bool haveDefaultUserAgent = false;
    std::string defaultCAFile;
    bool haveDefaultCAFile = false;
    // Not owned: State does not free it, so the object has to outlive its use here.
    CacheDelegate* defaultCache = nullptr;
    HTTPRequest::DialogPresenter dialogPresenter;
};

State& state();

// The five errors shared by every request.
ErrorPtr timedOutError();
ErrorPtr authenticationError();
ErrorPtr cancelledError();
ErrorPtr unableToCreateRequestError();
ErrorPtr tooMuchRedirectionError();
ErrorPtr engineError(long code, const std::string& description, ErrorPtr underlying = nullptr);

std::string temporaryFilePath();
std::string settingString(const std::string& key);

}  // namespace http::engine
