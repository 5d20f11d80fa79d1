/*
 * Declares an abstract cache interface together with the integer constants for its policies. Some
 * calls take the request itself and others a URL string, so stored headers and data can be looked
 * up without a request object. Reading and storing have separate path calls, and headers and data
 * each get their own path. No state is held here.
 */
#pragma once
// What a request needs of a download cache.

#include <memory>
#include <optional>
#include <string>

#include "http/Error.h"
#include "platform/foundation/Value.h"

namespace http {

class HTTPRequest;

// Cache policy bits.
enum CachePolicy : int {
    // Zero sets no bit, so a test with & cannot find it; the other values are distinct powers of
    // two and combine, as in 4 | 64 = 68.
    UseDefaultCachePolicy = 0,
    DoNotReadFromCacheCachePolicy = 1,
    DoNotWriteToCacheCachePolicy = 2,
    AskServerIfModifiedWhenStaleCachePolicy = 4,
    AskServerIfModifiedCachePolicy = 8,
    OnlyLoadIfNotCachedCachePolicy = 16,
    DontLoadCachePolicy = 32,
    FallbackToCacheIfLoadFailsCachePolicy = 64,
};

// These are alternatives to choose between, not bits to combine.
enum CacheStoragePolicy : int {
    CacheForSessionDurationCacheStoragePolicy = 0,
    CachePermanentlyCacheStoragePolicy = 1,
};

class CacheDelegate {
  public:
    virtual ~CacheDelegate() = default;
    // An int, because a combination such as 68 matches no single CachePolicy enumerator.
    virtual int defaultCachePolicy() = 0;
    virtual void setDefaultCachePolicy(int policy) = 0;
    virtual std::optional<double> expiryDateForRequest(HTTPRequest& request, double maxAge) = 0;
    virtual void updateExpiryForRequest(HTTPRequest& request, double maxAge) = 0;
    virtual bool canUseCachedDataForRequest(HTTPRequest& request) = 0;
    virtual void removeCachedDataForRequest(HTTPRequest& request) = 0;
    virtual void removeCachedDataForURL(const std::string& url) = 0;
    virtual bool isCachedDataCurrentForRequest(HTTPRequest& request) = 0;
    virtual void storeResponseForRequest(HTTPRequest& request, double maxAge) = 0;
    // nullopt stays distinct from a dictionary that is present but empty.
    virtual std::optional<ns::Dictionary> cachedResponseHeadersForURL(const std::string& url) = 0;
    virtual std::optional<ns::Data> cachedResponseDataForURL(const std::string& url) = 0;
    virtual std::string pathToCachedResponseDataForURL(const std::string& url) = 0;
    virtual std::string pathToCachedResponseHeadersForURL(const std::string& url) = 0;
    virtual std::string pathToStoreCachedResponseDataForRequest(HTTPRequest& request) = 0;
    virtual std::string pathToStoreCachedResponseHeadersForRequest(HTTPRequest& request) = 0;
    // nullptr when done, else the folder's failure.
    virtual http::ErrorPtr clearCachedResponsesForStoragePolicy(int storagePolicy) = 0;
};

}  // namespace http
