/*
 * Lets the user fill the province and city fields from a picker instead of the keyboard.
 * textFieldShouldBeginEditing refuses to edit these two fields and has loadPickerDataSource read
 * the area list and show a picker with a toolbar. The picker asks this object for rows out of
 * province_ and city_, and a new province row reloads city_ through showCities. The toolbar button
 * runs btnCloseClick, which copies the selected names into the fields, while editing another field
 * closes the picker and takes nothing. pickFlag_ marks the open state until closePicker clears it.
 */
#include "records/AreaFormViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

namespace records {

AreaFormViewController::AreaFormViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// Picker, recognizer and fields hold this object as a bare delegate pointer, and other owners may
// keep them alive after the form. Recognizer and fields are cleared only if they still point here,
// so a delegate set by someone else stays.
AreaFormViewController::~AreaFormViewController() {
    if (picker_) {
        picker_->setDataSource(nullptr);
        picker_->setDelegate(nullptr);
    }
    if (singleTap_ && singleTap_->delegate() == this) singleTap_->setDelegate(nullptr);
    for (auto* f : {provinceTxt_.get(), cityTxt_.get()})
        if (f && f->delegate() == this) f->setDelegate(nullptr);
}

// The results must be stored in provinceTxt_ and cityTxt_, since textFieldShouldBeginEditing
// recognizes the area fields by those pointers; a field kept elsewhere would be edited with the
// keyboard.
std::shared_ptr<ui::TextField> AreaFormViewController::makeAreaField(
    const ui::Rect& frame, const std::string& image, const std::string& placeholder) {
    auto f = std::make_shared<ui::TextField>(frame);
    f->setBackground(ui::Image::imageNamed(image));
    f->setFont(ui::Font::systemFontOfSize(14));
    f->setPlaceholder(placeholder);
    f->setDelegate(this);
    if (auto mark = ui::Image::imageNamed("textXiala")) {
        const ui::Size s = mark->size();
        auto view = std::make_shared<ui::ImageView>(mark);
        // The mark is placed in the field's own coordinates, 10 from the right edge and centred in
        // height. In a field of 300 by 44, a mark of 12 by 8 lands at x 278, y 18.
        view->setFrame(ui::Rect(frame.width() - 10 - s.width, (frame.height() - s.height) / 2,
                                s.width, s.height));
        f->addSubview(view);
    }
    return f;
}

// Needs the controller to be owned by a shared_ptr already: in a constructor weak_from_this is
// empty, and the tap would then do nothing.
void AreaFormViewController::installSingleTap() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    view()->addGestureRecognizer(singleTap_);
}

void AreaFormViewController::dismissKeyboard() {
    for (auto* f : inputFields())
        if (f) f->resignFirstResponder();
}

void AreaFormViewController::loadPickerDataSource() {
    // A second tap on an area field while the picker is open must not stack another picker and
    // toolbar.
    if (pickFlag_ != 0) return;
    dismissKeyboard();
    pickFlag_ = 1;
    areaDic_ = AreaList::load();
    province_ = areaDic_.provinces();
    selectedProvince_ = province_.empty() ? "" : province_.front();
    city_ = areaDic_.cities(0);
    const double H = ui::Screen::mainScreen().applicationFrame().height();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // With a frame height of 460 the toolbar starts at 156 and the picker at 200, so the toolbar's
    // 44 points end where the picker begins.
    subToolbar_ = std::make_shared<ui::Toolbar>(ui::Rect(0, H - 240 - 20 - 44, 320, 44));
    subToolbar_->setBarStyle(ui::BarStyle::BlackTranslucent);
    subToolbar_->setItems(
        {std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace),
         std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Done,
                                             [weak, this](ui::BarButtonItem*) {
                                                 if (auto alive = weak.lock()) btnCloseClick();
                                             })});
    picker_ = std::make_shared<ui::PickerView>(ui::Rect(0, H - 240 - 20, 320, 240));
    picker_->setBackgroundColor(ui::Color::grayColor());
    picker_->setShowsSelectionIndicator(true);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    picker_->selectRow(0, 0, false);
    view()->addSubview(subToolbar_);
    view()->addSubview(picker_);
}

void AreaFormViewController::closePicker() {
    pickFlag_ = 0;
    if (subToolbar_) subToolbar_->removeFromSuperview();
    if (picker_) {
        picker_->removeFromSuperview();
        // The delegates are cleared before the reference is dropped, so a picker held elsewhere
        // can't call back into this form.
        picker_->setDataSource(nullptr);
        picker_->setDelegate(nullptr);
    }
    subToolbar_.reset();
    picker_.reset();
}

void AreaFormViewController::btnCloseClick() {
    if (picker_) {
        // The rows are read before closePicker, which drops picker_. A negative row becomes a huge
        // size_t here and fails the bounds checks below.
        const auto p = static_cast<std::size_t>(picker_->selectedRowInComponent(0));
        const auto c = static_cast<std::size_t>(picker_->selectedRowInComponent(1));
        // An empty list has nothing to take.
        if (p < province_.size()) provinceTxt_->setText(province_[p]);
        if (c < city_.size()) cityTxt_->setText(city_[c]);
    }
    closePicker();
}

void AreaFormViewController::showCities(std::size_t provinceRow) {
    city_ = areaDic_.cities(provinceRow);
    if (picker_) {
        picker_->reloadComponent(1);
        // The old city row may lie past the end of the new list, so the city column goes back to
        // row 0.
        picker_->selectRow(0, 1, true);
    }
}

long AreaFormViewController::pickerViewNumberOfRowsInComponent(ui::PickerView*, long component) {
    if (component == 0) return static_cast<long>(province_.size());
    if (component == 1) return static_cast<long>(city_.size());
    return 0;
}

std::optional<double> AreaFormViewController::pickerViewWidthForComponent(ui::PickerView*,
                                                                          long component) {
    return component == 0 ? 140.0 : component == 1 ? 155.0 : 0.0;
}

std::shared_ptr<ui::View> AreaFormViewController::pickerViewViewForRow(ui::PickerView*, long row,
                                                                       long component,
                                                                       std::shared_ptr<ui::View>) {
    const auto& list = component == 0 ? province_ : city_;
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 100, 30));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setBackgroundColor(ui::Color::clearColor());
    // A row outside the list gets a blank label instead of an out-of-range read.
    if (row >= 0 && static_cast<std::size_t>(row) < list.size())
        label->setText(list[static_cast<std::size_t>(row)]);
    return label;
}

void AreaFormViewController::pickerViewDidSelectRow(ui::PickerView*, long row, long component) {
    if (row < 0) return;
    const auto r = static_cast<std::size_t>(row);
    if (component == 0 && r < province_.size()) {
        selectedProvince_ = province_[r];
        showCities(r);
    } else if (component == 1 && picker_) {
        districts_ =
            areaDic_.districts(static_cast<std::size_t>(picker_->selectedRowInComponent(0)), r);
    }
}

bool AreaFormViewController::textFieldShouldBeginEditing(ui::TextField* field) {
    if (field == provinceTxt_.get() || field == cityTxt_.get()) {
        loadPickerDataSource();
        // Returning false keeps the keyboard from coming up for a field that the picker fills.
        return false;
    }
    if (pickFlag_ != 0) closePicker();
    return true;
}

bool AreaFormViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

// Refuses the background tap when the touch falls on a control. The touched view may be a child
// inside the control, so its superviews are tested as well.
bool AreaFormViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

void AreaFormViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
