#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

// The lenient Base64 pair on data: decoding skips every byte outside the standard alphabet
// ("=", line breaks and non-ASCII included); encoding writes lines of 64 characters separated
// by CR LF.
class NSDataBase64 {
  public:
    NSDataBase64() = delete;

    static ns::Data dataFromBase64String(std::string_view string);
    static std::string base64EncodedString(const ns::Data& data);
};

}  // namespace core
