#pragma once
#include <optional>
// A fresh temporary folder per test, removed afterwards.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"

namespace nstest {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = "/tmp/ns-test-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        if (!path_.empty()) ns::removeItem(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const {
        return ns::appendPathComponent(path_, name);
    }

  private:
    std::string path_;
};

// Sets (or, given nullopt, removes) an environment variable for one test and puts the old
// value back, so no test sees another's settings layers.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace nstest
