// Answering a request from its download cache.
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "http/EngineState.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"

namespace http {

namespace {
// Fills a request from its download cache and works out the wall-clock time at which a cached
// answer expires. The cached status, headers, body and cookies go into the request the exchange
// runs for, which is mainRequest_ when that is set and otherwise the request itself. That request
// then either goes on along a cached redirect or is reported finished. Expiry is computed apart
// from this, from the caller's age, then the max-age of Cache-Control, then the Expires date, in
// seconds since the epoch.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

std::optional<double> HTTPRequest::dateFromRFC1123String(const std::string& text) {
    bool comma = text.find(',') != std::string::npos;
    bool seconds = std::count(text.begin(), text.end(), ':') == 2;
    // The format follows the text: a comma brings in the weekday and a second colon the seconds,
    // so a text with both is read with "%a, %d %b %Y %H:%M:%S".
    std::string format =
        std::string(comma ? "%a, " : "") + "%d %b %Y %H:%M" + (seconds ? ":%S" : "");
    std::tm tm{};
    const char* rest = strptime(text.c_str(), format.c_str(), &tm);
    if (!rest) return std::nullopt;
    while (*rest == ' ') ++rest;
    double offset = 0;
    std::string zone(rest);
    // A date without a zone is refused, not taken for UTC.
    if (zone.empty()) return std::nullopt;
    if (zone[0] == '+' || zone[0] == '-') {
        int v = std::atoi(zone.c_str() + 1);
        // The zone is hours and minutes in one number: "+0130" gives v = 130, so 1 * 3600 + 30 *
        // 60 = 5400 seconds.
        offset = (v / 100) * 3600 + (v % 100) * 60;
        if (zone[0] == '-') offset = -offset;
    } else if (zone != "GMT" && zone != "UTC" && zone != "UT" && zone != "Z") {
        return std::nullopt;
    }
    // timegm reads the fields as UTC, where mktime would apply the machine's own zone. Taking off
    // the offset turns 10:00 +0130 into 08:30 UTC.
    return static_cast<double>(timegm(&tm)) - offset;
}

std::optional<double> HTTPRequest::expiryDateForRequest(HTTPRequest& request, double maxAge) {
    const Headers& h = request.responseHeaders();
    if (maxAge == 0) {
        auto cc = h.find("Cache-Control");
        if (cc != h.end()) {
            std::string v = cf::lowercase(cc->second);
            auto at = v.find("max-age");
            if (at != std::string::npos) {
                auto eq = v.find('=', at);
                // atof stops at the first character that is no number, so "max-age=600, public"
                // gives 600.
                if (eq != std::string::npos) maxAge = std::atof(v.c_str() + eq + 1);
            }
        }
    }
    if (maxAge > 0) return wallNow() + maxAge;
    auto ex = h.find("Expires");
    // An Expires date that cannot be read gives the same result as none at all.
    if (ex != h.end()) return dateFromRFC1123String(ex->second);
    return std::nullopt;
}

namespace {

// The status lines of the answers a cache keeps.
std::string statusLineForCode(int code) {
    const char* reason = code == 200   ? "OK"
                         : code == 301 ? "Moved Permanently"
                         : code == 302 ? "Found"
                         : code == 303 ? "See Other"
                         : code == 307 ? "Temporary Redirect"
                                       : "";
    std::string line = std::string(cf::kHTTPVersion1_1) + " " + std::to_string(code);
    return *reason ? line + " " + reason : line;
}

}  // namespace

void HTTPRequest::useDataFromCache() {
    CacheDelegate* cache = downloadCache_;
    if (!cache) return;
    auto headers = cache->cachedResponseHeadersForURL(url_);
    std::string dataPath = cache->pathToCachedResponseDataForURL(url_);
    HTTPRequest* target = mainRequest_ ? mainRequest_ : this;
    if (headers && !dataPath.empty()) {
        target->responseStatusCode_ =
            static_cast<int>((*headers)["X-Cache-Response-Status-Code"].intValue());
        // The status line goes with the stored code, not with the live answer (a 304).
        target->responseStatusMessage_ = statusLineForCode(target->responseStatusCode_);
        target->didUseCachedResponse_ = true;
        auto fields = std::make_shared<Headers>();
        for (auto& [k, v] : *headers)
            if (v.kind() == ns::Value::Kind::String) (*fields)[k] = v.str();
        // findResponseField prefers responseHead_ to responseHeaders_, so the live head has to go,
        // or the redirect and charset steps below would read the live fields instead of the cached
        // ones.
        target->responseHead_.reset();
        target->responseHeaders_ = std::move(fields);
        target->announcedLength_.reset();
        target->haveResponseHeaders_ = true;
        // With a destination path no body is loaded; the path is pointed at the cache's own data
        // file.
        if (target->downloadDestinationPath_.empty())
            target->rawResponseData_ = cache->cachedResponseDataForURL(url_).value_or(ns::Data());
        else
            target->downloadDestinationPath_ = dataPath;
        std::uint64_t length =
            std::strtoull((*headers)["Content-Length"].str().c_str(), nullptr, 10);
        target->contentLength_ = length;
        target->totalBytesRead_ = length;
        target->parseStringEncodingFromHeaders();
        auto sc = target->responseHeaders().find("Set-Cookie");
        if (sc != target->responseHeaders().end())
            target->responseCookies_ =
                cf::HTTPCookie::cookiesWithResponseHeaderFields({sc->second}, url_);
        // A cached redirect is followed like a live one. The return skips the finishing steps,
        // since the request is not over yet.
        if (target->willRedirect()) {
            if (!target->willAskDelegateToConfirmRedirect()) target->performRedirect();
            return;
        }
    }
    // An answer from disk ends this exchange: the live one (a 304, say) is no longer read.
    if (readStream_) {
        // destroyReadStream closes the stream only when the connection cannot be reused, so the
        // flag is cleared first. Unread bytes of the live answer would otherwise stay on a
        // connection kept for reuse.
        connectionCanBeReused_ = false;
        destroyReadStream();
    }
    target->complete_ = true;
    target->downloadComplete_ = true;
    complete_ = true;
    downloadComplete_ = true;
    if (target->redirectCount_ == 0) target->originalURL_ = target->url_;
    target->updateProgressIndicators();
    target->requestFinished();
    target->markAsFinished();
    // When this request ran for another one, that one was marked finished above and this one still
    // has to be.
    if (mainRequest_) markAsFinished();
}

}  // namespace http
