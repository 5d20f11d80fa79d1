// The web view on the browser engine, against loopback HTTP(S) servers. Each test program starts
// the engine once (one profile); the virtual clock drives only the load time-out.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/foundation/Settings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/WebView.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/http/TLSTestServer.h"
#include "tests/support/http/TestCertificates.h"
#include "tests/support/ui/UiDriver.h"

// POSIX leaves this declaration to the program. It lets a spawned process inherit this one's
// environment.
extern char** environ;

using namespace ui;
using testsupport::RawHTTPServer;
using testsupport::Reply;

namespace {

// Pages by path; anything else is a 404; "/never" takes the request and never answers.
struct Site {
    // Declared before the server, whose handler reads it: members are built in order and destroyed
    // in reverse, so the pages are there for as long as the server is. The handler holds this, so
    // a Site must stay where it was built.
    std::map<std::string, std::string> pages;
    RawHTTPServer server;
    using Pages = std::map<std::string, std::string>;
    explicit Site(Pages p)
        : pages(std::move(p)), server([this](const testsupport::ReceivedRequest& r) {
              // The query is cut off, so "/page?1" is served as "/page". Without a question mark
              // find gives npos and substr keeps the whole target.
              const std::string path = r.target.substr(0, r.target.find('?'));
              if (path == "/never") return Reply{"", Reply::After::NeverAnswer};
              auto it = pages.find(path);
              if (it == pages.end())
                  return Reply::ok("<p>没有这一页</p>", "text/html; charset=utf-8", {}, 404,
                                   "Not Found");
              // The length is tested first because size() - 4 would wrap around for a shorter path
              // and substr would throw.
              const bool svg = path.size() > 4 && path.substr(path.size() - 4) == ".svg";
              return Reply::ok(it->second, svg ? "image/svg+xml" : "text/html; charset=utf-8");
          }) {}
    std::string url(const std::string& path) const { return server.url(path); }
    // Compares without the query, so asking for "/out" also finds a request for "/out?backurl".
    bool asked(const std::string& path) const {
        for (const auto& r : server.requests())
            if (r.target.substr(0, r.target.find('?')) == path) return true;
        return false;
    }
};

// Turns the delegate calls into lines of text in the order they come, so a test can compare a
// whole load at once, for example "should <address> link", "start", "finish".
struct Events : WebViewDelegate {
    std::vector<std::string> log;
    // Accepts everything until a test puts its own rule here.
    std::function<bool(const std::string&)> allow = [](const std::string&) { return true; };
    bool webView(WebView*, const URLRequest& r, WebViewNavigationType type) override {
        // Indexed by the navigation type's number, so the order must follow that enumeration.
        const char* names[] = {"link", "form", "history", "reload", "resubmit", "other"};
        // Logged before the rule is asked, so a refused navigation leaves its entry too.
        log.push_back("should " + r.url + " " + names[int(type)]);
        return allow(r.url);
    }
    void webViewDidStartLoad(WebView*) override { log.push_back("start"); }
    void webViewDidFinishLoad(WebView*) override { log.push_back("finish"); }
    void webView(WebView*, const WebError& e) override {
        log.push_back("fail " + std::to_string(e.code));
    }
    // The load's end was told: the last entry is a finish or a failure.
    bool settled() const {
        // rfind with position 0 tests for a prefix, which takes in a failure of any code. A
        // "should" or "start" logged later makes this false again.
        return !log.empty() && (log.back() == "finish" || log.back().rfind("fail", 0) == 0);
    }
    std::size_t count(const std::string& entry) const {
        return std::size_t(std::count(log.begin(), log.end(), entry));
    }
};

// A web view filling a screen, its delegate the events.
struct Browser {
    // Declared before the driver and the web view, and therefore destroyed after them, as the view
    // holds a plain pointer to it.
    Events events;
    test::UiDriver d;
    std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect(0, 0, 320, 480));
    Browser() {
        web->setDelegate(&events);
        d.show(web);
    }
    // Taken off before any member is destroyed, so tearing down the view logs nothing.
    ~Browser() { web->setDelegate(nullptr); }
    // Loads and waits until the load's end was told.
    bool load(const URLRequest& r) {
        // Without this the end of an earlier load would count as settled and the wait would return
        // at once.
        events.log.clear();
        web->loadRequest(r);
        // True for a failed load as well; callers look at the last entry to learn which end it
        // was.
        return d.runUntil([&] { return events.settled(); }, 20);
    }
    // Taps the page until it reacts: a page just finished may not yet take input in its
    // renderer on a busy machine, and a tap it never saw is tapped again.
    bool tapUntil(const std::function<bool()>& reacted) {
        // A tap that cannot be delivered gives up at once, while one that gets no reaction is
        // repeated, up to five in all. Callers clear the log first when their condition reads it.
        for (int i = 0; i < 5; ++i) {
            if (!d.tap(web.get())) return false;
            if (d.runUntil(reacted, 4)) return true;
        }
        return false;
    }
    // Counts from the last time the log was cleared, and takes more finishes than asked for as
    // enough.
    bool waitFinishes(std::size_t n) {
        return d.runUntil([&] { return events.count("finish") >= n && !web->isLoading(); }, 20);
    }
    // The colour the window shows at a point of the web view.
    Color colorAt(Point p) {
        ImagePtr shot = d.window().snapshot();
        // Two steps: from the view's points to the window's, then by the screen's scale to pixels.
        // At scale 2 the window point (160, 30) is read at pixel (320, 60).
        const Point w = web->convertPointToView(p, &d.window());
        const double s = Screen::mainScreen().scale();
        return shot->colorAtPixel(int(w.x * s), int(w.y * s));
    }
};

