#pragma once
// Named pasteboards that outlive the process: one file per pasteboard in a folder shared by the
// user's applications (setting "pasteboardDir", else <XDG_DATA_HOME or ~/.local/share>/
// tolvane-shared/pasteboards), private to the user (mode 0700 / 0600).

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace sys {

class Pasteboard {
  public:
    // The pasteboard of that name; nullptr when it does not exist and create is false, or when
    // the name cannot name a file.
    static std::shared_ptr<Pasteboard> withName(const std::string& name, bool create);
    static void removeWithName(const std::string& name);
    static std::string directory();

    const std::string& name() const { return name_; }
    void setPersistent(bool persistent);
    bool isPersistent() const;

    std::optional<ns::Data> dataForType(const std::string& type) const;
    bool setData(const ns::Data& data, const std::string& type);

  private:
    explicit Pasteboard(std::string name, std::string path);
    ns::Dictionary load() const;
    bool store(const ns::Dictionary& d);
    std::string name_;
    std::string path_;
};

}  // namespace sys
