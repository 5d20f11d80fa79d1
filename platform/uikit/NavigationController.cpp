/*
 * Keeps a stack of view controllers and shows the view of the last one in container_, between bar_
 * and toolbar_. Push, pop and setViewControllers change stack_ first and then call transition,
 * which swaps the views, refreshes the bar and runs the appearance calls. The three views are
 * built in loadView; before that, changes reach just the stack and the hidden flags, and loadView
 * picks both up when it runs.
 */
#include "platform/uikit/NavigationController.h"

#include <algorithm>

#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

namespace {
constexpr double kBarHeight = 44;
}

NavigationController::NavigationController() = default;

NavigationController::NavigationController(const ViewControllerPtr& root) {
    if (root) {
        root->setParentViewController(this);
        stack_.push_back(root);
    }
}

NavigationController::~NavigationController() {
    // A screen can outlive this controller through another shared owner, so its pointer back to
    // the controller is cleared here.
    for (auto& vc : stack_) vc->setParentViewController(nullptr);
}

void NavigationController::loadView() {
    Size s = Screen::mainScreen().applicationFrame().size;
    auto v = std::make_shared<View>(Rect(Point{}, s));
    v->setBackgroundColor(Color::whiteColor());
    container_ = std::make_shared<View>(Rect(0, kBarHeight, s.width, s.height - kBarHeight));
    container_->setClipsToBounds(true);
    v->addSubview(container_);
    bar_ = std::make_shared<NavigationBar>(Rect(0, 0, s.width, kBarHeight));
    v->addSubview(bar_);
    toolbar_ = std::make_shared<Toolbar>(Rect(0, s.height - kBarHeight, s.width, kBarHeight));
    toolbar_->setHidden(true);
    v->addSubview(toolbar_);
    // The root view has to be set before layoutContent, which reads its size through view(). That
    // call also applies hidden flags that were set before loading, which the frames above do not
    // take into account.
    setView(v);
    layoutContent();
    if (auto top = topViewController()) {
        ViewPtr tv = top->view();
        tv->setFrame(container_->bounds());
        container_->addSubview(tv);
    }
    updateBar();
}

NavigationBar* NavigationController::navigationBar() {
    // Called for its effect: bar_ stays null until loadView has run.
    view();
    return bar_.get();
}

Toolbar* NavigationController::toolbar() {
    view();
    return toolbar_.get();
}

Rect NavigationController::contentFrame() const {
    if (!isViewLoaded()) return Rect();
    return container_->frame();
}

// Splits the height between the bars and the container. With a height of 460 and just the top bar
// shown, the container starts at 44 and is 416 high; with both bars shown it is 372 high.
void NavigationController::layoutContent() {
    if (!container_) return;
    Size s = const_cast<NavigationController*>(this)->view()->bounds().size;
    double top = barHidden_ ? 0 : kBarHeight;
    double bottom = toolbarHidden_ ? 0 : kBarHeight;
    bar_->setHidden(barHidden_);
    toolbar_->setHidden(toolbarHidden_);
    toolbar_->setFrame(Rect(0, s.height - kBarHeight, s.width, kBarHeight));
    container_->setFrame(Rect(0, top, s.width, s.height - top - bottom));
    // A top screen that is not loaded yet is left alone, so that a layout pass does not load it
    // early.
    if (auto t = topViewController())
        if (t->isViewLoaded()) t->view()->setFrame(container_->bounds());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    if (isViewLoaded()) layoutContent();
}

void NavigationController::setToolbarHidden(bool hidden, bool) {
    toolbarHidden_ = hidden;
    if (isViewLoaded()) layoutContent();
}

ViewControllerPtr NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

std::vector<ViewController*> NavigationController::appearanceChildren() {
    if (auto t = topViewController()) return {t.get()};
    return {};
}

void NavigationController::updateBar() {
    if (!bar_) return;
    auto top = topViewController();
    if (!top) {
        bar_->showItem(nullptr, "", {});
        return;
    }
    std::string back;
    if (stack_.size() > 1) {
        // The back text belongs to the screen underneath, the one the button returns to. At the
        // root it stays empty, which means no back button.
        auto& prev = stack_[stack_.size() - 2];
        auto item = prev->navigationItem().backBarButtonItem();
        back = item && !item->title().empty() ? item->title() : "返回";
    }
    bar_->showItem(&top->navigationItem(), back, [this] { popViewControllerAnimated(true); });
}

// Expects stack_ to hold its new contents already, since updateBar reads the top screen and the
// one below it from there.
void NavigationController::transition(const ViewControllerPtr& from, const ViewControllerPtr& to) {
    if (!isViewLoaded()) return;
    // Holds the controller until the end, in case an appearance callback drops the last other
    // reference. It is null when no shared_ptr owns the controller.
    auto keep = weak_from_this().lock();
    // Read once, so that each begin call below gets its matching end call even if a callback
    // changes the visibility.
    bool visible = isVisible();
    ViewPtr tv = to ? to->view() : nullptr;  // loads the new screen first
    if (visible && from && from != to) from->beginAppearanceTransition(false);
    if (visible && to && from != to) to->beginAppearanceTransition(true);
    if (from && from != to && from->isViewLoaded()) from->view()->removeFromSuperview();
    if (tv && tv->superview() != container_.get()) {
        tv->setFrame(container_->bounds());
        container_->addSubview(tv);
    }
    // Runs even when the top screen is unchanged, because the back text may differ if the screens
    // beneath it were replaced.
    updateBar();
    if (visible && from && from != to) from->endAppearanceTransition();
    if (visible && to && from != to) to->endAppearanceTransition();
}

void NavigationController::pushViewController(const ViewControllerPtr& vc, bool) {
    // A screen can be pushed once; pushing one that is already anywhere in the stack does nothing.
    if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) return;
    auto from = topViewController();
    vc->setParentViewController(this);
    stack_.push_back(vc);
    transition(from, vc);
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool) {
    if (stack_.size() <= 1) return nullptr;
    // This copy keeps the screen alive after pop_back, through its disappearance and the return.
    auto from = stack_.back();
    stack_.pop_back();
    transition(from, topViewController());
    from->setParentViewController(nullptr);
    detail::releaseLater(from);
    return from;
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewController* vc,
                                                                         bool) {
    auto it = std::find_if(stack_.begin(), stack_.end(),
                           [&](const ViewControllerPtr& p) { return p.get() == vc; });
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    // Copied before the erase so that the screens survive it. Popping from A, B, C, D to B returns
    // C and D in that order, and just D goes through transition because it was the one on top.
    std::vector<ViewControllerPtr> popped(it + 1, stack_.end());
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    transition(from, topViewController());
    for (auto& p : popped) {
        p->setParentViewController(nullptr);
        detail::releaseLater(p);
    }
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    // front() is undefined on an empty vector.
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> stack, bool) {
    auto from = topViewController();
    for (auto& old : stack_)
        if (std::find(stack.begin(), stack.end(), old) == stack.end()) {
            old->setParentViewController(nullptr);
            detail::releaseLater(old);
        }
    stack_ = std::move(stack);
    for (auto& vc : stack_) vc->setParentViewController(this);
    transition(from, topViewController());
}

}  // namespace ui
