/*
 * Turns three parallel lists of titles, hints and notes into a form, sends the typed texts and
 * opens the photo screen when the answer is accepted. setCarry must run before viewDidLoad, which
 * builds the fields from carry_ once. The fields are not stored apart: nextClict finds them again
 * among the subviews of scroll_. activeField_ follows the field being edited and serves both the
 * keyboard handlers and the tap that closes the keyboard.
 */
#include "merchant/TaskInputInfoViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "merchant/TaskPhotoScreen.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace merchant {

namespace {
// Separated by ";" as the list sends them, by "|" once read here.
std::string barred(const std::string& list) {
    // Only the separators change, so the number and order of the entries stay the same: "a;b;"
    // becomes "a|b|".
    std::string out = list;
    for (char& c : out)
        if (c == ';') c = '|';
    return out;
}
// Hints and notes may be shorter than the titles; a missing one becomes empty text.
std::string at(const std::vector<std::string>& v, std::size_t i) {
    return i < v.size() ? v[i] : std::string();
}
}  // namespace

TaskInputInfoViewController::TaskInputInfoViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// The keyboard handlers hold a bare this, so they must be gone before the object is, even if
// viewWillDisappear never ran.
TaskInputInfoViewController::~TaskInputInfoViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string TaskInputInfoViewController::hotline() {
    const std::string set = ns::Settings::shared().string("customerServiceHotline");
    return set.empty() ? std::string("400-000-0000") : set;
}

void TaskInputInfoViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    scroll_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height()));
    // Rewritten in carry_ itself, so the photo screen later gets the lists with bars too.
    for (std::string* list : {&carry_.inputTitle, &carry_.inputContent, &carry_.inputAlter})
        if (!list->empty()) *list = barred(*list);
    const auto titles = task::pieces(carry_.inputTitle);
    const auto hints = task::pieces(carry_.inputContent);
    const auto notes = task::pieces(carry_.inputAlter);
    double y = 10;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Blank titles make no field, which also drops the empty piece after a closing separator.
        // The index still counts them, so hints and notes stay in step: with "A||B", B takes hint
        // and note 2, counted from 0.
        if (titles[i].empty() || titles[i] == " ") continue;
        auto title = std::make_shared<ui::Label>(ui::Rect(10, y, 300, 22));
        title->setBackgroundColor(ui::Color::clearColor());
        title->setText(titles[i]);
        scroll_->addSubview(title);
        y += 22;
        auto field = std::make_shared<widgets::TVTableTextField>(ui::Rect(10, y, 300, 44));
        field->setPlaceholder(at(hints, i));
        field->setDelegate(this);
        // The tag is the position in the title list, not the number the text is sent under.
        field->setTag(int(i));
        field->setFont(ui::Font::systemFontOfSize(14));
        field->setReturnKeyType(ui::ReturnKeyType::Done);
        field->setTextColor(ui::Color::blackColor());
        field->setBackground(ui::Image::imageNamed("textBg"));
        scroll_->addSubview(field);
        y += 44;
        auto note = std::make_shared<ui::Label>(ui::Rect(10, y, 300, 22));
        note->setBackgroundColor(ui::Color::clearColor());
        note->setTextColor(ui::Color::redColor());
        note->setFont(ui::Font::systemFontOfSize(12));
        note->setText(at(notes, i));
        scroll_->addSubview(note);
        y += 22;
    }
    // Each field has used 22 + 44 + 22 = 88 points, so after two of them the button starts at 186.
    // The remark follows at 230 and the content ends at 330.
    auto submit = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
    submit->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    submit->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    submit->setTitle(kSubmitTitle, ui::ControlStateNormal);
    submit->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    // Button and recognizer are both owned through this controller, so their handlers hold it
    // weakly and lock it only for the call.
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    submit->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) nextClict();
        },
        ui::ControlEventTouchUpInside);
    scroll_->addSubview(submit);
    scroll_->setContentSize(ui::Size{frame.width(), y + 44 + 100});
    auto remark = std::make_shared<ui::Label>(ui::Rect(10, y + 44, 290, 22));
    remark->setBackgroundColor(ui::Color::clearColor());
    remark->setTextColor(ui::Color::redColor());
    remark->setFont(ui::Font::systemFontOfSize(14));
    remark->setText("注:以上内容均需审核,请如实填写");
    scroll_->addSubview(remark);
    view()->addSubview(scroll_);
    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    // Makes the recognizer ask gestureRecognizer below before it takes a touch.
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
}

// Observers are added at each appearance and removed at each disappearance, so coming back from
// the photo screen does not register them twice.
void TaskInputInfoViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardWillShowNotification, [this](const ns::Notification& n) {
        if (!scroll_) return;
        const double height =
            ns::Value(n.userInfo)[ui::KeyboardFrameBeginUserInfoKey]["height"].doubleValue();
        // The inset lets the last rows scroll clear of the keyboard: a height of 216 gives 261 at
        // the bottom. It has to be set before the scroll to the active field, which needs that
        // extra room.
        ui::EdgeInsets insets;
        insets.bottom = height + 45;
        scroll_->setContentInset(insets);
        scroll_->setScrollIndicatorInsets(insets);
        if (activeField_) scroll_->scrollRectToVisible(activeField_->frame(), true);
    });
    center.addObserver(this, ui::KeyboardWillHideNotification, [this](const ns::Notification&) {
        if (!scroll_) return;
        scroll_->setContentInset(ui::EdgeInsets{});
        scroll_->setScrollIndicatorInsets(ui::EdgeInsets{});
    });
}

// While another screen covers the form, its keyboard must not move this one.
void TaskInputInfoViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

bool TaskInputInfoViewController::gestureRecognizer(ui::GestureRecognizer*,
                                                    const ui::Touch& touch) {
    // Climbs from the touched view to the root, because the touch may land on a part inside a
    // control. With a control on the way the tap is refused, so buttons and fields keep their
    // touches; elsewhere it closes the keyboard.
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

void TaskInputInfoViewController::dismissKeyboard() {
    if (activeField_) activeField_->resignFirstResponder();
}

void TaskInputInfoViewController::nextClict() {
    ns::Dictionary dict{{"type", kQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"schema", "oem_personal"}};
    // Numbers run from 1 over the fields in subview order, with no gap for a skipped title: "A||B"
    // sends A as 1 and B as 2. An empty field is sent as well and takes its number. Labels and the
    // button fail the cast and are passed over.
    int n = 0;
    if (scroll_)
        for (const auto& sub : scroll_->subviews())
            if (auto* field = dynamic_cast<ui::TextField*>(sub.get()))
                dict.set("@文本" + std::to_string(++n), field->text());
    dict.set("@唯一标示", carry_.orderId);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void TaskInputInfoViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    // Without an accepted answer to this query the form stays open with its texts.
    if (!answerAccepted(reply, {kQuery})) return;
    auto* nav = navigationController();
    if (!nav) return;
    TaskPhotoInput in;
    in.slots = carry_.slots;
    in.row = carry_.paramDict;
    // The instruction is set afresh here; the title text that came with carry_ is not used.
    in.titleStrInfo = std::string(kPhotoInstruction) + "\n*如有不明请咨询客服热线:" + hotline();
    in.takeType = task::kOrderInquiryKind;
    in.orderId = carry_.orderId;
    in.taskName = carry_.taskName;
    in.inputTitle = carry_.inputTitle;
    in.inputContent = carry_.inputContent;
    in.inputAlter = carry_.inputAlter;
    nav->pushViewController(makeTaskPhotoScreen(in), true);
}

void TaskInputInfoViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
