#pragma once
// The headset-jack readers bound to the account: bind a reader whose number the payment
// plug-in reads, unbind one after the login password.

#include "reader/screens/BoundReaderListViewController.h"

namespace reader {

class EquipmentViewController : public BoundReaderListViewController {
  public:
    static constexpr const char* kTitle = "手机刷卡器管理";
    // The appSign the reader-number read is asked with.
    static constexpr const char* kAppSign = "4F1D27A8-B63E-4C05-9E7A-D2815C3F60B9";
    static constexpr const char* kRules =
        "1、一个ZoriziZAD账号可绑定多台ZoriziZAD手机刷卡器。\\n"
        "2、一台设备只能被一个ZoriziZAD账号绑定。\\n"
        "3、每台ZoriziZAD设备每个自然月仅可解除绑定一次。\\n"
        "4、已被绑定的设备须解除绑定后才可被再次绑定。";

    EquipmentViewController() = default;

    void viewDidLoad() override;

    void addDeviceInfo();
    // Back to the home screen (the first screen of the stack).
    void navBarRightBtnAction();
    void equipJieShaoBtnAction(ui::Control* sender);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
};

}  // namespace reader
