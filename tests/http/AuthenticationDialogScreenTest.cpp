/*
 * Drives the login dialog through its on-screen fields and buttons, against a local server that
 * answers 401 until it gets the right Basic credentials. The fixture installs the screen as the
 * dialog view, starts a request and waits until Login can be found, so both tests begin with the
 * dialog open. One types the credentials and expects the page, the other cancels and expects a
 * failure; teardown uninstalls the dialog view.
 */
#include <gtest/gtest.h>

#include "http/auth/AuthenticationDialogScreen.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/uikit/TextField.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/ui/UiDriver.h"

using namespace testsupport;
using http::AuthenticationDialog;
using http::HTTPRequest;

namespace {

// A server that wants Basic credentials "joe" / "secret".
RawHTTPServer::Handler backOffice() {
    // The whole header value must match, so a request with no credentials or with other ones gets
    // the 401, whose realm is the text the dialog shows.
    return [](const ReceivedRequest& r) {
        auto it = r.headers.find("Authorization");
        if (it != r.headers.end() && it->second == "Basic " + cf::base64Encode("joe:secret"))
            return Reply::ok("welcome");
        return Reply::ok("", "", {"WWW-Authenticate: Basic realm=\"Back office\""}, 401,
                         "Unauthorized");
    };
}

// Gives null when no field has that placeholder, so callers check the result before typing.
ui::TextField* fieldWithPlaceholder(ui::test::UiDriver& d, const std::string& placeholder) {
    for (auto* f : d.findAll<ui::TextField>())
        if (f->placeholder() == placeholder) return f;
    return nullptr;
}

// A request to the back office, started with the dialog screen installed, up to the dialog.
class AuthenticationDialogScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        driver_.setRootViewController(std::make_shared<ui::ViewController>());
        // The view and the dialog flag are set before the start, because the 401 can arrive at any
        // time after it.
        http::AuthenticationDialogScreen::installAsDialogView();
        request_ = HTTPRequest::requestWithURL(server_.url("/office"));
        request_->setShouldPresentAuthenticationDialog(true);
        request_->setDelegate(&rec_);
        request_->startAsynchronous();
        ASSERT_TRUE(driver_.runUntil([&] { return driver_.findByText("Login") != nullptr; }, 10));
    }
    void TearDown() override { AuthenticationDialog::uninstall(); }

    // Members are destroyed in reverse order: request_ lets go first and rec_, the delegate it
    // points to, goes last.
    Recorder rec_;
    ui::test::UiDriver driver_{false};
    RawHTTPServer server_{backOffice()};
    std::shared_ptr<HTTPRequest> request_;
};

}  // namespace

TEST_F(AuthenticationDialogScreen, TypedCredentialsLetTheRequestThrough) {
    EXPECT_NE(driver_.findByText("Login to this secure server."), nullptr);
    EXPECT_NE(driver_.findByText("Back office"), nullptr);
    EXPECT_NE(driver_.findByText("Password will be sent in the clear."), nullptr);
    auto* user = fieldWithPlaceholder(driver_, "User");
    auto* password = fieldWithPlaceholder(driver_, "Password");
    ASSERT_TRUE(user && password);
    EXPECT_TRUE(password->isSecureTextEntry());
    EXPECT_TRUE(driver_.typeText(user, "joe"));
    EXPECT_TRUE(driver_.typeText(password, "secret"));
    ASSERT_TRUE(driver_.tapText("Login"));
    ASSERT_TRUE(driver_.runUntil([&] { return rec_.ended(); }, 10));
    EXPECT_EQ(rec_.finished, 1);
    EXPECT_EQ(text(request_->rawResponseData()), "welcome");
    EXPECT_EQ(driver_.findByText("Login"), nullptr);
}

TEST_F(AuthenticationDialogScreen, CancelFailsTheRequest) {
    ASSERT_TRUE(driver_.tapText("取消"));  // the system Cancel item
    ASSERT_TRUE(driver_.runUntil([&] { return rec_.ended(); }, 10));
    EXPECT_EQ(rec_.failed, 1);
    EXPECT_EQ(AuthenticationDialog::currentDialog(), nullptr);
}
