#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/http/ClosedPort.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;

namespace {

using testsupport::PlatformDouble;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

struct Answer {
    ns::Dictionary answer, requestDict;
};

struct QueueEvent {
    std::string kind;  // "ok", "fail", "done"
    std::int64_t tag = 0;
    ns::Dictionary answer;
};

class Recorder : public httpResponseDelegate, public httpQueueDelegate {
  public:
    void onApiSucess(const ns::Dictionary& a, const ns::Dictionary& r) override {
        answers.push_back({a, r});
    }
    void onApiFailure(const ns::Dictionary& f, const ns::Dictionary& r) override {
        failures.push_back({f, r});
    }
    void onQueueSucess(const ns::Value&, const ns::Value&) override {
        queue.push_back({"done", 0, {}});
    }
    void onQueueRequestSucess(const ns::Dictionary& a, const ns::Dictionary&,
                              std::int64_t tag) override {
        queue.push_back({"ok", tag, a});
    }
    void onQueueFailure(const ns::Value&, const ns::Value&, std::int64_t tag) override {
        queue.push_back({"fail", tag, {}});
    }
    std::vector<Answer> answers, failures;
    std::vector<QueueEvent> queue;
};

// The base screen's road before any login, on real time: time-outs are the network's own.
class OemRoadTest : public testsupport::MerchantScreenFixture {
  protected:
    OemRoadTest()
        : MerchantScreenFixture({.loggedIn = false, .virtualClock = false, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        screen_ = std::make_shared<UIViewControllerForTVP>();
        screen_->setHttpResponse_Delegate(&recorder_);
        screen_->setHttpQueue_Delegate(&recorder_);
        showAtRoot(screen_);
        core::ScreenRegistry::set(core::ScreenName::Login, [](const ns::Dictionary&) {
            auto login = std::make_shared<ui::ViewController>();
            login->setTitle("login stand-in");
            return login;
        });
    }
    void TearDown() override {
        // The window keeps the screen until the driver goes, after the recorder.
        if (screen_) {
            screen_->setHttpResponse_Delegate(nullptr);
            screen_->setHttpQueue_Delegate(nullptr);
        }
        MerchantScreenFixture::TearDown();
    }

    ns::Dictionary envelope(const std::string& type, ns::Dictionary extra = {}) {
        ns::Dictionary dict{{"type", type}, {"schema", "oem_personal"}};
        for (const auto& [k, v] : extra) dict.set(k, v);
        return screen_->requestConnForReturnDict(dict, type);
    }

    Recorder recorder_;
    std::shared_ptr<UIViewControllerForTVP> screen_;
};

TEST_F(OemRoadTest, AnAnswerComesBackWithItsOwnRequestDictionaryOverHttps) {
    server_.on("BPOS_商户_刷新首页", ns::Dictionary{{"@余额", "12.00"}});
    screen_->HUDShowWithHTTPReq("", envelope("BPOS_商户_刷新首页", {{"@用户编号", "7"}}));
    ASSERT_TRUE(screen_->HUD());
    EXPECT_EQ(screen_->HUD()->labelText().value_or(""), "数据加载中，请稍候...");
    ASSERT_TRUE(waitFor([&] { return !recorder_.answers.empty(); }));

    const Answer& a = recorder_.answers[0];
    EXPECT_EQ(a.answer.get("@余额").str(), "12.00");
    EXPECT_EQ(a.requestDict.get("type").str(), "BPOS_商户_刷新首页");
    EXPECT_EQ(a.requestDict.get("@用户编号").str(), "7");
    EXPECT_TRUE(a.requestDict.get("@商户编号").isString());  // the completed dictionary
    EXPECT_TRUE(waitFor([&] { return !screen_->HUD() || screen_->HUD()->isHidden(); }));

    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, PlatformRequest::Kind::Form);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].req["@用户编号"].str(), "7");
    EXPECT_EQ(seen[0].header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(screen_->cookie().value_or("unset"), "");  // no Set-Cookie: still empty
    EXPECT_EQ(driver_.currentAlert(), nullptr);
}

TEST_F(OemRoadTest, TwoPostsInARowEachKeepTheirDictionary) {
    server_.on("A接口", ns::Dictionary{});
    server_.on("B接口", ns::Dictionary{});
    screen_->HUDHideWithHTTPReq(envelope("A接口"));
    screen_->CS_HUDHideWithHTTPReq(envelope("B接口"));
    ASSERT_TRUE(waitFor([&] { return recorder_.answers.size() == 2; }));
    for (const Answer& a : recorder_.answers)
        EXPECT_EQ(a.requestDict.get("type").str(), a.answer.get("@返回接口类型").str());
}

