#pragma once
// "选择用户类型": the limit-raise user type. Tag 1 opens the licence business-information form
// with {"takeType": "k1"}, tag 2 the enterprise form with {"takeType": "k2"}, tag 3 the
// personal document chooser. Back returns to the limits screen under it, or, with the back
// marker "审核结果", pops only this screen.

#include <functional>
#include <string>

#include "photos/PhotoChoiceViewController.h"

namespace photos {

class TakePhotoHomeNewViewController : public PhotoChoiceViewController {
  public:
    static constexpr const char* kTitle = "选择用户类型";
    static constexpr const char* kReviewMarker = "审核结果";
    static constexpr int kLicenceTag = 1;
    static constexpr int kEnterpriseTag = 2;
    static constexpr int kPersonalTag = 3;

    TakePhotoHomeNewViewController();

    std::string myPopViewController() const { return myPopViewController_; }
    void setMyPopViewController(std::string v) { myPopViewController_ = std::move(v); }

    void choose(int tag) override;
    void navBarLeftBtnForTVPAction() override;

  private:
    std::string myPopViewController_;
};

}  // namespace photos
