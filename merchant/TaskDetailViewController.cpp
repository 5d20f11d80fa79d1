/*
 * Builds the detail screen from an array of eight texts and leads on to the next screen. The
 * setters must have run before viewDidLoad, which reads infoArray_ once and by position: state,
 * creation time, four sale values, reason, name. takePhoto then chooses by carry_.inputTitle
 * between the text form and the photo screen and hands the task data on. It copies carry_ and
 * leaves it unchanged, so a second press after coming back starts from the same values.
 */
#include "merchant/TaskDetailViewController.h"

#include <cmath>

#include "merchant/TaskInputInfoViewController.h"
#include "merchant/TaskPhotoScreen.h"
#include "photos/TaskTakePhotoViewController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"

namespace merchant {

namespace {
// The label belongs to no view yet: the caller adds it and overrides what differs, as the state
// label does with its red, right-aligned text.
std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
    return label;
}

// Each line says what it is: the lines carry bare values.
const std::string kCaptions[5] = {"交易时间：", "交易金额：", "付款卡号：", "凭证号：",
                                  "调单原因："};

// The search goes on behind the inserted text, so a replacement that contains the search text is
// not matched again. The search text must not be empty, since find would then match everywhere and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

TaskDetailViewController::TaskDetailViewController() { setNavBarBtn_Detegate(this); }

// An index of 5 or more gives null, and so does a valid one until viewDidLoad has made the labels.
ui::Label* TaskDetailViewController::lineLabel(std::size_t i) const {
    return i < 5 ? lines_[i].get() : nullptr;
}

void TaskDetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    // The layout: name and state at the top, the creation time under them, then the optional
    // lines (hidden until they have a value) and the take-photo button at the bottom.
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height()));
    view()->addSubview(myScrollView_);
    lbl_taskName_ = makeLabel(ui::Rect(20, 14, 200, 24), 16);
    lbl_taskState_ = makeLabel(ui::Rect(220, 14, 90, 24), 14);
    lbl_taskState_->setTextAlignment(ui::TextAlignment::Right);
    lbl_taskState_->setTextColor(ui::Color::redColor());
    lbl_taskInsertTime_ = makeLabel(ui::Rect(20, 44, 280, 22), 13);
    for (auto* l : {&lbl_taskName_, &lbl_taskState_, &lbl_taskInsertTime_})
        myScrollView_->addSubview(*l);
    // The five lines start hidden at the same place; the fill step below moves and shows those
    // with a value. Each image is added before its label so that the label lies on top, which the
    // reason's panel depends on.
    for (int i = 0; i < 5; ++i) {
        lines_[i] = makeLabel(ui::Rect(20, 94, 280, 22), 13);
        lines_[i]->setHidden(true);
        images_[i] = std::make_shared<ui::ImageView>(ui::Rect(10, 94, 6, 22));
        images_[i]->setImage(ui::Image::imageNamed("fengexian"));
        images_[i]->setHidden(true);
        myScrollView_->addSubview(images_[i]);
        myScrollView_->addSubview(lines_[i]);
    }
    auto button = std::make_shared<ui::Button>(
        ui::Rect(MarginLeft, frame.height() - 44 - 20 - ButtonHeight, ButtonWidth, ButtonHeight));
    button->setTag(kTakePhotoTag);
    button->setTitle(kTakePhotoTitle, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    button->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    // The button sits in the view tree this controller owns, so a strong pointer in its handler
    // would form a cycle and keep both alive. The locked pointer holds the controller through
    // takePhoto. If no shared_ptr owns the controller at this point, the weak pointer is empty and
    // a press does nothing.
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    button->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) takePhoto();
        },
        ui::ControlEventTouchUpInside);
    myScrollView_->addSubview(button);

    if (!infoArray_.empty()) {
        // An array with fewer than eight entries reads as empty text past its end.
        auto entry = [&](std::size_t i) {
            return i < infoArray_.size() ? task::text(infoArray_[i]) : std::string();
        };
        lbl_taskName_->setText(entry(7));
        lbl_taskState_->setText(entry(0));
        if (!entry(1).empty()) lbl_taskInsertTime_->setText(entry(1));
        // y moves on only for lines that are shown. With a sale time and a card number but no
        // amount, the time stands at 94, the card at 116 and the next line at 138.
        double y = 94;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string value = entry(2 + i);
            if (value.empty()) continue;
            lines_[i]->setText(kCaptions[i] + value);
            ui::Rect f = lines_[i]->frame();
            lines_[i]->setFrame(ui::Rect(20, y, f.width(), f.height()));
            ui::Rect g = images_[i]->frame();
            images_[i]->setFrame(ui::Rect(10, y, g.width(), g.height()));
            lines_[i]->setHidden(false);
            images_[i]->setHidden(false);
            y += std::floor(f.height());
        }
        const std::string reason = entry(6);
        if (!reason.empty()) {
            auto& label = lines_[4];
            // Closes up blank lines: "a\r\n\r\nb" becomes "a\nb", while a lone "\r\n" stays as it
            // is.
            label->setText(kCaptions[4] + replaceAll(reason, "\r\n\r\n", "\n"));
            const ui::Font font = ui::Font::systemFontOfSize(12);
            label->setFont(font);
            label->setNumberOfLines(0);
            label->setLineBreakMode(ui::LineBreakMode::CharWrap);
            // The text is measured with the label's own font, width and wrap mode, or the height
            // would not fit what is drawn. Zero lines above means no line limit.
            const double width = label->frame().width();
            const ui::Size need = ui::sizeWithFont(label->text(), font, ui::Size{width, 9999},
                                                   ui::LineBreakMode::CharWrap);
            label->setFrame(ui::Rect(20, y, width, need.height));
            images_[4]->setFrame(ui::Rect(10, y, width, need.height));
            images_[4]->setImage(nullptr);  // the reason sits on a light panel
            images_[4]->setBackgroundColor(ui::Color::colorWithRed(0.93, 0.95, 0.98, 1));
            label->setHidden(false);
            images_[4]->setHidden(false);
        }
    }
    myScrollView_->setFrame(ui::Rect(0, 0, frame.width(), frame.height()));
    myScrollView_->setContentSize(ui::Size{frame.width(), frame.height() + 30});
}

void TaskDetailViewController::takePhoto() {
    auto* nav = navigationController();
    if (!nav) return;
    // Input titles mean that texts are wanted first; the form opens the photo screen itself once
    // its answer is accepted.
    if (!carry_.inputTitle.empty()) {
        auto form = std::make_shared<TaskInputInfoViewController>();
        TaskCarry next = carry_;
        next.titleStrInfo = task::kInstruction;
        form->setCarry(std::move(next));
        form->setTakeType(task::kOrderInquiryKind);
        nav->pushViewController(form, true);
        return;
    }
    TaskPhotoInput in;
    in.slots = carry_.slots;
    in.row = carry_.paramDict;
    in.titleStrInfo = task::kInstruction;
    in.takeType = task::kOrderInquiryKind;
    in.orderId = carry_.orderId;
    in.taskName = carry_.taskName;
    in.inputTitle = carry_.inputTitle;
    in.inputContent = carry_.inputContent;
    in.inputAlter = carry_.inputAlter;
    nav->pushViewController(makeTaskPhotoScreen(in), true);
}

void TaskDetailViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
