#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

// Base64 (RFC 4648) in the standard and the web-safe (base64url) alphabet. Encoders never write
// line breaks. Decoders are strict: they skip whitespace but refuse foreign characters, wrong or
// misplaced padding and non-canonical trailing bits. Every operation answers nullopt for empty
// input, an empty result or malformed input.
class Base64Codec {
  public:
    Base64Codec() = delete;

    // Standard alphabet; encoders pad, decoders require padding.
    static std::optional<std::string> stringByEncodingData(const ns::Data& data);
    static std::optional<ns::Data> decodeData(const ns::Data& data);
    static std::optional<ns::Data> encodeData(const ns::Data& data);
    static std::optional<ns::Data> encodeBytes(const void* bytes, std::size_t length);
    static std::optional<ns::Data> decodeBytes(const void* bytes, std::size_t length);
    static std::optional<std::string> stringByEncodingBytes(const void* bytes, std::size_t length);
    // The text must be ASCII; any other character gives nullopt.
    static std::optional<ns::Data> decodeString(std::string_view string);

    // Web-safe alphabet ("-" and "_"); encoders pad when asked, decoders take padding or none.
    static std::optional<ns::Data> webSafeEncodeData(const ns::Data& data, bool padded);
    static std::optional<ns::Data> webSafeDecodeData(const ns::Data& data);
    static std::optional<ns::Data> webSafeEncodeBytes(const void* bytes, std::size_t length,
                                                      bool padded);
    static std::optional<ns::Data> webSafeDecodeBytes(const void* bytes, std::size_t length);
    static std::optional<std::string> stringByWebSafeEncodingData(const ns::Data& data,
                                                                  bool padded);
    static std::optional<std::string> stringByWebSafeEncodingBytes(const void* bytes,
                                                                   std::size_t length, bool padded);
    static std::optional<ns::Data> webSafeDecodeString(std::string_view string);

  private:
    // Size the output and run the coder.
    static std::optional<ns::Data> baseEncode(const void* bytes, std::size_t length,
                                              const char* charset, bool padded);
    static std::optional<ns::Data> baseDecode(const void* bytes, std::size_t length,
                                              const std::uint8_t* charset, bool requirePadding);
    // The coders proper: answer the number of bytes written, 0 on failure.
    static std::size_t baseEncode(const std::uint8_t* srcBytes, std::size_t srcLen,
                                  std::uint8_t* destBytes, std::size_t destLen, const char* charset,
                                  bool padded);
    static std::size_t baseDecode(const std::uint8_t* srcBytes, std::size_t srcLen,
                                  std::uint8_t* destBytes, std::size_t destLen,
                                  const std::uint8_t* charset, bool requirePadding);
};

}  // namespace core
