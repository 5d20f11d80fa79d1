/*
 * Turns Set-Cookie values into cookies and keeps them in a process-wide store that picks those to
 * send to a URL. Parsing lower-cases the domain and drops cookies whose domain does not cover the
 * answering host; the matching functions rely on that lower case. The store holds one cookie per
 * name, domain and path, and one mutex guards its list. Expired cookies leave it when
 * cookiesForURL walks the list or when an expired replacement arrives.
 */
#include "platform/cfnetwork/HTTPCookie.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "platform/cfnetwork/HeaderFields.h"
#include "platform/cfnetwork/URLParts.h"

namespace cf {

namespace {

double wallNow() { return static_cast<double>(std::time(nullptr)); }

// Tries three date layouts in turn and reads the fields as UTC through timegm. With no match the
// result is empty, and the cookie then counts as one without an expiry date.
std::optional<double> parseHTTPDate(const std::string& text) {
    std::tm tm{};
    for (const char* format :
         {"%a, %d %b %Y %H:%M:%S", "%a, %d-%b-%Y %H:%M:%S", "%A, %d-%b-%y %H:%M:%S"}) {
        // Cleared for each layout, because a failed attempt may already have filled some fields.
        tm = {};
        if (strptime(text.c_str(), format, &tm)) return static_cast<double>(timegm(&tm));
    }
    return std::nullopt;
}

bool domainMatches(const std::string& host, const HTTPCookie& c) {
    std::string h = lowercase(host);
    if (h == c.domain) return true;
    if (c.hostOnly) return false;
    return h.size() > c.domain.size() &&
           h.compare(h.size() - c.domain.size(), c.domain.size(), c.domain) == 0 &&
           h[h.size() - c.domain.size() - 1] == '.';
}

// A prefix counts only at a segment border: /docs covers /docs and /docs/a, not /docsa. The cookie
// path must not be empty, since its last character is read.
bool pathMatches(const std::string& path, const std::string& cookiePath) {
    if (path == cookiePath) return true;
    if (path.rfind(cookiePath, 0) != 0) return false;
    return cookiePath.back() == '/' ||
           (path.size() > cookiePath.size() && path[cookiePath.size()] == '/');
}

}  // namespace

std::vector<HTTPCookie> HTTPCookie::cookiesWithResponseHeaderFields(
    const std::vector<std::string>& values, const std::string& url) {
    std::vector<HTTPCookie> out;
    if (values.empty()) return out;  // most answers set none: no need to read the URL
    auto parts = parseURL(url);
    if (!parts) return out;
    for (const auto& header : values) {
        std::stringstream ss(header);
        std::string item;
        HTTPCookie c;
        bool first = true;
        bool ok = true;
        while (std::getline(ss, item, ';')) {
            // Only the first '=' separates, so a=b=c gives the name a and the value b=c.
            auto eq = item.find('=');
            std::string key = trim(item.substr(0, eq));
            std::string val = eq == std::string::npos ? std::string() : trim(item.substr(eq + 1));
            if (first) {
                first = false;
                if (eq == std::string::npos || key.empty()) ok = false;
                c.name = key;
                c.value = val;
                continue;
            }
            std::string k = lowercase(key);
            // An empty Domain is ignored, which leaves the cookie host-only.
            if (k == "domain" && !val.empty()) {
                std::string d = val;
                if (d.front() == '.') d.erase(0, 1);
                c.domain = lowercase(d);
                c.hostOnly = false;
            } else if (k == "path" && !val.empty() && val[0] == '/') {
                c.path = val;
            } else if (k == "expires") {
                // Max-Age beats Expires in either order: it overwrites a date already set, while
                // Expires only fills an empty one.
                if (!c.expiresDate) c.expiresDate = parseHTTPDate(val);
            } else if (k == "max-age") {
                c.expiresDate = wallNow() + std::atof(val.c_str());
            } else if (k == "secure") {
                c.secure = true;
            } else if (k == "httponly") {
                c.httpOnly = true;
            }
        }
        if (!ok) continue;
        std::string host = lowercase(parts->host);
        if (c.domain.empty()) {
            // Without a Domain attribute the cookie belongs to the answering host alone, as
            // hostOnly is still true.
            c.domain = host;
        } else if (!domainMatches(
                       host, HTTPCookie{c.name, c.value, c.domain, "/", {}, false, false, false})) {
            continue;  // a cookie for another site
        }
        if (c.path.empty() || c.path[0] != '/') c.path.assign(1, '/');
        out.push_back(c);
    }
    return out;
}

bool HTTPCookie::matchesURL(const std::string& url) const {
    auto parts = parseURL(url);
    if (!parts) return false;
    if (secure && lowercase(parts->scheme) != "https") return false;
    return domainMatches(parts->host, *this) &&
           pathMatches(parts->path.empty() ? "/" : parts->path, path);
}

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage storage;
    return storage;
}

// The old cookie goes first, even if the new one is expired, which is how a server deletes.
// Max-Age=0 gives an expiry equal to the current second or earlier, and the <= below treats that
// as expired. A replaced cookie moves to the end of the storage order.
void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = cookies_.begin(); it != cookies_.end(); ++it)
        if (it->sameIdentity(cookie)) {
            cookies_.erase(it);
            break;
        }
    if (cookie.expiresDate && *cookie.expiresDate <= wallNow())
        return;  // an expired cookie deletes
    cookies_.push_back(cookie);
}

void HTTPCookieStorage::setCookies(const std::vector<HTTPCookie>& cookies, const std::string& url) {
    (void)url;
    // The lock is taken per cookie, as the mutex is not recursive; another thread may see a batch
    // half stored.
    for (const auto& c : cookies) setCookie(c);
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = cookies_.begin(); it != cookies_.end(); ++it)
        if (it->sameIdentity(cookie)) {
            cookies_.erase(it);
            return;
        }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HTTPCookie> out;
    if (cookies_.empty()) return out;
    double now = wallNow();
    for (auto it = cookies_.begin(); it != cookies_.end();) {
        if (it->expiresDate && *it->expiresDate <= now) {
            // erase returns the following element, so this branch must not advance the iterator
            // again.
            it = cookies_.erase(it);
            continue;
        }
        if (it->matchesURL(url)) out.push_back(*it);
        ++it;
    }
    return out;
}

// Returns a copy made under the lock. Expired cookies not yet swept out are included.
std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cookies_;
}

void HTTPCookieStorage::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    cookies_.clear();
}

}  // namespace cf
