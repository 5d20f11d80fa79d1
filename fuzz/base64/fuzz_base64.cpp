// Both decoders on arbitrary input; whatever the strict one accepts must survive a round trip,
// and any input must survive encode then decode in every form.
#include <cstdlib>

#include "core/util/Base64Codec.h"
#include "core/util/NSDataBase64.h"

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ns::Data input(data, data + size);

    if (auto decoded = Base64Codec::decodeData(input)) {
        if (decoded->empty()) std::abort();
        auto again = Base64Codec::decodeString(*Base64Codec::stringByEncodingData(*decoded));
        if (again != decoded) std::abort();
    }
    if (auto decoded = Base64Codec::webSafeDecodeData(input)) {
        auto again =
            Base64Codec::webSafeDecodeData(*Base64Codec::webSafeEncodeData(*decoded, false));
        if (again != decoded) std::abort();
    }
    (void)NSDataBase64::dataFromBase64String(
        std::string_view(reinterpret_cast<const char*>(data), size));

    if (size > 0) {
        if (Base64Codec::decodeData(*Base64Codec::encodeData(input)) != input) std::abort();
        for (bool padded : {true, false}) {
            auto text = Base64Codec::stringByWebSafeEncodingData(input, padded);
            if (Base64Codec::webSafeDecodeString(*text) != input) std::abort();
        }
    }
    if (NSDataBase64::dataFromBase64String(NSDataBase64::base64EncodedString(input)) != input)
        std::abort();
    return 0;
}
