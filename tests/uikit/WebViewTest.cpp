#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/uikit/Application.h"
#include "platform/uikit/WebView.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {
struct Pages {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    Pages() {
        server.Get("/faq", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<html><head><title>常见问题</title></head><body><h1>常见问题</h1>"
                "<p>到账时间：T+1</p><a href=\"/next\">下一页</a></body></html>",
                "text/html; charset=utf-8");
        });
        server.Get("/next", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>第二页</p>", "text/html; charset=utf-8");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~Pages() {
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

struct Events : WebViewDelegate {
    std::vector<std::string> log;
    bool allow = true;
    bool webView(WebView*, const URLRequest& r, WebViewNavigationType) override {
        log.push_back("should " + r.url);
        return allow;
    }
    void webViewDidStartLoad(WebView*) override { log.push_back("start"); }
    void webViewDidFinishLoad(WebView*) override { log.push_back("finish"); }
    void webView(WebView*, const WebError& e) override {
        log.push_back("fail " + std::to_string(e.code));
    }
};
}  // namespace

TEST(UikitWebView, LoadsPagesFollowsLinksAndGoesBack) {
    Events events;
    test::UiDriver d;
    Pages pages;
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    web->setDelegate(&events);
    d.show(web);
    web->loadRequest(URLRequest::requestWithURL(pages.url("/faq"), 30));
    ASSERT_TRUE(d.runUntil([&] { return !web->isLoading(); }, 10));
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"should " + pages.url("/faq"), "start", "finish"}));
    EXPECT_EQ(web->pageTitle(), "常见问题");
    EXPECT_NE(web->pageText().find("到账时间：T+1"), std::string::npos);
    EXPECT_FALSE(web->canGoBack());

    web->clickLink("/next");
    ASSERT_TRUE(d.runUntil([&] { return !web->isLoading(); }, 10));
    EXPECT_EQ(web->currentURL(), pages.url("/next"));
    EXPECT_NE(web->pageText().find("第二页"), std::string::npos);
    ASSERT_TRUE(web->canGoBack());
    web->goBack();
    ASSERT_TRUE(d.runUntil([&] { return !web->isLoading(); }, 10));
    EXPECT_EQ(web->currentURL(), pages.url("/faq"));
    EXPECT_TRUE(web->canGoForward());

    events.log.clear();
    web->loadRequest({pages.url("/missing")});
    ASSERT_TRUE(d.runUntil([&] { return !web->isLoading(); }, 10));
    EXPECT_EQ(events.log.back(), "fail 404");

    events.allow = false;  // the delegate can refuse a load
    events.log.clear();
    web->loadRequest({pages.url("/next")});
    EXPECT_EQ(events.log.size(), 1u);
    EXPECT_FALSE(web->isLoading());
}

TEST(UikitWebView, TelLinksAskBeforeHandingTheNumberOver) {
    test::UiDriver d;
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    d.show(web);
    std::size_t before = Application::sharedApplication().openedURLs().size();
    web->loadRequest({"tel:4006666666"});
    ASSERT_NE(d.currentAlert(), nullptr);
    EXPECT_EQ(d.currentAlert()->title(), "4006666666");
    EXPECT_TRUE(d.tapAlertButton("呼叫"));
    ASSERT_EQ(Application::sharedApplication().openedURLs().size(), before + 1);
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "tel:4006666666");

    web->loadHTMLString("<p>本地页面</p>", "file:///tmp/");
    EXPECT_NE(web->pageText().find("本地页面"), std::string::npos);
}
