#pragma once
// The plug-in's caller as the payment tests stand in for it: it keeps the result code of each
// payment it hears.
#include <string>
#include <vector>

#include "payment/TolvaneEntry.h"

namespace paymenttest {

struct PayCaller : payment::TolvaneDelegate {
    std::vector<int> codes;
    void payDidFinishWithRescode(int code, const std::string&, double,
                                 const std::string&) override {
        codes.push_back(code);
    }
};

}  // namespace paymenttest
