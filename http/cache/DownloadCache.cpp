/*
 * Stores a response as two files, a property list of headers and a body, both named by a hash of
 * the URL and placed in a session or a permanent folder. storeResponseForRequest() writes the
 * pair, canUseCachedDataForRequest() weighs the request's policy flags, and
 * isCachedDataCurrentForRequest() judges freshness. Look-ups by URL go through existingFile(),
 * which searches both folders. An empty storagePath_ means the cache is off. The lock is recursive
 * because methods holding it call others that take it again.
 */
#include "http/cache/DownloadCache.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "http/Error.h"
#include "http/HTTPRequest.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

namespace http {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSessionStore = "SessionStore";
constexpr const char* kPermanentStore = "PermanentStore";

// Wall-clock seconds, not a steady clock: the value is compared with an expiry read from disk,
// which may have been written by an earlier run.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string upper(std::string s) {
    // The cast matters because std::toupper is undefined for negative values, which a plain char
    // can hold.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A missing header reads as an empty string, so callers cannot tell it from an empty one.
std::string header(HTTPRequest& r, const char* name) {
    auto it = r.responseHeaders().find(name);
    return it == r.responseHeaders().end() ? std::string() : it->second;
}
}  // namespace

DownloadCache::DownloadCache() = default;

namespace {

http::ErrorPtr folderError(const char* reason, std::string description) {
    return http::makeError(NetworkRequestErrorDomain, FileManagementError, std::move(description),
                           nullptr, reason);
}

}  // namespace

DownloadCache& DownloadCache::sharedCache() {
    // Made once, even when several threads call first together, and not deleted, so it stays
    // usable while other static objects are torn down. If its folders cannot be made, the failure
    // is printed and the cache stays off.
    static DownloadCache* cache = [] {
        auto* c = new DownloadCache();
        auto failed =
            c->setStoragePath(ns::appendPathComponent(ns::cachesDirectory(), "HTTPRequestCache"));
        if (failed)
            std::fprintf(stderr, "download cache: %s\n", failed->localizedDescription.c_str());
        return c;
    }();
    return *cache;
}

std::string DownloadCache::keyForURL(const std::string& url) {
    std::string u = url;
    // One trailing slash is dropped, so "a/b/" and "a/b" share a key. An empty URL or a lone "/"
    // has no key, which existingFile() reports as not cached.
    if (!u.empty() && u.back() == '/') u.pop_back();
    if (u.empty()) return {};
    return upper(cf::md5Hex(u));
}

const std::vector<std::string>& DownloadCache::fileExtensionsToHandleAsHTML() {
    static const std::vector<std::string> list = {"asp", "aspx", "jsp", "php",
                                                  "rb",  "py",   "pl",  "cgi"};
    return list;
}

std::string DownloadCache::bodyExtension(const std::string& url) {
    auto parts = cf::parseURL(url);
    // Storing and looking up both derive the extension here from the URL, so the names agree.
    // "photo.PNG" keeps "PNG", "index.PHP" becomes "html", and so does a URL without an extension
    // or one that cannot be parsed.
    std::string ext = parts ? fs::path(parts->path).extension().string() : std::string();
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    std::string lower = cf::lowercase(ext);
    if (ext.empty()) return "html";
    for (auto& e : fileExtensionsToHandleAsHTML())
        if (lower == e) return "html";
    return ext;
}

http::ErrorPtr DownloadCache::setStoragePath(const std::string& path) {
    std::unique_lock<std::recursive_mutex> lock(accessLock_);
    // Moving to another path first empties the session folder under the old one. If that fails,
    // the old path stays in force. The first call has no old path and clears nothing.
    if (!storagePath_.empty()) {
        lock.unlock();
        if (auto failed =
                clearCachedResponsesForStoragePolicy(CacheForSessionDurationCacheStoragePolicy))
            return failed;
        lock.lock();
    }
    storagePath_ = path;
    for (const char* sub : {kSessionStore, kPermanentStore}) {
        std::string dir = ns::appendPathComponent(path, sub);
        std::error_code ec;
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
            storagePath_.clear();  // nothing is stored in a folder that cannot hold it
            return folderError(kFileExistsAtCachePath,
                               "Cannot create a directory for the cache at '" + dir +
                                   "', because a file already exists");
        }
        // Folders that already exist are kept with their contents.
        if (!fs::exists(dir, ec)) fs::create_directories(dir, ec);
        // The result is judged by whether the folder is there now, not by the error code of the
        // creation.
        if (!fs::is_directory(dir, ec)) {
            storagePath_.clear();
            return folderError(kFailedToCreateCacheDirectory,
                               "Failed to create a directory for the cache at '" + dir + "'");
        }
    }
    return nullptr;
}

