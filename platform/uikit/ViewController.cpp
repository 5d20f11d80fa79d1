#include "platform/uikit/ViewController.h"

#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    navigationItem_.setChangeHandler({});
    if (presented_) presented_->presenting_ = nullptr;
}

ViewPtr ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_)
            view_ =
                std::make_shared<View>(Rect(Point{}, Screen::mainScreen().applicationFrame().size));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(ViewPtr v) { view_ = std::move(v); }

void ViewController::loadView() {
    auto v = std::make_shared<View>(Rect(Point{}, Screen::mainScreen().applicationFrame().size));
    v->setBackgroundColor(Color::whiteColor());
    view_ = v;
}

void ViewController::setTitle(const std::string& t) {
    title_ = t;
    navigationItem_.setTitle(t);
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* n = dynamic_cast<NavigationController*>(p)) return n;
    return nullptr;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    appearing_ = appearing;
    auto keep = weak_from_this().lock();
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (ViewController* c : appearanceChildren())
        c->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition(bool animated) {
    auto keep = weak_from_this().lock();
    appeared_ = appearing_;
    if (appearing_) {
        if (view_) {
            viewWillLayoutSubviews();
            view_->layoutIfNeeded();
            viewDidLayoutSubviews();
        }
        viewDidAppear(animated);
    } else {
        viewDidDisappear(animated);
    }
    for (ViewController* c : appearanceChildren()) c->endAppearanceTransition(animated);
}

void ViewController::presentViewController(const ViewControllerPtr& vc, bool animated,
                                           std::function<void()> completion) {
    if (!vc || vc.get() == this) return;
    ViewController* host = this;
    while (host->parent_) host = host->parent_;
    while (host->presented_) host = host->presented_.get();
    auto keepHost = host->weak_from_this().lock();
    Window* w = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!w) w = Application::sharedApplication().keyWindow();
    host->presented_ = vc;
    vc->presenting_ = host;
    ViewPtr v = vc->view();
    v->setFrame(Screen::mainScreen().applicationFrame());
    host->beginAppearanceTransition(false, animated);
    vc->beginAppearanceTransition(true, animated);
    if (w) {
        w->addSubview(v);
        w->overlayLayer();  // keeps alerts above
    }
    if (host->isViewLoaded()) host->view_->setHidden(true);
    host->endAppearanceTransition(animated);
    vc->endAppearanceTransition(animated);
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
    ViewController* target = nullptr;
    if (presented_) {
        target = this;
    } else {
        ViewController* x = this;
        while (x->parent_) x = x->parent_;
        target = x->presenting_;
    }
    if (!target || !target->presented_) {
        if (completion) completion();
        return;
    }
    auto keepTarget = target->weak_from_this().lock();
    ViewControllerPtr vc = target->presented_;
    if (vc->presented_) vc->dismissViewControllerAnimated(false);
    vc->beginAppearanceTransition(false, animated);
    target->beginAppearanceTransition(true, animated);
    if (vc->isViewLoaded()) vc->view_->removeFromSuperview();
    if (target->isViewLoaded()) target->view_->setHidden(false);
    vc->endAppearanceTransition(animated);
    target->endAppearanceTransition(animated);
    vc->presenting_ = nullptr;
    target->presented_.reset();
    detail::releaseLater(vc);
    if (completion) completion();
}

}  // namespace ui
