#pragma once
// "关于我们": the logo, the version name the requests carry, the company's introduction and the
// rights notice, in one scroll view.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class AboutUsViewController : public core::UIViewControllerForTVP,
                              public core::navBarBtnForTVPDelegate {
  public:
    AboutUsViewController();

    void viewDidLoad() override;
    void navBarLeftBtnForTVPAction() override;

    // The bundle's texts ("AboutUs.plist"); tests may give others before the view loads.
    void setTexts(std::string introduction, std::string rights);

    ui::Label* versionLabel() const { return version_.get(); }
    ui::Label* introductionLabel() const { return introduction_.get(); }
    ui::Label* rightsLabel() const { return rights_.get(); }
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

    static constexpr const char* kTitle = "关于我们";

  private:
    std::string introductionText_, rightsText_;
    bool textsGiven_ = false;
    std::shared_ptr<ui::Label> version_, introduction_, rights_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};

}  // namespace records
