#pragma once
// The plug-in's swipe screen: detects the chosen headset-jack reader and reads its number
// through the reader's driver, then reports it to the plug-in's caller. Its screen comes with
// the payment plug-in; for now an empty page under its title.

#include <memory>

#include "core/model/Device.h"
#include "core/screens/BaseViewController.h"

namespace payment {

class SwipeViewController : public core::BaseViewController {
  public:
    SwipeViewController() = default;

    void viewDidLoad() override;

    // 1 when opened from the driver choice.
    int forWardType() const { return forWardType_; }
    void setForWardType(int type) { forWardType_ = type; }
    // The reader to detect and read.
    std::shared_ptr<core::Device> currDevice() const { return currDevice_; }
    void setCurrDevice(std::shared_ptr<core::Device> device) { currDevice_ = std::move(device); }

    static constexpr const char* kTitle = "刷卡器检测";

  private:
    int forWardType_ = 0;
    std::shared_ptr<core::Device> currDevice_;
};

}  // namespace payment
