// Texts from outside reach these parsers: HTTP dates from servers, plists from files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without this, size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first byte picks the parser and the rest is its input: 7 picks the date formatter, since
    // 7 % 3 is 1. Results are ignored.
    switch (data[0] % 3) {
        case 0:
            ns::DateFormatter::dateFromHTTPString(rest);
            break;
        case 1: {
            ns::DateFormatter f("yyyy-MM-dd HH:mm:ss.SSS");
            f.setTimeZone("UTC");
            f.dateFromString(rest);
            break;
        }
        default:
            ns::Plist::parse(rest.data(), rest.size());
            break;
    }
    return 0;
}
