#include "payment/stubs/RERizOdazodIvar.h"

#include "core/json/JSONWriter.h"
#include "payment/stubs/ScanAndBindMPOSViewController.h"
#include "payment/stubs/TolvaneEntry.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace payment {

std::shared_ptr<RERizOdazodIvar> RERizOdazodIvar::create(const ui::ViewControllerPtr& parent) {
    std::shared_ptr<RERizOdazodIvar> bridge(new RERizOdazodIvar());
    bridge->parent_ = parent;
    return bridge;
}

void RERizOdazodIvar::getCardNoAndEQDeviceNoWithAppSign(const std::string&) {
    auto parent = parent_.lock();
    if (!parent) return;
    TolvaneEntry::setPluginDelegate(weak_from_this());
    ns::Dictionary request{{"appSign", kPluginAppSign}};
    JSONWriter writer;
    auto nav =
        TolvaneEntry::getDeviceNumber(writer.stringWithObject(ns::Value(request)).value_or(""));
    parent->presentViewController(nav, true);
}

void RERizOdazodIvar::scanAndBindMPOS(const std::string& appSign, const std::string&,
                                      const ns::Array& devices) {
    auto parent = parent_.lock();
    if (!parent) return;
    TolvaneEntry::start(ns::Dictionary{{"appSign", appSign}, {"listSn", ns::Value(devices)}},
                        weak_from_this(), 6);
    auto nav = std::make_shared<ui::NavigationController>(
        std::make_shared<ScanAndBindMPOSViewController>());
    parent->presentViewController(nav, true);
}

void RERizOdazodIvar::getDeviceNumberDidFinishWithRescode(int rescode, const std::string& resmsg,
                                                          const std::string& deviceNumber) {
    auto keep = shared_from_this();  // the delegate may drop this bridge
    if (delegate_) delegate_->getDeviceNumberDidFinishWithRescode(rescode, resmsg, deviceNumber);
    if (auto parent = parent_.lock()) {
        // The plug-in was presented by the parent's outermost container.
        ui::ViewController* host = parent.get();
        while (host->parentViewController()) host = host->parentViewController();
        if (host->presentedViewController()) host->dismissViewControllerAnimated(true);
    }
}

}  // namespace payment
