#pragma once
// The bridge through which a merchant screen opens the payment plug-in's screens: it presents
// them modally on its parent and relays the plug-in's results to its delegate. The plug-in's
// flows themselves come with the payment plug-in; for now the reader-number read opens the
// driver choice and the scan-and-bind flow its own screen.

#include <memory>
#include <string>

#include "payment/stubs/TolvaneDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace payment {

class RERizOdazodIvar : public TolvaneDelegate,
                        public std::enable_shared_from_this<RERizOdazodIvar> {
  public:
    // The appSign the plug-in keeps for its own reader-number reads.
    static constexpr const char* kPluginAppSign = "4F1D27A8-B63E-4C05-9E7A-D2815C3F60B9";

    // initWithParentViewController: (the parent is not owned).
    static std::shared_ptr<RERizOdazodIvar> create(const ui::ViewControllerPtr& parent);

    TolvaneDelegate* delegate() const { return delegate_; }
    // Not owned: the delegate clears itself (setDelegate(nullptr)) before it goes.
    void setDelegate(TolvaneDelegate* d) { delegate_ = d; }

    // The argument is not used: the plug-in reads with its own appSign.
    void getCardNoAndEQDeviceNoWithAppSign(const std::string& appSign);
    // The agent number is not used.
    void scanAndBindMPOS(const std::string& appSign, const std::string& agentNo,
                         const ns::Array& devices);

    // Relays the result to the delegate, then closes the plug-in's screens.
    void getDeviceNumberDidFinishWithRescode(int rescode, const std::string& resmsg,
                                             const std::string& deviceNumber) override;

  private:
    RERizOdazodIvar() = default;
    std::weak_ptr<ui::ViewController> parent_;
    TolvaneDelegate* delegate_ = nullptr;
};

}  // namespace payment
