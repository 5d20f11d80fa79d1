#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cc {

using Bytes = std::vector<std::uint8_t>;

enum class CipherMode { Ecb, Cbc };
enum class Padding { None, Pkcs7 };

// Single DES with an 8-byte key. CBC takes an 8-byte IV, an empty one meaning all zeros; ECB
// ignores it. Answers nullopt for a wrong key or IV size, input that is not whole 8-byte blocks
// when there is no padding, a bad padding when decrypting, or when single DES is unavailable.
std::optional<Bytes> desEncrypt(std::span<const std::uint8_t> key8,
                                std::span<const std::uint8_t> data, CipherMode mode,
                                Padding padding, std::span<const std::uint8_t> iv = {});
std::optional<Bytes> desDecrypt(std::span<const std::uint8_t> key8,
                                std::span<const std::uint8_t> data, CipherMode mode,
                                Padding padding, std::span<const std::uint8_t> iv = {});

// Triple DES (EDE). A 16-byte key is K1 K2 with K3 = K1 (two-key); a 24-byte key is K1 K2 K3.
// Same IV and failure rules as above.
std::optional<Bytes> tripleDesEncrypt(std::span<const std::uint8_t> key16or24,
                                      std::span<const std::uint8_t> data, CipherMode mode,
                                      Padding padding, std::span<const std::uint8_t> iv = {});
std::optional<Bytes> tripleDesDecrypt(std::span<const std::uint8_t> key16or24,
                                      std::span<const std::uint8_t> data, CipherMode mode,
                                      Padding padding, std::span<const std::uint8_t> iv = {});

// Whether single DES can be used here (it needs OpenSSL's legacy provider).
bool desAvailable();

}  // namespace cc
