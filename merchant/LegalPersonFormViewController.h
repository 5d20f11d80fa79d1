#pragma once
// Limit raise, step 2 after a business-information form: the legal person's identity card and
// the withdrawal card, sent with the shop data of step 1. Then the step's photo set, which
// gets the registration number, province and city of step 1 for its final submit.

#include <string>

#include "merchant/BusinessFormViewController.h"

namespace merchant {

class LegalPersonFormViewController : public BusinessFormViewController {
  public:
    static constexpr const char* kTitle = "其他信息填写";

    // What step 1 hands on.
    struct ShopData {
        std::string mingcheng, dizhi, qixian, faren, bianhao, province, city;
    };
    const ShopData& shopData() const { return shop_; }
    void setShopData(ShopData d) { shop_ = std::move(d); }
    const std::string& mingcheng() const { return shop_.mingcheng; }
    const std::string& dizhi() const { return shop_.dizhi; }
    const std::string& qixian() const { return shop_.qixian; }
    const std::string& faren() const { return shop_.faren; }
    const std::string& bianhao() const { return shop_.bianhao; }

    std::optional<std::string> firstFailure() const override;

  protected:
    // "2" after the full licence, "4" after the short one.
    virtual std::string keySuffix() const = 0;
    virtual ui::ViewControllerPtr photoSet(ns::Dictionary infoDict) const = 0;

    std::string screenTitle() const override { return kTitle; }
    std::vector<Row> rows() const override;
    std::vector<std::pair<std::string, std::string>> defaultsKeys() const override;
    ns::Dictionary formRequest() const override;
    ui::ViewControllerPtr nextScreen() const override;

  private:
    ShopData shop_;
};

}  // namespace merchant
