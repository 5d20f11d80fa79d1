#pragma once
// The platform's answer codes as "@请求响应码" carries them; the wire keeps the texts.

#include <string_view>

namespace core::response {

inline constexpr std::string_view kCodeKey = "@请求响应码";
// The request was carried out.
inline constexpr std::string_view kSuccess = "0000";
// The session is no longer valid: the merchant logs in again.
inline constexpr std::string_view kSessionExpired = "0019";
// The login went through but the platform asks the merchant to confirm before going on.
inline constexpr std::string_view kConfirmationAsked = "1001";

}  // namespace core::response
