#pragma once
// A key-value row with remarks and colours.

#include <string>

#include "platform/uikit/Color.h"

namespace core {

class KVModels {
  public:
    const std::string& keyText() const { return keyText_; }
    void setKeyText(std::string v) { keyText_ = std::move(v); }
    const std::string& keyRemark() const { return keyRemark_; }
    void setKeyRemark(std::string v) { keyRemark_ = std::move(v); }
    const std::string& valueText() const { return valueText_; }
    void setValueText(std::string v) { valueText_ = std::move(v); }
    const std::string& valueRemark() const { return valueRemark_; }
    void setValueRemark(std::string v) { valueRemark_ = std::move(v); }
    const std::string& remark1() const { return remark1_; }
    void setRemark1(std::string v) { remark1_ = std::move(v); }
    const std::string& remark2() const { return remark2_; }
    void setRemark2(std::string v) { remark2_ = std::move(v); }
    const std::string& remark3() const { return remark3_; }
    void setRemark3(std::string v) { remark3_ = std::move(v); }
    const std::string& remark4() const { return remark4_; }
    void setRemark4(std::string v) { remark4_ = std::move(v); }
    const ui::Color& keyColor() const { return keyColor_; }
    void setKeyColor(ui::Color v) { keyColor_ = std::move(v); }
    const ui::Color& valueColor() const { return valueColor_; }
    void setValueColor(ui::Color v) { valueColor_ = std::move(v); }

  private:
    std::string keyText_;
    std::string keyRemark_;
    std::string valueText_;
    std::string valueRemark_;
    std::string remark1_;
    std::string remark2_;
    std::string remark3_;
    std::string remark4_;
    ui::Color keyColor_;
    ui::Color valueColor_;
};

}  // namespace core
