#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cfnetwork/HTTPMessage.h"
#include "platform/cfnetwork/HeaderFields.h"

namespace {
// Byte by byte, folding only A-Z: the order the fields must keep.
int referenceCompare(const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
}  // namespace

// Names of every length around the word size, differing in case, at the letters' edges
// ('@' '[' '`' '{') and in bytes above 0x7f, compare as the plain byte-wise fold does.
TEST(HeaderFields, NamesCompareAndMatchIgnoringOnlyASCIILetterCase) {
    std::vector<std::string> names = {
        "",
        "a",
        "A",
        "@",
        "[",
        "`",
        "{",
        "Content-Length",
        "content-length",
        "CONTENT-LENGTH",
        "Content-Type",
        "Content-Lengti",
        "Content-",
        "content-",
        "Content-@",
        "Content-[",
        "Content-`",
        "Content-{",
        "Set-Cookie",
        "set-cookiE",
        "X-Very-Long-Field-Name-Of-Many-Words",
        "x-very-long-field-name-of-many-wordS",
        "x-very-long-field-name-of-many-word",
        std::string("caf\xc3\xa9-Name"),
        std::string("CAF\xc3\x89-Name"),
        std::string("Abcdefg\xc1"),
        std::string("abcdefg\xe1"),
        std::string("Abcdefgh\xc1"),
        std::string("abcdefgh\xe1"),
        std::string("ABCDEFGH\x80zz"),
        std::string("abcdefgh\x7fzz"),
    };
    cf::CaseInsensitiveLess less;
    for (auto& a : names) {
        for (auto& b : names) {
            const int expected = referenceCompare(a, b);
            EXPECT_EQ(less(a, b), expected < 0) << "'" << a << "' < '" << b << "'";
            EXPECT_EQ(cf::equalsIgnoringCase(a, b), expected == 0)
                << "'" << a << "' == '" << b << "'";
        }
    }
    EXPECT_EQ(cf::lowercase("Content-TYPE\xc3\x89"), "content-type\xc3\x89");
}

// A head read a line at a time: repeated names join in arrival order under the first spelling,
// every letter case finds them, each Set-Cookie stays apart, an interim answer is dropped.
TEST(HeaderFields, ResponseHeadJoinsRepeatedFieldsAndFindsThemInAnyCase) {
    auto m = cf::HTTPMessage::createEmptyResponse();
    for (const char* line :
         {"HTTP/1.1 100 Continue\r\n", "X-Interim: gone\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
          "Via: first\r\n", "Set-Cookie: a=1\r\n", "x-trace:  one \r\n", "VIA: second\r\n",
          "set-cookie: b=2\r\n", "X-TRACE: two\r\n", "via:third\r\n", "Content-Length: 5\r\n"})
        EXPECT_FALSE(m->appendResponseHeaderLine(line)) << line;
    EXPECT_TRUE(m->appendResponseHeaderLine("\r\n"));
    EXPECT_FALSE(m->appendResponseHeaderLine("Late: trailer\r\n"));
    EXPECT_TRUE(m->isHeaderComplete());
    EXPECT_EQ(m->responseStatusCode(), 200);
    EXPECT_EQ(m->responseStatusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(m->version(), "HTTP/1.1");
    const auto& f = m->allHeaderFields();
    EXPECT_EQ(f.size(), 4u);
    EXPECT_EQ(f.count("X-Interim"), 0u);
    EXPECT_EQ(f.count("Late"), 0u);
    for (const char* name : {"Via", "via", "VIA", "vIa"}) {
        ASSERT_EQ(f.count(name), 1u) << name;
        EXPECT_EQ(f.find(name)->first, "Via");
        EXPECT_EQ(m->headerFieldValue(name), "first, second, third") << name;
    }
    EXPECT_EQ(m->headerFieldValue("X-Trace"), "one, two");
    EXPECT_EQ(f.find("x-TRACE")->first, "x-trace");
    EXPECT_EQ(m->headerFieldValue("SET-COOKIE"), "a=1, b=2");
    EXPECT_EQ(m->setCookieValues(), (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(m->headerFieldValue("content-length"), "5");
    EXPECT_EQ(m->headerFieldValue("Content-Type"), "");
}
