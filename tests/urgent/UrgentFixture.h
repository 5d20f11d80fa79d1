#pragma once
// The urgent-settlement screens' fixture: the shared merchant screen fixture with the
// merchant's name set.

#include "core/session/Global.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace urgenttest {

class UrgentFixture : public testsupport::MerchantScreenFixture {
  protected:
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        core::Global::setLoginName("张三");
    }
};

}  // namespace urgenttest