// Each channel may be off by 0.05, about 12 steps of 255, which leaves room for rounding on the
// way to the screen.
bool near(const Color& c, double r, double g, double b) {
    return std::abs(c.red - r) < 0.05 && std::abs(c.green - g) < 0.05 &&
           std::abs(c.blue - b) < 0.05;
}

// With no margin the blue box covers y 0 to 60 and the image y 60 to 100, with the body's red
// below. The script replaces the paragraph's text, so the old words are gone from the page if it
// ran.
const char* const kStyledPage =
    "<html><head><title>常见问题</title><style>"
    "body{margin:0;background:#ff0000} #box{height:60px;background:#0000ff}"
    "img{display:block;width:40px;height:40px}</style></head><body>"
    "<div id=box></div><img src=\"/dot.svg\"><p id=t>原文</p>"
    "<script>document.getElementById('t').textContent='脚本改过的文字';</script>"
    "</body></html>";

}  // namespace

TEST(UikitWebView, RunsScriptsWithStylesAndImagesAndTellsStartThenFinish) {
    Site site({{"/faq", kStyledPage},
               {"/dot.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                "<rect width=\"40\" height=\"40\" fill=\"#00ff00\"/></svg>"}});
    Browser b;
    ASSERT_TRUE(b.load(URLRequest::requestWithURL(site.url("/faq"), 30)));
    // The whole log is compared, so the image the page fetches must not show up as a navigation of
    // its own.
    EXPECT_EQ(b.events.log, (std::vector<std::string>{"should " + site.url("/faq") + " other",
                                                      "start", "finish"}));
    EXPECT_FALSE(b.web->isLoading());
    EXPECT_EQ(b.web->currentURL(), site.url("/faq"));
    EXPECT_EQ(b.web->pageTitle(), "常见问题");
    EXPECT_NE(b.web->pageText().find("脚本改过的文字"), std::string::npos);
    // The first wording stands in the page's source, so its absence shows that the text is read
    // after the script ran.
    EXPECT_EQ(b.web->pageText().find("原文"), std::string::npos);
    EXPECT_FALSE(b.web->canGoBack());
    // On screen: the style sheet's blue box over the red page, the image's green under it
    // (the engine may show a few pictures before the last one).
    EXPECT_TRUE(b.d.runUntil(
        [&] {
            return near(b.colorAt({160, 30}), 0, 0, 1) && near(b.colorAt({20, 80}), 0, 1, 0) &&
                   near(b.colorAt({200, 400}), 1, 0, 0);
        },
        20));
}

