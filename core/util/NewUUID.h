#pragma once
#include <memory>
#include <string>

namespace core {

// The device identifier kept in the user defaults under "uuid_created_by_developer".
class NewUUID {
  public:
    static std::string identifier();
    static NewUUID& _instance();

    const std::string& uuid() const { return uuid_; }
    void setUuid(std::string uuid) { uuid_ = std::move(uuid); }

    // A fresh random UUID in canonical text form: 36 upper-case characters, 8-4-4-4-12.
    static std::string makeUUIDString();

  private:
    NewUUID() = default;
    std::string uuid_;
};

}  // namespace core
