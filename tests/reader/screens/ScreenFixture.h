#pragma once
// The shared merchant screen fixture with the merchant's mobile number known, and what the
// reader screens' tests look for.

#include <string>

#include "core/session/Global.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace readertest {

class ScreenFixture : public testsupport::MerchantScreenFixture {
  protected:
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        core::Global::setLoginMobile("13800138000");
    }
    void TearDown() override {
        payment::TolvaneEntry::setScreenFactory("ChoiceNumberViewController", {});
        MerchantScreenFixture::TearDown();
    }

    ui::ViewController* top() { return nav_->topViewController().get(); }
    ui::Button* button(const std::string& title) {
        return dynamic_cast<ui::Button*>(driver_.findByText(title));
    }
    // The session fields every request of these screens carries.
    void expectSession(const testsupport::PlatformRequest& r) {
        EXPECT_EQ(r.req["schema"].str(), "oem_personal");
        EXPECT_EQ(r.req["@用户编号"].str(), "7");
        EXPECT_EQ(r.req["@访问凭证"].str(), "CRED-1");
        EXPECT_TRUE(r.signatureValid);
    }
};

}  // namespace readertest
