#pragma once
// The limit-raise review result. The screen asks the platform for the review state as it
// opens, keeps what the answer says where the photo sets read it (reasons, advice, the open
// photo batch, the photos to take again), resets the rejected set's bookkeeping and draws one
// outcome: a passed alert, an under-review page with its refresh, or the rejection page with the
// reasons and advice table and the ways back to the photo screens. The page also checks an
// upgrade code.
//
// Only a review the platform marks passed shows the passed alert; a state the screen does not
// know is drawn as under review, with its refresh.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/ScreenRegistry.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TableView.h"
#include "widgets/StyledTextFields.h"

namespace merchant {

class SJVerifyViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::TextFieldDelegate,
                               public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "审核结果";
    static constexpr const char* kQuery = "查询审核状态";
    static constexpr const char* kUpgradeQuery = "BPOS_验证升级码";
    static constexpr const char* kPassedText = "恭喜您审核成功";
    static constexpr int kPassedAlertTag = 1;
    static constexpr int kRefreshTag = 11;
    static constexpr int kSubmitTimeTag = 20;
    static constexpr int kBottomBtnTag = 110;
    enum Status { kPassed = 0, kRejected = 2, kUnderReview = 4, kPassedWithCode = 5 };
    // The page the review flag "审核标识" (A) and the limit flag "提升额度标识" (T) give; a 3
    // is drawn as a rejection.
    static Status statusFor(int A, int T);

    // The first screen of the stack, from the bottom, that is the named one (the home screen,
    // or the limits screen a passed review returns to); null when none.
    static ui::ViewController* firstScreen(ui::NavigationController* nav, core::ScreenName name);

    SJVerifyViewController();

    void viewDidLoad() override;

    // The review row drawn from: the pusher's state flags until the first review answer.
    const ns::Dictionary& paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    int gVerifyStatus() const { return gVerifyStatus_; }
    const std::vector<std::string>& jujueMsgArray() const { return jujueMsgArray_; }
    const std::vector<std::string>& jianyiMsgArray() const { return jianyiMsgArray_; }

    ui::ScrollView* scrollview() const { return scrollview_.get(); }
    ui::ImageView* topImageView() const { return topImageView_.get(); }
    ui::Label* bodyLbl1() const { return bodyLbl1_.get(); }
    ui::Label* bodyLbl2() const { return bodyLbl2_.get(); }
    ui::ImageView* bottomImageView() const { return bottomImageView_.get(); }
    ui::Label* bottomLable1() const { return bottomLable1_.get(); }
    ui::Label* bottomLable2() const { return bottomLable2_.get(); }
    ui::Button* bottomBtn() const { return bottomBtn_.get(); }
    widgets::TVTableTextField* sjmTxt() const { return sjmTxt_.get(); }
    ui::TableView* tabelview() const { return tabelview_.get(); }

    void refreshAction();
    void drawView();
    void reTakePhotoAction();
    void reTakeEduAction();
    void validateSJMAction();
    void phoneAction();
    void finshAction();
    void btnOkAction();
    void dismissKeyboard();

    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;
    void navBarRightBtnForTVPAction() override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& typed) override;
    bool textFieldShouldReturn(ui::TextField*) override;
    bool gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) override;

  private:
    void buildLayout();
    void takeReviewAnswer(const ns::Value& row);
    void drawUnderReview(const std::string& auditFlag);
    void drawRejected();
    void showLayoutPage(bool rejected);
    // A red full-width button on the page whose tap runs the action.
    std::shared_ptr<ui::Button> pageButton(const ui::Rect& frame, const std::string& title,
                                           void (SJVerifyViewController::*action)());
    void addDrawn(const ui::ViewPtr& v);
    std::string text(const char* key) const;

    ns::Dictionary paramDict_;
    int gVerifyStatus_ = kPassed;
    std::vector<std::string> jujueMsgArray_, jianyiMsgArray_;
    std::shared_ptr<ui::ScrollView> scrollview_;
    std::shared_ptr<ui::ImageView> topImageView_, bottomImageView_;
    std::shared_ptr<ui::Label> headLbl_, bodyLbl1_, bodyLbl2_, bottomLable1_, bottomLable2_;
    std::shared_ptr<ui::Button> bottomBtn_, sjmBtn_;
    std::shared_ptr<widgets::TVTableTextField> sjmTxt_;
    std::shared_ptr<ui::TableView> tabelview_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    // What the last draw added; a redraw starts from the layout again.
    std::vector<ui::ViewPtr> drawn_;
};

}  // namespace merchant
