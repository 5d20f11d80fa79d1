#pragma once
// Date formatting and parsing with fixed patterns, in local time unless told otherwise.
//
// Pattern letters: yyyy, yy, MM, MMM/MMMM (English month), dd, EEE/EEEE (English weekday), HH,
// hh with a, mm, ss, SSS; text in single quotes is literal ('' is a quote); other characters
// stand for themselves (a space in the pattern takes a run of spaces when parsing).

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace ns {

class DateFormatter {
  public:
    DateFormatter();
    explicit DateFormatter(std::string format);

    void setDateFormat(std::string format) { format_ = std::move(format); }
    const std::string& dateFormat() const { return format_; }

    // "" for the local time zone, "UTC"/"GMT", or an IANA name ("Asia/Shanghai").
    // Answers false (and keeps the previous zone) for an unknown name.
    bool setTimeZone(const std::string& name);
    const std::string& timeZone() const { return zone_; }

    std::string stringFromDate(Date date) const;
    // nullopt when the text does not match the pattern exactly or names no real date.
    std::optional<Date> dateFromString(std::string_view text) const;

    // "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string rfc1123StringFromDate(Date date);
    // Reads the three HTTP date forms: RFC 1123, RFC 850 and asctime.
    static std::optional<Date> dateFromHTTPString(std::string_view text);

  private:
    std::string format_;
    std::string zone_;
};

}  // namespace ns
