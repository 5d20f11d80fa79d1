#pragma once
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

}  // namespace nstest
