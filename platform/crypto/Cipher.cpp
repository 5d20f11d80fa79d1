#include "platform/crypto/Cipher.h"

#include <climits>
#include <memory>

#include "platform/crypto/CryptoLibrary.h"

namespace cc {
namespace {

// Single DES lives only in OpenSSL 3's legacy provider. It is loaded into a context of our own,
// together with the default provider, so the rest of the process keeps OpenSSL's default set.
// Loaded once on first use and kept for the life of the process.
struct CipherSet {
    OSSL_LIB_CTX* ctx = nullptr;
    EVP_CIPHER* desEcb = nullptr;
    EVP_CIPHER* desCbc = nullptr;
    EVP_CIPHER* ede2Ecb = nullptr;
    EVP_CIPHER* ede2Cbc = nullptr;
    EVP_CIPHER* ede3Ecb = nullptr;
    EVP_CIPHER* ede3Cbc = nullptr;
};

CipherSet loadCiphers() {
    CipherSet set;
    if (!libcrypto().available()) return set;
    set.ctx = libcrypto().OSSL_LIB_CTX_new();
    if (set.ctx == nullptr) return set;
    OSSL_PROVIDER* defaults = libcrypto().OSSL_PROVIDER_load(set.ctx, "default");
    OSSL_PROVIDER* legacy = libcrypto().OSSL_PROVIDER_load(set.ctx, "legacy");
    if (legacy != nullptr) {
        set.desEcb = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-ECB", nullptr);
        set.desCbc = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-CBC", nullptr);
    }
    if (defaults != nullptr) {
        set.ede2Ecb = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-EDE-ECB", nullptr);
        set.ede2Cbc = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-EDE-CBC", nullptr);
        set.ede3Ecb = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-EDE3-ECB", nullptr);
        set.ede3Cbc = libcrypto().EVP_CIPHER_fetch(set.ctx, "DES-EDE3-CBC", nullptr);
    }
    return set;
}

const CipherSet& ciphers() {
    static const CipherSet set = loadCiphers();  // thread-safe one-time initialisation
    return set;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { libcrypto().EVP_CIPHER_CTX_free(c); }
};

std::optional<Bytes> run(const EVP_CIPHER* cipher, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> data, CipherMode mode, Padding padding,
                         std::span<const std::uint8_t> iv, bool encrypt) {
    constexpr std::size_t kBlock = 8;
    if (cipher == nullptr) return std::nullopt;
    if (key.size() != static_cast<std::size_t>(libcrypto().EVP_CIPHER_get_key_length(cipher)))
        return std::nullopt;
    std::uint8_t zeroIv[kBlock] = {};
    const std::uint8_t* ivBytes = nullptr;
    if (mode == CipherMode::Cbc) {
        if (!iv.empty() && iv.size() != kBlock) return std::nullopt;
        ivBytes = iv.empty() ? zeroIv : iv.data();
    }
    if (data.size() > static_cast<std::size_t>(INT_MAX) - 2 * kBlock) return std::nullopt;
    if (padding == Padding::None && data.size() % kBlock != 0) return std::nullopt;
    if (!encrypt && data.size() % kBlock != 0) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(libcrypto().EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (libcrypto().EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), ivBytes, encrypt ? 1 : 0,
                                       nullptr) != 1)
        return std::nullopt;
    libcrypto().EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs7 ? 1 : 0);

    Bytes out(data.size() + kBlock);
    int written = 0;
    int total = 0;
    static const std::uint8_t kNothing = 0;
    const std::uint8_t* in = data.empty() ? &kNothing : data.data();
    if (libcrypto().EVP_CipherUpdate(ctx.get(), out.data(), &written, in,
                                     static_cast<int>(data.size())) != 1)
        return std::nullopt;
    total = written;
    if (libcrypto().EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1)
        return std::nullopt;
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

const EVP_CIPHER* desCipher(CipherMode mode) {
    return mode == CipherMode::Ecb ? ciphers().desEcb : ciphers().desCbc;
}

const EVP_CIPHER* tripleDesCipher(std::size_t keyLen, CipherMode mode) {
    const CipherSet& set = ciphers();
    if (keyLen == 16) return mode == CipherMode::Ecb ? set.ede2Ecb : set.ede2Cbc;
    if (keyLen == 24) return mode == CipherMode::Ecb ? set.ede3Ecb : set.ede3Cbc;
    return nullptr;
}

}  // namespace

std::optional<Bytes> desEncrypt(std::span<const std::uint8_t> key8,
                                std::span<const std::uint8_t> data, CipherMode mode,
                                Padding padding, std::span<const std::uint8_t> iv) {
    return run(desCipher(mode), key8, data, mode, padding, iv, true);
}

std::optional<Bytes> desDecrypt(std::span<const std::uint8_t> key8,
                                std::span<const std::uint8_t> data, CipherMode mode,
                                Padding padding, std::span<const std::uint8_t> iv) {
    return run(desCipher(mode), key8, data, mode, padding, iv, false);
}

std::optional<Bytes> tripleDesEncrypt(std::span<const std::uint8_t> key16or24,
                                      std::span<const std::uint8_t> data, CipherMode mode,
                                      Padding padding, std::span<const std::uint8_t> iv) {
    return run(tripleDesCipher(key16or24.size(), mode), key16or24, data, mode, padding, iv, true);
}

std::optional<Bytes> tripleDesDecrypt(std::span<const std::uint8_t> key16or24,
                                      std::span<const std::uint8_t> data, CipherMode mode,
                                      Padding padding, std::span<const std::uint8_t> iv) {
    return run(tripleDesCipher(key16or24.size(), mode), key16or24, data, mode, padding, iv, false);
}

bool desAvailable() { return ciphers().desEcb != nullptr && ciphers().desCbc != nullptr; }

}  // namespace cc
