#pragma once
// A web page of the payment plug-in (type 0: the FAQ page). Its screen is still to come: for
// now an empty page under its navigation title.

#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"

namespace payment {

class WebForPluginViewViewController : public core::UIViewControllerForTVP {
  public:
    // initWithNavName:andWebRequestType:
    WebForPluginViewViewController(std::string navName, int webRequestType)
        : navName_(std::move(navName)), webRequestType_(webRequestType) {}

    void viewDidLoad() override;

    const std::string& navName() const { return navName_; }
    int webRequestType() const { return webRequestType_; }

  private:
    std::string navName_;
    int webRequestType_ = 0;
};

}  // namespace payment
