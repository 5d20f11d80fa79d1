#include <gtest/gtest.h>

#include "platform/foundation/URL.h"

namespace {

TEST(URLTest, Parts) {
    ns::URL u = ns::URL::URLWithString(
        "https://ann:s3cret@pos.example.com:8443/api/v1/login/?a=1&b=%E4%B8%AD#top");
    ASSERT_TRUE(u.isValid());
    EXPECT_EQ(u.scheme(), "https");
    EXPECT_EQ(u.host(), "pos.example.com");
    EXPECT_EQ(u.port(), 8443);
    EXPECT_EQ(u.path(), "/api/v1/login");
    EXPECT_EQ(u.lastPathComponent(), "login");
    EXPECT_EQ(u.query(), "a=1&b=%E4%B8%AD");
    EXPECT_EQ(u.fragment(), "top");
    EXPECT_EQ(u.user(), "ann");
    EXPECT_EQ(u.password(), "s3cret");
    EXPECT_EQ(u.absoluteString(),
              "https://ann:s3cret@pos.example.com:8443/api/v1/login/?a=1&b=%E4%B8%AD#top");
    EXPECT_FALSE(u.isFileURL());

    ns::URL plain = ns::URL::URLWithString("http://example.com");
    EXPECT_EQ(plain.port(), -1);
    EXPECT_EQ(plain.path(), "");
    EXPECT_EQ(plain.query(), "");
}

TEST(URLTest, InvalidTextGivesAnInvalidURL) {
    const char* bad[] = {"", "http://exa mple.com/", "http://[::1", "http://example.com:99999/"};
    for (const char* s : bad) {
        ns::URL u = ns::URL::URLWithString(s);
        EXPECT_FALSE(u.isValid()) << s;
        EXPECT_EQ(u.absoluteString(), "") << s;
        EXPECT_EQ(u.host(), "") << s;
    }
    EXPECT_FALSE(ns::URL().isValid());
}

TEST(URLTest, ResolvesRelativeReferences) {
    const ns::URL base = ns::URL::URLWithString("http://a.example/b/c/d;p?q");
    struct Case {
        const char *relative, *expected;
    } cases[] = {
        {"g", "http://a.example/b/c/g"},
        {"./g/", "http://a.example/b/c/g/"},
        {"/g", "http://a.example/g"},
        {"//other.example/x", "http://other.example/x"},
        {"?y", "http://a.example/b/c/d;p?y"},
        {"../../g", "http://a.example/g"},
        {"https://secure.example/", "https://secure.example/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::URL::URLWithString(c.relative, base).absoluteString(), c.expected)
            << c.relative;
    // Without a usable base the text stands alone.
    EXPECT_EQ(ns::URL::URLWithString("g", ns::URL()).absoluteString(), "g");
}

TEST(URLTest, FileURLs) {
    ns::URL f = ns::URL::fileURLWithPath("/tmp/a b/收据.png");
    EXPECT_TRUE(f.isFileURL());
    EXPECT_EQ(f.path(), "/tmp/a b/收据.png");
    EXPECT_EQ(f.lastPathComponent(), "收据.png");
    EXPECT_EQ(f.scheme(), "file");
    EXPECT_EQ(f, ns::URL::URLWithString(f.absoluteString()));
}

}  // namespace
