/*
 * Converts between bytes and Base64 text with one alphabet for both directions; the decode table
 * is computed from it at compile time, so the two cannot drift apart. Decoding gathers usable
 * characters in groups of four across any skipped ones, and encoding takes three bytes at a time.
 */
#include "core/util/NSDataBase64.h"

#include <array>

namespace core {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Must lie outside 0 to 63, the range of real values.
constexpr std::uint8_t kSkip = 65;
// A multiple of 3, so a line break falls between groups.
constexpr std::size_t kBytesPerLine = 48;  // 64 characters

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kSkip;
    for (std::uint8_t value = 0; value < 64; ++value)
        table[static_cast<unsigned char>(kAlphabet[value])] = value;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

}  // namespace

ns::Data NSDataBase64::dataFromBase64String(std::string_view string) {
    ns::Data out;
    out.reserve((string.size() + 3) / 4 * 3);
    std::uint8_t group[4];
    std::size_t count = 0;
    for (unsigned char c : string) {
        const std::uint8_t value = kDecode[c];
        if (value == kSkip) continue;
        group[count++] = value;
        if (count == 4) {
            out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<std::uint8_t>((group[1] << 4) | (group[2] >> 2)));
            out.push_back(static_cast<std::uint8_t>((group[2] << 6) | group[3]));
            count = 0;
        }
    }
    // Two left-over characters give one byte and three give two; a single one holds just 6 bits
    // and is dropped. "TWE=" leaves 19, 22 and 4, which give 77 and 97, "Ma".
    if (count >= 2) out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
    if (count == 3) out.push_back(static_cast<std::uint8_t>((group[1] << 4) | (group[2] >> 2)));
    return out;
}

std::string NSDataBase64::base64EncodedString(const ns::Data& data) {
    std::string out;
    const std::size_t n = data.size();
    out.reserve((n + 2) / 3 * 4 + (n / kBytesPerLine) * 2);
    for (std::size_t i = 0; i < n; i += 3) {
        // Written before a new line starts, so the text never ends in a break: 48 bytes give 64
        // characters, 49 give 64 + 2 + 4 = 70.
        if (i > 0 && i % kBytesPerLine == 0) out += "\r\n";
        const std::size_t rest = n - i;
        const std::uint8_t b0 = data[i];
        const std::uint8_t b1 = rest > 1 ? data[i + 1] : 0;
        const std::uint8_t b2 = rest > 2 ? data[i + 2] : 0;
        out.push_back(kAlphabet[b0 >> 2]);
        out.push_back(kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
        out.push_back(rest > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=');
        out.push_back(rest > 2 ? kAlphabet[b2 & 0x3F] : '=');
    }
    return out;
}

}  // namespace core
