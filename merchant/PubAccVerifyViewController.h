#pragma once
// The review of the corporate settlement account. The state is the answer's own result code:
// accepted, under review, refused (enter the account again, or take the licence photo).

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace merchant {

class PubAccVerifyViewController : public core::UIViewControllerForTVP,
                                   public core::httpResponseDelegate,
                                   public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "审核结果";
    static constexpr const char* kQuery = "查询审核状态";
    static constexpr int kFirstTag = 11;
    static constexpr int kHomeTag = 31;

    PubAccVerifyViewController();

    void viewDidLoad() override;

    const ns::Dictionary& paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    int vStatus() const { return vStatus_; }
    ui::Label* headLblTop() const { return headLblTop_.get(); }
    ui::Label* headLblBottom() const { return headLblBottom_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* bodyLbl1() const { return bodyLbl1_.get(); }
    ui::Label* bodyLbl2() const { return bodyLbl2_.get(); }

    void refreshAction();
    void btnOkAction();
    void refAction();
    void takePhotoAction();
    void drawView();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

  private:
    void addButton(const std::string& title, int tag, double y,
                   void (PubAccVerifyViewController::*action)());

    ns::Dictionary paramDict_;
    int vStatus_ = 1;
    std::shared_ptr<ui::ImageView> headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, bodyLbl2_;
};

}  // namespace merchant
