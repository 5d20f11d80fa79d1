#pragma once

// Private to cfnetwork: libcurl's functions, taken from the library when first needed.

#include <curl/curl.h>

#include <atomic>
#include <string>

namespace cf {

// clang-format off
#define POS_CURL_FUNCTIONS(X) \
    X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) \
    X(easy_strerror) X(easy_pause) X(easy_cleanup) X(easy_reset) X(multi_init) \
    X(multi_setopt) X(multi_wakeup) X(multi_perform) X(multi_info_read) \
    X(multi_poll) X(multi_timeout) X(multi_add_handle) X(multi_remove_handle) X(slist_append) \
    X(slist_free_all) X(url) X(url_set) X(url_get) \
    X(url_cleanup) X(free)
// clang-format on

struct CurlLibrary {
#define POS_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    POS_CURL_FUNCTIONS(POS_CURL_MEMBER)
#undef POS_CURL_MEMBER
    // Empty when every function is there; otherwise why libcurl cannot be used.
    std::string error;
    bool available() const { return error.empty(); }
};

const CurlLibrary& loadCurlOnce();
// Set once the table is made: every later call is one load, not a guarded static's check
// behind a call (a setopt costs a few of them, many times per request).
inline std::atomic<const CurlLibrary*> loadedCurl{nullptr};

// Loads libcurl and initialises it once, on the first call from any thread; when that fails, the
// reason goes to standard error once and is kept in error.
inline const CurlLibrary& curl() {
    if (const CurlLibrary* table = loadedCurl.load(std::memory_order_acquire)) return *table;
    return loadCurlOnce();
}

}  // namespace cf
