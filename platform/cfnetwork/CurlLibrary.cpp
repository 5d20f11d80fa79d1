#include "platform/cfnetwork/CurlLibrary.h"

#include <openssl/crypto.h>

#include <cstdint>
#include <cstdio>

#include "platform/foundation/LazyLibrary.h"

namespace cf {

namespace {
// libcurl's TLS library frees its state at exit, while threads that are ending then free their
// own part of it again: asked first, it keeps that state to the end of the process.
void withoutTlsCleanupAtExit() {
    static ns::LazyLibrary crypto({"libcrypto.so.3"});
    int (*init)(uint64_t, const OPENSSL_INIT_SETTINGS*) = nullptr;
    if (crypto.resolve("OPENSSL_init_crypto", init)) init(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

CurlLibrary loadCurl() {
    static ns::LazyLibrary library({"libcurl.so.4"});
    CurlLibrary table;
    bool ok = true;
#define POS_CURL_RESOLVE(name) ok = ok && library.resolve("curl_" #name, table.name);
    POS_CURL_FUNCTIONS(POS_CURL_RESOLVE)
#undef POS_CURL_RESOLVE
    if (ok) withoutTlsCleanupAtExit();
    if (!ok)
        table.error = library.error();
    else if (CURLcode code = table.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        table.error = std::string("libcurl could not be initialised: ") + table.easy_strerror(code);
    // Said once: URL parsing then fails as for a bad URL, and each stream ends with the reason.
    if (!table.error.empty()) std::fprintf(stderr, "network: %s\n", table.error.c_str());
    return table;
}
}  // namespace

const CurlLibrary& loadCurlOnce() {
    static const CurlLibrary table = loadCurl();  // thread-safe one-time initialisation
    loadedCurl.store(&table, std::memory_order_release);
    return table;
}

}  // namespace cf
