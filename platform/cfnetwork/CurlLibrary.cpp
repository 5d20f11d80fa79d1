#include "platform/cfnetwork/CurlLibrary.h"

#include <cstdio>

#include "platform/foundation/LazyLibrary.h"

namespace cf {

namespace {
CurlLibrary loadCurl() {
    static ns::LazyLibrary library({"libcurl.so.4"});
    CurlLibrary table;
    bool ok = true;
#define POS_CURL_RESOLVE(name) ok = ok && library.resolve("curl_" #name, table.name);
    POS_CURL_FUNCTIONS(POS_CURL_RESOLVE)
#undef POS_CURL_RESOLVE
    if (!ok)
        table.error = library.error();
    else if (CURLcode code = table.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        table.error = std::string("libcurl could not be initialised: ") + table.easy_strerror(code);
    // Said once: URL parsing then fails as for a bad URL, and each stream ends with the reason.
    if (!table.error.empty()) std::fprintf(stderr, "network: %s\n", table.error.c_str());
    return table;
}
}  // namespace

const CurlLibrary& curl() {
    static const CurlLibrary table = loadCurl();  // thread-safe one-time initialisation
    return table;
}

}  // namespace cf
