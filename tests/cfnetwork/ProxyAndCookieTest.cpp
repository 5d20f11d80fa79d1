#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cfnetwork/HTTPCookie.h"
#include "platform/cfnetwork/Proxy.h"
#include "tests/support/ScopedEnv.h"

TEST(Proxy, SettingsPickTheProxyPerSchemeAndHonourExclusions) {
    cf::ProxySettings s;
    s.httpProxy = "proxy.example:3128";
    s.httpsProxy = "http://secure.example:8443";
    s.noProxy = "internal.example, .corp";
    struct Case {
        std::string url;
        std::string type;
        std::string host;
        int port;
    } cases[] = {
        {"http://a.example/x", cf::kProxyTypeHTTP, "proxy.example", 3128},
        {"https://a.example/x", cf::kProxyTypeHTTPS, "secure.example", 8443},
        {"http://internal.example/", cf::kProxyTypeNone, "", 0},
        {"http://db.corp/", cf::kProxyTypeNone, "", 0},
        {"http://127.0.0.1:8080/", cf::kProxyTypeNone, "", 0},
        {"http://localhost/", cf::kProxyTypeNone, "", 0},
    };
    for (auto& c : cases) {
        auto list = cf::copyProxiesForURL(c.url, s);
        ASSERT_FALSE(list.empty()) << c.url;
        EXPECT_EQ(list[0].type, c.type) << c.url;
        EXPECT_EQ(list[0].host, c.host) << c.url;
        EXPECT_EQ(list[0].port, c.port) << c.url;
    }
    cf::ProxySettings socks;
    socks.allProxy = "socks5://s.example:1080";
    EXPECT_EQ(cf::copyProxiesForURL("http://a.example/", socks)[0].type, cf::kProxyTypeSOCKS);
    cf::ProxySettings pac;
    pac.autoConfigURL = "file:///etc/proxy.pac";
    auto auto_ = cf::copyProxiesForURL("http://a.example/", pac);
    EXPECT_EQ(auto_[0].type, cf::kProxyTypeAutoConfigurationURL);
    EXPECT_EQ(auto_[0].autoConfigurationURL, "file:///etc/proxy.pac");
}

using nstest::ScopedEnv;

// The variables are read afresh on every call: the lower-case name first, an empty value as
// unset, the upper-case name otherwise.
TEST(Proxy, SystemSettingsFollowTheEnvironmentOnEveryCall) {
    struct Case {
        std::optional<std::string> lower, upper;
        std::string expected;
    } cases[] = {
        {std::nullopt, std::nullopt, ""},
        {"low.example:1", std::nullopt, "low.example:1"},
        {std::nullopt, "UP.example:2", "UP.example:2"},
        {"low.example:1", "UP.example:2", "low.example:1"},
        {"", "UP.example:2", "UP.example:2"},
        {"", "", ""},
    };
    const std::pair<const char*, const char*> names[] = {
        {"http_proxy", "HTTP_PROXY"}, {"https_proxy", "HTTPS_PROXY"}, {"all_proxy", "ALL_PROXY"},
        {"no_proxy", "NO_PROXY"},     {"auto_proxy", "AUTO_PROXY"},
    };
    std::vector<std::unique_ptr<ScopedEnv>> cleared;
    for (auto& [lower, upper] : names) {
        cleared.push_back(std::make_unique<ScopedEnv>(lower, std::nullopt));
        cleared.push_back(std::make_unique<ScopedEnv>(upper, std::nullopt));
    }
    auto field = [](const cf::ProxySettings& s, std::size_t i) {
        const std::string* f[] = {&s.httpProxy, &s.httpsProxy, &s.allProxy, &s.noProxy,
                                  &s.autoConfigURL};
        return *f[i];
    };
    for (std::size_t i = 0; i < std::size(names); ++i) {
        for (auto& c : cases) {
            const ScopedEnv lower(names[i].first, c.lower);
            const ScopedEnv upper(names[i].second, c.upper);
            auto s = cf::copySystemProxySettings();
            ASSERT_TRUE(s);
            EXPECT_EQ(field(*s, i), c.expected)
                << names[i].first << "=" << c.lower.value_or("(unset)") << " " << names[i].second
                << "=" << c.upper.value_or("(unset)");
            for (std::size_t j = 0; j < std::size(names); ++j)
                if (j != i) {
                    EXPECT_EQ(field(*s, j), "") << names[j].first;
                }
        }
    }
}

TEST(HTTPCookie, ParsesAttributesAndMatchesUrls) {
    auto cookies = cf::HTTPCookie::cookiesWithResponseHeaderFields(
        {"sid=abc; Path=/app; HttpOnly", "pref=1; Domain=.example.com; Secure", "bad",
         "other=1; Domain=evil.test"},
        "http://shop.example.com/app/login");
    ASSERT_EQ(cookies.size(), 2u);
    EXPECT_EQ(cookies[0].name, "sid");
    EXPECT_EQ(cookies[0].path, "/app");
    EXPECT_TRUE(cookies[0].httpOnly);
    EXPECT_TRUE(cookies[0].matchesURL("http://shop.example.com/app/x"));
    EXPECT_FALSE(cookies[0].matchesURL("http://shop.example.com/apples"));
    EXPECT_FALSE(cookies[0].matchesURL("http://a.shop.example.com/app/"));
    EXPECT_TRUE(cookies[1].matchesURL("https://www.example.com/"));
    EXPECT_FALSE(cookies[1].matchesURL("http://www.example.com/"));
}

TEST(HTTPCookieStorage, SameIdentityReplacesAndExpiredDeletes) {
    cf::HTTPCookieStorage store;
    std::string url = "http://h.test/";
    store.setCookies(cf::HTTPCookie::cookiesWithResponseHeaderFields({"a=1", "b=2"}, url), url);
    store.setCookies(cf::HTTPCookie::cookiesWithResponseHeaderFields({"a=3"}, url), url);
    auto sent = store.cookiesForURL(url);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "b");
    EXPECT_EQ(sent[1].value, "3");
    store.setCookies(cf::HTTPCookie::cookiesWithResponseHeaderFields({"b=x; Max-Age=0"}, url), url);
    EXPECT_EQ(store.cookiesForURL(url).size(), 1u);
}
