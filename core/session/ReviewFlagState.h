#pragma once
// The values every review flag of the merchant's state flags takes ("注册签字标识", "审核标识",
// a task's "任务状态" ...). Flags come as texts read by integer value; a few screens also see
// other values (2, 3) and say themselves what those mean.

#include <string>

namespace core {

enum class ReviewFlagState : int { NotSubmitted = 0, UnderReview = 10, Failed = -1, Passed = 1 };

// A flag already read by integer value.
constexpr bool operator==(int flag, ReviewFlagState state) {
    return flag == static_cast<int>(state);
}

// A flag compared as it stands in its text ("10", "-1"); " 10" or "10.0" name no state.
inline bool operator==(const std::string& flag, ReviewFlagState state) {
    return flag == std::to_string(static_cast<int>(state));
}

}  // namespace core
