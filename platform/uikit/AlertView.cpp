#include "platform/uikit/AlertView.h"

#include <algorithm>

#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

namespace {
// An alert outlives the screen that showed it; where the delegate is a shared screen or view,
// its life is followed so that a screen that has gone hears nothing.
template <class Delegate>
std::weak_ptr<const void> lifeOf(Delegate* d, bool& guarded) {
    std::weak_ptr<const void> life;
    if (auto* vc = dynamic_cast<ViewController*>(d))
        life = vc->weak_from_this();
    else if (auto* v = dynamic_cast<View*>(d))
        life = v->weak_from_this();
    guarded = !life.expired();
    return life;
}
}  // namespace

namespace {
std::vector<std::shared_ptr<AlertView>>& shownAlerts() {
    static std::vector<std::shared_ptr<AlertView>> v;
    return v;
}
std::vector<std::shared_ptr<ActionSheet>>& shownSheets() {
    static std::vector<std::shared_ptr<ActionSheet>> v;
    return v;
}
constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
const Color kBlue = Color::colorWithRed(0, 122 / 255.0, 1);

std::shared_ptr<Button> makeButton(const std::string& title, bool bold, const Color& color) {
    auto b = std::make_shared<Button>(Rect(), ButtonType::Custom);
    b->setTitle(title);
    b->setTitleColor(color);
    b->setTitleColor(color.withAlpha(0.4), ControlStateHighlighted);
    b->titleLabel()->setFont(bold ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17));
    return b;
}
}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message,
                     AlertViewDelegate* delegate, const std::string& cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : View(Screen::mainScreen().bounds()), title_(title), message_(message), delegate_(delegate) {
    delegateLife_ = lifeOf(delegate, delegateGuarded_);
    setBackgroundColor(Color::colorWithWhite(0, 0.4));
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    titleLabel_->setText(title);
    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setFont(Font::systemFontOfSize(14));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    messageLabel_->setText(message);
    addSubview(titleLabel_);
    addSubview(messageLabel_);
    if (!cancelButtonTitle.empty()) {
        buttons_.push_back(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles)
        if (!t.empty()) buttons_.push_back(t);
    rebuildButtons();
}

AlertView::~AlertView() = default;

void AlertView::setTitle(const std::string& t) {
    title_ = t;
    titleLabel_->setText(t);
    setNeedsLayout();
}

void AlertView::setMessage(const std::string& m) {
    message_ = m;
    messageLabel_->setText(m);
    setNeedsLayout();
}

void AlertView::setAlertViewStyle(AlertViewStyle s) {
    style_ = s;
    for (auto& f : fields_) f->removeFromSuperview();
    fields_.clear();
    auto add = [&](bool secure, const std::string& placeholder) {
        auto f = std::make_shared<TextField>();
        f->setBorderStyle(TextBorderStyle::Line);
        f->setFont(Font::systemFontOfSize(14));
        f->setSecureTextEntry(secure);
        f->setPlaceholder(placeholder);
        f->setBackgroundColor(Color::whiteColor());
        fields_.push_back(f);
        addSubview(f);
    };
    if (s == AlertViewStyle::SecureTextInput) add(true, "");
    if (s == AlertViewStyle::PlainTextInput) add(false, "");
    if (s == AlertViewStyle::LoginAndPasswordInput) {
        add(false, "Login");
        add(true, "Password");
    }
    setNeedsLayout();
}

long AlertView::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    rebuildButtons();
    return long(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= long(buttons_.size())) return "";
    return buttons_[std::size_t(index)];
}

long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < long(buttons_.size()); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

TextField* AlertView::textFieldAtIndex(long index) const {
    if (index < 0 || index >= long(fields_.size())) return nullptr;
    return fields_[std::size_t(index)].get();
}

void AlertView::rebuildButtons() {
    for (auto& b : buttonViews_) b->removeFromSuperview();
    buttonViews_.clear();
    for (long i = 0; i < long(buttons_.size()); ++i) {
        auto b = makeButton(buttons_[std::size_t(i)], i == cancelIndex_, kBlue);
        b->setTag(int(i));
        b->addTarget([this, i](Control*) { clickButtonAtIndex(i); }, ControlEventTouchUpInside);
        buttonViews_.push_back(b);
        addSubview(b);
    }
    setNeedsLayout();
}

