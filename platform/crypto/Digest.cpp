#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

namespace cc {

std::array<std::uint8_t, 16> md5(const void* data, std::size_t len) {
    std::array<std::uint8_t, 16> out{};
    static const unsigned char kEmpty = 0;
    unsigned int outLen = 0;
    // EVP_Digest wants a valid pointer even for zero bytes.
    EVP_Digest(data != nullptr ? data : &kEmpty, data != nullptr ? len : 0, out.data(), &outLen,
               EVP_md5(), nullptr);
    return out;
}

std::array<std::uint8_t, 16> md5(std::string_view text) { return md5(text.data(), text.size()); }

std::string hexString(const std::uint8_t* bytes, std::size_t len, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    if (bytes == nullptr) return out;
    out.reserve(len * 2);
    for (std::size_t i = 0; i < len; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace cc
