#pragma once
// The platform's answer codes as "@请求响应码" carries them; the wire keeps the texts. And the
// codes of the failure dictionary {"code": ...} that the OEM road hands its delegates.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core::response {

inline constexpr std::string_view kCodeKey = "@请求响应码";
// The platform's own words on the answer, shown to the merchant when it failed.
inline constexpr std::string_view kDescriptionKey = "@请求响应描述";
// Which request the answer belongs to.
inline constexpr std::string_view kTypeKey = "@返回接口类型";
// The request was carried out.
inline constexpr std::string_view kSuccess = "0000";
// The session is no longer valid: the merchant logs in again.
inline constexpr std::string_view kSessionExpired = "0019";
// The login went through but the platform asks the merchant to confirm before going on.
inline constexpr std::string_view kConfirmationAsked = "1001";

inline std::string code(const ns::Dictionary& answer) { return answer[kCodeKey].stringValue(); }
inline std::string code(const ns::Value& answer) { return answer[kCodeKey].stringValue(); }
inline bool succeeded(const ns::Dictionary& answer) { return code(answer) == kSuccess; }
inline bool succeeded(const ns::Value& answer) { return code(answer) == kSuccess; }
inline std::string description(const ns::Dictionary& answer) {
    return answer[kDescriptionKey].stringValue();
}
inline std::string description(const ns::Value& answer) {
    return answer[kDescriptionKey].stringValue();
}
inline std::string type(const ns::Dictionary& answer) { return answer[kTypeKey].stringValue(); }
inline std::string type(const ns::Value& answer) { return answer[kTypeKey].stringValue(); }

// Why a form post brought no usable answer.
enum class Failure : int {
    // The exchange failed (refused, unreachable, timed out): "网络连接超时" is shown.
    TimedOut = 0,
    // The first request ("初始化") failed although the network is up: nothing is shown.
    InitFailedWhileReachable = -1,
    // An answer came that is not a JSON object: "网络请求失败" is shown.
    NotAnObject = -2,
    // A request that goes out at most once was sent again below the road (a new connection,
    // a redirect): its answer is not the outcome, which stays open. Nothing is shown.
    SentAgain = -3,
};

constexpr int code(Failure f) { return static_cast<int>(f); }

}  // namespace core::response
