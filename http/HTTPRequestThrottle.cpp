// Bandwidth throttling shared by every request.
#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "platform/system/Reachability.h"

namespace http {

using http::engine::state;

namespace {
// Whether the internet route is a mobile one, from the system's reachability flags.
bool systemSaysWWAN() {
    // Unknown flags count as not mobile, and a mobile route that is not reachable also gives
    // false.
    auto target = sys::ReachabilityTarget::forAddress(0);
    auto flags = target ? target->flags() : std::nullopt;
    return flags && (*flags & sys::kReachabilityReachable) && (*flags & sys::kReachabilityIsWWAN);
}

// Held while the query itself runs, so a query must not call isNetworkReachableViaWWAN or
// setWWANReachabilityQuery, which lock it again.
std::mutex wwanQueryMutex;
std::function<bool()> wwanQuery = systemSaysWWAN;  // tests replace it
std::mutex wwanWatcherMutex;
std::shared_ptr<sys::ReachabilityTarget> wwanWatcher;

// The caller must hold bandwidthLock. In WWAN-only mode the limit's value plays no part here, so a
// limit of 0 can still count as throttled.
bool throttledLocked() {
    auto& s = state();
    return (s.shouldThrottleBandwidthForWWANOnly && s.isBandwidthThrottledForWWAN) ||
           (!s.shouldThrottleBandwidthForWWANOnly && s.maxBandwidth > 0);
}

// Closes the current one-second window and opens the next; the caller must hold bandwidthLock. An
// idle second wipes the history, so the average restarts: after 0 and then 12000 bytes the tracker
// holds {0, 12000} and the average is 6000.
void recordLocked() {
    auto& s = state();
    double t = http::now();
    if (s.bandwidthUsedInLastSecond == 0) {
        s.bandwidthUsageTracker.clear();
    } else if (s.bandwidthMeasurementDate) {
        // bandwidthMeasurementDate is the end of a window, not its start, so this is the time
        // passed since that end.
        double over = t - *s.bandwidthMeasurementDate;
        while (over >= 1.0 && s.bandwidthUsageTracker.size() >= 6 &&
               !s.bandwidthUsageTracker.empty()) {
            s.bandwidthUsageTracker.pop_front();
            over -= 1.0;
        }
    }
    s.bandwidthUsageTracker.push_back(s.bandwidthUsedInLastSecond);
    while (s.bandwidthUsageTracker.size() > 6) s.bandwidthUsageTracker.pop_front();
    s.bandwidthMeasurementDate = t + 1.0;
    s.bandwidthUsedInLastSecond = 0;
    std::uint64_t sum = 0;
    for (auto v : s.bandwidthUsageTracker) sum += v;
    s.averageBandwidthUsedPerSecond =
        s.bandwidthUsageTracker.empty() ? 0 : sum / s.bandwidthUsageTracker.size();
}

void measureLocked() {
    auto& s = state();
    // Must come before the wake-up calculation, which dereferences the date that recordLocked
    // always sets.
    if (!s.bandwidthMeasurementDate || *s.bandwidthMeasurementDate < http::now()) recordLocked();
    if (throttledLocked() && s.maxBandwidth && s.bandwidthUsedInLastSecond > s.maxBandwidth) {
        // The comparison above keeps this unsigned subtraction from wrapping, and its test for a
        // non-zero limit prevents a division by zero below.
        double excess = static_cast<double>(s.bandwidthUsedInLastSecond - s.maxBandwidth);
        // The overshoot is paid back as waiting time after the window ends: with a limit of 10000
        // and 15000 bytes used, the wake-up is 0.5 seconds past the end.
        s.throttleWakeUpTime =
            *s.bandwidthMeasurementDate + excess / static_cast<double>(s.maxBandwidth);
    }
}
}  // namespace

std::uint64_t HTTPRequest::maxBandwidthPerSecond() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    return state().maxBandwidth;
}

void HTTPRequest::setMaxBandwidthPerSecond(std::uint64_t bytes) {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    state().maxBandwidth = bytes;
}

bool HTTPRequest::isBandwidthThrottled() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    return throttledLocked();
}

void HTTPRequest::incrementBandwidthUsedInLastSecond(std::uint64_t bytes) {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    state().bandwidthUsedInLastSecond += bytes;
}

std::uint64_t HTTPRequest::averageBandwidthUsedPerSecond() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    return state().averageBandwidthUsedPerSecond;
}

void HTTPRequest::measureBandwidthUsage() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    measureLocked();
}

void HTTPRequest::recordBandwidthUsage() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    recordLocked();
}

