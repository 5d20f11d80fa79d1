#pragma once
// The host's login on the platform it points at: the merchant's own login ("BPOS_登录", the
// request the application sends), so that the plug-in's requests carry a live session (the
// user number and access credential the entry's requests take from the session).

#include <functional>
#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"

namespace pluginhost {

class HostLoginViewController : public core::UIViewControllerForTVP,
                                public core::httpResponseDelegate {
  public:
    // Told the user number once the session is taken.
    using LoggedIn = std::function<void(const std::string& userGid)>;
    explicit HostLoginViewController(LoggedIn loggedIn);
    void viewDidLoad() override;

    // Sends the login with the mobile number and the password as typed.
    void login(const std::string& mobile, const std::string& password);
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

    ui::TextField* mobileField() const { return mobile_.get(); }
    ui::TextField* passwordField() const { return password_.get(); }
    ui::Button* loginButton() const { return button_.get(); }

  private:
    LoggedIn loggedIn_;
    std::shared_ptr<ui::TextField> mobile_, password_;
    std::shared_ptr<ui::Button> button_;
};

}  // namespace pluginhost
