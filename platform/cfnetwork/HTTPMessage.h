#pragma once
// An HTTP request or response message: start line and header fields.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cfnetwork/HeaderFields.h"

namespace cf {

inline constexpr const char* kHTTPVersion1_0 = "HTTP/1.0";
inline constexpr const char* kHTTPVersion1_1 = "HTTP/1.1";

// Status codes that start an authentication.
inline constexpr int kHTTPStatusUnauthorized = 401;
inline constexpr int kHTTPStatusProxyAuthenticationRequired = 407;

class HTTPMessage {
  public:
    // nullptr when the method is empty or the URL is not an absolute http(s) URL.
    static std::shared_ptr<HTTPMessage> createRequest(const std::string& method,
                                                      const std::string& url,
                                                      const std::string& httpVersion);
    static std::shared_ptr<HTTPMessage> createEmptyResponse();

    HTTPMessage() = default;
    HTTPMessage(const HTTPMessage& other);
    HTTPMessage& operator=(const HTTPMessage&) = delete;

    bool isRequest() const { return request_; }
    const std::string& requestMethod() const { return method_; }
    const std::string& requestURL() const { return url_; }
    const std::string& version() const { return version_; }

    // An empty value removes the field.
    void setHeaderFieldValue(const std::string& name, const std::string& value);
    std::string headerFieldValue(const std::string& name) const;  // "" when absent
    bool hasHeaderField(const std::string& name) const;
    // One field's value without making the map of all fields; false when absent. The view is
    // followed by a NUL and lasts while the message does and no line is added.
    bool findHeaderField(std::string_view name, std::string_view* value) const;
    // A response's map is made on the first ask (most answers are never asked for all fields).
    const HeaderFields& allHeaderFields() const;

    // Response side, filled while the head is read.
    bool isHeaderComplete() const { return headerComplete_; }
    int responseStatusCode() const { return status_; }
    const std::string& responseStatusLine() const { return statusLine_; }
    // Every "Set-Cookie" value in arrival order (the fields map joins repeated names).
    const std::vector<std::string>& setCookieValues() const { return setCookies_; }

    // Used by the stream that reads the head: one raw header line (without CR LF).
    // Answers true when this line completed a final (non-1xx) head.
    bool appendResponseHeaderLine(std::string_view line);

  private:
    // A response's fields as they arrived (repeats already joined), names and values in one
    // text, each followed by a NUL; past kArrivedFields names the map takes over.
    struct ArrivedField {
        std::uint32_t name, nameLength, value, valueLength;
    };
    static constexpr std::size_t kArrivedFields = 16;
    std::string_view arrivedName(const ArrivedField& f) const {
        return {arrivedText_.data() + f.name, f.nameLength};
    }
    std::string_view arrivedValue(const ArrivedField& f) const {
        return {arrivedText_.data() + f.value, f.valueLength};
    }
    std::uint32_t addArrivedText(std::string_view text);
    // A bit per name length and first letter: most names asked for or repeated are not there,
    // and this says so without a look at each field.
    static std::uint64_t nameBit(std::string_view name) {
        const unsigned first =
            name.empty() ? 0 : detail::foldCase(static_cast<unsigned char>(name[0]));
        return std::uint64_t{1} << ((name.size() + first) & 63);
    }
    void mapArrivedFields() const;  // under mapLock_
    bool mapped() const { return mapped_.load(std::memory_order_acquire); }

    bool request_ = false;
    std::string method_;
    std::string url_;
    std::string version_ = kHTTPVersion1_1;
    // Every field once mapped_ is set (a request's from the start); till then arrived_ holds them.
    mutable HeaderFields fields_;
    mutable std::mutex mapLock_;
    mutable std::atomic<bool> mapped_{false};
    std::string arrivedText_;
    ArrivedField arrived_[kArrivedFields];
    std::size_t arrivedCount_ = 0;
    std::uint64_t arrivedNames_ = 0;  // nameBit of each
    bool headerComplete_ = false;
    bool sawStatusLine_ = false;
    int status_ = 0;
    std::string statusLine_;
    std::vector<std::string> setCookies_;
};

}  // namespace cf
