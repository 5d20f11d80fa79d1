#pragma once
// The plug-in's swipe screen: detects the chosen headset-jack reader and reads its number
// through the reader's driver, then reports it to the plug-in's caller. Its screen comes with
// the payment plug-in; for now an empty page under its title.

#include <memory>
#include <string>
#include <vector>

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

    // The saved readers offered for detection.
    const std::vector<core::Device>& deviceList() const { return deviceList_; }
    void setDeviceList(std::vector<core::Device> list) { deviceList_ = std::move(list); }
    // The order number the payment is made for.
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string id) { payOrderId_ = std::move(id); }

    static constexpr const char* kTitle = "刷卡器检测";

  private:
    int forWardType_ = 0;
    std::shared_ptr<core::Device> currDevice_;
    std::vector<core::Device> deviceList_;
    std::string payOrderId_;
};

}  // namespace payment