std::string DownloadCache::storagePath() const {
    // accessLock_ is not mutable, so a const method needs the cast to lock it. The path is copied
    // while the lock is held.
    auto& self = const_cast<DownloadCache&>(*this);
    std::lock_guard<std::recursive_mutex> lock(self.accessLock_);
    return storagePath_;
}

bool DownloadCache::shouldRespectCacheControlHeaders() const {
    return shouldRespectCacheControlHeaders_;
}
void DownloadCache::setShouldRespectCacheControlHeaders(bool v) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    shouldRespectCacheControlHeaders_ = v;
}

int DownloadCache::defaultCachePolicy() {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    return defaultCachePolicy_;
}

void DownloadCache::setDefaultCachePolicy(int policy) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    // A default that pointed to "use the default" would lead nowhere, so that value is replaced by
    // a real policy.
    defaultCachePolicy_ =
        policy == UseDefaultCachePolicy ? AskServerIfModifiedWhenStaleCachePolicy : policy;
}

std::string DownloadCache::folderFor(int storagePolicy) const {
    // Any policy other than the session one selects the permanent folder. Callers check first that
    // storagePath_ is not empty.
    return ns::appendPathComponent(
        storagePath_, storagePolicy == CacheForSessionDurationCacheStoragePolicy ? kSessionStore
                                                                                 : kPermanentStore);
}

std::string DownloadCache::existingFile(const std::string& url, const std::string& extension) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    if (storagePath_.empty()) return {};
    std::string key = keyForURL(url);
    if (key.empty()) return {};
    // The session folder is searched first, so a URL stored in both places answers with its
    // session copy.
    for (const char* sub : {kSessionStore, kPermanentStore}) {
        std::string p = ns::appendPathComponent(ns::appendPathComponent(storagePath_, sub),
                                                key + "." + extension);
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

std::string DownloadCache::pathToCachedResponseDataForURL(const std::string& url) {
    return existingFile(url, bodyExtension(url));
}

std::string DownloadCache::pathToCachedResponseHeadersForURL(const std::string& url) {
    return existingFile(url, "cachedheaders");
}

std::string DownloadCache::pathToStoreCachedResponseDataForRequest(HTTPRequest& request) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    // The result is where the file belongs under the request's storage policy, whether or not it
    // exists yet.
    if (storagePath_.empty()) return {};
    return ns::appendPathComponent(folderFor(request.cacheStoragePolicy()),
                                   keyForURL(request.url()) + "." + bodyExtension(request.url()));
}

std::string DownloadCache::pathToStoreCachedResponseHeadersForRequest(HTTPRequest& request) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    if (storagePath_.empty()) return {};
    return ns::appendPathComponent(folderFor(request.cacheStoragePolicy()),
                                   keyForURL(request.url()) + ".cachedheaders");
}

std::optional<ns::Dictionary> DownloadCache::cachedResponseHeadersForURL(const std::string& url) {
    // Held over both the look-up and the reading, so a removal through another thread's call
    // cannot come between them.
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    std::string p = pathToCachedResponseHeadersForURL(url);
    if (p.empty()) return std::nullopt;
    ns::Value v = ns::Plist::read(p);
    if (auto* d = v.dictionary()) return *d;
    return std::nullopt;
}

std::optional<ns::Data> DownloadCache::cachedResponseDataForURL(const std::string& url) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    std::string p = pathToCachedResponseDataForURL(url);
    if (p.empty()) return std::nullopt;
    return ns::readFile(p);
}

