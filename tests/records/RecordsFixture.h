#pragma once
// A phone window with a plain home screen under a navigation stack, the platform double over
// HTTPS and a logged-in merchant in a temporary app home.

#include <functional>
#include <string>

#include "core/session/Global.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace recordstest {

// n rows of a paged answer, each a dictionary made by the callback from its number.
inline ns::Array rows(int n, const std::function<ns::Dictionary(int)>& make, int first = 0) {
    ns::Array out;
    for (int i = first; i < first + n; ++i) out.push_back(ns::Value(make(i)));
    return out;
}

class RecordsFixture : public testsupport::MerchantScreenFixture {
  protected:
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        core::Global::setLoginName("张三");
    }
    // Lets the answers of everything sent so far arrive.
    void settle() {
        for (int i = 0; i < 20; ++i) driver_.advance(0.05);
    }
    // The message of the alert in front now, without waiting ("" when none).
    std::string alertInFront() {
        auto* a = driver_.currentAlert();
        return a ? a->message() : std::string();
    }
};

}  // namespace recordstest
