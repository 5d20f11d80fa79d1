#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/DateFormatter.h"

namespace {

// 2016-02-29 13:05:09.042 UTC, a leap day.
constexpr double kLeapDay = 1456751109.042;

// Midnight UTC on this day is 1456704000; adding 13 * 3600 + 5 * 60 + 9 = 47109 gives the
// 1456751109 seconds used here.
TEST(DateFormatterTest, FormatsTable) {
    struct Case {
        const char *format, *expected;
    } cases[] = {
        {"yyyyMMdd", "20160229"},
        {"yyyy-MM-dd", "2016-02-29"},
        {"HH:mm:ss", "13:05:09"},
        {"yyMMdd", "160229"},
        {"HHmmss", "130509"},
        {"yyyy-MM-dd HH:mm:ss.SSS", "2016-02-29 13:05:09.042"},
        {"yyyyMMddHHmmss", "20160229130509"},
        {"'Date:' dd/MM 'o''clock'", "Date: 29/02 o'clock"},
        {"EEE, dd MMM yyyy", "Mon, 29 Feb 2016"},
        {"hh:mm a", "01:05 PM"},
    };
    ns::DateFormatter f;
    ASSERT_TRUE(f.setTimeZone("UTC"));
    for (const auto& c : cases) {
        f.setDateFormat(c.format);
        EXPECT_EQ(f.stringFromDate(ns::Date{kLeapDay}), c.expected) << c.format;
    }
}

// Fields the pattern lacks fall back to the start of 1 January 1970, so "at 07" gives 7 * 3600 and
// a date without a time gives midnight. The whole text must be used up: one digit too few or too
// many fails.
TEST(DateFormatterTest, ParsesTableAndRejectsMismatches) {
    struct Case {
        const char *format, *text;
        std::optional<double> expected;
    } cases[] = {
        {"yyyyMMdd", "20160229", 1456704000},
        {"yyyy-MM-dd HH:mm:ss", "2016-02-29 13:05:09", 1456751109},
        {"yyyy-MM-dd HH:mm:ss.SSS", "2016-02-29 13:05:09.042", kLeapDay},
        {"yyyy-MM-dd", "2016-2-9", 1454976000},  // unpadded numbers between separators
        {"HH:mm:ss", "00:00:01", 1},
        {"yyyyMMdd", "20150229", std::nullopt},  // no leap day in 2015
        {"yyyyMMdd", "2016022", std::nullopt},
        {"yyyyMMdd", "201602291", std::nullopt},
        {"yyyy-MM-dd", "2016/02/29", std::nullopt},
        {"yyyy-MM-dd", "2016-13-01", std::nullopt},
        {"HH:mm:ss", "24:00:00", std::nullopt},
        {"HH:mm:ss", "", std::nullopt},
        {"'at' HH", "at 07", 7 * 3600},
        {"'at' HH", "on 07", std::nullopt},
    };
    ns::DateFormatter f;
    f.setTimeZone("GMT");
    for (const auto& c : cases) {
        f.setDateFormat(c.format);
        auto d = f.dateFromString(c.text);
        // This has to stop the test on a mismatch, since the dereference of c.expected below
        // relies on both optionals agreeing.
        ASSERT_EQ(d.has_value(), c.expected.has_value()) << c.format << " / " << c.text;
        if (d) {
            // The .042 fraction has no exact binary form, hence a tolerance instead of equality.
            EXPECT_NEAR(d->secondsSince1970, *c.expected, 1e-6) << c.format << " / " << c.text;
        }
    }
}

TEST(DateFormatterTest, LocalTimeIsTheDefault) {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ns::DateFormatter f("yyyy-MM-dd HH:mm");
    EXPECT_EQ(f.timeZone(), "");
    // Midnight UTC is 08:00 in Shanghai (UTC+8) and 19:00 of the day before in New York (UTC-5 in
    // February).
    EXPECT_EQ(f.stringFromDate(ns::Date{1456704000}), "2016-02-29 08:00");
    EXPECT_EQ(f.dateFromString("2016-02-29 08:00")->secondsSince1970, 1456704000);

    EXPECT_TRUE(f.setTimeZone("America/New_York"));
    EXPECT_EQ(f.stringFromDate(ns::Date{1456704000}), "2016-02-28 19:00");
    // A refused name must leave the earlier zone in force.
    EXPECT_FALSE(f.setTimeZone("Not/AZone"));
    EXPECT_EQ(f.timeZone(), "America/New_York");
}

TEST(DateFormatterTest, HttpDates) {
    const ns::Date t{784111777};  // Sun, 06 Nov 1994 08:49:37 GMT
    EXPECT_EQ(ns::DateFormatter::rfc1123StringFromDate(t), "Sun, 06 Nov 1994 08:49:37 GMT");
    // One instant in the three HTTP date forms, then with stray spaces around it. The two-digit
    // year 94 must be read as 1994.
    const char* forms[] = {
        "Sun, 06 Nov 1994 08:49:37 GMT",
        "Sunday, 06-Nov-94 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994",
        "  Sun, 06 Nov 1994 08:49:37 GMT ",
    };
    for (const char* s : forms) {
        auto d = ns::DateFormatter::dateFromHTTPString(s);
        ASSERT_TRUE(d) << s;
        EXPECT_EQ(d->secondsSince1970, t.secondsSince1970) << s;
    }
    // The third text fails for its missing zone, though the form starting "Sun Nov" is accepted
    // without one. The last must not roll over into March.
    const char* bad[] = {"", "yesterday", "Sun, 06 Nov 1994 08:49:37",
                         "Sun, 31 Feb 1994 08:49:37 GMT"};
    for (const char* s : bad) EXPECT_FALSE(ns::DateFormatter::dateFromHTTPString(s)) << s;
    // Round trip of a leap day.
    const ns::Date leap{1456704000};
    EXPECT_EQ(ns::DateFormatter::dateFromHTTPString(ns::DateFormatter::rfc1123StringFromDate(leap))
                  ->secondsSince1970,
              leap.secondsSince1970);
}

}  // namespace
