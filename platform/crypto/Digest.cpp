/*
 * Computes MD5 and SHA-1 with Qt's QCryptographicHash and writes bytes as hex text. The public
 * hash functions pass their algorithm and its output size to one shared template.
 */
#include "platform/crypto/Digest.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>

namespace cc {

namespace {
// N must be the algorithm's digest size, 16 for MD5 and 20 for SHA-1. Null data is hashed as empty
// input, whatever len says.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const void* data, std::size_t len,
                                   QCryptographicHash::Algorithm algorithm) {
    std::array<std::uint8_t, N> out{};
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(static_cast<const char*>(data),
                                                data != nullptr ? static_cast<qsizetype>(len) : 0),
                                 algorithm);
    std::copy_n(hash.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(hash.size())),
                reinterpret_cast<char*>(out.data()));
    return out;
}
}  // namespace

std::array<std::uint8_t, 16> md5(const void* data, std::size_t len) {
    return digest<16>(data, len, QCryptographicHash::Md5);
}

std::array<std::uint8_t, 16> md5(std::string_view text) { return md5(text.data(), text.size()); }

std::array<std::uint8_t, 20> sha1(const void* data, std::size_t len) {
    return digest<20>(data, len, QCryptographicHash::Sha1);
}

std::array<std::uint8_t, 20> sha1(std::string_view text) { return sha1(text.data(), text.size()); }

// The high nibble of each byte goes first, so 0x3F becomes "3f" or "3F" and leading zeros stay.
// Null bytes give an empty string.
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
