#pragma once
// What the limit-raise business forms share: a scroll view of headers, grey labels, red notes
// and styled fields stacked from the top, the province and city picker (closed without a
// choice when another field starts editing), keyboard insets, tap-to-dismiss, the per-user
// defaults restored when built and saved before sending, and the "商户_经营信息" request whose
// success opens the next step. Each form gives its rows, checks, keys, request and next step.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "merchant/AreaPicker.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ScrollView.h"
#include "widgets/StyledTextFields.h"

namespace merchant {

class BusinessFormViewController : public core::UIViewControllerForTVP,
                                   public core::httpResponseDelegate,
                                   public core::navBarBtnForTVPDelegate,
                                   public ui::TextFieldDelegate,
                                   public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kQuery = "商户_经营信息";
    // Field names the shared parts know: the picker pair, and the two filtered fields.
    static constexpr const char* kProvince = "province";
    static constexpr const char* kCity = "city";
    static constexpr const char* kRegistrationNumber = "registrationNumber";
    static constexpr const char* kMonthsInBusiness = "monthsInBusiness";

    struct Row {
        enum class Kind { Header, Label, Note, Field, Region };
        Kind kind;
        std::string text;   // header, label or note; the field's placeholder
        std::string field;  // the field's name
        bool plainKeyboard = false;
    };

    BusinessFormViewController();
    ~BusinessFormViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The field of a name (nullptr when the form has none) and its text ("" then).
    widgets::TVTableTextField* field(const std::string& name) const;
    std::string text(const std::string& name) const;
    ui::ScrollView* scrollview() const { return scrollview_.get(); }
    ui::Button* nextBtn() const { return nextBtn_.get(); }
    AreaPicker* areaPicker() const { return picker_.get(); }
    int pickFlag() const { return pickFlag_; }
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    void next();
    void setDetailInfo();
    void loadPickerDataSource();
    void dismissKeyboard();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    void textFieldDidBeginEditing(ui::TextField* field) override;
    void textFieldDidEndEditing(ui::TextField* field) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;

    // The first failing check's message, nullopt when the form may be sent.
    virtual std::optional<std::string> firstFailure() const = 0;

  protected:
    virtual std::string screenTitle() const = 0;
    virtual std::vector<Row> rows() const = 0;
    // Defaults key and field name, in the order they are saved.
    virtual std::vector<std::pair<std::string, std::string>> defaultsKeys() const = 0;
    virtual ns::Dictionary formRequest() const = 0;
    virtual ui::ViewControllerPtr nextScreen() const = 0;

    // Receipt names count 6 to 18 UTF-16 units.
    static bool receiptNameFits(const std::string& name);

  private:
    void buildView();
    void closePicker(bool keepChoice, const std::string& province, const std::string& city);

    std::map<std::string, std::shared_ptr<widgets::TVTableTextField>> fields_;
    std::vector<std::string> order_;
    ui::TextField* activeField_ = nullptr;
    std::shared_ptr<ui::ScrollView> scrollview_;
    std::shared_ptr<ui::Button> nextBtn_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::unique_ptr<AreaPicker> picker_;
    int pickFlag_ = 0;
    bool observingKeyboard_ = false;
    ns::Dictionary paramDict_;
};

}  // namespace merchant
