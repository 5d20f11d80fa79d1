#pragma once
// One entry of the reader-driver list the server hands out (a row of the Driver table).
// Texts start unset (a NULL column leaves them unset).

#include <optional>
#include <string>
#include <utility>

namespace core {

class Driver {
  public:
    using Text = std::optional<std::string>;

    const Text& type() const { return type_; }  // reader-number prefix the driver serves
    void setType(Text v) { type_ = std::move(v); }
    const Text& name() const { return name_; }
    void setName(Text v) { name_ = std::move(v); }
    const Text& os() const { return os_; }
    void setOs(Text v) { os_ = std::move(v); }
    const Text& driverType() const { return driverType_; }
    void setDriverType(Text v) { driverType_ = std::move(v); }
    const Text& driverVersion() const { return driverVersion_; }
    void setDriverVersion(Text v) { driverVersion_ = std::move(v); }
    const Text& driverName() const { return driverName_; }
    void setDriverName(Text v) { driverName_ = std::move(v); }
    const Text& eqStyle() const { return eqStyle_; }
    void setEqStyle(Text v) { eqStyle_ = std::move(v); }

    bool operator==(const Driver&) const;

  private:
    Text type_, name_, os_, driverType_, driverVersion_, driverName_, eqStyle_;
};

}  // namespace core
