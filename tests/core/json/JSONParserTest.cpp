#include <gtest/gtest.h>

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

struct ValueCase {
    const char* text;
    Value value;
    Value::Kind kind;  // of the first element
};

TEST(JSONParser, ReadsValuesAndNumberKinds) {
    const std::vector<ValueCase> cases = {
        {"[0]", Array{0u}, Value::Kind::Unsigned},
        {"[-0]", Array{0}, Value::Kind::Signed},
        {"[5]", Array{5u}, Value::Kind::Unsigned},
        {"[-5]", Array{-5}, Value::Kind::Signed},
        {"[123456789012345678]", Array{123456789012345678u}, Value::Kind::Unsigned},
        {"[-123456789012345678]", Array{-123456789012345678}, Value::Kind::Signed},
        {"[1.5]", Array{Decimal::fromMantissa(15, -1, false)}, Value::Kind::Decimal},
        {"[1e3]", Array{Decimal::fromMantissa(1, 3, false)}, Value::Kind::Decimal},
        {"[2E-2]", Array{Decimal::fromMantissa(2, -2, false)}, Value::Kind::Decimal},
        {"[-.5]", Array{Decimal::fromMantissa(5, -1, true)}, Value::Kind::Decimal},
        {"[0.25e+1]", Array{Decimal::fromMantissa(25, -1, false)}, Value::Kind::Decimal},
        {"[1234567890123456789]", Array{*Decimal::fromString("1234567890123456789")},
         Value::Kind::Decimal},
        {"[18446744073709551615]", Array{*Decimal::fromString("18446744073709551615")},
         Value::Kind::Decimal},
        {"[-0.000000000000000001]", Array{*Decimal::fromString("-0.000000000000000001")},
         Value::Kind::Decimal},
        {"[true,false,null]", Array{true, false, Value::null()}, Value::Kind::Bool},
        {" \t\r\n[ \"a\" , {} ] \n ", Array{"a", Dictionary{}}, Value::Kind::String},
        {R"(["\u00e9\"\\\/\b\f\n\r\t"])", Array{"é\"\\/\b\f\n\r\t"}, Value::Kind::String},
        {R"(["x\ud83d\ude00y"])", Array{"x😀y"}, Value::Kind::String},
        {R"(["a\u0000b"])", Array{std::string("a\0b", 3)}, Value::Kind::String},
        {"[\"商户名称 raw\"]", Array{"商户名称 raw"}, Value::Kind::String},
        {"[\"\x7f\"]", Array{"\x7f"}, Value::Kind::String},
        {R"({"a":1,"b":[],"a":2})", Dictionary{{"a", 2u}, {"b", Array{}}}, Value::Kind::Nil},
    };
    for (const auto& c : cases) {
        JSONParser parser;
        Value v = parser.objectWithString(c.text);
        EXPECT_EQ(parser.error(), "") << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(v[0].kind(), c.kind) << c.text;
        EXPECT_EQ(JSONValue(c.text), c.value) << c.text;
    }
    Value dup = JSONValue(R"({"a":1,"a":2})");
    EXPECT_EQ(dup.count(), 1u);
    EXPECT_EQ(dup["a"].intValue(), 2);
    Value big = JSONValue("[18446744073709551615]");
    EXPECT_EQ(big[0].decimal()->plainText(), "18446744073709551615");
}

struct ErrorCase {
    std::string text;
    std::string error;
};

