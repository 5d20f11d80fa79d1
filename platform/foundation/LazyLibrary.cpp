/*
 * Opens a library with dlopen, looks up symbols in it with dlsym and records the reason when
 * either fails. The opening is attempted once, and its outcome, good or bad, stands for the life
 * of the object. symbol() goes through load() itself, so callers need not call load() first.
 */
#include "platform/foundation/LazyLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace ns {

struct LazyLibrary::Impl {
    std::vector<std::string> sonames;
    std::once_flag once;
    // Written inside call_once and read after it, which orders the accesses; the mutex guards just
    // the error text.
    void* handle = nullptr;
    std::string loadedName;
    mutable std::mutex mutex;
    std::string error;
};

LazyLibrary::LazyLibrary(std::vector<std::string> sonames) : impl_(std::make_unique<Impl>()) {
    impl_->sonames = std::move(sonames);
}

// Never closed: handlers registered at exit and threads started by the library may still use it.
LazyLibrary::~LazyLibrary() = default;

bool LazyLibrary::load() {
    std::call_once(impl_->once, [this] {
        std::string causes;
        for (const auto& name : impl_->sonames) {
            // RTLD_NOW makes a library with unresolved functions fail here, where the next name
            // can still be tried, instead of at a later call. RTLD_LOCAL keeps its symbols from
            // serving libraries loaded afterwards.
            impl_->handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (impl_->handle) {
                impl_->loadedName = name;
                return;
            }
            // Reading dlerror() also clears it, so the text is fetched once per failure and kept.
            const char* why = ::dlerror();
            if (!causes.empty()) causes += "; ";
            causes += why ? why : "unknown error";
        }
        std::string names;
        // Two names "a.so.2" and "a.so.1" give "a.so.2 or a.so.1".
        for (const auto& name : impl_->sonames) names += (names.empty() ? "" : " or ") + name;
        if (names.empty()) names = "(no library named)";
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->error = names + " could not be loaded: " + (causes.empty() ? "no name" : causes);
    });
    return impl_->handle != nullptr;
}

void* LazyLibrary::symbol(const char* name) {
    if (!load()) return nullptr;
    void* found = ::dlsym(impl_->handle, name);
    if (!found) {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->error = std::string(name) + " is missing from " + impl_->loadedName;
    }
    return found;
}

std::string LazyLibrary::error() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->error;
}

}  // namespace ns
