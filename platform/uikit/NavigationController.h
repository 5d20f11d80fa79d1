#pragma once
// A stack of screens under a navigation bar: push, pop, pop to a screen or to the root.

#include <memory>
#include <vector>

#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/Toolbar.h"
#include "platform/uikit/ViewController.h"

namespace ui {

class NavigationController : public ViewController {
  public:
    NavigationController();
    explicit NavigationController(const ViewControllerPtr& root);
    ~NavigationController() override;

    const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<ViewControllerPtr> stack, bool animated = false);
    ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top screen, or what it presents.
    ViewControllerPtr visibleViewController() const;

    void pushViewController(const ViewControllerPtr& vc, bool animated);
    // Answers the popped screen (nullptr at the root).
    ViewControllerPtr popViewControllerAnimated(bool animated);
    std::vector<ViewControllerPtr> popToViewController(const ViewController* vc, bool animated);
    std::vector<ViewControllerPtr> popToRootViewControllerAnimated(bool animated);

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    Toolbar* toolbar();
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // Where the screens' views lie (below the bar unless it is hidden).
    Rect contentFrame() const;

    void loadView() override;

  protected:
    std::vector<ViewController*> appearanceChildren() override;

  private:
    void transition(const ViewControllerPtr& from, const ViewControllerPtr& to);
    void updateBar();
    void layoutContent();
    std::vector<ViewControllerPtr> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<View> container_;
    bool barHidden_ = false;
    bool toolbarHidden_ = true;
};

}  // namespace ui
