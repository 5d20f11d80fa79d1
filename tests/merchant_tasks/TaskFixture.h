#pragma once
// The task screens' fixture: the shared merchant screen fixture, and the task photo screen's
// hooks put back after each test.

#include <string>

#include "core/screens/ScreenRegistry.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/uikit/Label.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace taskstest {

class TaskFixture : public testsupport::MerchantScreenFixture {
  protected:
    void TearDown() override {
        photos::TaskTakePhotoViewController::setTaskListReload({});
        MerchantScreenFixture::TearDown();
    }
    // The alert in front says this; it is closed with "确定" either way.
    bool alertSays(const std::string& message) {
        if (!waitFor([&] { return driver_.currentAlert() != nullptr; })) return false;
        const bool same = driver_.currentAlert()->message() == message;
        driver_.tapAlertButton("确定");
        return same;
    }
    std::string labelText(ui::View* root, int tag) {
        auto* l = dynamic_cast<ui::Label*>(root ? root->viewWithTag(tag) : nullptr);
        return l ? l->text() : std::string("<none>");
    }
};

}  // namespace taskstest
