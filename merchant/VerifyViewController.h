#pragma once
// Registration review result: where the platform's review of the signed agreement and the
// identity photos stands (passed, failed or under review), with the dates, the rejection
// reason and what fits the state: re-sign, re-take the photos, ask again, or finish.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace merchant {

class VerifyViewController : public core::UIViewControllerForTVP,
                             public core::httpResponseDelegate {
  public:
    static constexpr const char* kTitle = "审核结果";
    enum Status { kPassed = 0, kFailed = 1, kUnderReview = 2 };

    // The page the signature (S) and identity-photo (P) review flags give, with the flag keys
    // holding its submit and review times ("" for none); not decided when no state matches.
    struct Page {
        bool decided = false;
        Status status = kUnderReview;
        const char* submitKey = "";
        const char* reviewKey = "";
    };
    static Page pageFor(int S, int P);
    // The redo a failed review offers, from the flags' texts: which reason shows, prefixed or not.
    enum class Redo { None, Sign, SignPrefixed, Photos };
    static Redo redoFor(const std::string& S, const std::string& P);

    VerifyViewController();

    void viewDidLoad() override;

    // The start fields: "@验证类型" of the refresh, and the just-submitted mark.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    int gVerifyStatus() const { return gVerifyStatus_; }
    void setGVerifyStatus(int v) { gVerifyStatus_ = v; }

    ui::ImageView* headImgeView() const { return headImgeView_.get(); }
    ui::Label* headLblTop() const { return headLblTop_.get(); }
    ui::Label* headLblBottom() const { return headLblBottom_.get(); }
    ui::Label* headLblCenter() const { return headLblCenter_.get(); }
    ui::Label* bodyLbl1() const { return bodyLbl1_.get(); }
    ui::Label* bodyLbl2() const { return bodyLbl2_.get(); }
    ui::View* succView() const { return succView_.get(); }
    ui::Label* succRightLbl1() const { return succRightLbl1_.get(); }
    ui::Label* succRightLbl2() const { return succRightLbl2_.get(); }
    // The titles of the buttons drawn now, top to bottom.
    std::vector<std::string> buttonTitles() const;

    void drawView();
    void finshAction();
    void refreshAction();
    void reSginAction();
    void reTakePhotoAction();
    void btnOkAction();
    void reWriteSSNMsg();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

  private:
    void buildView();
    void addButton(const std::string& title, void (VerifyViewController::*action)());

    ns::Dictionary paramDict_;
    int gVerifyStatus_ = kPassed;
    bool drawn_ = false;
    // The just-submitted mark of the start fields counts for the first draw only; the start
    // fields themselves stay as they were given.
    bool markSpent_ = false;
    std::shared_ptr<ui::ImageView> headImgeView_;
    std::shared_ptr<ui::Label> headLblTop_, headLblBottom_, headLblCenter_, bodyLbl1_, bodyLbl2_,
        succRightLbl1_, succRightLbl2_;
    std::shared_ptr<ui::View> succView_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
};

}  // namespace merchant