TEST_F(OemRoadTest, EachScreenHearsOnlyItsOwnAnswersWhileAnotherGoesAway) {
    server_.on("A接口", ns::Dictionary{});
    server_.on("B接口", ns::Dictionary{});
    server_.hold();
    Recorder other;
    auto second = std::make_shared<UIViewControllerForTVP>();
    second->setHttpResponse_Delegate(&other);
    auto third = std::make_shared<UIViewControllerForTVP>();
    third->setHttpResponse_Delegate(&other);
    screen_->HUDHideWithHTTPReq(envelope("A接口"));
    ns::Dictionary b{{"type", "B接口"}, {"schema", "oem_personal"}};
    second->HUDHideWithHTTPReq(second->requestConnForReturnDict(b, "B接口"));
    ns::Dictionary gone{{"type", "B接口"}, {"schema", "oem_personal"}};
    third->HUDHideWithHTTPReq(third->requestConnForReturnDict(gone, "B接口"));
    ASSERT_TRUE(server_.waitForRequests(3));
    third.reset();  // torn down with its post still out
    server_.release();
    ASSERT_TRUE(
        waitFor([&] { return recorder_.answers.size() == 1 && other.answers.size() == 1; }));
    EXPECT_EQ(recorder_.answers[0].requestDict.get("type").str(), "A接口");
    EXPECT_EQ(other.answers[0].requestDict.get("type").str(), "B接口");
    driver_.runUntil([&] { return other.answers.size() > 1; }, 0.3);
    EXPECT_EQ(other.answers.size(), 1u);
}

TEST_F(OemRoadTest, SessionExpiryShowsTheTag19AlertAndItsButtonOpensTheLoginScreen) {
    server_.on("BPOS_商户_刷新首页",
               ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "登录超时，请重新登录"}});
    screen_->HUDHideWithHTTPReq(envelope("BPOS_商户_刷新首页"));
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(driver_.currentAlert()->tag(), 19);
    EXPECT_EQ(driver_.currentAlert()->title(), "提示");
    EXPECT_EQ(driver_.currentAlert()->message(), "登录超时，请重新登录");
    EXPECT_TRUE(recorder_.answers.empty());
    EXPECT_TRUE(recorder_.failures.empty());

    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    ASSERT_TRUE(waitFor([&] { return driver_.navigationStack().size() == 2; }));
    EXPECT_EQ(driver_.navigationStack().back()->title(), "login stand-in");
}

TEST_F(OemRoadTest, SessionExpiryWithoutAResponseDelegateDoesNothing) {
    server_.on("X", ns::Dictionary{{"@请求响应码", "0019"}});
    screen_->setHttpResponse_Delegate(nullptr);
    screen_->HUDHideWithHTTPReq(envelope("X"));
    ASSERT_TRUE(server_.waitForRequests(1));
    driver_.runUntil([] { return false; }, 0.5);  // let the answer arrive
    EXPECT_EQ(driver_.currentAlert(), nullptr);
}

TEST_F(OemRoadTest, FailureCodesAndTheirAlerts) {
    const testsupport::ClosedPort refusing;
    const std::string closed = refusing.url();
    server_.on("坏答案", [](const PlatformRequest&) { return PlatformReply::text("<html>oops"); });
    server_.on("数组答案", [](const PlatformRequest&) { return PlatformReply::text("[1,2]"); });
    struct Case {
        const char* name;
        std::string host;  // "" = the double
        std::string type;
        std::string reachHost;
        int code;
        const char* alertText;  // nullptr: no alert
    };
    const std::vector<Case> cases{
        {"transport", closed, "BPOS_登录", "", 0, "网络连接超时"},
        {"version check, network up", closed, "初始化", "127.0.0.1", -1, nullptr},
        {"version check, network down", closed, "初始化", "no-such-host.invalid", 0,
         "网络连接超时"},
        {"photo cancel stays silent", closed, "恶意取消拍照", "", 0, nullptr},
        {"not JSON", "", "坏答案", "", -2, "网络请求失败"},
        {"not an object", "", "数组答案", "", -2, "网络请求失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.failures.clear();
        ns::Settings::shared().set("oemHost", c.host.empty() ? server_.url() : c.host);
        ns::Settings::shared().set("reachabilityTestHost", c.reachHost);
        screen_->HUDShowWithHTTPReq("请稍候", envelope(c.type));
        ASSERT_TRUE(waitFor([&] { return !recorder_.failures.empty(); }));
        EXPECT_EQ(recorder_.failures[0].answer.get("code").intValue(), c.code);
        EXPECT_EQ(recorder_.failures[0].requestDict.get("type").str(), c.type);
        EXPECT_TRUE(recorder_.answers.empty());
        EXPECT_TRUE(!screen_->HUD() || screen_->HUD()->isHidden());
        if (c.alertText) {
            ASSERT_NE(driver_.currentAlert(), nullptr);
            EXPECT_EQ(driver_.currentAlert()->title(), "提示");
            EXPECT_EQ(driver_.currentAlert()->message(), c.alertText);
            EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(0), "确定");
            driver_.tapAlertButton("确定");
            EXPECT_TRUE(waitFor([&] { return driver_.currentAlert() == nullptr; }));
        } else {
            EXPECT_EQ(driver_.currentAlert(), nullptr);
        }
    }
}