TEST(JSONParser, RefusesWithExactMessage) {
    const std::vector<ErrorCase> cases = {
        {"", "Unexpected end of input"},
        {"  \n\t ", "Unexpected end of input"},
        {R"({"a":)", "Unexpected end of input"},
        {"[1", "Unexpected end of input"},
        {"[\"abc", "Unexpected end of input"},
        {"[tru", "Unexpected end of input"},
        {R"(["\ud800)", "Unexpected end of input"},
        {R"(["\ud800\u00)", "Unexpected end of input"},
        {R"("x")", "Token 'string' not expected before outer-most array or object"},
        {"5 ", "Token 'number' not expected before outer-most array or object"},
        {"true", "Token 'boolean' not expected before outer-most array or object"},
        {"null", "Token 'null' not expected before outer-most array or object"},
        {"]", "Token 'end of array' not expected before outer-most array or object"},
        {"{}{}", "Token 'start of object' not expected after outer-most array or object"},
        {"[] ,", "Token 'value separator' not expected after outer-most array or object"},
        {"{} x", "Illegal start of token [x]"},
        {"[1,]", "Token 'end of array' not expected as array value"},
        {"[1 2]", "Token 'number' not expected after array value"},
        {"[:]", "Token 'key-value separator' not expected at array start"},
        {R"({"a" "b"})", "Token 'string' not expected after object key"},
        {"{1:2}", "Token 'number' not expected at beginning of object"},
        {R"({"a":1,})", "Token 'end of object' not expected in place of object key"},
        {R"({"a":1 "b"})", "Token 'string' not expected after object value"},
        {R"({"a"::)", "Token 'key-value separator' not expected as object value"},
        {"[+1]", "Leading + is illegal in number"},
        {"[01]", "Leading zero is illegal in number"},
        {"[-01]", "Leading zero is illegal in number"},
        {"[-]", "No digits after initial minus"},
        {"[-e5]", "No digits after initial minus"},
        {"[.5]", "Illegal start of token [.]"},
        {"[1.]", "No digits after decimal point"},
        {"[1.e5]", "No digits after decimal point"},
        {"[1e]", "No digits in exponent"},
        {"[1E+]", "No digits in exponent"},
        {"[trux]", "Expected 'true' after initial 't'"},
        {"[fals]", "Expected 'false' after initial 'f'"},
        {"[nulL]", "Expected 'null' after initial 'n'"},
        {"[@]", "Illegal start of token [@]"},
        {"[\xc3\xa9]", "Illegal start of token [\xc3\x83]"},
        {R"(["\u12G4"])", "Invalid hex quad"},
        {R"(["\udc00"])", "Invalid high character in surrogate pair"},
        {R"(["\ud800x"])", "Missing low character in surrogate pair"},
        {R"(["\ud800\n"])", "Missing low character in surrogate pair"},
        {R"(["\ud800\u00zz"])", "Missing low character in surrogate pair"},
        {R"(["\ud800\u0041"])", "Invalid low character in surrogate pair"},
        {R"(["\ud800\ud800"])", "Invalid low character in surrogate pair"},
        {R"(["\x"])", "Illegal escape character"},
        {"[\"a\tb\"]", "Unescaped control character [0x09]"},
        {"[\"a\\n\x1f\"]", "Unescaped control character [0x1F]"},
        {std::string("[\"\0\"]", 4), "Unescaped control character [0x00]"},
        {"[\"\xff\"]", "Broken Unicode encoding"},
        {"[\"\xc0\xaf\"]", "Broken Unicode encoding"},
        {"[\"\xed\xa0\x80\"]", "Broken Unicode encoding"},
        {"[\"\xf4\x90\x80\x80\"]", "Broken Unicode encoding"},
        {"[\"ok\\t\xe4\xb8\"]", "Broken Unicode encoding"},
    };
    for (const auto& c : cases) {
        JSONParser parser;
        EXPECT_TRUE(parser.objectWithString(c.text).isNil()) << c.text;
        EXPECT_EQ(parser.error(), c.error) << c.text;
        std::string out;
        EXPECT_TRUE(parser.objectWithString(c.text, &out).isNil());
        EXPECT_EQ(out, c.error) << c.text;
        EXPECT_TRUE(JSONValue(c.text).isNil()) << c.text;
    }
    JSONParser parser;
    EXPECT_TRUE(parser.objectWithData(nullptr, 0).isNil());
    EXPECT_EQ(parser.error(), "Input was 'nil'");
    EXPECT_TRUE(parser.objectWithString(std::string_view()).isNil());
    EXPECT_EQ(parser.error(), "Input was 'nil'");
    EXPECT_TRUE(parser.objectWithData(ns::Data{}).isNil());
    EXPECT_EQ(parser.error(), "Unexpected end of input");
    // The facade is reusable: a success clears the message.
    EXPECT_EQ(parser.objectWithString("[]"), Value(Array{}));
    EXPECT_EQ(parser.error(), "");
}

