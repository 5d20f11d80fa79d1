/*
 * Lets the user pick a number prefix and opens the swipe screen with the drivers stored for it.
 * Loading the view puts up a progress overlay and requests the driver list; a good answer updates
 * the local database, from which the picker's prefixes are then read. A prefix counts only once
 * the picker is closed with its done button, and the next step turns it into a Device with
 * matching drivers. Going back, or closing the network failure alert, reports an empty result to
 * the plug-in's delegate.
 */
#include "reader/screens/ChoiceNumberViewController.h"

#include "core/json/JSONParser.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "photos/PhotoCapture.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;
using namespace payment;
using namespace widgets;

namespace reader {

namespace {

// Hands the plug-in road's outcome to the screen while it is there.
using DriverListReceiver = core::ScreenReceiver<ChoiceNumberViewController>;

}  // namespace

ChoiceNumberViewController::ChoiceNumberViewController() = default;

ChoiceNumberViewController::~ChoiceNumberViewController() {
    // An alert can still be on screen when this object goes, and its button would call a destroyed
    // delegate.
    for (const auto& alert : ui::AlertView::visibleAlerts())
        if (alert->delegate() == this) alert->setDelegate(nullptr);
    if (picker_) {
        picker_->setDataSource(nullptr);
        picker_->setDelegate(nullptr);
    }
}

// Takes the handler as a member pointer, so the buttons share one guarded callback. A null pressed
// image is allowed and also switches the fallback colour from red to grey.
std::shared_ptr<ui::Button> ChoiceNumberViewController::makeButton(
    const ui::Rect& frame, const std::string& title, const char* image, const char* imageDown,
    void (ChoiceNumberViewController::*action)(ui::Control*)) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title, ui::ControlStateNormal);
    reader::setButtonImages(*button, image, imageDown,
                            imageDown ? reader::buttonRed() : reader::buttonGrey());
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this, action](ui::Control* sender) {
            if (auto alive = weak.lock()) (this->*action)(sender);
        },
        ui::ControlEventTouchUpInside);
    return button;
}

void ChoiceNumberViewController::loadView() {
    BaseViewController::loadView();
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        ui::Image::imageNamed("bar_btn_back"), ui::BarButtonItemStyle::Plain,
        [weak, this](ui::BarButtonItem*) {
            if (auto alive = weak.lock()) back();
        }));

    auto prompt = std::make_shared<ui::Label>(ui::Rect(10, 20, 300, 30));
    prompt->setBackgroundColor(ui::Color::clearColor());
    prompt->setText("请选择设备编号的前两位数字:");
    view()->addSubview(prompt);

    pickerBtn_ = makeButton(ui::Rect(10, 60, 300, 40), "点击选择", "pickerbtn_bg", nullptr,
                            &ChoiceNumberViewController::pickerBtnClicked);
    pickerBtn_->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    view()->addSubview(pickerBtn_);
    view()->addSubview(makeButton(ui::Rect(10, 120, 300, 44), "下一步", "redLongBtn",
                                  "redLongBtned", &ChoiceNumberViewController::submitBtnClicked));

    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    // Starts with its top edge exactly at the bottom of the screen, hence out of sight until
    // slideUp moves it.
    pickerContainer_ =
        std::make_shared<ui::View>(ui::Rect(0, screen.height(), screen.width(), kPickerHeight));
    pickerContainer_->setBackgroundColor(ui::Color::whiteColor());
    auto done = makeButton(ui::Rect(screen.width() - 70, 5, 60, 34), "完成", nullptr, nullptr,
                           &ChoiceNumberViewController::doneBtnClicked);
    done->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    pickerContainer_->addSubview(done);
    picker_ = std::make_shared<ui::PickerView>(ui::Rect(0, 44, screen.width(), 216));
    picker_->setShowsSelectionIndicator(true);
    // The picker asks for titles while typeArray_ is still empty; pickerViewTitleForRow has to
    // cope with that.
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    pickerContainer_->addSubview(picker_);
    view()->addSubview(pickerContainer_);

    // The overlay goes up before the request starts, so whichever answer arrives finds it there to
    // hide.
    if (auto hud = ProgressHUD::initWithView(view().get())) {
        setHUD(hud);
        view()->addSubview(hud);
        hud->setDelegate(this);
        hud->setLabelText("正在处理，请稍候");
        hud->show(true);
    }

    // The receiver must be in place before drivers() is called, or the outcome would have nowhere
    // to go. It gets the weak handle along with the raw pointer, so a late answer can be dropped.
    api_.setHttpConnDelegate(std::make_shared<DriverListReceiver>(weak, this));
    api_.drivers(TolvaneEntry::pluginParamDict().get("appSign").stringValue());
}

void ChoiceNumberViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setNavBarDelegate(this);
}

void ChoiceNumberViewController::viewDidLayoutSubviews() {
    // Moving the bounds origin up pushes the content down: with a guide of 64 the origin is -64,
    // and the label at 20 appears at 84. The value is assigned and not added, so repeated layout
    // passes do not accumulate.
    if (const double guide = topLayoutGuideLength(); guide > 0) {
        ui::Rect b = view()->bounds();
        b.origin.y = -guide;
        view()->setBounds(b);
    }
}

void ChoiceNumberViewController::hideOverlay() {
    if (HUD()) HUD()->hide(true);
}

void ChoiceNumberViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    // Hidden before the answer is examined, so the overlay also goes away when the list is
    // refused.
    hideOverlay();
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    if (answer["rescode"].stringValue() != "1") {
        // No delegate here, so closing this alert leaves the user on the screen; the network
        // failure alert names this screen and therefore leads to back().
        auto alert = std::make_shared<ui::AlertView>("提示", "获取驱动列表失败", nullptr, "确定");
        alert->show();
        return;
    }
    // The database is updated first, so the prefixes read next include the drivers just received.
    // With no database or no result the list is empty, and the picker with it.
    updateDriverDb(answer["adx"]);
    std::vector<std::string> types;
    if (db()) types = db()->getDriverDistinctTypeList().value_or(std::vector<std::string>{});
    typeArray_ = reader::typePrefixes(types);
    // The picker was built before the list arrived and keeps its old rows until told to reload.
    picker_->reloadAllComponents();
}

void ChoiceNumberViewController::didHttpFail(const std::string&) {
    hideOverlay();
    auto alert = std::make_shared<ui::AlertView>(
        "网络连接", "网络连接失败，请检查您的网络，并稍候再试", this, "确定");
    alert->show();
}

// Whichever button closes the alert, the screen gives up.
void ChoiceNumberViewController::alertView(ui::AlertView*, long) { back(); }

void ChoiceNumberViewController::pickerBtnClicked(ui::Control*) { slideUp(pickerContainer_.get()); }

void ChoiceNumberViewController::doneBtnClicked(ui::Control*) {
    slideDown(pickerContainer_.get());
    // With nothing to choose from, the container still slides away and an earlier choice is kept.
    if (typeArray_.empty()) return;
    const long row = picker_->selectedRowInComponent(0);
    if (row < 0 || std::size_t(row) >= typeArray_.size()) return;
    // The choice is recorded only here; turning the wheel alone changes neither selectedType_ nor
    // the button title.
    selectedType_ = typeArray_[std::size_t(row)];
    pickerBtn_->setTitle(selectedType_, ui::ControlStateNormal);
}

void ChoiceNumberViewController::slideUp(ui::View* v) {
    if (!v) return;
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    ui::View::animateWithDuration(kSlideSeconds, [v, screen] {
        // Ends 64 points higher than the container's height alone would place it; slideDown
        // returns it to the starting frame set in loadView.
        v->setFrame(
            ui::Rect(0, screen.height() - kPickerHeight - 20 - 44, screen.width(), kPickerHeight));
    });
}

void ChoiceNumberViewController::slideDown(ui::View* v) {
    if (!v) return;
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    ui::View::animateWithDuration(kSlideSeconds, [v, screen] {
        v->setFrame(ui::Rect(0, screen.height(), screen.width(), kPickerHeight));
    });
}

void ChoiceNumberViewController::submitBtnClicked(ui::Control*) {
    // Empty until a prefix has been confirmed with the done button.
    if (selectedType_.empty()) {
        auto alert = std::make_shared<ui::AlertView>("提示", "请选择驱动前缀", nullptr, "确定");
        alert->show();
        return;
    }
    auto device = std::make_shared<Device>();
    device->setDetectResult(0);
    // A failed query gives an empty driver list, and without a database the device keeps its
    // initial one; the swipe screen opens either way.
    if (db())
        device->setDriverList(
            db()->getDriverListByNumberPrefix(selectedType_).value_or(std::vector<Driver>{}));
    auto swipe = std::make_shared<SwipeViewController>();
    // Both values are set before the push, so they are there when the swipe screen loads its view.
    swipe->setForWardType(1);
    swipe->setCurrDevice(device);
    if (auto* nav = navigationController()) nav->pushViewController(swipe, true);
}

void ChoiceNumberViewController::back() {
    clearAdx();
    // Code 0 with empty strings stands for "no number read"; BoundReaderListViewController, for
    // one, binds nothing on it.
    if (auto caller = TolvaneEntry::pluginDelegate())
        caller->getDeviceNumberDidFinishWithRescode(0, "", "");
}

void ChoiceNumberViewController::navBarLeftBtnForTVPAction() {
    // Dismissing through the navigation controller closes the whole stack, not just this screen.
    if (auto* nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

std::optional<std::string> ChoiceNumberViewController::pickerViewTitleForRow(ui::PickerView*,
                                                                             long row, long) {
    // An index outside the list gives an empty title instead of reading past the array, for
    // example before the drivers arrive.
    if (row < 0 || std::size_t(row) >= typeArray_.size()) return std::string();
    return typeArray_[std::size_t(row)];
}

void ChoiceNumberViewController::takePhoto() { photos::presentPhotoLibrary(*this, this); }

// The picker closes itself: this screen's own dismissal would close the whole plug-in, which
// presents the picker.
void ChoiceNumberViewController::imagePickerController(ui::ImagePickerController* picker,
                                                       const ui::ImagePickerInfo&) {
    // A picked image is not used: picking and cancelling both just close the picker.
    imagePickerControllerDidCancel(picker);
}

void ChoiceNumberViewController::imagePickerControllerDidCancel(ui::ImagePickerController* picker) {
    if (!picker) return;
    // Detached before the dismissal, so the closing picker cannot call this screen again.
    picker->setDelegate(nullptr);
    picker->dismissViewControllerAnimated(true);
}

}  // namespace reader