TEST(UikitWebView, PageFollowsAFingerDrawnUp) {
    Browser b;
    b.web->loadHTMLString(
        "<body style=\"margin:0\"><div style=\"height:200px;background:#f00\"></div>"
        "<div style=\"height:2000px;background:#00f\"></div></body>",
        "http://127.0.0.1/");
    ASSERT_TRUE(b.waitFinishes(1));
    // Waits for the red part to be painted before dragging, as a finished load may still have
    // nothing on screen.
    ASSERT_TRUE(b.d.runUntil([&] { return near(b.colorAt({160, 100}), 1, 0, 0); }, 20));
    // The finger goes up 300 points. The red part is 200 tall, so any scroll of more than 100
    // brings blue to y 100.
    ASSERT_TRUE(b.d.drag(b.web.get(), {160, 400}, {160, 100}));
    EXPECT_TRUE(b.d.runUntil([&] { return near(b.colorAt({160, 100}), 0, 0, 1); }, 20));
    EXPECT_FALSE(b.web->isLoading());
}

TEST(UikitWebView, CachePolicyReachesTheServer) {
    Site site(Site::Pages{{"/page", "<p>页面</p>"}});
    Browser b;
    const struct {
        URLRequestCachePolicy policy;
        const char* cacheControl;
    } cases[] = {
        {URLRequestCachePolicy::ReloadRevalidatingCacheData, "max-age=0"},
        {URLRequestCachePolicy::ReloadIgnoringLocalCacheData, "no-cache"},
        {URLRequestCachePolicy::UseProtocolCachePolicy, ""},
    };
    for (const auto& c : cases) {
        // Marks where this case's requests begin, since the server keeps those of the earlier
        // cases.
        const std::size_t before = site.server.requestCount();
        // A new address each time: the engine revalidates a page loaded again anyway.
        const std::string path = "/page?" + std::to_string(int(c.policy));
        ASSERT_TRUE(b.load(URLRequest::requestWithURL(site.url(path), c.policy, 30)));
        EXPECT_EQ(b.events.log.back(), "finish");
        // The page's own request (the engine may also ask for an icon).
        const auto seen = site.server.requests();
        // Matches the full target with its query, which an icon request would not have.
        auto page = std::find_if(seen.begin() + long(before), seen.end(),
                                 [&](const auto& r) { return r.target == path; });
        ASSERT_NE(page, seen.end());
        const auto field = page->headers.find("Cache-Control");
        // A missing header reads as empty, which is what the protocol policy expects.
        EXPECT_EQ(field == page->headers.end() ? "" : field->second, c.cacheControl)
            << int(c.policy);
    }
}

TEST(UikitWebView, GoesBackThroughTwoPages) {
    // The tap names the view and no spot in it, so the link is made a block 400 points tall to lie
    // under the finger.
    const std::string linkStyle = "style=\"display:block;height:400px;background:#ccc\"";
    Site site({{"/one", "<a href=\"/two\" " + linkStyle + ">第二页</a>"},
               {"/two", "<p>第二页</p><a href=\"/three\">第三页</a>"},
               {"/three", "<p>第三页</p>"}});
    Browser b;
    ASSERT_TRUE(b.load({site.url("/one")}));
    // A finger on the link, as the reader taps it.
    b.events.log.clear();
    // Any entry counts as a reaction here. The delegate's question comes first, and the wait for
    // the finish follows separately.
    ASSERT_TRUE(b.tapUntil([&] { return !b.events.log.empty(); }));
    ASSERT_TRUE(b.waitFinishes(1));
    EXPECT_EQ(b.events.log.front(), "should " + site.url("/two") + " link");
    EXPECT_NE(b.web->pageText().find("第二页"), std::string::npos);
    b.events.log.clear();
    // This link is an ordinary line of text that a tap on the view could miss, so it is followed
    // by name.
    b.web->clickLink("three");
    ASSERT_TRUE(b.waitFinishes(1));
    EXPECT_EQ(b.web->currentURL(), site.url("/three"));

    // The pages in the order they come back, starting from "/three".
    const std::string back[] = {"/two", "/one"};
    for (const auto& path : back) {
        ASSERT_TRUE(b.web->canGoBack());
        b.events.log.clear();
        b.web->goBack();
        // Already true when goBack returns, before any events are processed.
        EXPECT_TRUE(b.web->isLoading());
        ASSERT_TRUE(b.waitFinishes(1));
        // Going back asks the delegate like any other navigation, with its own type.
        EXPECT_EQ(b.events.log, (std::vector<std::string>{"should " + site.url(path) + " history",
                                                          "start", "finish"}));
        EXPECT_EQ(b.web->currentURL(), site.url(path));
    }
    EXPECT_FALSE(b.web->canGoBack());
    EXPECT_TRUE(b.web->canGoForward());
}