TEST(JSONParser, DepthLimit) {
    JSONParser parser;
    EXPECT_EQ(parser.maxDepth(), 32u);
    std::string ok = std::string(32, '[') + std::string(32, ']');
    EXPECT_FALSE(parser.objectWithString(ok).isNil()) << parser.error();
    std::string deep = std::string(33, '[') + std::string(33, ']');
    EXPECT_TRUE(parser.objectWithString(deep).isNil());
    EXPECT_EQ(parser.error(), "Input depth exceeds max depth of 32");
    // Objects count as levels too.
    std::string objects;
    for (int i = 0; i < 33; ++i) objects += "{\"k\":";
    objects += "1" + std::string(33, '}');
    EXPECT_TRUE(parser.objectWithString(objects).isNil());
    EXPECT_EQ(parser.error(), "Input depth exceeds max depth of 32");
    // An unbounded run of openers stops at the limit.
    EXPECT_TRUE(parser.objectWithString(std::string(1000000, '[')).isNil());
    EXPECT_EQ(parser.error(), "Input depth exceeds max depth of 32");

    parser.setMaxDepth(2);
    EXPECT_FALSE(parser.objectWithString("[[1]]").isNil());
    EXPECT_TRUE(parser.objectWithString("[[[1]]]").isNil());
    EXPECT_EQ(parser.error(), "Input depth exceeds max depth of 2");
}

// A sample that holds every token kind, escapes, raw Chinese and numbers of each kind.
const std::string kSample =
    R"({"@返回接口类型":"BPOS_登录","@请求响应码":"0000","n":[0,-12,3.25,-.5,1e2,)"
    R"(12345678901234567890,true,false,null],"s":"t\"ab\\\/\u00e9\ud83d\ude00\u0000",)"
    R"("@@结果集1":[{"商户名":"店 A","金额":"10.00"},{}],"e":{}})";

TEST(JSONParser, EveryTruncationAnswersEndOfInput) {
    ASSERT_FALSE(JSONValue(kSample).isNil());
    for (std::size_t n = 0; n < kSample.size(); ++n) {
        JSONParser parser;
        EXPECT_TRUE(parser.objectWithString(std::string_view(kSample.data(), n)).isNil()) << n;
        EXPECT_EQ(parser.error(), "Unexpected end of input") << n;
    }
}

// Fed a whole text, the stream parser builds the same value as the one-shot parser.
void expectStreamGivesWholeValue(const std::string& text) {
    const std::string shown = text.size() <= 200 ? text : text.substr(0, 200) + "...";
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser stream;
    stream.setDelegate(&adapter);
    ASSERT_EQ(stream.parse(text), JSONStreamParserComplete) << shown;
    Value whole = JSONValue(text);
    ASSERT_FALSE(whole.isNil()) << shown;
    EXPECT_EQ(whole, accumulator.value()) << shown;
}

// Whole texts and texts fed to the stream parser give the same value, key order and repeated
// keys included, in small objects and in large ones.
TEST(JSONParser, WholeTextsAgreeWithTheStreamParser) {
    std::string large = "{";
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i % 30) + "\":" + std::to_string(i) + ",";
    large += "\"k0\":[{\"a\":1,\"a\":2}]}";
    const std::string texts[] = {
        kSample,
        large,
        "[1,-2,3.5e2,12345678901234567890,0,-0.0,true,false,null,\"\",[],{}]",
        "{\"b\":1,\"a\":2,\"b\":3}",
        " \n[ [ [ \"\\u00e9\\ud83d\\ude00\\n\" ] ] ]\t ",
        std::string(32, '[') + std::string(32, ']'),
    };
    for (const std::string& text : texts)
        ASSERT_NO_FATAL_FAILURE(expectStreamGivesWholeValue(text));
    Value repeated = JSONValue("{\"b\":1,\"a\":2,\"b\":3}");
    EXPECT_EQ(repeated.dictionary()->keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(repeated["b"], Value(3u));
    Value big = JSONValue(large);
    EXPECT_EQ(big.dictionary()->size(), 30u);
    EXPECT_EQ(big.dictionary()->entryAt(0).first, "k0");
    EXPECT_TRUE(big["k0"].isArray());
    EXPECT_EQ(big["k0"].array()->front()["a"], Value(2u));
}

