// Daily log, CRC-16, hex helpers, update ciphers, GB18030 texts.
#include <unicode/ucnv.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bluetooth/Clock.h"
#include "platform/crypto/Cipher.h"
#include "reader/bt/BTDevice.h"

#if __has_include("platform/foundation/Paths.h")
#include "platform/foundation/Paths.h"
#define BT_HAVE_PATHS 1
#endif
#if __has_include("platform/foundation/Settings.h")
#include "platform/foundation/Settings.h"
#define BT_HAVE_SETTINGS 1
#endif

namespace reader {

namespace fs = std::filesystem;

namespace {

// The standard table of CRC-16/XMODEM (polynomial 0x1021), one entry per byte value, and seven
// more derived from it (the same byte followed by 1..7 zero bytes), so that eight bytes are
// folded in at a time with one look-up each.
constexpr auto kCrcTables = [] {
    std::array<std::array<std::uint16_t, 256>, 8> t{};
    for (int i = 0; i < 256; ++i) {
        std::uint16_t c = static_cast<std::uint16_t>(i << 8);
        for (int b = 0; b < 8; ++b)
            c = (c & 0x8000) ? static_cast<std::uint16_t>((c << 1) ^ 0x1021)
                             : static_cast<std::uint16_t>(c << 1);
        t[0][static_cast<std::size_t>(i)] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint16_t p = t[k - 1][i];
            t[k][i] = static_cast<std::uint16_t>((p << 8) ^ t[0][p >> 8]);
        }
    return t;
}();

std::string setting(const char* key) {
#ifdef BT_HAVE_SETTINGS
    std::string v = ns::Settings::shared().string(key);
    if (!v.empty()) return v;
#endif
    std::string env = "POS_";
    for (const char* p = key; *p; ++p)
        env.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
    if (const char* e = std::getenv(env.c_str())) return e;
    return {};
}

std::tm localTime(double wall) {
    std::time_t t = static_cast<std::time_t>(wall);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string format(const std::tm& tm, const char* fmt) {
    char buf[64];
    std::size_t n = std::strftime(buf, sizeof buf, fmt, &tm);
    return std::string(buf, n);
}

}  // namespace

std::string BTDevice::logDirectory() {
#ifdef BT_HAVE_PATHS
    return fs::path(ns::documentsDirectory()).string();
#else
    if (const char* home = std::getenv("POS_APP_HOME"))
        return (fs::path(home) / "Documents").string();
    return (fs::temp_directory_path() / "Documents").string();
#endif
}

std::string BTDevice::logPath(double wall) {
    return (fs::path(logDirectory()) / (format(localTime(wall), "%Y-%m-%d") + ".BTlog")).string();
}

std::string BTDevice::maskSensitive(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size()) {
        if (!std::isxdigit(static_cast<unsigned char>(out[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool digitsOnly = true;
        while (j < out.size() && std::isxdigit(static_cast<unsigned char>(out[j]))) {
            if (!std::isdigit(static_cast<unsigned char>(out[j]))) digitsOnly = false;
            ++j;
        }
        const std::size_t n = j - i;
        if (digitsOnly && n >= 13) {
            // A card number: the payment rules allow the first six and the last four.
            for (std::size_t k = i + 6; k < j - 4; ++k) out[k] = '*';
        } else if (!digitsOnly && n >= 16) {
            // Track images, PIN blocks and cryptograms: nothing of them.
            for (std::size_t k = i; k < j; ++k) out[k] = '*';
        }
        i = j;
    }
    return out;
}

void BTDevice::insertData(const std::optional<std::string>& text) {
    if (!text) return;
    // Lines are never dropped: writers wait for each other.
    std::lock_guard<std::mutex> g(BTWriteLogailable);
    const double wall = cb::wallTime();
    std::string line = "[";
    line.append(format(localTime(wall), "%H:%M:%S"));
    line.append("]:");
    line.append(maskSensitive(*text));
    line.append(" \n");
    std::error_code ec;
    fs::create_directories(logDirectory(), ec);
    const std::string path = logPath(wall);
    if (fs::exists(path, ec)) {
        std::ofstream f(path, std::ios::app | std::ios::binary);
        f << line;
        return;
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::trunc | std::ios::binary);
        f << line;
    }
    fs::rename(tmp, path, ec);
}

void BTDevice::deleteLog() {
    std::error_code ec;
    const double now = cb::wallTime();
    for (auto it = fs::directory_iterator(logDirectory(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path p = it->path();
        const std::string name = p.filename().string();
        if (p.extension() != ".BTlog" || name.size() <= 15) continue;
        std::tm tm{};
        // A name that is not a day is left alone.
        if (!strptime(name.substr(0, 10).c_str(), "%Y-%m-%d", &tm)) continue;
        tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
        tm.tm_isdst = -1;
        const std::time_t day = std::mktime(&tm);
        if (now - static_cast<double>(day) > 432000.0) fs::remove(p, ec);
    }
}

std::int32_t BTDevice::CRC16(const std::uint8_t* data, std::int32_t startPos, std::int32_t endPos) {
    if (!data || startPos >= endPos || startPos < 0) return 0;
    const auto& t = kCrcTables;
    std::uint16_t crc = 0;
    std::int32_t i = startPos;
    for (; endPos - i >= 8; i += 8) {
        const std::uint8_t* p = data + i;
        crc = static_cast<std::uint16_t>(t[7][p[0] ^ (crc >> 8)] ^ t[6][p[1] ^ (crc & 0xFF)] ^
                                         t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^
                                         t[1][p[6]] ^ t[0][p[7]]);
    }
    for (; i < endPos; ++i)
        crc = static_cast<std::uint16_t>(t[0][(data[i] ^ (crc >> 8)) & 0xFF] ^ (crc << 8));
    return static_cast<std::int16_t>(crc);
}

std::int32_t BTDevice::G2Cal(const std::uint8_t* data, std::int32_t start, std::int32_t end) {
    if (!data || start >= end || start < 0) return 0;
    std::uint16_t sum = 0;
    for (std::int32_t i = start; i < end; ++i) sum = static_cast<std::uint16_t>(sum + data[i]);
    return static_cast<std::int16_t>(sum);
}

bool BTDevice::isMobileNO(const std::optional<std::string>& text) {
    return text && text->size() == 11 && (*text)[0] == '1';
}

std::uint8_t BTDevice::charToByte(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return 0;
}

void BTDevice::strToHexByte(const std::optional<std::string>& text, std::uint8_t* outData) {
    if (!text || !outData) return;
    const std::size_t n = text->size();
    for (std::size_t i = 0; i < n / 2; ++i)
        outData[i] = static_cast<std::uint8_t>(16 * charToByte((*text)[2 * i]) +
                                               charToByte((*text)[2 * i + 1]));
}

std::string BTDevice::bytesToHexStr(const std::uint8_t* data, std::int32_t dataLen) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    if (!data || dataLen < 1) return s;
    s.reserve(static_cast<std::size_t>(dataLen) * 2);
    for (std::int32_t i = 0; i < dataLen; ++i) {
        s.push_back(digits[data[i] >> 4]);
        s.push_back(digits[data[i] & 0x0F]);
    }
    return s;
}

std::optional<ns::Data> BTDevice::des(const std::uint8_t* data, std::int32_t dataLen,
                                      const std::uint8_t* key, int mode) {
    if (!data || !key || dataLen < 0) return std::nullopt;
    // The same bound as a 1,024-byte output buffer: the input with its padding must fit.
    if ((dataLen / 8 + 1) * 8 > 1024) return std::nullopt;
    std::span<const std::uint8_t> k(key, 8), in(data, static_cast<std::size_t>(dataLen));
    auto out = mode == 0 ? cc::desEncrypt(k, in, cc::CipherMode::Ecb, cc::Padding::Pkcs7)
                         : cc::desDecrypt(k, in, cc::CipherMode::Ecb, cc::Padding::Pkcs7);
    if (!out) return std::nullopt;
    out->resize(std::min(out->size(), static_cast<std::size_t>(dataLen)));
    return out;
}

std::optional<ns::Data> BTDevice::updateKey(const char* textKey, const char* offsetKey,
                                            std::size_t n) {
    std::string text = setting(textKey), offsets = setting(offsetKey);
    if (text.size() != 2 * n) return std::nullopt;
    ns::Data key(n, 0), off(n, 0);
    strToHexByte(text, key.data());
    if (offsets.size() == 2 * n) strToHexByte(offsets, off.data());
    for (std::size_t i = 0; i < n; ++i) key[i] = static_cast<std::uint8_t>(key[i] + off[i]);
    wipe(off);
    std::fill(text.begin(), text.end(), '\0');
    return key;
}

std::optional<ns::Data> BTDevice::encryptDES(const std::uint8_t* data, std::int32_t dataLen) {
    auto key = updateKey("readerUpdateDesKey", "readerUpdateDesKeyOffsets", 8);
    if (!key) return std::nullopt;
    auto r = des(data, dataLen, key->data(), 0);
    wipe(*key);
    return r;
}

std::optional<ns::Data> BTDevice::encrypt3DES(const std::uint8_t* data, std::int32_t dataLen) {
    auto key = updateKey("readerUpdate3DesKey", "readerUpdate3DesKeyOffsets", 16);
    if (!key || !data || dataLen < 0) return std::nullopt;
    // Two-key EDE on whole blocks, without padding inside the steps.
    auto r = cc::tripleDesEncrypt(
        *key, std::span<const std::uint8_t>(data, static_cast<std::size_t>(dataLen)),
        cc::CipherMode::Ecb, cc::Padding::None);
    wipe(*key);
    return r;
}

void BTDevice::wipe(ns::Data& d) {
    volatile std::uint8_t* p = d.data();
    for (std::size_t i = 0; i < d.size(); ++i) p[i] = 0;
    d.clear();
}

namespace {

// The code points of a text, each with its UTF-8 bytes; nullopt unless the whole text is
// well-formed UTF-8 (no stray or missing continuation bytes, overlong forms or surrogates).
std::optional<std::vector<std::pair<char32_t, std::string_view>>> codePoints(
    const std::string& utf8) {
    std::vector<std::pair<char32_t, std::string_view>> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
        const unsigned char c = b(i);
        std::size_t len;
        char32_t cp, min;
        if (c < 0x80) {
            len = 1, cp = c, min = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + len > utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.emplace_back(cp, std::string_view(utf8).substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

std::optional<ns::Data> BTDevice::gb18030(const std::string& utf8, std::size_t maxBytes) {
    // A text that is not whole UTF-8 cannot be encoded: nothing of it is sent.
    const auto points = codePoints(utf8);
    if (!points) return std::nullopt;
    ns::Data out;
    for (const auto& [cp, bytes] : *points) {
        // The reader speaks the 2000 edition; the converter's table is a later one, which swaps
        // these two code points.
        ns::Data one;
        if (cp == 0x1E3F) {
            one = {0x81, 0x35, 0xF4, 0x37};
        } else if (cp == 0xE7C7) {
            one = {0xA8, 0xBC};
        } else {
            char buf[16];
            UErrorCode err = U_ZERO_ERROR;
            const int32_t n = ucnv_convert("GB18030", "UTF-8", buf, sizeof buf, bytes.data(),
                                           static_cast<int32_t>(bytes.size()), &err);
            if (U_FAILURE(err) || n <= 0) return std::nullopt;
            one.assign(buf, buf + n);
        }
        // Cut on a character boundary, never inside one.
        if (out.size() + one.size() > maxBytes) break;
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

}  // namespace reader