TEST(UikitWebView, RefusedNavigationNeverLoads) {
    Site site({{"/partner",
                "<a href=\"/out?backurl\" style=\"display:block;height:300px\">返回</a>"
                "<p>合作页面</p>"},
               {"/out", "<p>离开</p>"}});
    Browser b;
    // Refuses addresses that end in "backurl", seven characters. The size test keeps size() - 7
    // from wrapping for short ones.
    b.events.allow = [](const std::string& url) {
        return url.size() < 7 || url.substr(url.size() - 7) != "backurl";
    };
    ASSERT_TRUE(b.load({site.url("/partner")}));
    b.events.log.clear();
    ASSERT_TRUE(b.tapUntil([&] { return !b.events.log.empty(); }));
    EXPECT_EQ(b.events.log,
              (std::vector<std::string>{"should " + site.url("/out?backurl") + " link"}));
    // Refused before it started: no load begins and the server never hears of it.
    b.d.runUntil([] { return false; }, 0.5);
    // The wait above has a condition that never holds, so it runs its full 0.5 and gives a stray
    // start or request time to appear.
    EXPECT_EQ(b.events.log.size(), 1u);
    EXPECT_FALSE(site.asked("/out"));
    EXPECT_EQ(b.web->currentURL(), site.url("/partner"));
    EXPECT_NE(b.web->pageText().find("合作页面"), std::string::npos);

    // A load asked for by the application is refused at once.
    b.events.log.clear();
    b.web->loadRequest({site.url("/out?backurl")});
    // Nothing waits in between: the refusal is complete when loadRequest returns, with the
    // delegate's question as the single entry.
    EXPECT_EQ(b.events.log.size(), 1u);
    EXPECT_FALSE(b.web->isLoading());
}

TEST(UikitWebView, LoadThatNeverAnswersFailsAtItsTimeOut) {
    Site site(Site::Pages{});
    Browser b;
    b.web->loadRequest(URLRequest::requestWithURL(
        site.url("/never"), URLRequestCachePolicy::ReloadRevalidatingCacheData, 30));
    // The request must have reached the server and the start must be told before the clock is
    // moved, so that the time-out hits a load under way.
    ASSERT_TRUE(b.d.runUntil([&] { return site.asked("/never") && b.events.count("start"); }, 20));
    // One short of the limit of 30; the next step brings the clock to 31.
    b.d.advance(29);
    EXPECT_TRUE(b.web->isLoading());
    EXPECT_FALSE(b.events.settled());
    b.d.advance(2);
    EXPECT_EQ(b.events.log.back(), "fail " + std::to_string(WebError::TimedOut));
    EXPECT_FALSE(b.web->isLoading());
    // The abandoned load tells nothing more.
    b.d.runUntil([] { return false; }, 0.5);
    EXPECT_EQ(b.events.count("fail " + std::to_string(WebError::TimedOut)), 1u);
    // The question, the start and the one failure.
    EXPECT_EQ(b.events.log.size(), 3u);
}

