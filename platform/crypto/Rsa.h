#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cc {

using Bytes = std::vector<std::uint8_t>;

// An RSA key: a public key, or a private key (which also holds its public half).
class RsaKey {
  public:
    struct Impl;
    explicit RsaKey(std::unique_ptr<Impl> impl);
    ~RsaKey();
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    // Modulus size in bytes (k): the size of every ciphertext block.
    std::size_t blockSize() const;
    bool isPrivate() const;

    // One PKCS#1 v1.5 block: at most k - 11 plaintext bytes in, k bytes out.
    std::optional<Bytes> encryptBlock(std::span<const std::uint8_t> plain) const;
    // One k-byte block in (needs a private key), its plaintext out.
    std::optional<Bytes> decryptBlock(std::span<const std::uint8_t> cipher) const;

  private:
    std::unique_ptr<Impl> impl_;
};

using RsaKeyRef = std::shared_ptr<const RsaKey>;

// Outcome of taking a key from a certificate or a PKCS#12 bundle.
enum class KeyStatus : int {
    Ok = 0,
    BadData = -2,        // not a DER certificate / PKCS#12 bundle
    Untrusted = -3,      // the certificate does not chain to a trusted CA
    BadPassphrase = -4,  // PKCS#12 integrity check failed
    NotRsa = -5,         // the key is not an RSA key
    NoTrustStore = -6,   // the CA file could not be loaded
};

struct KeyLoad {
    KeyStatus status = KeyStatus::BadData;
    RsaKeyRef key;  // set only with KeyStatus::Ok
};

// The public key of a DER certificate that verifies through a chain to a trusted CA: those in
// the PEM file caFile, or the system's trusted CAs when caFile is empty. A certificate is never
// its own anchor unless it is one of those CAs.
KeyLoad trustedPublicKeyFromCertificate(std::span<const std::uint8_t> der,
                                        const std::string& caFile);

// The private key of a PKCS#12 bundle whose certificate verifies as above; the bundle's other
// certificates serve as intermediates only.
KeyLoad trustedPrivateKeyFromPkcs12(std::span<const std::uint8_t> p12,
                                    const std::string& passphrase, const std::string& caFile);

}  // namespace cc
