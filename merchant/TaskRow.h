#pragma once
// The task row of the task list, and what the task screens make of it: the photo slots the task
// photo screen is given, and the instruction text above them. Missing or null values read as "".

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace merchant {

namespace task {

inline constexpr const char* kWithdrawalPhoto = "提现拍照";
inline constexpr const char* kUrgentSettlement = "加急结算";
inline constexpr const char* kOrderInquiryKind = "diaodanTask";
// The three-line instruction of the task photo screen.
inline constexpr const char* kInstruction =
    "*请使用手机摄像头拍摄真实照片\n*请将真实资料准备好，点击相应按钮开始拍照\n"
    "*请确保拍摄的照片足够清晰可以辨认";

// A row value as text; missing or null -> "".
std::string text(const ns::Dictionary& row, const char* key);
std::string text(const ns::Value& v);

struct PhotoSlots {
    ns::Array takeTypes, left, titles, errors;
    int count = 0;
};

// The slots of an order-inquiry task: one per mark of "上传照片标记" ("1;3;"), captions from the
// photo-type names; a mark with no name has no caption.
PhotoSlots slotsForRow(const ns::Dictionary& row, const ns::Value& typeNames);
// The single slot of a withdrawal-photo task.
PhotoSlots withdrawalSlots(const ns::Dictionary& row);

// ";" -> "|" and split at "|"; "" gives no pieces. A trailing separator gives a last empty piece.
std::vector<std::string> pieces(const std::string& list);

// The eight detail texts: state, then creation time, sale time, amount, card, voucher, reason,
// name.
ns::Array detailTexts(const ns::Dictionary& row, const std::string& state);

}  // namespace task

}  // namespace merchant
