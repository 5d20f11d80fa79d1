#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"

using namespace core;

namespace {

using ns::Array;
using ns::Decimal;
using ns::Dictionary;
using ns::Value;

Value nested(int levels) {
    Value v = Array{};
    for (int i = 1; i < levels; ++i) v = Array{v};
    return v;
}

struct TextCase {
    const char* name;
    Value value;
    std::string text;
};

TEST(JSONWriter, WritesExactCompactText) {
    const std::vector<TextCase> cases = {
        {"chinese value raw", Dictionary{{"type", "BPOS_登录"}}, "{\"type\":\"BPOS_登录\"}"},
        {"tab quote slash", Array{"a\tb\"c/d"}, "[\"a\\tb\\\"c/d\"]"},
        {"control bytes", Array{std::string("\x01\x1f\x0b\x08\x0c\x0a\x0d\\\x7f", 9)},
         "[\"\\u0001\\u001f\\u000b\\b\\f\\n\\r\\\\\x7f\"]"},
        {"nul byte", Array{std::string("a\0b", 3)}, "[\"a\\u0000b\"]"},
        {"empty object", Dictionary{}, "{}"},
        {"empty array", Array{}, "[]"},
        {"null in array", Array{Value::null()}, "[null]"},
        {"booleans and integers", Array{true, false, 5, -5, 0u}, "[true,false,5,-5,0]"},
        {"integer limits",
         Array{std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::int64_t>::min()},
         "[18446744073709551615,-9223372036854775808]"},
        {"doubles", Array{0.1, 1.0, -2.5, 1e300},
         "[0.10000000000000001,1,-2.5,1.0000000000000001e+300]"},
        {"decimals",
         Array{Decimal::fromMantissa(15, -1, false), Decimal::fromMantissa(5, -1, true),
               Decimal::fromMantissa(1, 3, false)},
         "[1.5,-0.5,1000]"},
        {"dictionary order kept", Dictionary{{"b", 1}, {"a", 2}, {"c", Array{}}},
         "{\"b\":1,\"a\":2,\"c\":[]}"},
        {"nesting", Dictionary{{"a", Array{1, Dictionary{{"b", Value::null()}}}}, {"k", "v"}},
         "{\"a\":[1,{\"b\":null}],\"k\":\"v\"}"},
        {"chinese key", Dictionary{{"@@结果集1", Array{Dictionary{{"商户名", "店"}}}}},
         "{\"@@结果集1\":[{\"商户名\":\"店\"}]}"},
    };
    for (const auto& c : cases) {
        JSONWriter writer;
        auto text = writer.stringWithObject(c.value);
        ASSERT_TRUE(text.has_value()) << c.name << ": " << writer.error();
        EXPECT_EQ(*text, c.text) << c.name;
        EXPECT_EQ(writer.error(), "") << c.name;
        auto data = writer.dataWithObject(c.value);
        ASSERT_TRUE(data.has_value()) << c.name;
        EXPECT_EQ(std::string(data->begin(), data->end()), c.text) << c.name;
        EXPECT_EQ(JSONRepresentation(c.value), c.text) << c.name;
    }
}

struct ErrorCase {
    const char* name;
    Value value;
    std::string error;
};

TEST(JSONWriter, RefusesWithExactMessage) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<ErrorCase> cases = {
        {"top-level string", Value("x"), "Not valid type for JSON"},
        {"top-level number", Value(5), "Not valid type for JSON"},
        {"top-level null", Value::null(), "Not valid type for JSON"},
        {"nil", Value(), "Not valid type for JSON"},
        {"plus infinity", Array{inf}, "+Infinity is not a valid number in JSON"},
        {"minus infinity", Array{-inf}, "-Infinity is not a valid number in JSON"},
        {"nan", Array{std::nan("")}, "NaN is not a valid number in JSON"},
        {"decimal nan", Dictionary{{"a", Decimal::notANumber()}},
         "NaN is not a valid number in JSON"},
        {"data", Array{ns::Data{1, 2}}, "JSON serialisation not supported for NSData"},
        {"date", Dictionary{{"d", ns::Date{5}}}, "JSON serialisation not supported for NSDate"},
        {"nil element", Array{Value()}, "JSON serialisation not supported for nil"},
        {"33 levels", nested(33), "Nested too deep"},
    };
    for (const auto& c : cases) {
        JSONWriter writer;
        EXPECT_FALSE(writer.stringWithObject(c.value).has_value()) << c.name;
        EXPECT_EQ(writer.error(), c.error) << c.name;
        EXPECT_FALSE(writer.dataWithObject(c.value).has_value()) << c.name;
        EXPECT_EQ(writer.error(), c.error) << c.name;
        std::string out;
        EXPECT_FALSE(writer.stringWithObject(c.value, &out).has_value()) << c.name;
        EXPECT_EQ(out, c.error) << c.name;
        EXPECT_FALSE(JSONRepresentation(c.value).has_value()) << c.name;
    }
}

