#pragma once
// First screen of the plug-in's reader-number read: refreshes the driver table from the
// server, lets the user pick the reader type (the first two digits of the reader number) and
// opens the swipe screen for a reader of that type.

#include <memory>
#include <string>
#include <vector>

#include "core/request/HttpConnDelegate.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/BaseViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/PickerView.h"

namespace reader {

class ChoiceNumberViewController : public core::BaseViewController,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate,
                                   public core::NavBarBtnActionDelegate,
                                   public ui::AlertViewDelegate,
                                   public ui::ImagePickerControllerDelegate {
  public:
    static constexpr const char* kTitle = "选择刷卡器类型";
    static constexpr double kPickerHeight = 260;
    static constexpr double kSlideSeconds = 0.4;

    // Opens the screen's store.
    ChoiceNumberViewController();
    ~ChoiceNumberViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // ---- the driver-list request (HttpConnDelegate) ----
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);

    // ---- actions ----
    void pickerBtnClicked(ui::Control* sender);
    void doneBtnClicked(ui::Control* sender);
    void submitBtnClicked(ui::Control* sender);
    void slideUp(ui::View* view);
    void slideDown(ui::View* view);
    // Leaves the plug-in and tells its caller nothing was read.
    void back();
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    void navBarLeftBtnForTVPAction() override;

    // ---- picker ----
    long numberOfComponentsInPickerView(ui::PickerView*) override { return 1; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView*, long) override {
        return long(typeArray_.size());
    }
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView*, long row, long) override;

    // ---- photo library (nothing on the screen calls it) ----
    void takePhoto();
    void imagePickerController(ui::ImagePickerController* picker,
                               const ui::ImagePickerInfo& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController* picker) override;

    // ---- properties ----
    const std::string& selectedType() const { return selectedType_; }
    void setSelectedType(std::string t) { selectedType_ = std::move(t); }
    std::shared_ptr<ui::Button> pickerBtn() const { return pickerBtn_; }
    void setPickerBtn(std::shared_ptr<ui::Button> b) { pickerBtn_ = std::move(b); }
    std::shared_ptr<ui::PickerView> picker() const { return picker_; }
    std::shared_ptr<ui::View> pickerContainer() const { return pickerContainer_; }
    const std::vector<std::string>& typeArray() const { return typeArray_; }

  private:
    std::shared_ptr<ui::Button> makeButton(
        const ui::Rect& frame, const std::string& title, const char* image, const char* imageDown,
        void (ChoiceNumberViewController::*action)(ui::Control*));
    void hideOverlay();

    std::shared_ptr<ui::PickerView> picker_;
    std::shared_ptr<ui::View> pickerContainer_;
    std::shared_ptr<ui::Button> pickerBtn_;
    std::vector<std::string> typeArray_;
    std::string selectedType_;
    core::TolvaneApi api_;
};

}  // namespace reader
