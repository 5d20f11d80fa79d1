#pragma once
// An HTTP authentication challenge (server 401 or proxy 407) and the credentials it takes.
// Basic and Digest (MD5, qop "auth") are computed here; NTLM and Negotiate are not
// supported, so a challenge offering only those yields no object.

#include <map>
#include <memory>
#include <string>

#include "platform/cfnetwork/HTTPMessage.h"
#include "platform/cfnetwork/ReadStream.h"

namespace cf {

struct Credentials {
    std::string username;
    std::string password;
    std::string accountDomain;
};

inline constexpr const char* kHTTPAuthenticationSchemeBasic = "Basic";
inline constexpr const char* kHTTPAuthenticationSchemeDigest = "Digest";
inline constexpr const char* kHTTPAuthenticationSchemeNTLM = "NTLM";

// Reasons an object stops being valid (the HTTP stream error numbers).
inline constexpr long kStreamErrorHTTPAuthenticationBadUserName = -1001;
inline constexpr long kStreamErrorHTTPAuthenticationBadPassword = -1002;
inline constexpr long kStreamErrorHTTPAuthenticationTypeUnsupported = -1000;
inline constexpr const char* kErrorDomainHTTP = "kCFStreamErrorDomainHTTP";

class HTTPAuthentication {
  public:
    // nullptr when the answer is not a 401/407 or offers no supported scheme.
    static std::shared_ptr<HTTPAuthentication> createFromResponse(const HTTPMessage& response);

    // Takes a later answer of the same exchange: a new challenge after credentials were
    // applied (and not a stale Digest nonce) means they were refused.
    void updateFromResponse(const HTTPMessage& response);

    bool isValid(StreamError* reason = nullptr) const;
    bool requiresUserNameAndPassword() const { return true; }
    bool requiresAccountDomain() const { return false; }
    const std::string& realm() const { return realm_; }
    const std::string& method() const { return scheme_; }
    bool isProxy() const { return proxy_; }

    // Writes "Authorization" (or "Proxy-Authorization") into the request message.
    bool applyCredentials(HTTPMessage& request, const Credentials& credentials);

    // Parses one header value into (scheme, parameters) challenges, in order.
    struct Challenge {
        std::string scheme;
        std::map<std::string, std::string> params;  // lower-cased names
    };
    static std::vector<Challenge> parseChallenges(const std::string& value);

  private:
    bool proxy_ = false;
    std::string scheme_;
    std::string realm_;
    std::map<std::string, std::string> params_;
    bool applied_ = false;
    bool valid_ = true;
    unsigned nonceCount_ = 0;
};

std::string base64Encode(const std::string& bytes);
std::string md5Hex(const std::string& bytes);

}  // namespace cf
