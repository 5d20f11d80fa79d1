#pragma once
// A saved card reader (a row of the Device table) or a reader number just typed in. Texts start
// unset (a NULL column leaves them unset); detectResult, isDb and driverList are not stored.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Driver.h"

namespace core {

class Device {
  public:
    using Text = std::optional<std::string>;

    const Text& number() const { return number_; }
    void setNumber(Text v) { number_ = std::move(v); }
    const Text& driverType() const { return driverType_; }
    void setDriverType(Text v) { driverType_ = std::move(v); }
    const Text& driverVersion() const { return driverVersion_; }
    void setDriverVersion(Text v) { driverVersion_ = std::move(v); }
    const Text& driverName() const { return driverName_; }
    void setDriverName(Text v) { driverName_ = std::move(v); }
    const Text& eqStyle() const { return eqStyle_; }
    void setEqStyle(Text v) { eqStyle_ = std::move(v); }
    const Text& keyN() const { return keyN_; }
    void setKeyN(Text v) { keyN_ = std::move(v); }
    const Text& keyC() const { return keyC_; }
    void setKeyC(Text v) { keyC_ = std::move(v); }
    int currFlag() const { return currFlag_; }
    void setCurrFlag(int v) { currFlag_ = v; }
    // 0 not yet detected, 1 reader ready, 2 no headset, 3 headset but reader not ready.
    int detectResult() const { return detectResult_; }
    void setDetectResult(int v) { detectResult_ = v; }
    bool isDb() const { return isDb_; }
    void setIsDb(bool v) { isDb_ = v; }
    const std::vector<Driver>& driverList() const { return driverList_; }
    void setDriverList(std::vector<Driver> v) { driverList_ = std::move(v); }

    bool operator==(const Device&) const;

  private:
    Text number_, driverType_, driverVersion_, driverName_, eqStyle_, keyN_, keyC_;
    int currFlag_ = 0;
    int detectResult_ = 0;
    bool isDb_ = false;
    std::vector<Driver> driverList_;
};

}  // namespace core