TEST(UikitWebView, ServerErrorsAndRefusedAddressesFail) {
    Site site(Site::Pages{});
    Browser b;
    // The code is the HTTP status where a server answered, and one of the view's own errors where
    // the address itself is turned down.
    const struct {
        std::string url;
        int code;
    } cases[] = {
        {site.url("/missing"), 404},
        {"ftp://127.0.0.1/file", WebError::UnsupportedURL},
        {"file:///etc/hostname", WebError::NoPermissionsToReadFile},
    };
    for (const auto& c : cases) {
        // load reports true for a failure too, as it waits for either end, and it clears the log
        // so that each address is judged alone.
        ASSERT_TRUE(b.load({c.url})) << c.url;
        EXPECT_EQ(b.events.log.back(), "fail " + std::to_string(c.code)) << c.url;
        EXPECT_FALSE(b.web->isLoading());
    }
}

TEST(UikitWebView, EmptyAddressShowsAnEmptyPage) {
    Browser b;
    ASSERT_TRUE(b.load({""}));
    // The two spaces enclose the empty address.
    EXPECT_EQ(b.events.log, (std::vector<std::string>{"should  other", "start", "finish"}));
    EXPECT_EQ(b.web->pageText(), "");
    EXPECT_FALSE(b.web->canGoBack());
}

TEST(UikitWebView, UntrustedCertificateFailsAndTheAddedRootIsTrusted) {
    testsupport::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    testsupport::TLSTestServer server(certificates, [](const testsupport::TLSTestServer::Seen&) {
        return testsupport::TLSReply{200, "<p>加密页面</p>", "text/html; charset=utf-8"};
    });
    ASSERT_TRUE(server.ok());
    Browser b;
    // The settings are shared by the whole process, so a root left there earlier would let the
    // first load succeed.
    ns::Settings::shared().remove("serverCAFile");
    ASSERT_TRUE(b.load({server.url("/secure")}));
    // The server's certificate comes from a root made for this test, which nothing has been told
    // to trust yet.
    EXPECT_EQ(b.events.log.back(), "fail " + std::to_string(WebError::ServerCertificateUntrusted));
    EXPECT_EQ(b.web->pageText().find("加密页面"), std::string::npos);

    ns::Settings::shared().set("serverCAFile", ns::Value(certificates.caFile()));
    // The same address in the same view, so the added root has to take effect without a new
    // browser.
    ASSERT_TRUE(b.load({server.url("/secure")}));
    EXPECT_EQ(b.events.log.back(), "finish");
    EXPECT_NE(b.web->pageText().find("加密页面"), std::string::npos);
    ns::Settings::shared().remove("serverCAFile");
}

TEST(UikitWebView, FileLinksLeaveNotTheBundle) {
    // A bundle of its own: a page whose link leads to a file outside it.
    const testsupport::TempDir tmp("web-bundle");
    ASSERT_TRUE(tmp.ok());
    const std::filesystem::path bundle = tmp / "bundle";
    std::filesystem::create_directories(bundle);
    // The name begins with the bundle's own path: beside ".../bundle" lies
    // ".../bundle-secret.html". A bare prefix test without a separator would take it for a file
    // inside.
    const auto outside = bundle.string() + "-secret.html";
    // The stream is a temporary, so the file is written and closed at the end of the statement.
    std::ofstream(outside) << "<p>不该打开</p>";
    std::ofstream(bundle / "help.html")
        << "<a href=\"file://" << outside
        << "\" style=\"display:block;height:300px\">外面</a><p>帮助</p>";
    // Set before the browser is made, and removed after the inner block has destroyed it.
    ns::Settings::shared().set("bundleDir", ns::Value(bundle.string()));
    {
        Browser b;
        // The path is absolute and brings its own slash, so the address starts with three.
        ASSERT_TRUE(b.load({"file://" + (bundle / "help.html").string()}));
        EXPECT_EQ(b.events.log.back(), "finish");
        EXPECT_NE(b.web->pageText().find("帮助"), std::string::npos);
        b.events.log.clear();
        ASSERT_TRUE(b.tapUntil([&] { return !b.events.log.empty(); }));
        b.d.runUntil([] { return false; }, 0.5);
        // The delegate accepts everything here, so the missing start shows that the view itself
        // held the link back, and it does so without telling a failure.
        EXPECT_EQ(b.events.log, (std::vector<std::string>{"should file://" + outside + " link"}));
        EXPECT_NE(b.web->pageText().find("帮助"), std::string::npos);
        EXPECT_FALSE(b.web->isLoading());
    }
    ns::Settings::shared().remove("bundleDir");
}

