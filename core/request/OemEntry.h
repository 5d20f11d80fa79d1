#pragma once
// The OEM entry that the merchant screens and the block client post to, and the transport
// rules their engine requests share.

#include <string>

namespace http {
class HTTPRequest;
}

namespace core {

struct OemEntry {
    static constexpr double kTimeOutSeconds = 40;

    // "<oemHost>/entry.php".
    static std::string url();
    // The time-out, certificate validation on, and the "serverCAFile" roots when set.
    static void applyTransportSettings(http::HTTPRequest& request);
};

}  // namespace core
