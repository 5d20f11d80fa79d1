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

namespace {
// The fields a head must end with, built the plain way: first spelling, repeats joined.
cf::HeaderFields expectedFields(const std::vector<std::pair<std::string, std::string>>& lines) {
    cf::HeaderFields f;
    for (auto& [name, value] : lines) {
        auto it = f.find(name);
        if (it == f.end())
            f.emplace(name, value);
        else
            it->second += ", " + value;
    }
    return f;
}
}  // namespace

// Heads one after another on one thread, with few and many fields, short and long values,
// repeats and requests' own fields: each message holds exactly its own fields, whatever an
// earlier message held.
TEST(HeaderFields, EachHeadHoldsExactlyItsOwnFieldsWhateverCameBefore) {
    const std::string longValue(300, 'v'), midValue(200, 'm');
    for (int round = 0; round < 6; ++round) {
        std::vector<std::pair<std::string, std::string>> lines;
        const int count = round % 3 == 0 ? 3 : round % 3 == 1 ? 17 : 40;
        for (int i = 0; i < count; ++i) {
            std::string name = "X-Field-" + std::to_string(i % (round == 2 ? 25 : 1000));
            std::string value = i % 7 == 0   ? longValue
                                : i % 5 == 0 ? midValue
                                             : std::to_string(round) + "." + std::to_string(i);
            if (i % 4 == 1) name = cf::lowercase(name);
            lines.emplace_back(name, value);
        }
        auto m = cf::HTTPMessage::createEmptyResponse();
        EXPECT_FALSE(m->appendResponseHeaderLine("HTTP/1.1 200 OK\r\n"));
        // A copy of the unfinished head (as a stream hands out) goes on apart from the original.
        std::shared_ptr<cf::HTTPMessage> copy;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == lines.size() / 2) copy = std::make_shared<cf::HTTPMessage>(*m);
            EXPECT_FALSE(m->appendResponseHeaderLine(lines[i].first + ": " + lines[i].second));
        }
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->isHeaderComplete());
        EXPECT_EQ(copy->allHeaderFields(),
                  expectedFields({lines.begin(), lines.begin() + lines.size() / 2}));
        EXPECT_FALSE(copy->appendResponseHeaderLine("X-Only-In-The-Copy: 1"));
        EXPECT_EQ(copy->headerFieldValue("x-only-in-the-copy"), "1");
        EXPECT_FALSE(m->hasHeaderField("X-Only-In-The-Copy"));
        const auto expected = expectedFields(lines);
        for (auto& [name, value] : expected) {
            EXPECT_TRUE(m->hasHeaderField(cf::lowercase(name))) << name;
            EXPECT_EQ(m->headerFieldValue(name), value) << name;
        }
        EXPECT_FALSE(m->hasHeaderField("X-Field-"));
        EXPECT_TRUE(m->appendResponseHeaderLine("\r\n"));
        EXPECT_EQ(m->allHeaderFields(), expected) << "round " << round;
        for (auto& [name, value] : expected) EXPECT_EQ(m->headerFieldValue(name), value) << name;

        auto request = cf::HTTPMessage::createRequest("GET", "http://example.test/", "HTTP/1.1");
        ASSERT_TRUE(request);
        request->setHeaderFieldValue("Accept", round % 2 ? longValue : "x");
        request->setHeaderFieldValue("accept", "text/plain");
        request->setHeaderFieldValue("Host", "example.test");
        request->setHeaderFieldValue("Host", "");
        EXPECT_EQ(request->allHeaderFields(), (cf::HeaderFields{{"Accept", "text/plain"}}));
        EXPECT_EQ(request->allHeaderFields().begin()->first, "Accept");
    }
}
