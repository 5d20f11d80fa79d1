#pragma once
// The one Bluetooth reader ("MPOS") an account may bind: binding runs through the payment
// plug-in's scan-and-bind flow, unbinding after the login password.

#include "reader/screens/BoundReaderListViewController.h"

namespace reader {

class MposManageViewController : public BoundReaderListViewController {
  public:
    static constexpr const char* kTitle = "MPOS管理";
    static constexpr const char* kRules =
        "1、一个ZoriziZAD账号只能绑定一台MPOS。\\n"
        "2、一台设备只能被一个ZoriziZAD账号绑定。\\n"
        "3、每台ZoriziZAD设备每个自然月仅可解除绑定一次。\\n"
        "4、已被绑定的设备须解除绑定后才可被再次绑定。";

    MposManageViewController() = default;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    std::shared_ptr<ui::Button> addDeviceBtn() const { return addDeviceBtn_; }
    void bindMposAction(ui::Control* sender);

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

  protected:
    void addQueryFields(ns::Dictionary& dict) override { dict.set("@备注1", "MPOS"); }
    bool bindWithSession() const override { return false; }

  private:
    std::shared_ptr<ui::Button> addDeviceBtn_;
};

}  // namespace reader
