#include "platform/cfnetwork/URLParts.h"

#include <memory>

#include "platform/cfnetwork/CurlLibrary.h"

namespace cf {

namespace {
struct UrlDeleter {
    void operator()(CURLU* u) const { curl().url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string part(CURLU* u, CURLUPart which, unsigned flags = 0) {
    char* out = nullptr;
    if (curl().url_get(u, which, &out, flags) != CURLUE_OK || !out) return {};
    std::string text(out);
    curl().free(out);
    return text;
}
}  // namespace

namespace {
std::shared_ptr<const URLParts> parseURLUncached(const std::string& url) {
    if (!curl().available()) return nullptr;
    UrlHandle u(curl().url());
    if (!u || url.empty()) return nullptr;
    if (curl().url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    auto parsed = std::make_shared<URLParts>();
    URLParts& p = *parsed;
    // curl lower-cases the scheme; keep the letters as written.
    auto colon = url.find(':');
    p.scheme = colon == std::string::npos ? part(u.get(), CURLUPART_SCHEME) : url.substr(0, colon);
    p.host = part(u.get(), CURLUPART_HOST);
    if (p.host.size() > 2 && p.host.front() == '[' && p.host.back() == ']')
        p.host = p.host.substr(1, p.host.size() - 2);
    std::string port = part(u.get(), CURLUPART_PORT);
    if (!port.empty()) p.port = std::stoi(port);
    p.path = part(u.get(), CURLUPART_PATH);
    p.query = part(u.get(), CURLUPART_QUERY);
    p.user = part(u.get(), CURLUPART_USER, CURLU_URLDECODE);
    p.password = part(u.get(), CURLUPART_PASSWORD, CURLU_URLDECODE);
    return parsed;
}
}  // namespace

namespace {
// One exchange reads the same few URLs many times over (cookies, proxies, credentials, the
// request itself): each thread keeps its last few answers, and hands them out shared rather
// than copied.
struct ParsedURLs {
    struct Entry {
        std::string url;
        std::shared_ptr<const URLParts> parts;
        bool used = false;
    };
    static constexpr std::size_t kEntries = 4;
    Entry entries[kEntries];
    std::size_t next = 0;
    ~ParsedURLs();
};
// Outlives the cache on its thread: a call made while the thread ends parses afresh.
thread_local bool parsedURLsGone = false;
ParsedURLs::~ParsedURLs() { parsedURLsGone = true; }
}  // namespace

std::shared_ptr<const URLParts> parseURL(const std::string& url) {
    if (parsedURLsGone) return parseURLUncached(url);
    thread_local ParsedURLs cache;
    for (const auto& e : cache.entries)
        if (e.used && e.url == url) return e.parts;
    auto& e = cache.entries[cache.next];
    cache.next = (cache.next + 1) % ParsedURLs::kEntries;
    e.parts = parseURLUncached(url);
    e.url = url;
    e.used = true;
    return e.parts;
}

std::optional<std::string> resolveURL(const std::string& base, const std::string& reference) {
    if (!curl().available()) return std::nullopt;
    UrlHandle u(curl().url());
    if (!u) return std::nullopt;
    if (curl().url_set(u.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    if (curl().url_set(u.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    std::string out = part(u.get(), CURLUPART_URL);
    if (out.empty()) return std::nullopt;
    return out;
}

std::string originForLog(const std::string& url) {
    auto parts = parseURL(url);
    if (!parts) return "(unreadable URL)";
    std::string host =
        parts->host.find(':') != std::string::npos ? "[" + parts->host + "]" : parts->host;
    return parts->scheme + "://" + host + (parts->port ? ":" + std::to_string(*parts->port) : "");
}

}  // namespace cf
