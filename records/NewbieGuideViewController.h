#pragma once
// The full-screen withdrawal advertisement, presented modally and closed by a tap.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class NewbieGuideViewController : public core::UIViewControllerForTVP,
                                  public ui::GestureRecognizerDelegate {
  public:
    void viewDidLoad() override;

    // The advert for the screen: "提现广告1136" on a 640 x 1136 screen, else "提现广告960".
    static const char* imageName();

    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;
    ui::ScrollView* myScrollerView() const { return myScrollerView_.get(); }

  private:
    std::shared_ptr<ui::ScrollView> myScrollerView_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
};

}  // namespace records