TEST(JSONWriter, DepthLimitAndReuse) {
    JSONWriter writer;
    EXPECT_EQ(writer.maxDepth(), 32u);
    auto ok = writer.stringWithObject(nested(32));
    ASSERT_TRUE(ok.has_value()) << writer.error();
    EXPECT_EQ(*ok, std::string(32, '[') + std::string(32, ']'));

    EXPECT_FALSE(writer.stringWithObject(nested(33)).has_value());
    EXPECT_EQ(writer.error(), "Nested too deep");
    // A failure does not stick to the next call.
    EXPECT_EQ(writer.stringWithObject(Array{1}), "[1]");
    EXPECT_EQ(writer.error(), "");

    writer.setMaxDepth(0);  // unlimited
    EXPECT_TRUE(writer.stringWithObject(nested(100)).has_value());
    writer.setMaxDepth(2);
    EXPECT_FALSE(writer.stringWithObject(nested(3)).has_value());
}

TEST(JSONWriter, SortKeysAndHumanReadable) {
    Value v = Dictionary{{"b", Array{1, 2}}, {"a", Dictionary{}}, {"é", true}, {"😀", 1}};
    JSONWriter writer;
    writer.setSortKeys(true);
    EXPECT_EQ(writer.stringWithObject(v), "{\"a\":{},\"b\":[1,2],\"é\":true,\"😀\":1}");

    JSONWriter pretty;
    pretty.setHumanReadable(true);
    EXPECT_EQ(pretty.stringWithObject(Dictionary{{"a", Array{1, 2}}, {"b", Dictionary{}}}),
              "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {\n  }\n}");
    EXPECT_EQ(pretty.stringWithObject(Dictionary{}), "{\n}");
}

TEST(JSONWriter, SortKeysUsesUtf16Order) {
    // U+FF01 is above the surrogate range in UTF-16 but below U+1F600 in UTF-8 byte order.
    JSONWriter writer;
    writer.setSortKeys(true);
    EXPECT_EQ(writer.stringWithObject(Dictionary{{"！", 1}, {"😀", 2}}), "{\"😀\":2,\"！\":1}");
}

TEST(JSONWriter, TextMustBeUtf8ButDataIsRawBytes) {
    Value bad = Array{std::string("\xff\xfe")};
    JSONWriter writer;
    EXPECT_FALSE(writer.stringWithObject(bad).has_value());
    auto data = writer.dataWithObject(bad);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), "[\"\xff\xfe\"]");
}

// Collects the pieces as the stream writer hands them over.
struct Pieces : JSONStreamWriterDelegate {
    std::vector<std::string> pieces;
    void writer(JSONStreamWriter&, const char* bytes, std::size_t length) override {
        pieces.emplace_back(bytes, length);
    }
};

TEST(JSONStreamWriter, StateMachineRefusals) {
    {
        JSONStreamWriter w;
        Pieces sink;
        w.setDelegate(&sink);
        EXPECT_TRUE(w.writeArrayOpen());
        EXPECT_TRUE(w.writeString("a"));
        EXPECT_TRUE(w.writeNumber(Value(3)));
        EXPECT_TRUE(w.writeArrayClose());
        EXPECT_EQ(sink.pieces, (std::vector<std::string>{"[", "\"a\"", ",", "3", "]"}));
        EXPECT_EQ(w.state(), JSONStreamWriterStateComplete::sharedInstance());
        EXPECT_FALSE(w.writeArrayOpen());
        EXPECT_EQ(w.error(), "Stream is closed");
        EXPECT_FALSE(w.writeString("x"));
        EXPECT_EQ(w.error(), "Stream is closed");
    }
    struct KeyCase {
        const char* name;
        bool (*write)(JSONStreamWriter&);
    };
    const std::vector<KeyCase> keyCases = {
        {"number", [](JSONStreamWriter& w) { return w.writeNumber(Value(1)); }},
        {"bool", [](JSONStreamWriter& w) { return w.writeBool(true); }},
        {"null", [](JSONStreamWriter& w) { return w.writeNull(); }},
        {"array", [](JSONStreamWriter& w) { return w.writeArrayOpen(); }},
        {"object", [](JSONStreamWriter& w) { return w.writeObjectOpen(); }},
    };
    for (const auto& c : keyCases) {
        for (bool afterFirstKey : {false, true}) {
            JSONStreamWriter w;
            Pieces sink;
            w.setDelegate(&sink);
            ASSERT_TRUE(w.writeObjectOpen());
            if (afterFirstKey) {
                ASSERT_TRUE(w.writeString("k"));
                ASSERT_TRUE(w.writeNull());
            }
            EXPECT_FALSE(c.write(w)) << c.name;
            EXPECT_EQ(w.error(), "JSON object key must be string") << c.name;
        }
    }
    JSONStreamWriter w;
    EXPECT_FALSE(w.writeArrayClose());
    EXPECT_FALSE(w.error().empty());
}

