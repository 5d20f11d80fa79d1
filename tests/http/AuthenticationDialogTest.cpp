/*
 * Checks the dialog's logic with a view that draws nothing, so the test plays the user: it fills
 * the fake's static fields and calls login or cancel on the dialog itself. The challenges come
 * from a plain proxy, from a server, and from a proxy that guards a tunnel to a TLS origin. Each
 * test installs the fake before it starts a request, waits for currentDialog to be set, acts on
 * it, waits for the delegates to end and uninstalls the fake.
 */
#include <gtest/gtest.h>

#include "http/auth/AuthenticationDialog.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/ConnectProxy.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/http/TLSTestServer.h"

using namespace testsupport;
using namespace http;

namespace {
// The factory hands each view over to the dialog code and the test keeps no pointer to it, so the
// state is static. It outlives a test, which is why shown is set back to 0 before it is counted.
struct FakeView : AuthenticationDialogView {
    static inline int shown = 0;
    static inline std::string user, password;
    void show(AuthenticationDialog&) override { ++shown; }
    // Nothing is animated here, so the disappearance is reported at once, within the call.
    void dismiss(AuthenticationDialog& d) override { d.viewDidDisappear(); }
    std::string textInField(int row, int section) override {
        if (section == 1) return "";
        return row == 0 ? user : password;
    }
};
}  // namespace

TEST(AuthenticationDialog, TwoRequestsChallengedByOneProxyShareOneDialog) {
    // The handler answers in place of the target, so shop.example is never contacted and need not
    // exist.
    RawHTTPServer proxy([](const ReceivedRequest& r) {
        if (r.headers.count("Proxy-Authorization") &&
            r.headers.at("Proxy-Authorization") == "Basic " + cf::base64Encode("joe:secret"))
            return Reply::ok("through");
        return Reply::ok("", "", {"Proxy-Authenticate: Basic realm=\"gate\""}, 407,
                         "Proxy Authentication Required");
    });
    AuthenticationDialog::install([] { return std::make_unique<FakeView>(); });
    FakeView::shown = 0;
    Recorder a, b;
    std::vector<std::shared_ptr<HTTPRequest>> reqs;
    for (Recorder* rec : {&a, &b}) {
        auto r = HTTPRequest::requestWithURL("http://shop.example/page");
        r->setProxyHost("127.0.0.1");
        r->setProxyPort(proxy.port());
        r->setDelegate(rec);
        r->startAsynchronous();
        reqs.push_back(r);
    }
    ASSERT_TRUE(waitFor([] { return AuthenticationDialog::currentDialog() != nullptr; }));
    // The wait above ends with the first challenge. The pause gives the second request time to be
    // challenged and join, or else the counts of one view and two requests would be read too
    // early.
    settle(0.3);
    auto dialog = AuthenticationDialog::currentDialog();
    EXPECT_EQ(FakeView::shown, 1);
    EXPECT_EQ(dialog->type(), AuthenticationDialog::Proxy);
    EXPECT_EQ(dialog->title(), "127.0.0.1");
    EXPECT_EQ(dialog->prompt(true), "Login to this secure proxy server.");
    EXPECT_EQ(dialog->prompt(false), "");
    EXPECT_EQ(dialog->numberOfSections(), 1);
    EXPECT_EQ(dialog->placeholder(1, 0), "Password");
    EXPECT_TRUE(dialog->isSecureEntry(1, 0));
    EXPECT_EQ(dialog->requestsRequiringTheseCredentials().size(), 2u);
    // The view is the dialog's source for the typed text, so the values are in place before login
    // is called.
    FakeView::user = "joe";
    FakeView::password = "secret";
    dialog->loginWithCredentialsFromDialog();
    ASSERT_TRUE(waitFor([&] { return a.ended() && b.ended(); }));
    EXPECT_EQ(a.finished + b.finished, 2);
    // Still one: the single login served both requests, and neither opened a dialog of its own.
    EXPECT_EQ(FakeView::shown, 1);
    EXPECT_EQ(AuthenticationDialog::currentDialog(), nullptr);
    AuthenticationDialog::uninstall();
}

TEST(AuthenticationDialog, ServerDialogTextsAndCancel) {
    // No credentials are ever accepted here, so cancelling is what ends the request.
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::ok("", "", {"WWW-Authenticate: Basic realm=\"Back office\""}, 401,
                         "Unauthorized");
    });
    AuthenticationDialog::install([] { return std::make_unique<FakeView>(); });
    Recorder rec;
    auto r = HTTPRequest::requestWithURL(server.url("/x"));
    r->setShouldPresentAuthenticationDialog(true);
    r->setDelegate(&rec);
    r->startAsynchronous();
    ASSERT_TRUE(waitFor([] { return AuthenticationDialog::currentDialog() != nullptr; }));
    auto dialog = AuthenticationDialog::currentDialog();
    EXPECT_EQ(dialog->title(), "127.0.0.1");
    EXPECT_EQ(dialog->prompt(true), "Login to this secure server.");
    EXPECT_EQ(dialog->titleForHeader(0), "Back office");
    EXPECT_EQ(dialog->titleForFooter(0), "Password will be sent in the clear.");
    EXPECT_EQ(dialog->heightForHeader(0, false), 30);
    dialog->cancelAuthenticationFromDialog();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.failCode, AuthenticationErrorType);
    AuthenticationDialog::uninstall();
}

TEST(AuthenticationDialog, ATunnelProxyChallengeOpensTheProxyDialog) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    // The origin answers "leaked" if it sees the proxy's credentials, so the final check for
    // "secure" also proves that they stayed out of the tunnel.
    TLSTestServer origin(certs, [](const TLSTestServer::Seen& s) {
        return TLSReply{200, s.headers.count("Proxy-Authorization") ? "leaked" : "secure"};
    });
    ASSERT_TRUE(origin.ok());
    ConnectProxy proxy("joe", "secret", "gate");
    AuthenticationDialog::install([] { return std::make_unique<FakeView>(); });
    FakeView::shown = 0;
    Recorder rec;
    auto r = HTTPRequest::requestWithURL(origin.url("/pay"));
    r->setProxyHost("127.0.0.1");
    r->setProxyPort(proxy.port());
    r->setCAFile(certs.caFile());
    // Two tunnels and a TLS handshake on a busy machine: the default 10 seconds are too few.
    r->setTimeOutSeconds(60);
    r->setDelegate(&rec);
    r->startAsynchronous();
    ASSERT_TRUE(waitFor([] { return AuthenticationDialog::currentDialog() != nullptr; }));
    auto dialog = AuthenticationDialog::currentDialog();
    EXPECT_EQ(dialog->type(), AuthenticationDialog::Proxy);
    EXPECT_EQ(dialog->prompt(true), "Login to this secure proxy server.");
    FakeView::user = "joe";
    FakeView::password = "secret";
    dialog->loginWithCredentialsFromDialog();
    // Longer than the request's own 60 seconds, so a timeout shows up as a failed request with its
    // message and not as a wait that ran out.
    ASSERT_TRUE(waitEnded(rec, 90));
    EXPECT_EQ(rec.finished, 1) << rec.failMessage;
    EXPECT_EQ(text(r->responseData()), "secure");
    EXPECT_EQ(FakeView::shown, 1);
    // The first CONNECT is the one that led to the dialog; the second, at index 1, carries the
    // typed credentials and is let in.
    ASSERT_EQ(proxy.connects().size(), 2u);
    EXPECT_TRUE(proxy.connects()[1].admitted);
    AuthenticationDialog::uninstall();
    HTTPRequest::clearSession();
}
