#include "platform/foundation/DateFormatter.h"

namespace ns {

DateFormatter::DateFormatter() = default;
DateFormatter::DateFormatter(std::string format) : format_(std::move(format)) {}
bool DateFormatter::setTimeZone(const std::string& name) {
    zone_ = name;
    return true;
}
std::string DateFormatter::stringFromDate(Date) const { return {}; }
std::optional<Date> DateFormatter::dateFromString(std::string_view) const { return std::nullopt; }
std::string DateFormatter::rfc1123StringFromDate(Date) { return {}; }
std::optional<Date> DateFormatter::dateFromHTTPString(std::string_view) { return std::nullopt; }

}  // namespace ns
