#pragma once
// A fresh folder under /tmp for one test, and the same as the app home. Both go, with all that
// was written in them, when the test ends, so no test sees another's files.

#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/foundation/Paths.h"

namespace testsupport {

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "pos-test") {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        if (!path_.empty()) ns::removeItem(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const {
        return ns::appendPathComponent(path_, name);
    }

  private:
    std::string path_;
};

// The app home points at the folder while this lives.
class TempHome : public TempDir {
  public:
    explicit TempHome(const std::string& prefix = "pos-home") : TempDir(prefix) {
        if (ok()) ns::setAppHome(path());
    }
    ~TempHome() { ns::setAppHome(""); }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
};

}  // namespace testsupport
