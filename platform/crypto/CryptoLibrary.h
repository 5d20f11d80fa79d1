#pragma once

// Private to crypto: libcrypto's functions, taken from the library when first needed.

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/stack.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <string>

namespace cc {

#define POS_LIBCRYPTO_FUNCTIONS(X)  \
    X(OPENSSL_init_crypto)          \
    X(OSSL_LIB_CTX_new)             \
    X(OSSL_PROVIDER_load)           \
    X(EVP_CIPHER_fetch)             \
    X(EVP_CIPHER_get_key_length)    \
    X(EVP_CIPHER_CTX_new)           \
    X(EVP_CIPHER_CTX_free)          \
    X(EVP_CIPHER_CTX_set_padding)   \
    X(EVP_CipherInit_ex2)           \
    X(EVP_CipherUpdate)             \
    X(EVP_CipherFinal_ex)           \
    X(EVP_PKEY_free)                \
    X(EVP_PKEY_get_size)            \
    X(EVP_PKEY_get_base_id)         \
    X(EVP_PKEY_CTX_new_from_pkey)   \
    X(EVP_PKEY_CTX_free)            \
    X(EVP_PKEY_CTX_set_rsa_padding) \
    X(EVP_PKEY_encrypt_init)        \
    X(EVP_PKEY_encrypt)             \
    X(EVP_PKEY_decrypt_init)        \
    X(EVP_PKEY_decrypt)             \
    X(ERR_clear_error)              \
    X(OPENSSL_sk_pop_free)          \
    X(d2i_X509)                     \
    X(X509_free)                    \
    X(X509_get_pubkey)              \
    X(X509_STORE_new)               \
    X(X509_STORE_free)              \
    X(X509_STORE_set_default_paths) \
    X(X509_STORE_load_file)         \
    X(X509_STORE_CTX_new)           \
    X(X509_STORE_CTX_free)          \
    X(X509_STORE_CTX_init)          \
    X(X509_verify_cert)             \
    X(d2i_PKCS12)                   \
    X(PKCS12_free)                  \
    X(PKCS12_parse)

struct CryptoLibrary {
#define POS_LIBCRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    POS_LIBCRYPTO_FUNCTIONS(POS_LIBCRYPTO_MEMBER)
#undef POS_LIBCRYPTO_MEMBER
    // Empty when every function is there; otherwise why libcrypto cannot be used.
    std::string error;
    bool available() const { return error.empty(); }
};

// Loads libcrypto once, on the first call from any thread. When it cannot be loaded, the reason
// goes to standard error once and every operation fails as it does on bad input.
const CryptoLibrary& libcrypto();

}  // namespace cc
