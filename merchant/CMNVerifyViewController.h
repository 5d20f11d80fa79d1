#pragma once
// Where the receipt-name change stands with the review: under review, refused (the reason and
// the review time) or accepted. Everything shown comes from the review record; the merchant
// asks again by hand, changes the request again, or goes back to the home screen.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace merchant {

class CMNVerifyViewController : public core::UIViewControllerForTVP,
                                public core::httpResponseDelegate,
                                public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "审核结果";
    static constexpr const char* kQuery = "NPOS_小票名称修改结果";
    static constexpr int kRefreshTag = 11;
    static constexpr int kChangeAgainTag = 21;
    static constexpr int kHomeTag = 31;
    // Review results as the server writes them.
    static constexpr const char* kUnderReview = "0";
    static constexpr const char* kRefused = "-1";
    static constexpr const char* kAccepted = "1";

    CMNVerifyViewController();

    void viewDidLoad() override;

    // The review record: "@审核结果", "@审核结果描述", "@审核时间", "@旧小票名称".
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    ui::ImageView* headImgeView() const { return headImgeView_.get(); }
    ui::Label* headLblTop() const { return headLblTop_.get(); }
    ui::Label* headLblBottom() const { return headLblBottom_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* bodyLbl1() const { return bodyLbl1_.get(); }

    void drawView();
    void refreshAction();
    void btnOkAction();
    void finshAction();
    void reTakePhotoAction();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;

  private:
    void buildView();
    void addButton(const std::string& title, int tag, double y,
                   void (CMNVerifyViewController::*action)());

    ns::Dictionary paramDict_;
    std::shared_ptr<ui::ImageView> headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_;
};

}  // namespace merchant