std::optional<double> DownloadCache::expiryDateForRequest(HTTPRequest& request, double maxAge) {
    return HTTPRequest::expiryDateForRequest(request, maxAge);
}

void DownloadCache::updateExpiryForRequest(HTTPRequest& request, double maxAge) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    // Looks just in the folder of the request's own storage policy. A header file kept in the
    // other folder is not updated.
    std::string p = pathToStoreCachedResponseHeadersForRequest(request);
    ns::Value v = ns::Plist::read(p);
    auto* d = v.dictionary();
    if (!d) return;
    ns::Dictionary headers = *d;
    // Without a new expiry nothing is written, and the stored one stays.
    if (auto expiry = expiryDateForRequest(request, maxAge)) {
        headers.set("X-Cache-Expires", ns::Value(*expiry));
        ns::Plist::write(p, ns::Value(headers));
    }
}

bool DownloadCache::serverAllowsResponseCachingForRequest(HTTPRequest& request) {
    // Values are compared whole and in lower case. A missing header reads as empty and forbids
    // nothing.
    std::string cc = cf::lowercase(header(request, "Cache-Control"));
    if (cc == "no-cache" || cc == "no-store") return false;
    if (cf::lowercase(header(request, "Pragma")) == "no-cache") return false;
    return true;
}

void DownloadCache::storeResponseForRequest(HTTPRequest& request, double maxAge) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    // Failed requests, those without response headers and those whose policy forbids writing leave
    // the cache as it was.
    if (request.error() || request.responseHeaders().empty() ||
        (request.cachePolicy() & DoNotWriteToCacheCachePolicy))
        return;
    int s = request.responseStatusCode();
    if (s != 200 && s != 301 && s != 302 && s != 303 && s != 307) return;
    if (shouldRespectCacheControlHeaders_ && !serverAllowsResponseCachingForRequest(request))
        return;
    std::string headerPath = pathToStoreCachedResponseHeadersForRequest(request);
    std::string dataPath = pathToStoreCachedResponseDataForRequest(request);
    // An empty header path means the cache is off, and then dataPath is empty too.
    if (headerPath.empty()) return;
    ns::Dictionary headers;
    for (auto& [k, v] : request.responseHeaders()) headers.set(k, ns::Value(v));
    // The stored body is neither chunked nor compressed: its head says so, with its length.
    bool reframed = request.isResponseCompressed() || headers.contains("Transfer-Encoding");
    // reframed had to be worked out before this line, which removes the header it tests.
    headers.remove("Transfer-Encoding");
    // A body that the request did not report as compressed keeps its Content-Encoding.
    if (request.isResponseCompressed()) headers.remove("Content-Encoding");
    // If no expiry can be worked out the entry is absent, and isCachedDataCurrentForRequest()
    // counts the answer as stale while cache headers are respected.
    if (auto expiry = expiryDateForRequest(request, maxAge))
        headers.set("X-Cache-Expires", ns::Value(*expiry));
    headers.set("X-Cache-Response-Status-Code", ns::Value(static_cast<std::int64_t>(s)));
    std::optional<ns::Data> body;
    std::error_code ec;
    if (!request.downloadDestinationPath().empty()) {
        // copy_file() refuses an existing target by default, so the old body goes first. The
        // download itself stays at its destination.
        fs::remove(dataPath, ec);
        fs::copy_file(request.downloadDestinationPath(), dataPath, ec);
        // If 300 compressed bytes were unpacked to 1000, the stored length becomes "1000". After a
        // failed copy the length is left alone.
        if (reframed && !ec)
            headers.set("Content-Length", ns::Value(std::to_string(fs::file_size(dataPath, ec))));
    } else if ((body = request.responseData())) {
        // Truncating keeps the tail of a longer old body from following a shorter new one.
        std::ofstream out(dataPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(body->data()),
                  static_cast<std::streamsize>(body->size()));
        if (reframed) headers.set("Content-Length", ns::Value(std::to_string(body->size())));
    }
    // Written even when the request gave no body; headers without a body file do not count as
    // cached.
    ns::Plist::write(headerPath, ns::Value(headers));
}

