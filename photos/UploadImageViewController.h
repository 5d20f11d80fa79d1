#pragma once
// Re-take screen for verification photos; one entry per slot in the four arrays. Its screen is
// still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

class UploadImageViewController : public UIViewControllerForTVP {
  public:
    UploadImageViewController() = default;

    void viewDidLoad() override;

    // Fixed fields of the submit.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    // Picture slot numbers.
    ns::Array infoTakeTypeArray() const { return infoTakeTypeArray_; }
    void setInfoTakeTypeArray(ns::Array v) { infoTakeTypeArray_ = std::move(v); }

    // Placeholder image names.
    ns::Array infoLeftArray() const { return infoLeftArray_; }
    void setInfoLeftArray(ns::Array v) { infoLeftArray_ = std::move(v); }

    // Captions.
    ns::Array infoTitleArray() const { return infoTitleArray_; }
    void setInfoTitleArray(ns::Array v) { infoTitleArray_ = std::move(v); }

    // Messages for a slot without photo.
    ns::Array infoErrorArray() const { return infoErrorArray_; }
    void setInfoErrorArray(ns::Array v) { infoErrorArray_ = std::move(v); }

    static constexpr const char* kTitle = "重新拍照";

  private:
    ns::Dictionary paramDict_;
    ns::Array infoTakeTypeArray_;
    ns::Array infoLeftArray_;
    ns::Array infoTitleArray_;
    ns::Array infoErrorArray_;
};
