#include "platform/crypto/CryptoLibrary.h"

#include <cstdio>

#include "platform/foundation/LazyLibrary.h"

namespace cc {

namespace {
CryptoLibrary loadLibcrypto() {
    static ns::LazyLibrary library({"libcrypto.so.3"});
    CryptoLibrary table;
    bool ok = true;
#define POS_LIBCRYPTO_RESOLVE(name) ok = ok && library.resolve(#name, table.name);
    POS_LIBCRYPTO_FUNCTIONS(POS_LIBCRYPTO_RESOLVE)
#undef POS_LIBCRYPTO_RESOLVE
    if (!ok) {
        table.error = library.error();
        std::fprintf(stderr, "crypto: %s\n", table.error.c_str());
    } else {
        // No clean-up at exit: it frees what threads still ending then free again themselves.
        table.OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    }
    return table;
}
}  // namespace

const CryptoLibrary& libcrypto() {
    static const CryptoLibrary table = loadLibcrypto();  // thread-safe one-time initialisation
    return table;
}

}  // namespace cc