TEST(JSONStreamWriter, StringAfterTheTopLevelValueIsRefused) {
    JSONStreamWriter w;
    Pieces sink;
    w.setDelegate(&sink);
    EXPECT_TRUE(w.writeValue(Value(Array{})));
    EXPECT_FALSE(w.writeValue(Value("late")));
    EXPECT_EQ(w.error(), "Stream is closed");
    EXPECT_EQ(sink.pieces, (std::vector<std::string>{"[", "]"}));
}

// What the stream writer alone emits for a document, piece by piece.
std::string streamText(const Value& v) {
    JSONStreamWriter w;
    Pieces sink;
    w.setDelegate(&sink);
    EXPECT_TRUE(v.dictionary() ? w.writeObject(*v.dictionary()) : w.writeArray(*v.array()));
    std::string text;
    for (const auto& p : sink.pieces) text += p;
    return text;
}

TEST(JSONWriter, WholeDocumentsGiveTheStreamWritersBytes) {
    Array rows;
    for (int i = 0; i < 3000; ++i)  // well past the first buffers
        rows.push_back(Dictionary{{"序号", i},
                                  {"金额", Decimal::fromMantissa(10000 + i * 37, -2, false)},
                                  {"备注", i % 2 ? Value::null() : Value("签购单 \"短信\"/邮件\n")},
                                  {"可加急", i % 3 == 0},
                                  {"费率", 0.0038}});
    const std::string longText(200000, 'x');  // longer than a buffer on its own
    const std::vector<TextCase> cases = {
        {"rows", Dictionary{{"@@结果集1", rows}}, ""},
        {"long text", Array{longText + "\t" + longText}, ""},
        {"decimals",
         Array{Decimal::fromMantissa(5, -30, true), Decimal::fromMantissa(7, 30, false),
               Decimal::fromMantissa(123456, -3, false), Decimal::fromMantissa(123, -3, true),
               Decimal::fromMantissa(42, -24, false), Decimal::fromMantissa(42, 24, false),
               Decimal::fromMantissa(0, -5, true), *Decimal::fromString("123456789012345678901.5"),
               *Decimal::fromString("-1e-40"), *Decimal::fromString("18446744073709551615")},
         ""},
        {"control bytes and escapes", Dictionary{{std::string("k\x01\"\\", 4), "\b\f\r\x1f"}}, ""},
    };
    for (const auto& c : cases) {
        JSONWriter writer;
        EXPECT_EQ(writer.stringWithObject(c.value), streamText(c.value)) << c.name;
    }
}

// A text of `size` bytes: ASCII and Chinese mixed, the last bytes ASCII to make up the size.
std::string mixedText(std::size_t size, int seed) {
    static const char* const pieces[] = {"交易", "a", "（店）", "12", "成功", "-", "签购单"};
    std::string s;
    for (int k = seed;; ++k) {
        const std::string piece = pieces[k % 7];
        if (s.size() + piece.size() > size) break;
        s += piece;
    }
    while (s.size() < size) s += static_cast<char>('a' + (seed + s.size()) % 26);
    return s;
}

