#pragma once
// Keeps answers of GET requests on disk, keyed by URL, so a later request can be answered
// from disk, revalidated with the server, or fall back to disk when the network fails.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "http/CacheDelegate.h"
#include "http/Error.h"

namespace http {

// Failure reasons of the cache's folder errors.
inline constexpr const char* kFileExistsAtCachePath = "FileExistsAtCachePath";
inline constexpr const char* kFailedToCreateCacheDirectory = "FailedToCreateCacheDirectory";
inline constexpr const char* kFailedToTraverseCacheDirectory = "FailedToTraverseCacheDirectory";
inline constexpr const char* kFailedToRemoveCacheFile = "FailedToRemoveCacheFile";

class DownloadCache : public CacheDelegate {
  public:
    DownloadCache();
    // The shared cache, in "HTTPRequestCache" under the user's caches folder.
    static DownloadCache& sharedCache();
    static std::string keyForURL(const std::string& url);
    static bool serverAllowsResponseCachingForRequest(HTTPRequest& request);
    static const std::vector<std::string>& fileExtensionsToHandleAsHTML();

    // Creates "SessionStore" and "PermanentStore" under the path. A folder that cannot be made
    // answers a FileManagementError whose failure reason is kFileExistsAtCachePath or
    // kFailedToCreateCacheDirectory, and the cache stores nothing until a usable path is set.
    http::ErrorPtr setStoragePath(const std::string& path);
    std::string storagePath() const;
    bool shouldRespectCacheControlHeaders() const;
    void setShouldRespectCacheControlHeaders(bool v);
    std::recursive_mutex& accessLock() { return accessLock_; }

    int defaultCachePolicy() override;
    void setDefaultCachePolicy(int policy) override;
    std::optional<double> expiryDateForRequest(HTTPRequest& request, double maxAge) override;
    void updateExpiryForRequest(HTTPRequest& request, double maxAge) override;
    bool canUseCachedDataForRequest(HTTPRequest& request) override;
    void removeCachedDataForRequest(HTTPRequest& request) override;
    void removeCachedDataForURL(const std::string& url) override;
    bool isCachedDataCurrentForRequest(HTTPRequest& request) override;
    void storeResponseForRequest(HTTPRequest& request, double maxAge) override;
    std::optional<ns::Dictionary> cachedResponseHeadersForURL(const std::string& url) override;
    std::optional<ns::Data> cachedResponseDataForURL(const std::string& url) override;
    std::string pathToCachedResponseDataForURL(const std::string& url) override;
    std::string pathToCachedResponseHeadersForURL(const std::string& url) override;
    std::string pathToStoreCachedResponseDataForRequest(HTTPRequest& request) override;
    std::string pathToStoreCachedResponseHeadersForRequest(HTTPRequest& request) override;
    // A FileManagementError (reason kFailedToTraverseCacheDirectory / kFailedToRemoveCacheFile)
    // when the folder cannot be listed or emptied; nullptr when done.
    http::ErrorPtr clearCachedResponsesForStoragePolicy(int storagePolicy) override;

  private:
    std::string existingFile(const std::string& url, const std::string& extension);
    std::string folderFor(int storagePolicy) const;
    static std::string bodyExtension(const std::string& url);
    std::recursive_mutex accessLock_;
    std::string storagePath_;
    int defaultCachePolicy_ = AskServerIfModifiedWhenStaleCachePolicy;
    bool shouldRespectCacheControlHeaders_ = true;
};

}  // namespace http
