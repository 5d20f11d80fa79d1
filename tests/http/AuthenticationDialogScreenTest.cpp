#include <gtest/gtest.h>

#include "http/auth/AuthenticationDialogScreen.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/uikit/TextField.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/ui/UiDriver.h"

using namespace testsupport;
using namespace http;

namespace {

// A server that wants Basic credentials "joe" / "secret".
RawHTTPServer::Handler backOffice() {
    return [](const ReceivedRequest& r) {
        auto it = r.headers.find("Authorization");
        if (it != r.headers.end() && it->second == "Basic " + cf::base64Encode("joe:secret"))
            return Reply::ok("welcome");
        return Reply::ok("", "", {"WWW-Authenticate: Basic realm=\"Back office\""}, 401,
                         "Unauthorized");
    };
}

ui::TextField* fieldWithPlaceholder(ui::test::UiDriver& d, const std::string& placeholder) {
    for (auto* f : d.findAll<ui::TextField>())
        if (f->placeholder() == placeholder) return f;
    return nullptr;
}

}  // namespace

TEST(AuthenticationDialogScreen, TypedCredentialsLetTheRequestThrough) {
    Recorder rec;
    ui::test::UiDriver driver(false);
    driver.setRootViewController(std::make_shared<ui::ViewController>());
    AuthenticationDialogScreen::installAsDialogView();
    RawHTTPServer server(backOffice());
    auto r = HTTPRequest::requestWithURL(server.url("/office"));
    r->setShouldPresentAuthenticationDialog(true);
    r->setDelegate(&rec);
    r->startAsynchronous();
    ASSERT_TRUE(driver.runUntil([&] { return driver.findByText("Login") != nullptr; }, 10));
    EXPECT_NE(driver.findByText("Login to this secure server."), nullptr);
    EXPECT_NE(driver.findByText("Back office"), nullptr);
    EXPECT_NE(driver.findByText("Password will be sent in the clear."), nullptr);
    auto* user = fieldWithPlaceholder(driver, "User");
    auto* password = fieldWithPlaceholder(driver, "Password");
    ASSERT_TRUE(user && password);
    EXPECT_TRUE(password->isSecureTextEntry());
    EXPECT_TRUE(driver.typeText(user, "joe"));
    EXPECT_TRUE(driver.typeText(password, "secret"));
    ASSERT_TRUE(driver.tapText("Login"));
    ASSERT_TRUE(driver.runUntil([&] { return rec.ended(); }, 10));
    EXPECT_EQ(rec.finished, 1);
    EXPECT_EQ(text(r->rawResponseData()), "welcome");
    EXPECT_EQ(driver.findByText("Login"), nullptr);
    AuthenticationDialog::uninstall();
}

TEST(AuthenticationDialogScreen, CancelFailsTheRequest) {
    Recorder rec;
    ui::test::UiDriver driver(false);
    driver.setRootViewController(std::make_shared<ui::ViewController>());
    AuthenticationDialogScreen::installAsDialogView();
    RawHTTPServer server(backOffice());
    auto r = HTTPRequest::requestWithURL(server.url("/office"));
    r->setShouldPresentAuthenticationDialog(true);
    r->setDelegate(&rec);
    r->startAsynchronous();
    ASSERT_TRUE(driver.runUntil([&] { return driver.findByText("Login") != nullptr; }, 10));
    ASSERT_TRUE(driver.tapText("取消"));  // the system Cancel item
    ASSERT_TRUE(driver.runUntil([&] { return rec.ended(); }, 10));
    EXPECT_EQ(rec.failed, 1);
    EXPECT_EQ(AuthenticationDialog::currentDialog(), nullptr);
    AuthenticationDialog::uninstall();
}