// Rows as answers hold them: keys repeated row after row, texts that repeat in a column, change
// now and then, or keep their length and change one byte (first, middle or last), escapes,
// every number kind, nulls, nested arrays and objects, more columns than a row usually has, and
// enough rows to be written as a large document.
Value answerRows(int rows) {
    Array set;
    for (int i = 0; i < rows; ++i) {
        const std::size_t size = static_cast<std::size_t>(i / 4 % 60);
        std::string same = mixedText(size, i / 240);
        // Each of the next three rows changes one more byte than the row before it: the first,
        // then the middle, then the last (only ASCII bytes, so the text stays UTF-8).
        for (int k = 1; k <= i % 4 && size > 0; ++k) {
            const std::size_t at = k == 1 ? 0 : k == 2 ? size / 2 : size - 1;
            if (static_cast<unsigned char>(same[at]) < 0x80) same[at] = same[at] == 'Z' ? 'Y' : 'Z';
        }
        Array hourly;
        for (int h = 0; h < i % 5; ++h)
            hourly.push_back(Decimal::fromMantissa(i * 7 + h, -2, h % 2));
        Dictionary row{
            {"序号", i},
            {"文本", same},
            {i % 3 ? "商户名称" : "商户名", i % 50 ? "小蜂鸟便利店（科技园店）" : "另一家店"},
            {"备注", i % 2 ? Value::null() : Value("签购单已发送 \"短信\"/邮件\n")},
            {"交易金额", Decimal::fromMantissa(10000 + i * 37L, -(i % 7), i % 11 == 0)},
            {"大额",
             Decimal::fromMantissa(static_cast<std::uint64_t>(i) * 1000003ULL, i % 30 - 5, false)},
            {"无符号", static_cast<unsigned long long>(i) * 4294967311ULL},
            {"有符号", -static_cast<long long>(i) * 65537LL},
            {"费率", i * 0.0038},
            {"可加急", i % 2 == 0},
            {"分时", std::move(hourly)},
            {"子项",
             Dictionary{{"名", mixedText(static_cast<std::size_t>(i % 9), i)}, {"空", Array{}}}},
        };
        for (int c = 0; c < 30; ++c)  // past the columns whose texts are remembered
            row.set("列" + std::to_string(c), c % 2 ? Value(c) : Value(mixedText(12, c + i / 100)));
        set.push_back(std::move(row));
    }
    return Dictionary{{"@总条数", rows}, {"@@结果集1", std::move(set)}};
}

TEST(JSONWriter, AnswerRowsGiveTheStreamWritersBytesAndReadBackToTheSameText) {
    for (int rows : {3, 300, 9000}) {
        const Value answer = answerRows(rows);
        JSONWriter writer;
        const auto text = writer.stringWithObject(answer);
        ASSERT_TRUE(text.has_value()) << rows << ": " << writer.error();
        EXPECT_EQ(*text, streamText(answer)) << rows;
        EXPECT_EQ(JSONRepresentation(JSONValue(*text)), *text) << rows;
    }
}

// A text repeated in a column is only taken as checked while it is the same text: one of the
// same length that is not UTF-8, in any row or column, still makes the document fail as text.
TEST(JSONWriter, ARepeatedTextThatTurnsInvalidFailsAsText) {
    for (std::size_t size : {1, 3, 5, 8, 9, 16, 17, 47, 48}) {
        const std::string good = mixedText(size, 1);
        for (std::size_t at : {std::size_t{0}, good.size() / 2, good.size() - 1}) {
            std::string bad = good;
            bad[at] = '\xff';
            Array rows;
            for (int i = 0; i < 40; ++i)
                rows.push_back(Dictionary{{"a", 1}, {"t", i == 37 ? bad : good}});
            const Value doc = std::move(rows);
            JSONWriter writer;
            EXPECT_FALSE(writer.stringWithObject(doc).has_value()) << good << at;
            auto data = writer.dataWithObject(doc);
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(std::string(data->begin(), data->end()), streamText(doc));
        }
    }
}

TEST(JSONWriter, ATextThatIsNotUtf8AnywhereInTheDocumentFailsAsText) {
    for (const std::string& bad : {std::string("\xe4\xb8"), std::string("ok \xed\xa0\x80 ok"),
                                   std::string("\xe4\xb8\"quoted")}) {
        for (bool asKey : {false, true}) {
            Value v = Array{"中文", asKey ? Value(Dictionary{{bad, 1}}) : Value(bad), "尾"};
            JSONWriter writer;
            EXPECT_FALSE(writer.stringWithObject(v).has_value()) << bad;
            EXPECT_EQ(writer.error(), "");
            auto data = writer.dataWithObject(v);
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(std::string(data->begin(), data->end()), streamText(v));
        }
    }
}

}  // namespace
