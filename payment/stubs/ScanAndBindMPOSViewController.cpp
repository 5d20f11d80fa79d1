#include "payment/stubs/ScanAndBindMPOSViewController.h"

#include "platform/foundation/NotificationCenter.h"

using namespace core;

namespace payment {

ScanAndBindMPOSViewController::ScanAndBindMPOSViewController() {
    ns::NotificationCenter::defaultCenter().addObserver(
        this, kDismissModalNotification, [this](const ns::Notification&) { ++linkStops_; });
}

ScanAndBindMPOSViewController::~ScanAndBindMPOSViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ScanAndBindMPOSViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
}

}  // namespace payment
