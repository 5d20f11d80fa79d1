#pragma once
// The report that the merchant left the withdrawal's photo without taking it ("恶意取消拍照",
// with the order number of the last placed withdrawal). It is sent in the background and
// outlives the screen that left: the report holds itself until its answer or failure has
// come, and tells the merchant nothing either way.

#include <cstddef>

#include "core/screens/UIViewControllerForTVP.h"

namespace photos {

class CancelledPhotoReport : public core::UIViewControllerForTVP,
                             public core::httpResponseDelegate {
  public:
    static constexpr const char* kQuery = "恶意取消拍照";

    // Sends the report for the last placed withdrawal; false (nothing sent) when none is
    // stored.
    static bool send();
    // Reports still waiting for their answer.
    static std::size_t pending();

    CancelledPhotoReport();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;

  private:
    void finished();
};

}  // namespace photos
