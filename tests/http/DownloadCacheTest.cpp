/*
 * Runs requests through a download cache in a temporary folder and checks when the server is
 * asked, what lands on disk and what comes back. The fetch helper performs one request to its end,
 * and a second fetch of the same URL then shows whether the stored copy was used. Hit counters and
 * the server's recorded requests tell a copy served from disk from one confirmed by a 304. Other
 * tests cover file names, folder errors, chunked answers and the fallback when the server fails.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "http/cache/DownloadCache.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {
// The path is read from dir when the struct is built, so dir has to stay declared first.
struct CacheFolder {
    testsupport::TempDir dir{"pos-cache"};
    std::string path = dir.path();
};

// Waits for the request to end and returns it, so that the test can ask how it was answered. The
// recorder comes from the caller because the returned request still points to it as its delegate.
std::shared_ptr<HTTPRequest> fetch(const std::string& url, DownloadCache& cache, Recorder& rec,
                                   int policy = UseDefaultCachePolicy,
                                   const std::string& method = "GET") {
    auto req = HTTPRequest::requestWithURL(url, &cache, policy);
    req->setRequestMethod(method);
    req->setDelegate(&rec);
    req->startAsynchronous();
    EXPECT_TRUE(waitEnded(rec));
    return req;
}
}  // namespace

TEST(DownloadCache, KeysAndFileNames) {
    // A trailing slash makes no difference to the key: both forms are hashed as the URL without
    // it, as the MD5 comparison below shows.
    EXPECT_EQ(DownloadCache::keyForURL("http://h.test/a/"),
              DownloadCache::keyForURL("http://h.test/a"));
    EXPECT_EQ(DownloadCache::keyForURL("http://h.test/a").size(), 32u);
    std::string key = DownloadCache::keyForURL("http://h.test/a");
    EXPECT_EQ(key.find_first_of("abcdef"), std::string::npos);  // upper-case hexadecimal
    EXPECT_EQ(cf::lowercase(key), cf::md5Hex("http://h.test/a"));
    EXPECT_EQ(DownloadCache::keyForURL(""), "");
    CacheFolder folder;
    DownloadCache cache;
    cache.setStoragePath(folder.path);
    // The script's extension is replaced by .html, while the image further down keeps its own,
    // with the case it had in the URL.
    auto php = HTTPRequest::requestWithURL("http://h.test/index.php");
    EXPECT_EQ(
        std::filesystem::path(cache.pathToStoreCachedResponseDataForRequest(*php)).extension(),
        ".html");
    auto png = HTTPRequest::requestWithURL("http://h.test/logo.PNG");
    png->setCacheStoragePolicy(CachePermanentlyCacheStoragePolicy);
    auto stored = cache.pathToStoreCachedResponseDataForRequest(*png);
    EXPECT_EQ(std::filesystem::path(stored).extension(), ".PNG");
    EXPECT_NE(stored.find("PermanentStore"), std::string::npos);
    // A default that means "use the default" would refer to itself, so the cache puts a concrete
    // policy in its place.
    cache.setDefaultCachePolicy(UseDefaultCachePolicy);
    EXPECT_EQ(cache.defaultCachePolicy(), AskServerIfModifiedWhenStaleCachePolicy);
}

TEST(DownloadCache, FolderFailuresAreErrorsAndTheCacheThenStoresNothing) {
    CacheFolder folder;
    DownloadCache cache;
    ASSERT_EQ(cache.setStoragePath(folder.path), nullptr);
    // The session folder replaced by a file: it can be neither listed nor made again.
    std::filesystem::remove_all(folder.path + "/SessionStore");
    std::ofstream(folder.path + "/SessionStore") << "file";
    auto cleared =
        cache.clearCachedResponsesForStoragePolicy(CacheForSessionDurationCacheStoragePolicy);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->domain, NetworkRequestErrorDomain);
    EXPECT_EQ(cleared->code, FileManagementError);
    EXPECT_EQ(cleared->failureReason, kFailedToTraverseCacheDirectory);

    // Here the file is in the way before the cache is set up, so setStoragePath itself fails and
    // names the reason.
    CacheFolder other;
    std::ofstream(other.path + "/SessionStore") << "file";
    DownloadCache fresh;
    auto failed = fresh.setStoragePath(other.path);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->code, FileManagementError);
    EXPECT_EQ(failed->failureReason, kFileExistsAtCachePath);
    EXPECT_NE(failed->localizedDescription.find("a file already exists"), std::string::npos);
    EXPECT_EQ(fresh.storagePath(), "");
    auto request = HTTPRequest::requestWithURL("http://h.test/a");
    EXPECT_EQ(fresh.pathToStoreCachedResponseDataForRequest(*request), "");
}

TEST(DownloadCache, FreshCopiesAreServedFromDiskAndStaleOnesRevalidated) {
    // Counts the requests that reach the server, so an answer from disk leaves it unchanged.
    std::atomic<int> hits{0};
    RawHTTPServer server([&](const ReceivedRequest& r) {
        ++hits;
        // This check must come before the plain /stale answer, or the conditional request would
        // get the full body again and never a 304.
        if (r.target == "/stale" && r.headers.count("If-None-Match"))
            return Reply::raw("HTTP/1.1 304 Not Modified\r\n\r\n");
        if (r.target == "/stale")
            return Reply::ok("old body", "text/plain",
                             {"ETag: \"v1\"", "Cache-Control: max-age=0"});
        return Reply::ok("cached body", "text/plain",
                         {"Cache-Control: max-age=60", "ETag: \"v1\""});
    });
    CacheFolder folder;
    DownloadCache cache;
    cache.setStoragePath(folder.path);
    Recorder a, b;
    fetch(server.url("/fresh"), cache, a);
    auto second = fetch(server.url("/fresh"), cache, b);
    // Two fetches but one hit: with max-age=60 the second was answered from disk without asking.
    EXPECT_EQ(hits.load(), 1);
    EXPECT_TRUE(second->didUseCachedResponse());
    EXPECT_EQ(second->responseStatusCode(), 200);
    EXPECT_EQ(text(second->responseData()), "cached body");
    auto stored = cache.cachedResponseHeadersForURL(server.url("/fresh"));
    ASSERT_TRUE(stored);
    double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The expiry is stored as an absolute time in seconds since 1970: the time of storing plus the
    // 60 of max-age. The margin of 5 seconds allows for the time that has passed since.
    EXPECT_NEAR((*stored)["X-Cache-Expires"].doubleValue(), now + 60, 5);

    Recorder c, d;
    fetch(server.url("/stale"), cache, c);
    auto revalidated = fetch(server.url("/stale"), cache, d);
    // One hit for /fresh and two for /stale, whose max-age=0 makes the copy stale at once. The
    // second of those carried the stored ETag and was answered with a 304.
    EXPECT_EQ(hits.load(), 3);
    EXPECT_EQ(server.requests().back().headers["If-None-Match"], "\"v1\"");
    EXPECT_TRUE(revalidated->didUseCachedResponse());
    EXPECT_EQ(text(revalidated->responseData()), "old body");
    EXPECT_EQ(d.finished, 1);
    // The caller sees the stored answer's status; the 304 stays between the cache and the server.
    EXPECT_EQ(revalidated->responseStatusCode(), 200);
    EXPECT_EQ(revalidated->responseStatusMessage(), "HTTP/1.1 200 OK");
}

TEST(DownloadCache, AChunkedAnswerIsStoredWithTheHeadOfItsStoredBody) {
    // The chunks hold 5 and 6 bytes, "hello" and " world", which make the 11 bytes expected below.
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::raw(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nCache-Control: max-age=60\r\n\r\n"
            "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n");
    });
    CacheFolder folder;
    DownloadCache cache;
    cache.setStoragePath(folder.path);
    Recorder a, b;
    fetch(server.url("/c"), cache, a);
    auto stored = cache.cachedResponseHeadersForURL(server.url("/c"));
    ASSERT_TRUE(stored);
    // The body on disk is already joined from its chunks, so the stored headers must describe
    // that: a length of 11 and no Transfer-Encoding, which would announce chunks that are no
    // longer there.
    EXPECT_FALSE(stored->contains("Transfer-Encoding"));
    EXPECT_EQ((*stored)["Content-Length"].str(), "11");
    auto cached = fetch(server.url("/c"), cache, b);
    EXPECT_TRUE(cached->didUseCachedResponse());
    EXPECT_EQ(text(cached->responseData()), "hello world");
    EXPECT_EQ(cached->contentLength(), 11u);
    EXPECT_EQ(cached->responseHeaders().count("Transfer-Encoding"), 0u);
}

TEST(DownloadCache, WhatIsStoredAndWhatFallsBack) {
    // Once this is false the server closes connections without an answer, which makes the load
    // fail.
    std::atomic<bool> up{true};
    RawHTTPServer server([&](const ReceivedRequest& r) {
        if (!up) return Reply::raw("", Reply::After::Close);
        // With no-cache alone the answer isn't stored. In the list sent for /listed, after
        // max-age=0, the same word doesn't keep it out.
        if (r.target == "/nocache")
            return Reply::ok("x", "text/plain", {"Cache-Control: no-cache"});
        if (r.target == "/listed")
            return Reply::ok("x", "text/plain", {"Cache-Control: max-age=0, no-cache"});
        return Reply::ok("kept " + r.target);
    });
    CacheFolder folder;
    DownloadCache cache;
    cache.setStoragePath(folder.path);
    Recorder r1, r2, r3, r4;
    fetch(server.url("/nocache"), cache, r1);
    EXPECT_FALSE(cache.cachedResponseHeadersForURL(server.url("/nocache")));
    fetch(server.url("/listed"), cache, r2);
    EXPECT_TRUE(cache.cachedResponseHeadersForURL(server.url("/listed")));
    // The answer has no headers against caching, so it is the POST method that keeps it from being
    // stored.
    fetch(server.url("/post"), cache, r3, 0, "POST");
    EXPECT_FALSE(cache.cachedResponseHeadersForURL(server.url("/post")));

    fetch(server.url("/page"), cache, r4);
    up = false;
    Recorder fallback;
    // The policies are flags that combine. The first makes the request ask the server, which now
    // drops the connection; the second then lets the copy stored above answer, so the request
    // finishes and doesn't fail.
    auto req = fetch(server.url("/page"), cache, fallback,
                     AskServerIfModifiedCachePolicy | FallbackToCacheIfLoadFailsCachePolicy);
    EXPECT_EQ(fallback.finished, 1);
    EXPECT_TRUE(req->didUseCachedResponse());
    EXPECT_EQ(text(req->responseData()), "kept /page");

    // The request for /page set no storage policy, so its copy went to the session store and is
    // removed with it.
    cache.clearCachedResponsesForStoragePolicy(CacheForSessionDurationCacheStoragePolicy);
    EXPECT_FALSE(cache.cachedResponseHeadersForURL(server.url("/page")));
}
