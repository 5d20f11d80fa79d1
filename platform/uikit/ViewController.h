#pragma once
// Screens: a view loaded on first use, the appearance life cycle, a navigation item, and modal
// presentation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/View.h"

namespace ui {

class NavigationController;
class ViewController;
using ViewControllerPtr = std::shared_ptr<ViewController>;

enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext };

class ViewController : public std::enable_shared_from_this<ViewController> {
  public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded (loadView then viewDidLoad) on first use.
    ViewPtr view();
    void setView(ViewPtr v);
    bool isViewLoaded() const { return static_cast<bool>(view_); }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) {
        return o == InterfaceOrientation::Portrait;
    }
    // Bars cover nothing here: screens lie below the status and navigation bars.
    double topLayoutGuideLength() const { return 0; }

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& t);
    NavigationItem& navigationItem() { return navigationItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool on) { hidesBottomBar_ = on; }

    ViewController* parentViewController() const { return parent_; }
    NavigationController* navigationController() const;

    // Modal presentation over the whole screen.
    void presentViewController(const ViewControllerPtr& vc, bool animated,
                               std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    void presentModalViewController(const ViewControllerPtr& vc, bool animated) {
        presentViewController(vc, animated);
    }
    void dismissModalViewControllerAnimated(bool animated) {
        dismissViewControllerAnimated(animated);
    }
    ViewControllerPtr presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { modalStyle_ = s; }

    bool isVisible() const { return appeared_; }

    // Appearance plumbing used by containers and windows.
    void beginAppearanceTransition(bool appearing, bool animated = false);
    void endAppearanceTransition(bool animated = false);
    void setParentViewController(ViewController* p) { parent_ = p; }

  protected:
    // Child controllers that appear and disappear with this one.
    virtual std::vector<ViewController*> appearanceChildren() { return {}; }

  private:
    ViewPtr view_;
    std::string title_;
    NavigationItem navigationItem_;
    bool hidesBottomBar_ = false;
    ViewController* parent_ = nullptr;
    ViewControllerPtr presented_;
    ViewController* presenting_ = nullptr;
    ModalPresentationStyle modalStyle_ = ModalPresentationStyle::FullScreen;
    bool appearing_ = false;
    bool appeared_ = false;
};

}  // namespace ui
