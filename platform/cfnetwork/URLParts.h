#pragma once
// The pieces of a URL that the HTTP stack needs, and relative-reference resolution.

#include <memory>
#include <optional>
#include <string>

namespace cf {

struct URLParts {
    std::string scheme;  // as written (not lower-cased)
    std::string host;
    std::optional<int> port;  // only when the URL names one
    std::string path;
    std::string query;
    std::string user;      // percent-decoded
    std::string password;  // percent-decoded
};

// nullptr when the text is not an absolute URL.
std::shared_ptr<const URLParts> parseURL(const std::string& url);
// "scheme://host[:port]" of a URL, without user, password, path or query: what a log may show.
std::string originForLog(const std::string& url);
// The reference resolved against base, as an absolute URL text; nullopt when that fails.
std::optional<std::string> resolveURL(const std::string& base, const std::string& reference);

}  // namespace cf
