#pragma once
// The answer to a version check as the login, home and More screens treat it: a refusal, "up
// to date", a forced update or an offered one. Each screen says what differs: what a refusal
// does, whether "up to date" is said, what the update button opens and what it reads.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"

namespace app {

class VersionCheck {
  public:
    // Tags of the check's alerts, the same on every screen.
    static constexpr int kForcedUpdateAlertTag = 2;
    static constexpr int kOptionalUpdateAlertTag = 3;
    static constexpr int kRefusedAlertTag = 5;
    // "@是否新版本" says a newer version exists with 0; "@是否强制更新" forces it with 1.
    static constexpr int kNewerVersionExists = 0;
    static constexpr int kUpdateForced = 1;
    // The button of the offered update that opens the address; the other one only closes.
    static constexpr long kUpdateButtonIndex = 0;

    // What the update button opens.
    enum class UpdateAddress {
        Answer,     // the answer's "@下载地址"
        StorePage,  // the application's store page (setting "storePageURL")
    };
    // What the button of a refused check does.
    enum class Refusal { EndsApplication, Closes };

    struct Policy {
        UpdateAddress address;
        Refusal refusal;
        // Whether an answer without a newer version is told ("当前为最新版本").
        bool saysUpToDate;
        // The single button of a forced update.
        const char* forcedButtonTitle;
    };

    // The dictionary with the outputs a check asks for ("?") added.
    static ns::Dictionary request(ns::Dictionary dict);

    explicit VersionCheck(Policy policy);

    // Shows the alert the answer calls for; its buttons go to the delegate, which hands them to
    // alertView.
    void answer(const ns::Value& answer, ui::AlertViewDelegate* delegate);
    // A press on one of the check's alerts; false for any other alert.
    bool alertView(ui::AlertView* alert, long buttonIndex) const;

    const std::string& updateURL() const { return updateURL_; }
    void setUpdateURL(std::string url) { updateURL_ = std::move(url); }

  private:
    Policy policy_;
    std::string updateURL_;
};

}  // namespace app