void AlertView::layoutSubviews() {
    Rect b = bounds();
    double inner = kBoxWidth - 32;
    double y = 20;
    Size ts = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({inner, 0});
    Size ms = messageLabel_->text().empty() ? Size{} : messageLabel_->sizeThatFits({inner, 0});
    double contentH =
        20 + ts.height + (ms.height > 0 ? 6 + ms.height : 0) + double(fields_.size()) * 36 + 20;
    std::size_t n = buttonViews_.size();
    bool sideBySide = n == 2;
    double buttonsH = n == 0 ? 0 : (sideBySide ? kButtonHeight : kButtonHeight * double(n));
    double boxH = contentH + buttonsH;
    // With the keyboard up the box sits in the middle of what the keyboard leaves.
    double freeH = b.height() - (fields_.empty() ? 0 : KeyboardHeight);
    box_ = Rect((b.width() - kBoxWidth) / 2, std::max(20.0, (freeH - boxH) / 2), kBoxWidth, boxH);
    double x0 = box_.x() + 16;
    y = box_.y() + 20;
    titleLabel_->setFrame(Rect(x0, y, inner, ts.height));
    y += ts.height;
    if (ms.height > 0) {
        y += 6;
        messageLabel_->setFrame(Rect(x0, y, inner, ms.height));
        y += ms.height;
    }
    for (auto& f : fields_) {
        y += 8;
        f->setFrame(Rect(x0, y, inner, 28));
        y += 28;
    }
    double by = box_.y() + contentH;
    if (sideBySide) {
        // The cancel button sits at the left.
        std::size_t left = cancelIndex_ == 1 ? 1 : 0;
        buttonViews_[left]->setFrame(Rect(box_.x(), by, kBoxWidth / 2, kButtonHeight));
        buttonViews_[1 - left]->setFrame(
            Rect(box_.x() + kBoxWidth / 2, by, kBoxWidth / 2, kButtonHeight));
    } else {
        // Stacked: the others in order, the cancel button last.
        for (std::size_t i = 0; i < n; ++i) {
            if (long(i) == cancelIndex_) continue;
            buttonViews_[i]->setFrame(Rect(box_.x(), by, kBoxWidth, kButtonHeight));
            by += kButtonHeight;
        }
        if (cancelIndex_ >= 0 && std::size_t(cancelIndex_) < n)
            buttonViews_[std::size_t(cancelIndex_)]->setFrame(
                Rect(box_.x(), by, kBoxWidth, kButtonHeight));
    }
}

void AlertView::drawRect(GraphicsContext& ctx, const Rect&) {
    ctx.setFillColor(Color::colorWithWhite(0.97, 0.98));
    ctx.beginPath();
    ctx.addRoundedRect(box_, 8);
    ctx.fillPath();
    ctx.setStrokeColor(Color::colorWithWhite(0.8));
    ctx.setLineWidth(0.5);
    for (auto& b : buttonViews_) {
        Rect f = b->frame();
        ctx.strokeLine({f.x(), f.y()}, {f.maxX(), f.y()});
        if (f.x() > box_.x() + 1) ctx.strokeLine({f.x(), f.y()}, {f.x(), f.maxY()});
    }
}

bool AlertView::sameAs(const AlertView& o) const {
    return title_ == o.title_ && message_ == o.message_ && buttons_ == o.buttons_ &&
           cancelIndex_ == o.cancelIndex_ && style_ == o.style_ && tag() == o.tag() &&
           delegate() == o.delegate();
}

void AlertView::show() {
    if (visible_) return;
    // Only a shared alert can be kept on screen.
    auto self = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    if (!self) return;
    // A repeated event must not pile copies of the same alert over the screen: one showing
    // already says it, and answering it answers them all.
    for (const auto& shown : shownAlerts())
        if (shown->sameAs(*this)) return;
    visible_ = true;
    shownAlerts().push_back(self);
    tell([&](auto& d) { d.willPresentAlertView(this); });
    setFrame(Screen::mainScreen().bounds());
    if (Window* w = Application::sharedApplication().keyWindow())
        w->overlayLayer()->addSubview(self);
    layoutIfNeeded();
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
    tell([&](auto& d) { d.didPresentAlertView(this); });
}

AlertViewDelegate* AlertView::delegate() const {
    return delegateGuarded_ && delegateLife_.expired() ? nullptr : delegate_;
}

void AlertView::setDelegate(AlertViewDelegate* d) {
    delegate_ = d;
    delegateLife_ = lifeOf(d, delegateGuarded_);
}

template <class Call>
void AlertView::tell(Call call) {
    // Only asks whether it lives: when the delegate ends stays the owners' affair.
    if (delegateGuarded_ && delegateLife_.expired()) return;
    if (delegate_) call(*delegate_);
}

void AlertView::clickButtonAtIndex(long index) {
    if (!visible_) return;
    auto keep = weak_from_this().lock();
    tell([&](auto& d) { d.alertView(this, index); });
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    tell([&](auto& d) { d.alertViewWillDismissWithButtonIndex(this, index); });
    for (auto& f : fields_) f->resignFirstResponder();
    visible_ = false;
    auto& v = shownAlerts();
    v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    removeFromSuperview();
    tell([&](auto& d) { d.alertViewDidDismissWithButtonIndex(this, index); });
    detail::releaseLater(keep);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shownAlerts(); }

