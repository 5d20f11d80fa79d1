#pragma once
// "选择拍照": step 3 of the limit raise, the photo set with a business licence (the enterprise
// set) or without one (the lease-contract set).

#include "photos/PhotoChoiceViewController.h"

namespace photos {

class TakePhotoHomeViewController : public PhotoChoiceViewController {
  public:
    static constexpr const char* kTitle = "选择拍照";
    static constexpr int kWithLicenceTag = 1;
    static constexpr int kWithoutLicenceTag = 2;

    TakePhotoHomeViewController();

    // The business details the chosen set sends with its submit.
    ns::Dictionary infoDict() const { return infoDict_; }
    void setInfoDict(ns::Dictionary v) { infoDict_ = std::move(v); }

    void choose(int tag) override;

  private:
    ns::Dictionary infoDict_;
};

}  // namespace photos
