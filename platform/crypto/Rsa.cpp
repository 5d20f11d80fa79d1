/*
 * Takes RSA keys out of DER certificates and PKCS#12 bundles, and encrypts or decrypts single
 * blocks with them. Both loaders decode their input, verify the certificate against the CAs and
 * only then pass the key to wrap, which builds the RsaKey. OpenSSL is called through the table
 * from libcrypto(), so the loaders check that it is available before anything else. Failed OpenSSL
 * calls are mostly followed by clearing the thread's error queue, so that old errors do not show
 * up in later, unrelated calls.
 */
#include "platform/crypto/Rsa.h"

#include <climits>

#include "platform/crypto/CryptoLibrary.h"

namespace cc {

// Sole owner of pkey: the reference given to it is released here and nowhere else.
struct RsaKey::Impl {
    EVP_PKEY* pkey = nullptr;
    bool isPrivate = false;
    ~Impl() { libcrypto().EVP_PKEY_free(pkey); }
};

RsaKey::RsaKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RsaKey::~RsaKey() = default;

// For a 2048-bit key this is 256. An error from OpenSSL becomes 0, a size with which encryptBlock
// and decryptBlock both refuse to work.
std::size_t RsaKey::blockSize() const {
    const int size = libcrypto().EVP_PKEY_get_size(impl_->pkey);
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

bool RsaKey::isPrivate() const { return impl_->isPrivate; }

namespace {

// The deleters here look the free function up in the loaded table when they run, instead of
// linking to libcrypto directly.
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { libcrypto().EVP_PKEY_CTX_free(c); }
};
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

struct X509Free {
    void operator()(X509* x) const { libcrypto().X509_free(x); }
};
struct StoreFree {
    void operator()(X509_STORE* s) const { libcrypto().X509_STORE_free(s); }
};
struct StoreCtxFree {
    void operator()(X509_STORE_CTX* c) const { libcrypto().X509_STORE_CTX_free(c); }
};
struct P12Free {
    void operator()(PKCS12* p) const { libcrypto().PKCS12_free(p); }
};
// Frees the stack together with the certificates in it, as PKCS12_parse hands over both.
struct ChainFree {
    // sk_X509_pop_free, spelt out so that it takes the loaded functions.
    void operator()(STACK_OF(X509) * s) const {
        libcrypto().OPENSSL_sk_pop_free(
            reinterpret_cast<OPENSSL_STACK*>(s),
            reinterpret_cast<OPENSSL_sk_freefunc>(libcrypto().X509_free));
    }
};

// Verifies leaf through a chain to the configured CAs; `untrusted` supplies intermediates only.
KeyStatus verify(X509* leaf, STACK_OF(X509) * untrusted, const std::string& caFile) {
    std::unique_ptr<X509_STORE, StoreFree> store(libcrypto().X509_STORE_new());
    if (!store) return KeyStatus::NoTrustStore;
    const int loaded = caFile.empty()
                           ? libcrypto().X509_STORE_set_default_paths(store.get())
                           : libcrypto().X509_STORE_load_file(store.get(), caFile.c_str());
    if (loaded != 1) {
        libcrypto().ERR_clear_error();
        return KeyStatus::NoTrustStore;
    }
    // The context borrows the store, leaf and untrusted without owning them. Declared after store,
    // it is destroyed before it.
    std::unique_ptr<X509_STORE_CTX, StoreCtxFree> ctx(libcrypto().X509_STORE_CTX_new());
    if (!ctx || libcrypto().X509_STORE_CTX_init(ctx.get(), store.get(), leaf, untrusted) != 1)
        return KeyStatus::Untrusted;
    // The result can also be negative on an internal error, so only exactly 1 counts as verified.
    const bool ok = libcrypto().X509_verify_cert(ctx.get()) == 1;
    libcrypto().ERR_clear_error();
    return ok ? KeyStatus::Ok : KeyStatus::Untrusted;
}

// Takes over the caller's reference to pkey on every path: it is freed when the key is not RSA,
// otherwise the new RsaKey owns it. A null pkey gives the default BadData.
KeyLoad wrap(EVP_PKEY* pkey, bool isPrivate) {
    KeyLoad result;
    if (pkey == nullptr) return result;
    if (libcrypto().EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA) {
        libcrypto().EVP_PKEY_free(pkey);
        result.status = KeyStatus::NotRsa;
        return result;
    }
    auto impl = std::make_unique<RsaKey::Impl>();
    impl->pkey = pkey;
    impl->isPrivate = isPrivate;
    result.status = KeyStatus::Ok;
    result.key = std::make_shared<const RsaKey>(std::move(impl));
    return result;
}

}  // namespace

std::optional<Bytes> RsaKey::encryptBlock(std::span<const std::uint8_t> plain) const {
    const std::size_t k = blockSize();
    // PKCS#1 v1.5 padding costs at least 11 bytes, so k = 256 leaves room for 245. Testing k < 11
    // first keeps the unsigned k - 11 from wrapping round.
    if (k < 11 || plain.size() > k - 11) return std::nullopt;
    PkeyCtx ctx(libcrypto().EVP_PKEY_CTX_new_from_pkey(nullptr, impl_->pkey, nullptr));
    if (!ctx || libcrypto().EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        libcrypto().EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        libcrypto().ERR_clear_error();
        return std::nullopt;
    }
    Bytes out(k);
    // Holds the buffer's capacity going in and the number of bytes written coming out.
    std::size_t outLen = out.size();
    // An empty span may have a null pointer, so an empty plaintext points at this byte with length
    // 0.
    static const std::uint8_t kNothing = 0;
    if (libcrypto().EVP_PKEY_encrypt(ctx.get(), out.data(), &outLen,
                                     plain.empty() ? &kNothing : plain.data(), plain.size()) != 1) {
        libcrypto().ERR_clear_error();
        return std::nullopt;
    }
    out.resize(outLen);
    return out;
}

std::optional<Bytes> RsaKey::decryptBlock(std::span<const std::uint8_t> cipher) const {
    const std::size_t k = blockSize();
    if (!impl_->isPrivate || cipher.empty() || cipher.size() > k) return std::nullopt;
    PkeyCtx ctx(libcrypto().EVP_PKEY_CTX_new_from_pkey(nullptr, impl_->pkey, nullptr));
    if (!ctx || libcrypto().EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        libcrypto().EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        libcrypto().ERR_clear_error();
        return std::nullopt;
    }
    Bytes out(k);
    std::size_t outLen = out.size();
    if (libcrypto().EVP_PKEY_decrypt(ctx.get(), out.data(), &outLen, cipher.data(),
                                     cipher.size()) != 1) {
        libcrypto().ERR_clear_error();
        return std::nullopt;
    }
    // The plaintext is shorter than the block once its padding is gone, so the buffer is cut to
    // the length reported.
    out.resize(outLen);
    return out;
}

KeyLoad trustedPublicKeyFromCertificate(std::span<const std::uint8_t> der,
                                        const std::string& caFile) {
    KeyLoad result;
    if (!libcrypto().available()) return result;
    // d2i_X509 takes its length as a long, so a larger size must not reach the cast.
    if (der.empty() || der.size() > static_cast<std::size_t>(LONG_MAX)) return result;
    // d2i_X509 moves the pointer it is given past what it has read, hence a local copy.
    const unsigned char* p = der.data();
    std::unique_ptr<X509, X509Free> cert(
        libcrypto().d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!cert) {
        libcrypto().ERR_clear_error();
        return result;
    }
    result.status = verify(cert.get(), nullptr, caFile);
    if (result.status != KeyStatus::Ok) return result;
    // X509_get_pubkey returns a reference of its own, which wrap takes over, so the key outlives
    // cert.
    return wrap(libcrypto().X509_get_pubkey(cert.get()), false);
}

KeyLoad trustedPrivateKeyFromPkcs12(std::span<const std::uint8_t> p12,
                                    const std::string& passphrase, const std::string& caFile) {
    KeyLoad result;
    if (!libcrypto().available()) return result;
    if (p12.empty() || p12.size() > static_cast<std::size_t>(LONG_MAX)) return result;
    const unsigned char* p = p12.data();
    std::unique_ptr<PKCS12, P12Free> bundle(
        libcrypto().d2i_PKCS12(nullptr, &p, static_cast<long>(p12.size())));
    if (!bundle) {
        libcrypto().ERR_clear_error();
        return result;
    }
    EVP_PKEY* pkey = nullptr;
    X509* leafRaw = nullptr;
    STACK_OF(X509)* chainRaw = nullptr;
    // PKCS12_parse checks the integrity MAC with the passphrase first.
    if (libcrypto().PKCS12_parse(bundle.get(), passphrase.c_str(), &pkey, &leafRaw, &chainRaw) !=
        1) {
        libcrypto().ERR_clear_error();
        // Any failure of PKCS12_parse is reported this way, not just a wrong passphrase.
        result.status = KeyStatus::BadPassphrase;
        return result;
    }
    std::unique_ptr<X509, X509Free> leaf(leafRaw);
    std::unique_ptr<STACK_OF(X509), ChainFree> chain(chainRaw);
    // A bundle lacking either the certificate or its key counts as BadData. Until wrap takes it,
    // pkey has no owner and must be freed by hand on each early return.
    if (!leaf || pkey == nullptr) {
        libcrypto().EVP_PKEY_free(pkey);
        return result;
    }
    result.status = verify(leaf.get(), chain.get(), caFile);
    if (result.status != KeyStatus::Ok) {
        libcrypto().EVP_PKEY_free(pkey);
        return result;
    }
    return wrap(pkey, true);
}

}  // namespace cc
