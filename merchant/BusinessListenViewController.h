#pragma once
// "基本信息填写" of the limit raise: the licence registration number, an optional remark and
// the shop's province and city. Nothing is sent: the values become the business set in Global,
// the third step is marked done and the limit-raise hub in the stack receives the set.

#include <memory>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "merchant/AreaPicker.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "widgets/StyledTextFields.h"

namespace merchant {

class BusinessListenViewController : public core::UIViewControllerForTVP,
                                     public core::navBarBtnForTVPDelegate,
                                     public ui::TextFieldDelegate,
                                     public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kTitle = "基本信息填写";
    static constexpr int kLicenceMaxLength = 21;
    static constexpr int kRemarkMaxLength = 100;
    static constexpr int kAreaMaxLength = 32;

    BusinessListenViewController();
    ~BusinessListenViewController() override;

    void viewDidLoad() override;

    // The pusher's own parameters and upload queue, kept with the screen.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    ns::Array uploadQueueArray() const { return uploadQueueArray_; }
    void setUploadQueueArray(ns::Array v) { uploadQueueArray_ = std::move(v); }

    widgets::TVTableTextField* sjmTxt() const { return sjmTxt_.get(); }
    widgets::TVTableTextField* jianyi() const { return jianyi_.get(); }
    widgets::TVTableTextField* provinceTxt() const { return provinceTxt_.get(); }
    widgets::TVTableTextField* cityTxt() const { return cityTxt_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }
    AreaPicker* areaPicker() const { return picker_.get(); }
    int pickFlag() const { return pickFlag_; }

    void next();
    void dismissKeyboard();
    void loadPickerDataSource();

    void navBarLeftBtnForTVPAction() override;
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

  private:
    void closePicker(bool keepChoice, const std::string& province, const std::string& city);

    ns::Dictionary paramDict_;
    ns::Array uploadQueueArray_;
    std::shared_ptr<widgets::TVTableTextField> sjmTxt_, jianyi_, provinceTxt_, cityTxt_;
    std::shared_ptr<ui::Button> nextBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::unique_ptr<AreaPicker> picker_;
    ui::TextField* activeField_ = nullptr;
    int pickFlag_ = 0;
};

}  // namespace merchant