TEST(UikitWebView, TelLinksAskBeforeHandingTheNumberOver) {
    Browser b;
    // The application object is shared between tests, so the opened addresses are counted from
    // here.
    const std::size_t before = Application::sharedApplication().openedURLs().size();
    b.web->loadHTMLString(
        "<a href=\"tel:4006666666\" style=\"display:block;height:300px\">客服热线</a>",
        "http://127.0.0.1/");
    ASSERT_TRUE(b.waitFinishes(1));
    EXPECT_NE(b.web->pageText().find("客服热线"), std::string::npos);
    // Waits for the prompt itself, and stops tapping once it is up.
    ASSERT_TRUE(b.tapUntil([&] { return b.d.currentAlert() != nullptr; }));
    // The title is the number without its "tel:" scheme.
    EXPECT_EQ(b.d.currentAlert()->title(), "4006666666");
    EXPECT_TRUE(b.d.tapAlertButton("呼叫"));
    // Asserted so that the entry read next is the one added by this tap.
    ASSERT_EQ(Application::sharedApplication().openedURLs().size(), before + 1);
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "tel:4006666666");
}

TEST(UikitWebView, ViewThatGoesAwayWhileLoadingTellsNothingMore) {
    Site site(Site::Pages{{"/p", "<p>第一页</p>"}});
    // Kept apart from the view, which is destroyed halfway, while the log and the driver must live
    // on to show what is still told.
    Events events;
    test::UiDriver d;
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    web->setDelegate(&events);
    d.show(web);
    web->loadRequest({site.url("/p")});
    // One load is completed first, so the view that goes away has already shown a page.
    ASSERT_TRUE(d.runUntil([&] { return events.settled(); }, 20));
    web->loadRequest(URLRequest::requestWithURL(site.url("/never"), 30));
    // Now a load is pending that will get no answer.
    ASSERT_TRUE(d.runUntil([&] { return site.asked("/never"); }, 20));
    const std::size_t told = events.log.size();
    web->removeFromSuperview();
    // Removal gave up the superview's hold and this gives up the test's. The delegate stays set on
    // purpose, so a late call would land in the log.
    web.reset();
    // Runs past the limit of 30, where the abandoned load would otherwise tell its time-out.
    d.advance(31);
    d.runUntil([] { return false; }, 0.5);
    EXPECT_EQ(events.log.size(), told);
}

TEST(UikitWebView, TelAddressNeedsNoEngine) {
    // The service hot-line loads only a "tel:" address: a prompt, no page.
    test::UiDriver d;
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    d.show(web);
    web->loadRequest({"tel:4006666666"});
    // Checked without running any events: the prompt is up by the time loadRequest returns.
    ASSERT_NE(d.currentAlert(), nullptr);
    EXPECT_EQ(d.currentAlert()->title(), "4006666666");
    EXPECT_FALSE(web->isLoading());
}

