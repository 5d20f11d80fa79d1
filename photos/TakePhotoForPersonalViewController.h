#pragma once
// The personal document photo set of the limit raise: kind 1 to 7 ("personal_improve_1" to
// "personal_improve_7"), one document each. Its bookkeeping file keeps one dictionary of slots
// per user number; only the current merchant's is read and written.

#include <string>

#include "photos/PhotoSetViewController.h"

namespace photos {

class TakePhotoForPersonalViewController : public PhotoSetViewController {
  public:
    static constexpr const char* kTitle = "个人资料拍照";
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 7;

    // Built from the layout named "TakePhotoForPersonalViewController".
    TakePhotoForPersonalViewController(
        const std::string& nibName = "TakePhotoForPersonalViewController",
        const std::string& bundle = "");

    int takePhotoType() const { return takePhotoType_; }
    // Chooses the document before the screen loads; a kind outside 1 to 7 reads as 1.
    void setTakePhotoType(int kind);

    // "personal_improve_<kind>".
    std::string uploadType() const override;
    // The document's caption for a kind.
    static std::string captionOf(int kind);

  protected:
    ns::Dictionary readSlots() const override;
    bool saveSlots(const ns::Dictionary& slots) const override;

  private:
    int takePhotoType_ = kFirstKind;
};

}  // namespace photos