TEST(JSONStreamParser, ByteByByteGivesTheSameValue) {
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser parser;
    parser.setDelegate(&adapter);
    // Each piece lives only for its own call.
    for (std::size_t i = 0; i + 1 < kSample.size(); ++i) {
        std::string piece(1, kSample[i]);
        ASSERT_EQ(parser.parse(piece), JSONStreamParserWaitingForData) << i;
    }
    EXPECT_EQ(parser.parse(std::string(1, kSample.back())), JSONStreamParserComplete);
    EXPECT_EQ(parser.parse(" \n"), JSONStreamParserComplete);
    EXPECT_EQ(accumulator.value(), JSONValue(kSample));
    EXPECT_EQ(accumulator.value()["s"].str(),
              std::string("t\"ab\\/é😀\0", std::string("t\"ab\\/é😀").size() + 1));
    EXPECT_EQ(parser.parse("x"), JSONStreamParserError);
    EXPECT_EQ(parser.error(), "Illegal start of token [x]");
    EXPECT_EQ(parser.parse("[]"), JSONStreamParserError);  // stays in error
}

TEST(JSONStreamParser, KeepsAnUnfinishedTokenWhenTheCallersBufferChanges) {
    const std::size_t cut = kSample.find("BPOS") + 2;  // inside a string token
    for (std::size_t at : {cut, kSample.find("3.25") + 2, kSample.find("\\ud83d") + 3}) {
        JSONStreamParserAccumulator accumulator;
        JSONStreamParserAdapter adapter;
        adapter.setDelegate(&accumulator);
        JSONStreamParser parser;
        parser.setDelegate(&adapter);
        std::string buffer = kSample.substr(0, at);
        ASSERT_EQ(parser.parse(buffer), JSONStreamParserWaitingForData);
        buffer.assign(buffer.size(), '#');  // the caller reuses its buffer
        ASSERT_EQ(parser.parse(kSample.substr(at)), JSONStreamParserComplete) << at;
        EXPECT_EQ(accumulator.value(), JSONValue(kSample)) << at;
    }
}

TEST(JSONParser, HugeExponentsSaturateInsteadOfWrapping) {
    struct Case {
        const char* text;
        int exponent;
    };
    for (const Case& c :
         {Case{"[1e70000]", 32767}, Case{"[1e-70000]", -32768}, Case{"[1e65536]", 32767},
          Case{"[1.5e-99999999999]", -32768}, Case{"[1234567890123456789e70000]", 32767}}) {
        Value v = JSONValue(c.text);
        ASSERT_NE(v[0].decimal(), nullptr) << c.text;
        EXPECT_EQ(v[0].decimal()->exponent(), c.exponent) << c.text;
    }
}

TEST(JSONStreamParser, MultipleDocumentsWhenAsked) {
    JSONStreamParserAccumulator accumulator;
    JSONStreamParserAdapter adapter;
    adapter.setDelegate(&accumulator);
    JSONStreamParser parser;
    parser.setDelegate(&adapter);
    parser.setSupportMultipleDocuments(true);
    EXPECT_EQ(parser.parse("[1] {\"a\":2}"), JSONStreamParserWaitingForData);
    EXPECT_EQ(accumulator.value(), Value(Dictionary{{"a", 2u}}));
}

TEST(JSONParser, CompactAnswerRoundTripsThroughTheWriter) {
    const std::string text =
        R"({"@返回接口类型":"BPOS_商户_刷新首页","@请求响应码":"0000","@@结果集1":)"
        R"([{"序号":1,"名称":"a\"b","空":null,"是":true}],"大":-9223372036854775807})";
    Value v = JSONValue(text);
    ASSERT_FALSE(v.isNil());
    EXPECT_EQ(JSONRepresentation(v), text);
}

}  // namespace