#ifdef POS_DEMO_PLATFORM
// The demo platform's FAQ page as the home screen's web page shows it.
TEST(UikitWebView, ScreenshotOfTheDemoPlatformFaqPage) {
    // Carries the child's standard output back here; the first line it prints is the address it
    // serves.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes standard output, and the read end is closed as it belongs
    // to this side.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // An array and not a pointer to the literal, because argv wants characters that are not const.
    char program[] = POS_DEMO_PLATFORM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    FILE* lines = ::fdopen(out[0], "r");
    char first[256] = {};
    // Waits for the child's first line. This side's write end is closed by now, so a child that
    // exits without printing ends the wait with null.
    const bool started = std::fgets(first, sizeof first, lines) != nullptr;
    std::string base(first);
    while (!base.empty() && (base.back() == '\n' || base.back() == '\r')) base.pop_back();
    {
        Browser b;
        // Not asserted yet, so that a child that printed nothing is still stopped below.
        if (started) {
            ASSERT_TRUE(b.load(URLRequest::requestWithURL(
                base + "/faq", URLRequestCachePolicy::ReloadRevalidatingCacheData, 30)));
            EXPECT_EQ(b.events.log.back(), "finish");
            EXPECT_EQ(b.web->pageTitle(), "常见问题");
            // The script built the list.
            EXPECT_NE(b.web->pageText().find("刷卡后多久到账？"), std::string::npos);
            // The style sheet's orange heading bar is on screen.
            EXPECT_TRUE(b.d.runUntil(
                [&] {
                    // The channels are hexadecimal bytes, divided by 255 to match the colour's
                    // range from 0 to 1.
                    return near(b.colorAt({300, 10}), 0xe8 / 255.0, 0x54 / 255.0, 0x1e / 255.0);
                },
                20));
            EXPECT_FALSE(b.d.saveScreenshot("web-demo-faq").empty());
        }
    }
    ::kill(pid, SIGTERM);
    // waitpid collects the ended child, which would otherwise stay behind as a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Closes the pipe's read end too, since fdopen handed it to the stream.
    std::fclose(lines);
    ASSERT_TRUE(started);
}
#endif

// A form on a page takes typing: a tap on its field brings the keyboard (the view becomes the
// first responder), keys and an input method's text go into the field, return sends the form.
TEST(UikitWebView, TypingGoesIntoTheTappedFormFieldAndReturnSendsTheForm) {
    // The field is 400 points tall so that the tap lands in it. The form names no method, so it is
    // sent with GET and the text ends up in the address.
    Site site({{"/form",
                "<form action=\"/got\"><input name=q "
                "style=\"display:block;width:300px;height:400px;font-size:30px\"></form>"},
               {"/got", "<p>收到</p>"}});
    Browser b;
    ASSERT_TRUE(b.load({site.url("/form")}));
    EXPECT_FALSE(b.web->isFirstResponder());
    // The keyboard follows once the page reports a focused field, so the tap is repeated until the
    // view is first responder.
    ASSERT_TRUE(b.tapUntil([&] { return b.web->isFirstResponder(); }));
    ASSERT_TRUE(b.d.typeKeys("ab"));
    // Two characters arrive as one piece of text, yet the backspace takes only the last, leaving
    // "ab中".
    b.d.window().sendText("中文");
    b.d.window().sendBackspace();
    // Cleared before return is sent, so the first entry is the form's own navigation.
    b.events.log.clear();
    b.d.window().sendReturn();
    ASSERT_TRUE(b.waitFinishes(1));
    EXPECT_EQ(b.web->currentURL(), site.url("/got") + "?q=ab中");
    EXPECT_EQ(b.events.log.front(), "should " + site.url("/got") + "?q=ab中 form");
}

// There is no second window: a link to a new one opens in the same view, as a link does.
TEST(UikitWebView, ALinkToANewWindowOpensInTheSameView) {
#if defined(__SANITIZE_ADDRESS__)
    // Qt WebEngine frees the contents the page gives up with a mismatched delete of its own.
    GTEST_SKIP() << "the engine's own delete mismatch, inside Qt WebEngine";
#endif
    Site site({{"/one",
                "<a href=\"/two\" target=\"_blank\" "
                "style=\"display:block;height:400px;background:#ccc\">新窗口</a>"},
               {"/two", "<p>第二页</p>"}});
    Browser b;
    ASSERT_TRUE(b.load({site.url("/one")}));
    b.events.log.clear();
    // Waits for the server to be asked, which proves the link was followed; the next wait makes
    // sure it was this view that moved to the page.
    ASSERT_TRUE(b.tapUntil([&] { return site.asked("/two"); }));
    ASSERT_TRUE(b.d.runUntil([&] { return b.web->currentURL() == site.url("/two"); }, 20));
    EXPECT_NE(b.web->pageText().find("第二页"), std::string::npos);
    // The delegate was asked first, as for any page the view would show.
    ASSERT_FALSE(b.events.log.empty());
    // Only the beginning is compared, which leaves the navigation type at the end of the entry
    // open.
    EXPECT_EQ(b.events.log.front().rfind("should " + site.url("/two"), 0), 0u);
}