bool DownloadCache::isCachedDataCurrentForRequest(HTTPRequest& request) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    if (storagePath_.empty()) return false;
    auto headers = cachedResponseHeadersForURL(request.url());
    if (!headers || pathToCachedResponseDataForURL(request.url()).empty()) return false;
    // The server has confirmed the stored copy, so its expiry no longer matters.
    if (request.responseStatusCode() == 304) return true;
    // A finished response must carry both validators, and both must equal the stored ones. One
    // with a matching Etag but no Last-Modified therefore counts as changed. A match still has to
    // pass the expiry test below.
    if (!request.responseHeaders().empty() && request.complete()) {
        for (const char* name : {"Etag", "Last-Modified"}) {
            std::string now = header(request, name);
            std::string stored;
            // Servers differ in how they capitalise names, so the stored headers are searched
            // without regard to case.
            for (auto& [k, v] : *headers)
                if (cf::equalsIgnoringCase(k, name)) stored = v.str();
            if (now.empty() || now != stored) return false;
        }
    }
    if (shouldRespectCacheControlHeaders_) {
        // The expiry is an absolute time in seconds. When cache headers are not respected it is
        // ignored, and a stored pair that got this far is current.
        const ns::Value& expires = (*headers)["X-Cache-Expires"];
        if (expires.isNil() || expires.doubleValue() < wallNow()) return false;
    }
    return true;
}

bool DownloadCache::canUseCachedDataForRequest(HTTPRequest& request) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    int p = request.cachePolicy();
    // The flags are tested in order of strength: a ban on reading wins over everything that
    // follows.
    if (p & DoNotReadFromCacheCachePolicy) return false;
    // True even when nothing is stored, since the request must not load. The caller has to cope
    // with an empty look-up.
    if (p & DontLoadCachePolicy) return true;
    if (!cachedResponseHeadersForURL(request.url()) ||
        pathToCachedResponseDataForURL(request.url()).empty())
        return false;
    if (p & OnlyLoadIfNotCachedCachePolicy) return true;
    // The fallback counts just for a request that has finished; before that the remaining flags
    // decide.
    if (request.complete() && (p & FallbackToCacheIfLoadFailsCachePolicy)) return true;
    // With the when-stale flag the stored expiry can answer before the request has run. With the
    // plain ask flag the answer is no until response headers have arrived, for instance those of a
    // 304.
    if (!(p & AskServerIfModifiedWhenStaleCachePolicy)) {
        if (!(p & AskServerIfModifiedCachePolicy)) return false;
        if (request.responseHeaders().empty()) return false;
    }
    return isCachedDataCurrentForRequest(request);
}

void DownloadCache::removeCachedDataForURL(const std::string& url) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    std::error_code ec;
    // Each look-up finds one copy, the session one first. The second pass then finds a permanent
    // copy that the first one hid.
    for (int i = 0; i < 2; ++i) {
        std::string h = pathToCachedResponseHeadersForURL(url),
                    d = pathToCachedResponseDataForURL(url);
        if (!h.empty()) fs::remove(h, ec);
        if (!d.empty()) fs::remove(d, ec);
    }
}

void DownloadCache::removeCachedDataForRequest(HTTPRequest& request) {
    removeCachedDataForURL(request.url());
}

http::ErrorPtr DownloadCache::clearCachedResponsesForStoragePolicy(int storagePolicy) {
    std::lock_guard<std::recursive_mutex> lock(accessLock_);
    // With no path or no folder there is nothing to clear, which counts as success.
    if (storagePath_.empty()) return nullptr;
    std::string folder = folderFor(storagePolicy);
    std::error_code ec;
    if (!fs::exists(folder, ec)) return nullptr;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return folderError(kFailedToTraverseCacheDirectory,
                           "Listing cache directory failed at path '" + folder + "'");
    // Empties the folder but keeps it for later storing. The first entry that cannot be removed
    // ends the work, leaving the entries not yet reached.
    for (auto& entry : it) {
        std::error_code rm;
        fs::remove_all(entry.path(), rm);
        if (rm)
            return folderError(kFailedToRemoveCacheFile,
                               "Failed to remove cached data at path '" + folder + "'");
    }
    return nullptr;
}

}  // namespace http
