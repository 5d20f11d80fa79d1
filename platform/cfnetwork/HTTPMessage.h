#pragma once
// An HTTP request or response message: start line and header fields.

#include <memory>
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
    HTTPMessage(const HTTPMessage&) = default;
    HTTPMessage& operator=(const HTTPMessage&) = default;
    ~HTTPMessage();

    bool isRequest() const { return request_; }
    const std::string& requestMethod() const { return method_; }
    const std::string& requestURL() const { return url_; }
    const std::string& version() const { return version_; }

    // An empty value removes the field.
    void setHeaderFieldValue(const std::string& name, const std::string& value);
    std::string headerFieldValue(const std::string& name) const;  // "" when absent
    bool hasHeaderField(const std::string& name) const;
    const HeaderFields& allHeaderFields() const { return fields_; }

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
    bool request_ = false;
    std::string method_;
    std::string url_;
    std::string version_ = kHTTPVersion1_1;
    HeaderFields fields_;
    bool headerComplete_ = false;
    bool sawStatusLine_ = false;
    int status_ = 0;
    std::string statusLine_;
    std::vector<std::string> setCookies_;
};

}  // namespace cf
