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
    }
    return table;
}
}  // namespace

const CryptoLibrary& libcrypto() {
    static const CryptoLibrary table = loadLibcrypto();  // thread-safe one-time initialisation
    return table;
}

}  // namespace cc
