#pragma once
// Cookies of HTTP answers and the process-wide cookie store.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cf {

struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain;  // without a leading dot
    std::string path = "/";
    std::optional<double> expiresDate;  // seconds since 1970; none = for this session
    bool secure = false;
    bool httpOnly = false;
    bool hostOnly = true;

    bool sameIdentity(const HTTPCookie& o) const {
        return name == o.name && domain == o.domain && path == o.path;
    }
    // The cookies of "Set-Cookie" values received for the URL (invalid ones skipped).
    static std::vector<HTTPCookie> cookiesWithResponseHeaderFields(
        const std::vector<std::string>& setCookieValues, const std::string& url);
    bool matchesURL(const std::string& url) const;
};

class HTTPCookieStorage {
  public:
    static HTTPCookieStorage& shared();
    void setCookies(const std::vector<HTTPCookie>& cookies, const std::string& url);
    void setCookie(const HTTPCookie& cookie);
    void deleteCookie(const HTTPCookie& cookie);
    // Cookies to send to the URL, in storage order (expired ones dropped).
    std::vector<HTTPCookie> cookiesForURL(const std::string& url);
    std::vector<HTTPCookie> cookies() const;
    void removeAll();

  private:
    mutable std::mutex mutex_;
    std::vector<HTTPCookie> cookies_;
};

}  // namespace cf