TEST_F(OemRoadTest, TheAnswerPrologueAlertsFailuresWithTheServersTextAndFiltersTypes) {
    struct Case {
        const char* name;
        ns::Dictionary answer;
        std::vector<std::string_view> types;  // a list kept in a table outlives its braces
        bool accepted;
        const char* alertText;  // nullptr: no alert
    };
    const std::vector<Case> cases{
        {"success, any type",
         {{"@请求响应码", "0000"}, {"@返回接口类型", "甲"}},
         {},
         true,
         nullptr},
        {"success, type wanted",
         {{"@请求响应码", "0000"}, {"@返回接口类型", "乙"}},
         {"甲", "乙"},
         true,
         nullptr},
        {"success, another type",
         {{"@请求响应码", "0000"}, {"@返回接口类型", "丙"}},
         {"甲"},
         false,
         nullptr},
        {"failure",
         {{"@请求响应码", "0001"}, {"@请求响应描述", "余额不足"}},
         {"甲"},
         false,
         "余额不足"},
        {"no code at all", {{"@返回接口类型", "甲"}}, {}, false, ""},
    };
    // The prologue takes its types as written at the call.
    auto accepted = [](const auto& answer, const std::vector<std::string_view>& t) {
        switch (t.size()) {
            case 0:
                return UIViewControllerForTVP::answerAccepted(answer, {});
            case 1:
                return UIViewControllerForTVP::answerAccepted(answer, {t[0]});
            default:
                return UIViewControllerForTVP::answerAccepted(answer, {t[0], t[1]});
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accepted(c.answer, c.types), c.accepted);
        EXPECT_EQ(accepted(ns::Value(c.answer), c.types), c.accepted);
        if (c.alertText) {
            ASSERT_NE(driver_.currentAlert(), nullptr);
            EXPECT_EQ(driver_.currentAlert()->title(), "提示");
            EXPECT_EQ(driver_.currentAlert()->message(), c.alertText);
            EXPECT_EQ(driver_.currentAlert()->buttonTitleAtIndex(0), "确定");
            while (driver_.currentAlert()) driver_.tapAlertButton("确定");
        } else {
            EXPECT_EQ(driver_.currentAlert(), nullptr);
        }
    }
}

TEST_F(OemRoadTest, TheCookieValueComesFromTheFirstSetCookieSegment) {
    const std::vector<std::vector<std::string>> headers{
        {"Set-Cookie: SID=abc123; Path=/"},
        {},  // no header: the value stays
        {"Set-Cookie: a=b=c; Path=/; HttpOnly"},
    };
    std::atomic<std::size_t> next{0};
    testsupport::RawHTTPServer raw([&](const testsupport::ReceivedRequest&) {
        const std::size_t i = std::min(next++, headers.size() - 1);
        return testsupport::Reply::ok(R"({"@请求响应码":"0000"})", "application/json", headers[i]);
    });
    ns::Settings::shared().set("oemHost", raw.url(""));
    for (const char* expected : {"abc123", "abc123", "c"}) {
        const std::size_t before = recorder_.answers.size();
        screen_->HUDHideWithHTTPReq(envelope("X"));
        ASSERT_TRUE(waitFor([&] { return recorder_.answers.size() == before + 1; }));
        EXPECT_EQ(screen_->cookie().value_or(""), expected);
    }
}