std::uint64_t HTTPRequest::maxUploadReadLength() {
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    auto& s = state();
    // One read gets at most a quarter of the limit, cut to what is left of the window. With 14800
    // the quarter is 3700; after 12000 used bytes only 2800 remain. A limit of 0 gives 0, not an
    // unlimited read.
    std::uint64_t quarter = s.maxBandwidth / 4;
    std::uint64_t result = quarter;
    if (s.bandwidthUsedInLastSecond + quarter > s.maxBandwidth)
        result = s.maxBandwidth > s.bandwidthUsedInLastSecond
                     ? s.maxBandwidth - s.bandwidthUsedInLastSecond
                     : 0;
    if (result == 0 || !s.bandwidthMeasurementDate || *s.bandwidthMeasurementDate < http::now())
        s.throttleWakeUpTime = s.bandwidthMeasurementDate;
    return result;
}

void HTTPRequest::registerForNetworkReachabilityNotifications() {
    // Route changes are watched from the main run loop.
    http::performOnMainThread([] {
        std::lock_guard<std::mutex> lock(wwanWatcherMutex);
        // Repeated registrations keep the one shared watcher. A failed creation leaves the pointer
        // null, so a later call tries again.
        if (wwanWatcher) return;
        wwanWatcher = sys::ReachabilityTarget::forAddress(0);
        if (!wwanWatcher) return;
        // The reported flags are ignored because reachabilityChanged asks wwanQuery, so a replaced
        // query also decides here.
        wwanWatcher->setCallback([](std::uint32_t) { reachabilityChanged(); });
        wwanWatcher->scheduleOnCurrentRunLoop();
    });
}

void HTTPRequest::unsubscribeFromNetworkReachabilityNotifications() {
    http::performOnMainThread([] {
        std::lock_guard<std::mutex> lock(wwanWatcherMutex);
        if (wwanWatcher) wwanWatcher->unschedule();
        wwanWatcher.reset();
    });
}

void HTTPRequest::setShouldThrottleBandwidthForWWAN(bool throttle) {
    if (throttle) {
        throttleBandwidthForWWANUsingLimit(14800);
        return;
    }
    unsubscribeFromNetworkReachabilityNotifications();
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    // Turning WWAN throttling off also removes a limit set through setMaxBandwidthPerSecond.
    state().maxBandwidth = 0;
    state().shouldThrottleBandwidthForWWANOnly = false;
    state().isBandwidthThrottledForWWAN = false;
}

void HTTPRequest::throttleBandwidthForWWANUsingLimit(std::uint64_t limit) {
    {
        // The inner scope releases the lock before reachabilityChanged takes it again; holding it
        // would deadlock.
        std::lock_guard<std::mutex> lock(state().bandwidthLock);
        state().shouldThrottleBandwidthForWWANOnly = true;
        state().maxBandwidth = limit;
    }
    registerForNetworkReachabilityNotifications();
    // Sets the mobile flag at once, without waiting for the first route change.
    reachabilityChanged();
}

void HTTPRequest::setWWANReachabilityQuery(std::function<bool()> query) {
    {
        std::lock_guard<std::mutex> lock(wwanQueryMutex);
        // An empty function restores the system check, so wwanQuery is always callable.
        wwanQuery = query ? std::move(query) : std::function<bool()>(systemSaysWWAN);
    }
    reachabilityChanged();
}

bool HTTPRequest::isNetworkReachableViaWWAN() {
    std::lock_guard<std::mutex> lock(wwanQueryMutex);
    return wwanQuery();
}

void HTTPRequest::reachabilityChanged() {
    // Asked before bandwidthLock is taken, so a slow query does not hold up bandwidth accounting.
    bool wwan = isNetworkReachableViaWWAN();
    std::lock_guard<std::mutex> lock(state().bandwidthLock);
    // Checked under the lock, so an answer arriving after WWAN-only mode was switched off cannot
    // set the flag again.
    if (state().shouldThrottleBandwidthForWWANOnly) state().isBandwidthThrottledForWWAN = wwan;
}

void HTTPRequest::performThrottling() {
    if (!readStream_) return;
    std::optional<double> wake;
    bool throttled;
    {
        // Takes a consistent snapshot, then frees the shared lock before touching the stream.
        std::lock_guard<std::mutex> lock(state().bandwidthLock);
        measureLocked();
        throttled = throttledLocked();
        wake = state().throttleWakeUpTime;
    }
    // When throttled with no wake-up time yet, neither branch runs and the stream's scheduling
    // stays as it is.
    if (throttled && wake) {
        if (*wake > http::now()) {
            unscheduleReadStream();
        } else {
            scheduleReadStream();
        }
    } else if (!throttled) {
        scheduleReadStream();
    }
}

}  // namespace http
