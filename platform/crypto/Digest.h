#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cc {

// MD5 of a byte range (16 bytes).
std::array<std::uint8_t, 16> md5(const void* data, std::size_t len);
std::array<std::uint8_t, 16> md5(std::string_view text);

// SHA-1 of a byte range (20 bytes).
std::array<std::uint8_t, 20> sha1(const void* data, std::size_t len);
std::array<std::uint8_t, 20> sha1(std::string_view text);

// Two hex digits per byte, lower or upper case.
std::string hexString(const std::uint8_t* bytes, std::size_t len, bool upper);

}  // namespace cc