// A sender of money: its post goes out once. A redirect is not followed, and whatever comes
// after the connection closed on the first sending is never taken as the answer.
TEST_F(OemRoadTest, AMoneySendersPostGoesOutOnce) {
    struct Case {
        const char* name;
        testsupport::Reply first;
    };
    const std::vector<Case> cases = {
        {"redirect", testsupport::Reply::ok("moved", "text/plain", {"Location: /entry.php"}, 307,
                                            "Temporary Redirect")},
        {"closed without an answer", testsupport::Reply::raw("", testsupport::Reply::After::Close)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> seen{0};
        testsupport::RawHTTPServer raw([&](const testsupport::ReceivedRequest&) {
            return seen++ == 0
                       ? c.first
                       : testsupport::Reply::ok(R"({"@请求响应码":"0000"})", "application/json");
        });
        ns::Settings::shared().set("oemHost", raw.url(""));
        recorder_ = Recorder{};
        screen_->setSendsOnce(true);
        screen_->HUDHideWithHTTPReq(envelope("KPOS_小蜂鸟_收款"));
        ASSERT_NE(screen_->request(), nullptr);
        EXPECT_FALSE(screen_->request()->shouldAttemptPersistentConnection());
        EXPECT_FALSE(screen_->request()->shouldRedirect());
        ASSERT_TRUE(waitFor([&] { return !recorder_.failures.empty(); }));
        EXPECT_TRUE(recorder_.answers.empty());
        if (std::string(c.name) == "redirect") {
            EXPECT_EQ(raw.requestCount(), 1u);
        }
        while (driver_.currentAlert()) driver_.tapAlertButton("确定");
    }
    ns::Settings::shared().set("oemHost", server_.url());
}

TEST_F(OemRoadTest, RawBodyPostAndSingleUploadTakeTheFormAnswerPath) {
    server_.on("X", ns::Dictionary{});
    server_.setFallback([](const PlatformRequest& r) {
        return PlatformReply::json(ns::Dictionary{{"@请求响应码", "0000"}, {"@原文", r.body}});
    });
    const ns::Dictionary env = envelope("X");
    screen_->HUDShowWithHTTPReq_("", env);
    ASSERT_TRUE(waitFor([&] { return recorder_.answers.size() == 1; }));
    const std::string expected = "req=" + env.get("req").str() +
                                 "&encryptData=" + env.get("encryptData").str() +
                                 "&queryType=X&merchantNo=" + env.get("merchantNo").str();
    EXPECT_EQ(server_.requests()[0].body, expected);
    EXPECT_EQ(recorder_.answers[0].requestDict.get("type").str(), "X");

    const std::string file = ns::appendPathComponent(home_, "one.jpg");
    ASSERT_TRUE(ns::writeFileAtomically(file, std::string("JPEG")));
    screen_->HUDShowWithHTTPReq_("", envelope("X"), file);
    ASSERT_TRUE(waitFor([&] { return recorder_.answers.size() == 2; }));
    ASSERT_EQ(server_.requests().size(), 2u);
    EXPECT_EQ(server_.requests()[1].kind, PlatformRequest::Kind::Multipart);
    ASSERT_EQ(server_.requests()[1].files.size(), 1u);
    EXPECT_EQ(server_.requests()[1].files[0].name, "photo");
}

TEST_F(OemRoadTest, CertificateValidationStaysOn) {
    ns::Settings::shared().set("serverCAFile", "");  // the double's CA is not trusted now
    server_.on("BPOS_登录", ns::Dictionary{});
    screen_->HUDHideWithHTTPReq(envelope("BPOS_登录"));
    ASSERT_TRUE(waitFor([&] { return !recorder_.failures.empty(); }));
    EXPECT_EQ(recorder_.failures[0].answer.get("code").intValue(), 0);
    EXPECT_TRUE(recorder_.answers.empty());
}

TEST_F(OemRoadTest, UploadsRunOneAtATimeInOrderWithTheirTags) {
    std::atomic<int> active{0}, most{0};
    server_.on("BPOS_上传照片", [&](const PlatformRequest& r) {
        const int now = ++active;
        most = std::max(most.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // widen any overlap
        --active;
        return PlatformReply::json(
            ns::Dictionary{{"@请求响应码", "0000"},
                           {"@文件", r.files.empty() ? "" : r.files[0].filename},
                           {"@字段", r.files.empty() ? "" : r.files[0].name}});
    });
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(ns::appendPathComponent(home_, "p" + std::to_string(i) + ".jpg"));
        ASSERT_TRUE(ns::writeFileAtomically(files.back(), std::string("JPEG") + char('0' + i)));
    }
    const std::int64_t tags[] = {5, 9, 1};
    for (int i = 0; i < 3; ++i)
        screen_->HUDShowWithHTTPReq_("上传中", envelope("BPOS_上传照片"), files[i], tags[i]);
    ASSERT_TRUE(
        waitFor([&] { return !recorder_.queue.empty() && recorder_.queue.back().kind == "done"; }));
    ASSERT_EQ(recorder_.queue.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder_.queue[i].kind, "ok");
        EXPECT_EQ(recorder_.queue[i].tag, tags[i]);
        EXPECT_EQ(recorder_.queue[i].answer.get("@文件").str(), "p" + std::to_string(i) + ".jpg");
        EXPECT_EQ(recorder_.queue[i].answer.get("@字段").str(), "photo");
    }
    EXPECT_EQ(most.load(), 1);
    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, PlatformRequest::Kind::Multipart);
    EXPECT_TRUE(seen[0].signatureValid);
}

