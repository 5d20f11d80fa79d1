#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Rsa.h"
#include "platform/foundation/Value.h"

namespace core {

// Encodings and ciphers of the request layer.
class CryptUtil {
  public:
    CryptUtil() = delete;

    // Standard padded Base64 text; nullopt for empty data.
    static std::optional<std::string> tobase64(const ns::Data& data);

    // Three-key triple DES, ECB, PKCS#7 padding. The key text's UTF-8 bytes are the 24-byte key;
    // a key text of any other length is refused rather than zero-padded or cut.
    static std::optional<ns::Data> Encode3DESWithKey(const ns::Data& data,
                                                     std::string_view keyValue);
    // Base64 text of the above over the text's UTF-8 bytes.
    static std::optional<std::string> encode3DESUtil(std::string_view text, std::string_view key);

    // Base64 text of the text RSA-encrypted with the public key of the certificate held in the
    // user default "clientCer" (Base64 DER); " " when there is no such certificate, nullopt when
    // it gives no trusted key. The key argument is not used.
    static std::optional<std::string> encodeRsaUtil(std::string_view text,
                                                    std::string_view publicKey);
};

// Process-wide holder of the RSA keys. Each key is loaded at most once and then kept. A key is
// taken only from a certificate that chains to a trusted CA (setting "certificateCAFile", a PEM
// file; the system's CAs when empty).
class Security {
  public:
    // Status answers: 0 success, -1 a key is already held or the input cannot be read, otherwise
    // a cc::KeyStatus value (bad data, untrusted, bad passphrase, not RSA, no CA file).
    static Security& sharedSecurity();

    int extractEveryThingFromPKCS12File(const std::string& path, const std::string& passphrase);
    int extractPublicKeyFromCertificateStr(std::string_view certificateBase64);
    int extractPublicKeyFromCertificateFile(const std::string& path);

    // PKCS#1 v1.5 in pieces of at most k - 11 bytes, k-byte ciphertext per piece; nullopt
    // without a public key or when a piece fails.
    std::optional<ns::Data> encryptWithPublicKey(const ns::Data& data) const;
    // k-byte pieces back to plaintext; nullopt without a private key or when a piece fails.
    std::optional<ns::Data> decryptWithPrivateKey(const ns::Data& data) const;

    cc::RsaKeyRef privateKey() const;
    cc::RsaKeyRef publicKey() const;

    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;

  private:
    Security() = default;
    int loadPublicKey(const ns::Data& der);

    mutable std::mutex mutex_;
    cc::RsaKeyRef privateKey_;
    cc::RsaKeyRef publicKey_;
};

}  // namespace core