// ---- action sheet -----------------------------------------------------------------------

ActionSheet::ActionSheet(const std::string& title, ActionSheetDelegate* delegate,
                         const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : View(Screen::mainScreen().bounds()), title_(title), delegate_(delegate) {
    delegateLife_ = lifeOf(delegate, delegateGuarded_);
    setBackgroundColor(Color::colorWithWhite(0, 0.4));
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFontOfSize(13));
    titleLabel_->setTextColor(Color::grayColor());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setText(title);
    addSubview(titleLabel_);
    if (!destructiveButtonTitle.empty()) {
        destructiveIndex_ = 0;
        buttons_.push_back(destructiveButtonTitle);
    }
    for (auto& t : otherButtonTitles)
        if (!t.empty()) buttons_.push_back(t);
    if (!cancelButtonTitle.empty()) {
        cancelIndex_ = long(buttons_.size());
        buttons_.push_back(cancelButtonTitle);
    }
    for (long i = 0; i < long(buttons_.size()); ++i) {
        auto b = makeButton(buttons_[std::size_t(i)], i == cancelIndex_,
                            i == destructiveIndex_ ? Color::redColor() : kBlue);
        b->setBackgroundColor(Color::colorWithWhite(0.97));
        b->setTag(int(i));
        b->addTarget([this, i](Control*) { clickButtonAtIndex(i); }, ControlEventTouchUpInside);
        buttonViews_.push_back(b);
        addSubview(b);
    }
}

ActionSheet::~ActionSheet() = default;

long ActionSheet::addButtonWithTitle(const std::string& title) {
    long i = long(buttons_.size());
    buttons_.push_back(title);
    auto b = makeButton(title, false, kBlue);
    b->setBackgroundColor(Color::colorWithWhite(0.97));
    b->setTag(int(i));
    b->addTarget([this, i](Control*) { clickButtonAtIndex(i); }, ControlEventTouchUpInside);
    buttonViews_.push_back(b);
    addSubview(b);
    setNeedsLayout();
    return i;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= long(buttons_.size())) return "";
    return buttons_[std::size_t(index)];
}

void ActionSheet::showInView(View*) {
    if (visible_) return;
    auto self = std::static_pointer_cast<ActionSheet>(weak_from_this().lock());
    if (!self) return;
    visible_ = true;
    shownSheets().push_back(self);
    tell([&](auto& d) { d.willPresentActionSheet(this); });
    setFrame(Screen::mainScreen().bounds());
    if (Window* w = Application::sharedApplication().keyWindow())
        w->overlayLayer()->addSubview(self);
    layoutIfNeeded();
}

ActionSheetDelegate* ActionSheet::delegate() const {
    return delegateGuarded_ && delegateLife_.expired() ? nullptr : delegate_;
}

void ActionSheet::setDelegate(ActionSheetDelegate* d) {
    delegate_ = d;
    delegateLife_ = lifeOf(d, delegateGuarded_);
}

template <class Call>
void ActionSheet::tell(Call call) {
    // Only asks whether it lives: when the delegate ends stays the owners' affair.
    if (delegateGuarded_ && delegateLife_.expired()) return;
    if (delegate_) call(*delegate_);
}

void ActionSheet::clickButtonAtIndex(long index) {
    if (!visible_) return;
    auto keep = weak_from_this().lock();
    tell([&](auto& d) { d.actionSheet(this, index); });
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<ActionSheet>(weak_from_this().lock());
    visible_ = false;
    auto& v = shownSheets();
    v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    removeFromSuperview();
    tell([&](auto& d) { d.actionSheetDidDismissWithButtonIndex(this, index); });
    detail::releaseLater(keep);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return shownSheets(); }

void ActionSheet::layoutSubviews() {
    Rect b = bounds();
    double h = 44;
    double y = b.height() - 8;
    for (long i = long(buttonViews_.size()) - 1; i >= 0; --i) {
        y -= h;
        buttonViews_[std::size_t(i)]->setFrame(Rect(8, y, b.width() - 16, h - 1));
        if (i == cancelIndex_) y -= 8;
    }
    if (!title_.empty()) {
        y -= 40;
        titleLabel_->setFrame(Rect(8, y, b.width() - 16, 39));
        titleLabel_->setBackgroundColor(Color::colorWithWhite(0.97));
    }
}

void ActionSheet::drawRect(GraphicsContext&, const Rect&) {}

}  // namespace ui
