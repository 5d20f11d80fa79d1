/*
 * Reads task rows into the plain values the screens work with: photo slots, split lists and the
 * positional detail texts. The row reads go through text, so a null value becomes empty text.
 */
#include "merchant/TaskRow.h"

#include <cstdlib>

namespace merchant::task {

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

std::string text(const ns::Dictionary& row, const char* key) { return text(row.get(key)); }

// Empty pieces are kept, so positions hold: "a;;b" gives "a", "" and "b".
std::vector<std::string> pieces(const std::string& list) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    std::string part;
    for (char c : list) {
        if (c == ';' || c == '|') {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    out.push_back(part);
    return out;
}

PhotoSlots slotsForRow(const ns::Dictionary& row, const ns::Value& typeNames) {
    PhotoSlots s;
    s.errors.push_back(ns::Value(text(row, "照片类型")));
    const ns::Value& marksValue = row.get("上传照片标记");
    // Null marks stand for one photo of type 1, but an empty text gives no pieces and a count of
    // 0.
    const std::string marks = marksValue.isNilOrNull() ? std::string("1;") : text(marksValue);
    const auto parts = pieces(marks);
    s.left.push_back(ns::Value("uploadPhoto"));
    const ns::Array* names = typeNames.array();
    const bool haveNames = names && !names->empty();
    for (const auto& mark : parts) {
        // The first empty mark ends the list, normally the one after the closing separator.
        if (mark.empty()) break;
        if (haveNames) {
            // A mark outside the name list has no caption.
            const long n = std::strtol(mark.c_str(), nullptr, 10);
            if (n >= 1 && std::size_t(n) <= names->size()) {
                const std::string name = text((*names)[std::size_t(n - 1)]);
                if (!name.empty()) s.titles.push_back(ns::Value(name));
            }
        }
        // The plain "uploadPhoto" came first, so left is one longer than takeTypes.
        s.left.push_back(ns::Value("uploadPhoto_" + mark));
        s.takeTypes.push_back(ns::Value(mark));
    }
    // Leaves out the piece after the closing separator: "1;3;" splits into three and counts 2.
    s.count = parts.empty() ? 0 : int(parts.size()) - 1;
    return s;
}

PhotoSlots withdrawalSlots(const ns::Dictionary& row) {
    PhotoSlots s;
    s.takeTypes.push_back(ns::Value(1));
    s.left.push_back(ns::Value("uploadPhoto"));
    s.titles.push_back(ns::Value(text(row, "任务标题")));
    s.errors.push_back(ns::Value(text(row, "照片类型")));
    // A missing or non-numeric number of photos reads as 0.
    s.count = int(std::strtol(text(row, "照片张数").c_str(), nullptr, 10));
    return s;
}

ns::Array detailTexts(const ns::Dictionary& row, const std::string& state) {
    ns::Array out{ns::Value(state)};
    // The detail screen reads these by position, so the order must change in both places together.
    for (const char* key :
         {"insertTime", "提交时间", "付款金额", "付款卡号", "BPOS凭证号", "调单原因", "任务名称"})
        out.push_back(ns::Value(text(row, key)));
    return out;
}

}  // namespace merchant::task
