#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ns {

// A shared library opened the first time something needs it, so that code which never needs it
// does not pay for loading it (and everything it pulls in) at start. Thread-safe; the library
// stays open for the life of the process, since code from it may still run at exit.
class LazyLibrary {
  public:
    // The names are tried in order; the first that opens is used.
    explicit LazyLibrary(std::vector<std::string> sonames);
    ~LazyLibrary();
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library on the first call; false when it could not be opened.
    bool load();

    // The named symbol, or nullptr (with error() saying which) when the library or it is missing.
    void* symbol(const char* name);

    // Sets fn to the named function; false when it is missing.
    template <class Fn>
    bool resolve(const char* name, Fn*& fn) {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

    // Why the library or the last symbol asked for is missing; empty while all is well.
    std::string error() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ns
