#pragma once
#include <string>

namespace core {

// The machine's IPv4 address as dotted text.
class GetIpAddress {
  public:
    // The first up, non-loopback IPv4 interface's address; "" when there is none.
    static std::string deviceIPAdress();
};

}  // namespace core
