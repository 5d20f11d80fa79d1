#pragma once
// The photos of a new transfer agreement account, one slot per kind (the slot's picture, its
// caption), then on to the account's review in its confirm state.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"

namespace transfer {

class AccountAddViewController : public core::BaseViewController {
  public:
    static constexpr const char* kTitle = "转账协议账户";

    AccountAddViewController() = default;

    void viewDidLoad() override;

    void setInfoTakeTypeArray(std::vector<int> a) { infoTakeTypeArray_ = std::move(a); }
    const std::vector<int>& infoTakeTypeArray() const { return infoTakeTypeArray_; }
    void setInfoLeftArray(std::vector<std::string> a) { infoLeftArray_ = std::move(a); }
    const std::vector<std::string>& infoLeftArray() const { return infoLeftArray_; }
    void setInfoTitleArray(std::vector<std::string> a) { infoTitleArray_ = std::move(a); }
    const std::vector<std::string>& infoTitleArray() const { return infoTitleArray_; }
    void setPayOrderId(std::string s) { payOrderId_ = std::move(s); }
    const std::string& payOrderId() const { return payOrderId_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }
    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setCardInfoDict(ns::Dictionary d) { cardInfoDict_ = std::move(d); }
    const ns::Dictionary& cardInfoDict() const { return cardInfoDict_; }

    // Opens the camera for slot i.
    void takePhoto(std::size_t i);
    void nextAction();
    bool hasPhoto(std::size_t i) const { return i < photos_.size() && photos_[i] != nullptr; }
    const std::vector<std::shared_ptr<ui::Button>>& slotButtons() const { return slots_; }

  private:
    void photoTaken(std::size_t i, const ui::ImagePtr& photo);

    std::vector<int> infoTakeTypeArray_;
    std::vector<std::string> infoLeftArray_, infoTitleArray_;
    std::string payOrderId_;
    ns::Dictionary dInfoDict_, cardInfoDict_;
    std::vector<ui::ImagePtr> photos_;
    std::vector<std::shared_ptr<ui::Button>> slots_;
    // Every tap shoots afresh; the camera closes animated.
    photos::PhotoSlotCamera camera_{
        {this, [](std::size_t) { return ui::ImagePtr(); },
         [this](std::size_t i) { return slots_[i]; },
         [this](std::size_t i, const ui::ImagePtr& p) { photoTaken(i, p); }, true, true}};
};

}  // namespace transfer
