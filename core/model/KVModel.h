#pragma once
// One row of a two-column list, or one taken photo (remark1 then holds the JPEG
// as Base64).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/Color.h"

namespace ui {
class Image;
}

namespace core {

class KVModel {
  public:
    const std::string& leftStr() const { return leftStr_; }
    void setLeftStr(std::string v) { leftStr_ = std::move(v); }
    const std::string& rightStr() const { return rightStr_; }
    void setRightStr(std::string v) { rightStr_ = std::move(v); }
    const ui::Color& leftColor() const { return leftColor_; }
    void setLeftColor(ui::Color v) { leftColor_ = std::move(v); }
    const ui::Color& rightColor() const { return rightColor_; }
    void setRightColor(ui::Color v) { rightColor_ = std::move(v); }
    const std::string& remark1() const { return remark1_; }
    void setRemark1(std::string v) { remark1_ = std::move(v); }
    const std::string& remark2() const { return remark2_; }
    void setRemark2(std::string v) { remark2_ = std::move(v); }
    const std::string& remark3() const { return remark3_; }
    void setRemark3(std::string v) { remark3_ = std::move(v); }
    const std::string& remark4() const { return remark4_; }
    void setRemark4(std::string v) { remark4_ = std::move(v); }
    std::int32_t takeType() const { return takeType_; }
    void setTakeType(std::int32_t v) { takeType_ = v; }
    const std::shared_ptr<const ui::Image>& takeImage() const { return takeImage_; }
    void setTakeImage(std::shared_ptr<const ui::Image> v) { takeImage_ = std::move(v); }

  private:
    std::string leftStr_;
    std::string rightStr_;
    ui::Color leftColor_;
    ui::Color rightColor_;
    std::string remark1_;
    std::string remark2_;
    std::string remark3_;
    std::string remark4_;
    std::int32_t takeType_ = 0;
    std::shared_ptr<const ui::Image> takeImage_;
};

}  // namespace core
