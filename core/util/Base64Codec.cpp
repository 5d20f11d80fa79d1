#include "core/util/Base64Codec.h"

#include <array>

namespace core {

namespace {

constexpr char kStandardAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kWebSafeAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kPaddingChar = '=';
constexpr std::uint8_t kNotInAlphabet = 99;

constexpr std::array<std::uint8_t, 256> decodeTable(const char* alphabet) {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kNotInAlphabet;
    for (std::uint8_t value = 0; value < 64; ++value)
        table[static_cast<unsigned char>(alphabet[value])] = value;
    return table;
}

constexpr std::array<std::uint8_t, 256> kStandardDecode = decodeTable(kStandardAlphabet);
constexpr std::array<std::uint8_t, 256> kWebSafeDecode = decodeTable(kWebSafeAlphabet);

constexpr std::array<bool, 256> whitespaceTable() {
    std::array<bool, 256> table{};
    for (int c = 0x09; c <= 0x0D; ++c) table[c] = true;
    table[0x20] = true;
    table[0xA0] = true;
    table[0xFF] = true;
    return table;
}

constexpr std::array<bool, 256> kWhitespace = whitespaceTable();

std::optional<std::string> asString(const std::optional<ns::Data>& data) {
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::optional<ns::Data> Base64Codec::baseEncode(const void* bytes, std::size_t length,
                                                const char* charset, bool padded) {
    if (bytes == nullptr || length == 0) return std::nullopt;
    const std::size_t size = padded ? (length + 2) / 3 * 4 : (length * 8 + 5) / 6;
    ns::Data out(size);
    const std::size_t written = baseEncode(static_cast<const std::uint8_t*>(bytes), length,
                                           out.data(), out.size(), charset, padded);
    if (written == 0) return std::nullopt;
    out.resize(written);
    return out;
}

std::size_t Base64Codec::baseEncode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dest,
                                    std::size_t destLen, const char* charset, bool padded) {
    std::size_t in = 0;
    std::size_t out = 0;
    auto put = [&](char c) {
        if (out < destLen) dest[out] = static_cast<std::uint8_t>(c);
        ++out;
    };
    for (; in + 3 <= srcLen; in += 3) {
        put(charset[src[in] >> 2]);
        put(charset[((src[in] & 0x03) << 4) | (src[in + 1] >> 4)]);
        put(charset[((src[in + 1] & 0x0F) << 2) | (src[in + 2] >> 6)]);
        put(charset[src[in + 2] & 0x3F]);
    }
    const std::size_t rest = srcLen - in;
    if (rest == 1) {
        put(charset[src[in] >> 2]);
        put(charset[(src[in] & 0x03) << 4]);
        if (padded) {
            put(static_cast<char>(kPaddingChar));
            put(static_cast<char>(kPaddingChar));
        }
    } else if (rest == 2) {
        put(charset[src[in] >> 2]);
        put(charset[((src[in] & 0x03) << 4) | (src[in + 1] >> 4)]);
        put(charset[(src[in + 1] & 0x0F) << 2]);
        if (padded) put(static_cast<char>(kPaddingChar));
    }
    return out <= destLen ? out : 0;  // a buffer too small is a failure, never an overrun
}

std::optional<ns::Data> Base64Codec::baseDecode(const void* bytes, std::size_t length,
                                                const std::uint8_t* charset, bool requirePadding) {
    if (bytes == nullptr || length == 0) return std::nullopt;
    ns::Data out((length + 3) / 4 * 3, 0);
    const std::size_t written = baseDecode(static_cast<const std::uint8_t*>(bytes), length,
                                           out.data(), out.size(), charset, requirePadding);
    if (written == 0) return std::nullopt;
    out.resize(written);
    return out;
}

std::size_t Base64Codec::baseDecode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dest,
                                    std::size_t destLen, const std::uint8_t* charset,
                                    bool requirePadding) {
    std::size_t in = 0;
    std::size_t out = 0;
    int position = 0;  // characters read of the current group of four
    bool stoppedAtPadding = false;
    while (in < srcLen) {
        const std::uint8_t ch = src[in++];
        if (ch == 0) break;
        if (kWhitespace[ch]) continue;
        if (ch == kPaddingChar) {
            stoppedAtPadding = true;
            break;
        }
        const std::uint8_t value = charset[ch];
        if (value == kNotInAlphabet) return 0;
        // Each character may spill bits into the next output byte; keep both in bounds.
        if (out + (position == 0 || position == 3 ? 0 : 1) >= destLen) return 0;
        switch (position) {
            case 0:
                dest[out] = static_cast<std::uint8_t>(value << 2);
                position = 1;
                break;
            case 1:
                dest[out++] |= value >> 4;
                dest[out] = static_cast<std::uint8_t>((value & 0x0F) << 4);
                position = 2;
                break;
            case 2:
                dest[out++] |= value >> 2;
                dest[out] = static_cast<std::uint8_t>((value & 0x03) << 6);
                position = 3;
                break;
            default:
                dest[out++] |= value;
                position = 0;
                break;
        }
    }

    auto atEnd = [&] { return in >= srcLen || src[in] == 0; };
    if (stoppedAtPadding) {
        if (position == 0 || position == 1) return 0;
        if (position == 2) {
            // A second "=" must follow, with only whitespace before it.
            while (!atEnd() && kWhitespace[src[in]]) ++in;
            if (atEnd() || src[in] != kPaddingChar) return 0;
            ++in;
        }
        // Nothing but whitespace after the padding.
        while (!atEnd()) {
            if (!kWhitespace[src[in]]) return 0;
            ++in;
        }
    } else {
        if (requirePadding ? position != 0 : position == 1) return 0;
    }

    // Spare low bits of the last character must be zero (canonical form only).
    if (out < destLen && dest[out] != 0) return 0;
    return out;
}

std::optional<std::string> Base64Codec::stringByEncodingData(const ns::Data& data) {
    return asString(encodeData(data));
}

std::optional<ns::Data> Base64Codec::decodeData(const ns::Data& data) {
    return decodeBytes(data.data(), data.size());
}

std::optional<ns::Data> Base64Codec::encodeData(const ns::Data& data) {
    return encodeBytes(data.data(), data.size());
}

std::optional<ns::Data> Base64Codec::encodeBytes(const void* bytes, std::size_t length) {
    return baseEncode(bytes, length, kStandardAlphabet, true);
}

std::optional<ns::Data> Base64Codec::decodeBytes(const void* bytes, std::size_t length) {
    return baseDecode(bytes, length, kStandardDecode.data(), true);
}

std::optional<std::string> Base64Codec::stringByEncodingBytes(const void* bytes,
                                                              std::size_t length) {
    return asString(encodeBytes(bytes, length));
}

std::optional<ns::Data> Base64Codec::decodeString(std::string_view string) {
    if (!isAscii(string)) return std::nullopt;
    return decodeBytes(string.data(), string.size());
}

std::optional<ns::Data> Base64Codec::webSafeEncodeData(const ns::Data& data, bool padded) {
    return webSafeEncodeBytes(data.data(), data.size(), padded);
}

std::optional<ns::Data> Base64Codec::webSafeDecodeData(const ns::Data& data) {
    return webSafeDecodeBytes(data.data(), data.size());
}

std::optional<ns::Data> Base64Codec::webSafeEncodeBytes(const void* bytes, std::size_t length,
                                                        bool padded) {
    return baseEncode(bytes, length, kWebSafeAlphabet, padded);
}

std::optional<ns::Data> Base64Codec::webSafeDecodeBytes(const void* bytes, std::size_t length) {
    return baseDecode(bytes, length, kWebSafeDecode.data(), false);
}

std::optional<std::string> Base64Codec::stringByWebSafeEncodingData(const ns::Data& data,
                                                                    bool padded) {
    return asString(webSafeEncodeData(data, padded));
}

std::optional<std::string> Base64Codec::stringByWebSafeEncodingBytes(const void* bytes,
                                                                     std::size_t length,
                                                                     bool padded) {
    return asString(webSafeEncodeBytes(bytes, length, padded));
}

std::optional<ns::Data> Base64Codec::webSafeDecodeString(std::string_view string) {
    if (!isAscii(string)) return std::nullopt;
    return webSafeDecodeBytes(string.data(), string.size());
}

}  // namespace core
