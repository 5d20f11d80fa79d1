#pragma once
// The shared merchant screen fixture over plain HTTP, with the merchant's mobile number known.

#include <string>

#include "core/session/Global.h"
#include "platform/uikit/TextField.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace accounttest {

class AccountFixture : public testsupport::MerchantScreenFixture {
  protected:
    AccountFixture() : MerchantScreenFixture(testsupport::PlatformDouble::Scheme::Http) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        core::Global::setLoginMobile("13800138000");
    }
    void type(ui::TextField* field, const std::string& text) {
        field->setText("");
        driver_.typeText(field, text);
    }
};

}  // namespace accounttest
