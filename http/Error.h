#pragma once
// The engine's error object: a domain, a code, a description and an optional cause.

#include <memory>
#include <string>

namespace http {

struct Error {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
    std::string failureReason;
    std::shared_ptr<const Error> underlyingError;
};

using ErrorPtr = std::shared_ptr<const Error>;

inline ErrorPtr makeError(std::string domain, long code, std::string description,
                          ErrorPtr underlying = nullptr, std::string reason = {}) {
    return std::make_shared<const Error>(Error{std::move(domain), code, std::move(description),
                                               std::move(reason), std::move(underlying)});
}

// Raised only on misuse (a non-request added to a network queue, an unusable cache folder).
struct EngineException {
    std::string name;
    std::string reason;
};

inline constexpr const char* NetworkRequestErrorDomain = "HTTPRequestErrorDomain";

enum HTTPRequestErrorType : long {
    ConnectionFailureErrorType = 1,
    RequestTimedOutErrorType = 2,
    AuthenticationErrorType = 3,
    RequestCancelledErrorType = 4,
    UnableToCreateRequestErrorType = 5,
    InternalErrorWhileBuildingRequestType = 6,
    InternalErrorWhileApplyingCredentialsType = 7,
    FileManagementError = 8,
    TooMuchRedirectionErrorType = 9,
    UnhandledExceptionError = 10,
    CompressionError = 11,
};

}  // namespace http
