#pragma once
// The reader-management hub "设备管理": counter terminals (button 1), headset-jack readers
// (button 2) and the Bluetooth reader (button 3).

#include "core/screens/UIViewControllerForTVP.h"

namespace reader {

class DeviceManagerViewController : public core::UIViewControllerForTVP,
                                    public core::navBarBtnForTVPDelegate,
                                    public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "设备管理";

    DeviceManagerViewController();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void btn_click(ui::Control* sender);
    // "BPOS_设备绑定列表".
    void req_Banding();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void navBarLeftBtnForTVPAction() override;
};

}  // namespace reader
