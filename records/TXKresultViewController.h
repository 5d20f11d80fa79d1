#pragma once
// The card the server has just accepted. "完成" is the only way on: back to the tutorial when
// it runs, else back to the card list.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace records {

class TXKresultViewController : public core::UIViewControllerForTVP {
  public:
    static constexpr const char* kTitle = "添加银行卡";

    TXKresultViewController() = default;

    void viewDidLoad() override;

    const ns::Dictionary& responseDict() const { return responseDict_; }
    void setResponseDict(ns::Dictionary d) { responseDict_ = std::move(d); }

    void drawView();
    void finshAction();

    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* succView_cardNoLbl() const { return cardNoLbl_.get(); }

  private:
    ns::Dictionary responseDict_;
    std::shared_ptr<ui::ImageView> headImgeView_, succView_topImgeView_, succView_bottomImageView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_;
    std::shared_ptr<ui::View> succView_;
    std::shared_ptr<ui::Label> cardNoLbl_, nameLbl_, bankNameLbl_;
};

}  // namespace records
