#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

TEST(Value, LargeDictionaryFindsEveryKeyThroughChangesAndManyReaders) {
    // Large enough for the key index; every change below must keep it right.
    ns::Dictionary d;
    for (int i = 0; i < 40; ++i) d.set("k" + std::to_string(i), i);
    EXPECT_EQ(d.get("k39").intValue(), 39);
    for (int i = 40; i < 200; ++i) d.set("k" + std::to_string(i), i);  // grows past capacity
    EXPECT_TRUE(d.remove("k7"));
    d.set("k3", 300);
    ns::Dictionary moved = std::move(d);
    ns::Dictionary copy;
    copy = moved;
    for (const ns::Dictionary* dict : {&moved, &copy}) {
        EXPECT_FALSE(dict->contains("k7"));
        EXPECT_EQ(dict->get("k3").intValue(), 300);
        EXPECT_EQ(dict->get("k199").intValue(), 199);
        EXPECT_EQ(dict->keys()[3], "k3");
    }

    // A fresh copy has no index yet: readers on several threads race to build it.
    const ns::Dictionary shared = copy;
    std::vector<int> sums(8, 0);
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < sums.size(); ++t)
        readers.emplace_back([&shared, &sums, t] {
            for (int i = 0; i < 200; ++i) sums[t] += shared.get("k" + std::to_string(i)).intValue();
        });
    for (auto& r : readers) r.join();
    const int expected = 199 * 200 / 2 - 7 - 3 + 300;
    for (int sum : sums) EXPECT_EQ(sum, expected);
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

TEST(Decimal, LongNumbersKeepEveryDigitAndEqualNumbersCompareEqual) {
    struct Case {
        const char* text;
        const char* digits;
        int exponent;
        const char* plain;
    } cases[] = {
        {"1234567890123456789", "1234567890123456789", 0, "1234567890123456789"},
        {"18446744073709551615", "18446744073709551615", 0, "18446744073709551615"},
        {"18446744073709551616", "18446744073709551616", 0, "18446744073709551616"},
        {"-123456789012345678901234567890e-10", "12345678901234567890123456789", -9,
         "-12345678901234567890.123456789"},
        {"12345678901234567890000", "1234567890123456789", 4, "12345678901234567890000"},
        {"0.000000000000000000000000000001", "1", -30, "0.000000000000000000000000000001"},
        {"-0.0", "0", 0, "0"},
    };
    for (const auto& c : cases) {
        auto d = ns::Decimal::fromString(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->digits(), c.digits) << c.text;
        EXPECT_EQ(d->exponent(), c.exponent) << c.text;
        EXPECT_EQ(d->plainText(), c.plain) << c.text;
        // Copies, moves and values holding them are the same number.
        ns::Decimal copy = *d;
        ns::Decimal moved = std::move(copy);
        EXPECT_EQ(moved, *d) << c.text;
        Value v(*d);
        Value w = v;
        EXPECT_EQ(w, v) << c.text;
        EXPECT_EQ(w.decimal()->plainText(), c.plain) << c.text;
    }
    // However it was made, a number that fits 64 bits equals the same number from its text.
    EXPECT_EQ(*ns::Decimal::fromString("1234567890123456789e4"),
              ns::Decimal::fromMantissa(12345678901234567890ull, 3, false));
    EXPECT_EQ(*ns::Decimal::fromString("-1.50"), ns::Decimal::fromMantissa(15, -1, true));
    EXPECT_FALSE(*ns::Decimal::fromString("18446744073709551616") ==
                 *ns::Decimal::fromString("18446744073709551615"));
    EXPECT_FALSE(ns::Decimal::notANumber() == ns::Decimal::notANumber());
}

TEST(Value, CopiesOwnTheirTextsAndContainersAndMovesLeaveNil) {
    const std::vector<Value> kinds = {
        Value(),
        Value::null(),
        Value(true),
        Value(-3),
        Value(3u),
        Value(2.5),
        Value(*ns::Decimal::fromString("123456789012345678901234.5")),
        Value("a text longer than the short-string buffer"),
        Value(ns::Data{1, 2, 3}),
        Value(ns::Array{1, "two", ns::Array{3}}),
        Value(Dictionary{{"k", ns::Array{1}}}),
        Value(ns::Date{12.5}),
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Value copy = kinds[i];
        EXPECT_EQ(copy, kinds[i]) << i;
        EXPECT_EQ(copy.kind(), kinds[i].kind()) << i;
        if (ns::Array* a = copy.array()) a->push_back(4);
        if (ns::Dictionary* d = copy.dictionary()) d->set("k", 5);
        if (copy.isArray() || copy.isDictionary()) {
            EXPECT_FALSE(copy == kinds[i]) << i;
        }
        Value moved = std::move(copy);
        EXPECT_TRUE(copy.isNil()) << i;  // NOLINT(bugprone-use-after-move): moved-from is nil
        // Every kind over every other, by copy and by move.
        for (std::size_t j = 0; j < kinds.size(); ++j) {
            Value target = kinds[j];
            target = kinds[i];
            EXPECT_EQ(target.kind(), kinds[i].kind()) << i << " over " << j;
            Value other = kinds[j];
            target = std::move(other);
            EXPECT_EQ(target.kind(), kinds[j].kind()) << j << " over " << i;
        }
        Value self = kinds[i];
        const Value& alias = self;
        self = alias;
        EXPECT_EQ(self.kind(), kinds[i].kind()) << i;
    }
    // A text stays where it is when its value moves.
    Value text("stays in place, not in a short-string buffer");
    const std::string* where = &text.str();
    Value movedText = std::move(text);
    EXPECT_EQ(&movedText.str(), where);
}