TEST_F(OemRoadTest, UploadAnswersThatExpireOrAreNotJson) {
    server_.on("过期", ns::Dictionary{{"@请求响应码", "0019"}, {"@请求响应描述", "超时"}});
    server_.on("坏答案", [](const PlatformRequest&) { return PlatformReply::text("nope"); });
    const std::string file = ns::appendPathComponent(home_, "a.jpg");
    ASSERT_TRUE(ns::writeFileAtomically(file, std::string("JPEG")));
    screen_->HUDShowWithHTTPReq_("", envelope("坏答案"), file, 3);
    screen_->HUDShowWithHTTPReq_("", envelope("过期"), file, 4);
    ASSERT_TRUE(
        waitFor([&] { return driver_.currentAlert() != nullptr && recorder_.queue.size() >= 1; }));
    EXPECT_EQ(driver_.currentAlert()->tag(), 19);
    ASSERT_FALSE(recorder_.queue.empty());
    EXPECT_EQ(recorder_.queue[0].kind, "fail");
    EXPECT_EQ(recorder_.queue[0].tag, 3);
    for (const auto& e : recorder_.queue) EXPECT_NE(e.kind, "ok");
}

TEST_F(OemRoadTest, ATornDownScreenHearsNothingMore) {
    server_.hold();
    server_.on("X", ns::Dictionary{});
    screen_->HUDHideWithHTTPReq(envelope("X"));
    screen_->HUDHideWithHTTPReq(envelope("X"));  // the first is no longer the screen's request
    ASSERT_TRUE(server_.waitForRequests(2));
    nav_->setViewControllers({std::make_shared<ui::ViewController>()});
    std::weak_ptr<UIViewControllerForTVP> weak = screen_;
    screen_.reset();
    ASSERT_TRUE(driver_.runUntil([&] { return weak.expired(); }, 5));
    server_.release();
    driver_.runUntil([] { return false; }, 0.5);
    EXPECT_TRUE(recorder_.answers.empty());
}

TEST_F(OemRoadTest, AnOlderUploadStopsReportingProgressToATornDownScreen) {
    server_.hold();
    server_.on("X", ns::Dictionary{});
    const std::string big = ns::appendPathComponent(home_, "big.jpg");
    ASSERT_TRUE(ns::writeFileAtomically(big, std::string(4 << 20, 'J')));
    const std::string small = ns::appendPathComponent(home_, "small.jpg");
    ASSERT_TRUE(ns::writeFileAtomically(small, std::string("JPEG")));
    screen_->HUDShowWithHTTPReq_("", envelope("X"), big);    // goes on after the screen is gone
    screen_->HUDShowWithHTTPReq_("", envelope("X"), small);  // the screen's own, cancelled with it
    nav_->setViewControllers({std::make_shared<ui::ViewController>()});
    std::weak_ptr<UIViewControllerForTVP> weak = screen_;
    screen_.reset();
    ASSERT_TRUE(driver_.runUntil([&] { return weak.expired(); }, 5));
    // Progress of the big upload keeps arriving; none of it may reach the freed screen.
    driver_.runUntil([] { return false; }, 0.5);
    server_.release();
    driver_.runUntil([] { return false; }, 0.5);
    EXPECT_TRUE(recorder_.answers.empty());
}

}  // namespace
