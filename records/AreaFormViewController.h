/*
 * Holds the shared part of forms with an area picker: a derived form builds its two area fields
 * and names its keyboard fields, and the base runs the picker, its toolbar and the background tap.
 * The picker state is private, so derived forms open and close it through the methods.
 */
#pragma once
// A merchant form with a province field and a city field that only the two-column area picker
// fills (the lease forms of the limit raise).

#include <memory>
#include <string>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/PickerView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/Toolbar.h"
#include "records/AreaList.h"

namespace records {

class AreaFormViewController : public core::UIViewControllerForTVP,
                               public core::httpResponseDelegate,
                               public core::navBarBtnForTVPDelegate,
                               public ui::PickerViewDataSource,
                               public ui::PickerViewDelegate,
                               public ui::TextFieldDelegate,
                               public ui::GestureRecognizerDelegate {
  public:
    ~AreaFormViewController() override;

    virtual void next1() = 0;
    void loadPickerDataSource();
    void btnCloseClick();
    // Runs before the picker opens, on the return key and on a background tap. The base version
    // takes the focus from the fields that inputFields returns.
    virtual void dismissKeyboard();

    // Column 0 is the province and column 1 the city; the row, width and view callbacks rely on
    // this numbering.
    long numberOfComponentsInPickerView(ui::PickerView*) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView*, long component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView*, long component) override;
    std::shared_ptr<ui::View> pickerViewViewForRow(ui::PickerView*, long row, long component,
                                                   std::shared_ptr<ui::View> reusing) override;
    void pickerViewDidSelectRow(ui::PickerView* picker, long row, long component) override;

    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    bool gestureRecognizer(ui::GestureRecognizer* recognizer, const ui::Touch& touch) override;
    void navBarLeftBtnForTVPAction() override;

    ui::TextField* provinceTxt() const { return provinceTxt_.get(); }
    ui::TextField* cityTxt() const { return cityTxt_.get(); }
    // Null while the picker is closed.
    ui::PickerView* picker() const { return picker_.get(); }
    int pickFlag() const { return pickFlag_; }
    const std::vector<std::string>& province() const { return province_; }
    const std::vector<std::string>& city() const { return city_; }

  protected:
    AreaFormViewController();
    // The two fields, made by the form; the drop-down mark goes inside them.
    std::shared_ptr<ui::TextField> makeAreaField(const ui::Rect& frame, const std::string& image,
                                                 const std::string& placeholder);
    void installSingleTap();
    // Closes the picker without taking its values.
    void closePicker();
    // The fields the keyboard edits (besides the two area fields).
    virtual std::vector<ui::TextField*> inputFields() const = 0;

    // Both must be set before the picker opens, because btnCloseClick writes the chosen names
    // straight into them.
    std::shared_ptr<ui::TextField> provinceTxt_, cityTxt_;

  private:
    void showCities(std::size_t provinceRow);

    int pickFlag_ = 0;
    // Read anew at each opening of the picker.
    AreaList areaDic_;
    // city_ holds the cities of the province row last shown; the picker counts and draws its
    // second column from it.
    std::vector<std::string> province_, city_;
    std::string selectedProvince_;
    ns::Value districts_;
    std::shared_ptr<ui::PickerView> picker_;
    std::shared_ptr<ui::Toolbar> subToolbar_;
    // Kept so that the destructor can clear its delegate.
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
};

}  // namespace records
