/*
 * Builds the version request, turns its reply into an alert where one is due, and acts on the
 * button pressed there. The alert's tag links the two halves: answer sets it and alertView
 * switches on it. The address is stored before the alert shows, because the press comes later and
 * reads it from the object.
 */
#include "app/VersionCheck.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppServices.h"
#include "core/request/ResponseCode.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Settings.h"

using namespace core;

namespace app {

namespace {

std::string storePage() { return ns::Settings::shared().string("storePageURL"); }

void show(ui::AlertViewDelegate* delegate, const std::string& message, int tag,
          const std::string& cancel, std::vector<std::string> others = {}) {
    auto alert =
        std::make_shared<ui::AlertView>("提示", message, delegate, cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
}

}  // namespace

ns::Dictionary VersionCheck::request(ns::Dictionary dict) {
    for (const char* key :
         {"@是否新版本", "@是否强制更新", "@描述", "@返回版本名", "@下载地址", "@@结果集1"})
        dict.set(key, "?");
    return dict;
}

VersionCheck::VersionCheck(Policy policy) : policy_(policy) {
    // Under the Answer policy the address stays empty until a reply succeeds or setUpdateURL is
    // called.
    if (policy_.address == UpdateAddress::StorePage) updateURL_ = storePage();
}

void VersionCheck::answer(const ns::Value& answer, ui::AlertViewDelegate* delegate) {
    if (!response::succeeded(answer)) {
        show(delegate, response::description(answer), kRefusedAlertTag, "确定");
        return;
    }
    // Replaces an address given earlier through setUpdateURL, whichever policy applies.
    updateURL_ =
        policy_.address == UpdateAddress::Answer ? answer["@下载地址"].stringValue() : storePage();
    // A value other than 0 ends here, so the forced flag beside it is not looked at.
    if (app::flagValue(answer["@是否新版本"]) != kNewerVersionExists) {
        if (policy_.saysUpToDate) UIViewControllerForTVP::UIAlert_util("提示", "当前为最新版本");
        return;
    }
    const std::string description = answer["@描述"].stringValue();
    if (app::flagValue(answer["@是否强制更新"]) == kUpdateForced)
        show(delegate, description, kForcedUpdateAlertTag, policy_.forcedButtonTitle);
    else
        show(delegate, description, kOptionalUpdateAlertTag, "更新", {"取消"});
}

bool VersionCheck::alertView(ui::AlertView* alert, long buttonIndex) const {
    if (!alert) return false;
    switch (alert->tag()) {
        case kForcedUpdateAlertTag:
            app::openAllowedURL(updateURL_);
            app::exitApplication(EXIT_SUCCESS);
            return true;
        case kOptionalUpdateAlertTag:
            // The other button opens nothing, yet the press still counts as handled.
            if (buttonIndex == kUpdateButtonIndex) app::openAllowedURL(updateURL_);
            return true;
        case kRefusedAlertTag:
            if (policy_.refusal == Refusal::EndsApplication) app::exitApplication(EXIT_SUCCESS);
            return true;
        default:
            return false;
    }
}

}  // namespace app
