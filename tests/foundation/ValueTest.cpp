#include <gtest/gtest.h>

#include "platform/foundation/Value.h"

using ns::Dictionary;
using ns::Value;

TEST(Value, MissingNullAndEmptyAreThreeThings) {
    Dictionary d{{"null", Value::null()}, {"empty", ""}};
    Value v(d);
    EXPECT_TRUE(v["missing"].isNil());
    EXPECT_TRUE(v["null"].isNull());
    EXPECT_TRUE(v["empty"].isString());
    // Reading through any of them answers the nil defaults without failing.
    for (const char* k : {"missing", "null", "empty"}) {
        EXPECT_EQ(v[k].str(), "");
        EXPECT_EQ(v[k].intValue(), 0);
        EXPECT_TRUE(v[k]["deeper"][3].isNil());
    }
}

TEST(Value, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    for (int i = 0; i < 40; ++i) d.set("k" + std::to_string(39 - i), i);
    d.set("k20", "replaced");
    auto keys = d.keys();
    ASSERT_EQ(keys.size(), 40u);
    EXPECT_EQ(keys.front(), "k39");
    EXPECT_EQ(keys[19], "k20");
    EXPECT_EQ(d["k20"].str(), "replaced");
    EXPECT_TRUE(d.remove("k39"));
    EXPECT_EQ(d.keys().front(), "k38");
    EXPECT_EQ(d["k0"].intValue(), 39);
    EXPECT_TRUE(d["k39"].isNil());
}

TEST(Value, NumberKindsAndConversions) {
    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    EXPECT_EQ(Value(-5).kind(), Value::Kind::Signed);
    EXPECT_EQ(Value(5u).kind(), Value::Kind::Unsigned);
    EXPECT_EQ(Value(0.5).kind(), Value::Kind::Double);
    EXPECT_EQ(Value("12ab").intValue(), 12);
    EXPECT_DOUBLE_EQ(Value("3.25元").doubleValue(), 3.25);
    EXPECT_EQ(Value(12.5).stringValue(), "12.5");
    EXPECT_EQ(Value(0.1).stringValue(), "0.1");
    EXPECT_TRUE(Value("YES").boolValue());
    EXPECT_FALSE(Value("0").boolValue());
}

TEST(Decimal, PlainTextHasNoExponent) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1e3", "1000"},
                 {"1.5", "1.5"},
                 {"-.5", "-0.5"},
                 {"0.000", "0"},
                 {"12.50", "12.5"},
                 {"-1e-3", "-0.001"},
                 {"18446744073709551615", "18446744073709551615"}};
    for (const auto& c : cases) {
        auto d = ns::Decimal::fromString(c.in);
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->plainText(), c.out) << c.in;
    }
    EXPECT_FALSE(ns::Decimal::fromString("1e").has_value());
    EXPECT_FALSE(ns::Decimal::fromString("abc").has_value());
    EXPECT_EQ(ns::Decimal::fromMantissa(15, -1, true).plainText(), "-1.5");
    EXPECT_DOUBLE_EQ(ns::Decimal::fromMantissa(125, -2, false).toDouble(), 1.25);
}
