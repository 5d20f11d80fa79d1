/*
 * Turns dates into text and text into dates by patterns such as "yyyy-MM-dd HH:mm". Each call
 * splits the pattern into tokens and resolves the zone name; then format writes the date's fields
 * token by token, or parse walks the text with the same kind of tokens. Parsing has to use up the
 * whole text and yields nullopt at the first mismatch. The HTTP functions build on this with fixed
 * patterns in GMT.
 */
#include "platform/foundation/DateFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <cctype>
#include <cmath>
#include <ctime>
#include <vector>

namespace ns {

namespace {

// Month and weekday names are English whatever the system's locale, as HTTP dates need. Short
// forms are the first three letters, so no second table is kept.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};  // Qt's 1..7 order

// Either a run of one pattern letter with its length, or a stretch of literal text. "EEE, dd"
// becomes E with count 3, the text ", " and d with count 2.
struct Token {
    char letter = 0;  // 0: literal text
    int count = 0;
    std::string text;
};

bool isPatternLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::vector<Token> tokenize(const std::string& f) {
    std::vector<Token> out;
    // Adds to the last token if that is literal text, so quoted and plain characters side by side
    // end up in one token.
    auto literal = [&](char c) {
        if (out.empty() || out.back().letter != 0) out.push_back(Token{});
        out.back().text += c;
    };
    for (std::size_t i = 0; i < f.size();) {
        char c = f[i];
        if (c == '\'') {
            if (i + 1 < f.size() && f[i + 1] == '\'') {  // '' is a quote
                literal('\'');
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            // Inside quotes letters lose their meaning and a doubled quote stands for one:
            // 'o''clock' gives o'clock. Without a closing quote, the rest of the pattern is
            // literal.
            for (; j < f.size(); ++j) {
                if (f[j] == '\'') {
                    if (j + 1 < f.size() && f[j + 1] == '\'') {
                        literal('\'');
                        ++j;
                        continue;
                    }
                    break;
                }
                literal(f[j]);
            }
            // Steps over the closing quote. After an unclosed one, i lands past the end, which
            // also stops the outer loop.
            i = j + 1;
            continue;
        }
        if (isPatternLetter(c)) {
            std::size_t j = i;
            while (j < f.size() && f[j] == c) ++j;
            out.push_back(Token{c, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        literal(c);
        ++i;
    }
    return out;
}

// Tells parse which tokens are read as digits. M is a number up to "MM" and a name from "MMM" on.
bool isNumeric(const Token& t) {
    switch (t.letter) {
        case 'y':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'S':
            return true;
        case 'M':
            return t.count <= 2;
        default:
            return false;
    }
}

// Zeros go between the sign and the digits, so -5 at width 3 is "-005". A number wider than the
// field is not cut.
std::string padded(long long v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

struct Zone {
    bool local = true;
    QTimeZone tz;
};

// An empty name means the system's local zone and nullopt an unknown one. UTC and GMT are answered
// directly, without a lookup in the time zone database.
std::optional<Zone> zoneNamed(const std::string& name) {
    if (name.empty()) return Zone{};
    if (name == "UTC" || name == "GMT") return Zone{false, QTimeZone::utc()};
    QTimeZone tz(QByteArray::fromStdString(name));
    if (!tz.isValid()) return std::nullopt;
    return Zone{false, tz};
}

QDateTime toDateTime(Date date, const Zone& z) {
    // Rounds to the nearest millisecond, so 1.9996 s becomes 2000 ms and shows as second 2.
    // Cutting off instead could lose a millisecond to floating-point error.
    const qint64 ms = std::llround(date.secondsSince1970 * 1000.0);
    return z.local ? QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
                   : QDateTime::fromMSecsSinceEpoch(ms, z.tz);
}

std::string format(const std::vector<Token>& tokens, const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    std::string out;
    for (const Token& k : tokens) {
        switch (k.letter) {
            case 0:
                out += k.text;
                break;
            case 'y':
                // Only "yy" shortens the year: 2024 gives "24", while "y" and "yyyy" both give
                // "2024".
                out += k.count == 2 ? padded(d.year() % 100, 2) : padded(d.year(), k.count);
                break;
            case 'M':
                if (k.count >= 4)
                    out += kMonths[d.month() - 1];
                else if (k.count == 3)
                    out += std::string(kMonths[d.month() - 1], 3);
                else
                    out += padded(d.month(), k.count);
                break;
            case 'd':
                out += padded(d.day(), k.count);
                break;
            case 'E':
                // Qt counts weekdays from 1 for Monday, hence the - 1 into the table.
                out += k.count >= 4 ? std::string(kWeekdays[d.dayOfWeek() - 1])
                                    : std::string(kWeekdays[d.dayOfWeek() - 1], 3);
                break;
            case 'H':
                out += padded(t.hour(), k.count);
                break;
            case 'h':
                // The 12-hour clock has no 0: hours 0 and 12 both show as 12, and 13 shows as 1.
                out += padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, k.count);
                break;
            case 'a':
                out += t.hour() < 12 ? "AM" : "PM";
                break;
            case 'm':
                out += padded(t.minute(), k.count);
                break;
            case 's':
                out += padded(t.second(), k.count);
                break;
            case 'S': {
                // The letter count sets the number of decimals, cut and not rounded. 7 ms is "007"
                // for SSS, "00" for SS and "0070" for SSSS.
                std::string ms = padded(t.msec(), 3);
                while (static_cast<int>(ms.size()) < k.count) ms += '0';
                out += ms.substr(0, static_cast<std::size_t>(k.count));
                break;
            }
            default:
                // An unknown letter is written out as it stands, whereas parse refuses it.
                out += std::string(static_cast<std::size_t>(k.count), k.letter);
                break;
        }
    }
    return out;
}

// Needs pos <= text.size(), because the unsigned subtraction would wrap otherwise. parse keeps to
// this by advancing pos only over characters it has matched.
bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

// Index (0-based) of the name matching at pos, full names tried before abbreviations.
int matchName(std::string_view text, std::size_t& pos, const char* const* names, int n, int count) {
    // The letter count decides which form is accepted: four or more need the full name, fewer
    // match just three letters. pos moves only on a match, and -1 means none.
    for (int i = 0; i < n; ++i) {
        std::string_view full(names[i]);
        if (count >= 4 && startsWithNoCase(text, pos, full)) {
            pos += full.size();
            return i;
        }
        if (count < 4 && startsWithNoCase(text, pos, full.substr(0, 3))) {
            pos += 3;
            return i;
        }
    }
    return -1;
}

std::optional<Date> parse(const std::vector<Token>& tokens, std::string_view text, const Zone& z) {
    // Fields the pattern does not mention keep these values, so "HH:mm" alone gives a time on 1
    // January 1970.
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
    // -1 means no AM/PM marker was read, 0 means AM and 1 means PM.
    int pm = -1;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& k = tokens[i];
        if (k.letter == 0) {
            for (char c : k.text) {
                if (c == ' ') {  // one space in the pattern takes any run of blanks
                    if (pos >= text.size() || text[pos] != ' ') return std::nullopt;
                    while (pos < text.size() && text[pos] == ' ') ++pos;
                    continue;
                }
                if (pos >= text.size() || text[pos] != c) return std::nullopt;
                ++pos;
            }
            continue;
        }
        if (isNumeric(k)) {
            // Fixed width inside a run of numbers ("yyyyMMdd"), else 1 or more digits.
            const bool abutting = (i + 1 < tokens.size() && isNumeric(tokens[i + 1])) ||
                                  (i > 0 && isNumeric(tokens[i - 1]));
            // Nine digits at most keep the value within an int for std::stoi, as 999999999 still
            // fits.
            std::size_t maxLen = abutting ? static_cast<std::size_t>(k.count) : 9;
            std::size_t start = pos;
            while (pos < text.size() && pos - start < maxLen &&
                   std::isdigit(static_cast<unsigned char>(text[pos])))
                ++pos;
            const std::size_t len = pos - start;
            // Abutting fields need their exact width. With "HHmm" the text "930" fails: HH takes
            // "93" and mm is left with one digit.
            if (len == 0 || (abutting && len != static_cast<std::size_t>(k.count)))
                return std::nullopt;
            const int v = std::stoi(std::string(text.substr(start, len)));
            switch (k.letter) {
                case 'y':
                    // The century is guessed only when two digits were really there; "yy" on
                    // "1994" takes the year as written.
                    if (k.count == 2 && len == 2) {
                        // Two-digit years fall within 80 years before and 20 after now.
                        std::time_t now = std::time(nullptr);
                        std::tm tm{};
                        gmtime_r(&now, &tm);
                        const int thisYear = tm.tm_year + 1900;
                        // Starts from the current century. If this year is 2025, 94 first gives
                        // 2094, which is 20 or more years ahead and becomes 1994, while 44 stays
                        // 2044.
                        int y = (thisYear / 100) * 100 + v;
                        if (y >= thisYear + 20) y -= 100;
                        if (y < thisYear - 80) y += 100;
                        year = y;
                    } else {
                        year = v;
                    }
                    break;
                case 'M':
                    month = v;
                    break;
                case 'd':
                    day = v;
                    break;
                case 'H':
                    hour = v;
                    break;
                case 'h':
                    hour = v;
                    break;
                case 'm':
                    minute = v;
                    break;
                case 's':
                    second = v;
                    break;
                case 'S': {
                    // The digits are a decimal fraction, so their number matters: "5" is 500 ms
                    // and "05" is 50 ms.
                    double frac = v / std::pow(10.0, static_cast<double>(len));
                    msec = static_cast<int>(std::lround(frac * 1000));
                    break;
                }
            }
            continue;
        }
        switch (k.letter) {
            case 'M': {
                int m = matchName(text, pos, kMonths, 12, k.count);
                if (m < 0) return std::nullopt;
                month = m + 1;
                break;
            }
            case 'E':
                // The weekday has to be a valid name, but it is not compared with the date.
                if (matchName(text, pos, kWeekdays, 7, k.count) < 0) return std::nullopt;
                break;
            case 'a':
                // Matched in any letter case. The marker is only noted here and applied after the
                // loop, since it may stand before the hour in the pattern.
                if (startsWithNoCase(text, pos, "AM"))
                    pm = 0;
                else if (startsWithNoCase(text, pos, "PM"))
                    pm = 1;
                else
                    return std::nullopt;
                pos += 2;
                break;
            default:
                return std::nullopt;  // a letter this formatter does not know
        }
    }
    // Text left over after the last token makes the parse fail, trailing blanks included.
    if (pos != text.size()) return std::nullopt;
    if (pm >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Rounding a fraction such as .9996 gives 1000, which QTime does not accept. It is held at 999
    // instead of carrying into the seconds.
    if (msec == 1000) msec = 999;
    const QDate d(year, month, day);
    // QDate rejects days that do not exist, such as 30 February. A leap second written as 60 is
    // refused too.
    if (!d.isValid() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const QTime t(hour, minute, second, msec);
    const QDateTime dt = z.local ? QDateTime(d, t, Qt::LocalTime) : QDateTime(d, t, z.tz);
    if (!dt.isValid()) return std::nullopt;
    return Date{static_cast<double>(dt.toMSecsSinceEpoch()) / 1000.0};
}

// Drops white space at both ends, which the strict parse would reject.
std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

DateFormatter::DateFormatter() = default;
DateFormatter::DateFormatter(std::string format) : format_(std::move(format)) {}

bool DateFormatter::setTimeZone(const std::string& name) {
    // The name is stored only if it resolves, so a refused one leaves the earlier zone in force.
    if (!zoneNamed(name)) return false;
    zone_ = name;
    return true;
}

std::string DateFormatter::stringFromDate(Date date) const {
    const auto z = zoneNamed(zone_);
    // If the stored name does not resolve at this point, the local zone is used.
    return format(tokenize(format_), toDateTime(date, z ? *z : Zone{}));
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    const auto z = zoneNamed(zone_);
    return parse(tokenize(format_), text, z ? *z : Zone{});
}

std::string DateFormatter::rfc1123StringFromDate(Date date) {
    // GMT is quoted because its M would otherwise be read as the month. Being plain text, it does
    // not set the zone, so setTimeZone has to.
    DateFormatter f("EEE, dd MMM yyyy HH:mm:ss 'GMT'");
    f.setTimeZone("GMT");
    return f.stringFromDate(date);
}

std::optional<Date> DateFormatter::dateFromHTTPString(std::string_view text) {
    static const char* const forms[] = {
        "EEE, dd MMM yyyy HH:mm:ss 'GMT'",  // RFC 1123
        "EEEE, dd-MMM-yy HH:mm:ss 'GMT'",   // RFC 850
        "EEE MMM d HH:mm:ss yyyy",          // asctime
    };
    const std::string t = trimmed(text);
    // Tried in turn until one fits the whole text. "Sunday, 06-Nov-94 08:49:37 GMT" fails the
    // first form after "Sun", where a comma is expected, and fits the second. In the third, the
    // double space of "Nov  6" passes because one pattern space takes several.
    for (const char* form : forms) {
        DateFormatter f(form);
        f.setTimeZone("GMT");
        if (auto d = f.dateFromString(t)) return d;
    }
    return std::nullopt;
}

}  // namespace ns