namespace {

TEST(JSONUTF8Stream, StrictUtf8Check) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain ascii text, longer than eight bytes", true},
        {"\xc3\xa9", true},                            // U+00E9
        {"\xe4\xb8\xad\xe6\x96\x87 and ascii", true},  // Chinese then ASCII
        {"\xed\x9f\xbf", true},                        // U+D7FF
        {"\xef\xbf\xbf", true},                        // U+FFFF
        {"\xf0\x9f\x98\x80", true},                    // U+1F600
        {"\xf4\x8f\xbf\xbf", true},                    // U+10FFFF
        {"\x80", false},
        {"\xc1\xbf", false},          // overlong
        {"\xe0\x9f\xbf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf0\x8f\xbf\xbf", false},  // overlong
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"abc\xe4\xb8", false},  // cut short
        {"\xe4\xb8"
         "a",
         false},
        {"\xc3", false},
        {"12345678\xff", false},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(JSONUTF8Stream::isValidUTF8(bytes.data(), bytes.size()), valid) << bytes;
}

TEST(JSONUTF8Stream, OnePassScanStopsWhereTheRunStopsAndJudgesItAlike) {
    std::vector<std::string> runs = {
        "",
        "plain ascii text, longer than eight bytes",
        "\xe4\xb8\xad\xe6\x96\x87 and ascii",
        "\xc3\xa9\xf0\x9f\x98\x80\xef\xbf\xbf\xed\x9f\xbf\xf4\x8f\xbf\xbf",
        "\x80",
        "\xc1\xbf",
        "\xe0\x9f\xbf",
        "\xed\xa0\x80",
        "\xf0\x8f\xbf\xbf",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80",
        "abc\xe4\xb8",
        "12345678\xff 12345678",
    };
    // Long runs of Chinese and full-width punctuation with one byte spoilt at each place (read
    // two characters to a word), and ASCII with a stop byte at each place (read eight bytes to
    // a word, the last few in an overlapping one).
    const std::string chinese = "中文（店）交易成功签购单";
    for (std::size_t at = 0; at < chinese.size(); ++at)
        for (char spoilt : {'\x80', 'A', '\xe0', '\xed', '\xc3', '\xff', '"'}) {
            std::string bytes = chinese;
            bytes[at] = spoilt;
            runs.push_back(bytes);
        }
    for (std::size_t size = 8; size <= 18; ++size)
        for (std::size_t at = 0; at < size; ++at) {
            std::string bytes(size, 'a');
            bytes[at] = at % 2 ? '\\' : '\x1f';
            runs.push_back(bytes);
        }
    for (const std::string& bytes : runs) {
        for (const char* stop : {"", "\"", "\\n", "\n"}) {
            for (const char* end : {"\xe4\xb8\xad", ""}) {
                const std::string text = bytes + stop + end;
                bool valid = true;
                const std::size_t run =
                    JSONUTF8Stream::plainUTF8RunLength(text.data(), text.size(), &valid);
                const std::size_t expected =
                    JSONUTF8Stream::plainRunLength(text.data(), text.size());
                EXPECT_EQ(run, expected) << bytes << stop;
                EXPECT_EQ(valid, JSONUTF8Stream::isValidUTF8(text.data(), expected))
                    << bytes << stop;
            }
        }
    }
}

// Long arrays grow by what the rest of the text can hold; whatever follows them, they hold
// exactly their elements, in order.
TEST(JSONParser, LongArraysHoldEveryElementInOrder) {
    auto longArray = [](int n, int salt) {
        std::string a = "[";
        for (int i = 0; i < n; ++i) {
            if (i) a += ',';
            a += i % 7 == 0 ? "\"t" + std::to_string(i + salt) + "\"" : std::to_string(i + salt);
            if (i % 1000 == 999) a += "  ";  // elements of uneven length
        }
        return a + "]";
    };
    const std::string texts[] = {
        longArray(200000, 0),
        "[" + longArray(70000, 1) + "," + longArray(150000, 2) + "," + longArray(66000, 3) + "]",
        "{\"a\":" + longArray(100000, 4) + ",\"tail\":\"" + std::string(3000000, 'x') + "\"}",
    };
    for (const std::string& text : texts)
        ASSERT_NO_FATAL_FAILURE(expectStreamGivesWholeValue(text));
    Value v = JSONValue(texts[1]);
    ASSERT_EQ(v.count(), 3u);
    EXPECT_EQ(v[1].count(), 150000u);
    EXPECT_EQ(v[1][149999], Value(150001u));
    EXPECT_EQ(v[2][0], Value("t3"));
}

}  // namespace
