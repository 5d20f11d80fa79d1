#pragma once
// Results the payment plug-in reports to its caller.

#include <string>

namespace payment {

class TolvaneDelegate {
  public:
    virtual ~TolvaneDelegate() = default;
    // A reader-number read ended: 1 with the number when the user confirmed a read number,
    // 0 with empty texts when the user left the plug-in.
    virtual void getDeviceNumberDidFinishWithRescode(int /*rescode*/, const std::string& /*resmsg*/,
                                                     const std::string& /*deviceNumber*/) {}
};

}  // namespace payment
