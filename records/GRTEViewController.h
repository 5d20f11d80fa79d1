#pragma once
// "选择拍摄资料": which supporting document a private person photographs for the limit raise.
// Each button's tag is the document kind of the personal photo screen.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class GRTEViewController : public core::UIViewControllerForTVP,
                           public core::navBarBtnForTVPDelegate {
  public:
    GRTEViewController();

    void viewDidLoad() override;
    void btnAction(ui::Control* sender);
    void navBarLeftBtnForTVPAction() override;

    ui::View* topView() const { return topView_.get(); }
    ui::View* buttomView() const { return buttomView_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }

    static constexpr const char* kTitle = "选择拍摄资料";

  private:
    std::shared_ptr<ui::ScrollView> myScrollView_;
    std::shared_ptr<ui::View> topView_, buttomView_;
};

}  // namespace records
