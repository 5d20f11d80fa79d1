#pragma once
// The placed withdrawal: amount, card, application time, state and expected arrival, and
// "完成" back to the newcomer tutorial or the home screen.

#include <memory>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace transfer {

class TQHKresultView : public core::UIViewControllerForTVP,
                       public core::httpResponseDelegate,
                       public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "提取货款";
    static constexpr int kFinishTag = 11;
    // Exact classes the stack is searched for.
    static constexpr const char* kTutorialClass = "records::XSYDViewController";
    static constexpr const char* kHomeClass = "app::ViewController";
    static constexpr const char* kSalesListClass = "records::XSlistViewController";

    TQHKresultView();

    void viewDidLoad() override;
    void drawView();

    const ns::Dictionary& responseDict() const { return responseDict_; }
    void setResponseDict(ns::Dictionary d) { responseDict_ = std::move(d); }

    void finshAction();
    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

    ui::ImageView* headImgeView() const { return headImgeView_.get(); }
    ui::Label* headLblTop() const { return headLblTop_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* headLblBottom() const { return headLblBottom_.get(); }
    ui::ScrollView* myScrollView() const { return myScrollView_.get(); }

  private:
    // Back to the tutorial when the newcomer guide runs and the tutorial is in the stack.
    bool backToTutorial();

    ns::Dictionary responseDict_;
    std::shared_ptr<ui::ImageView> headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblCenter_, headLblBottom_;
    std::shared_ptr<ui::ScrollView> myScrollView_;
};

}  // namespace transfer
