/*
 * Checks the order in which view controllers hear of loading, appearing, disappearing and
 * destruction as they are pushed, popped, presented and dismissed. A logging controller writes its
 * calls into a list owned by the test, which clears it before a step so that the next comparison
 * covers that step alone. Destruction is looked for only after the event loop has turned and the
 * test has let go of its own pointers. The last test keeps no log and checks the navigation bar
 * instead: its items, its title view and the room it leaves for the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Entries carry the controller's name, so several controllers can share one log and show how their
// calls interleave. The log is held by reference and written even from the destructor, so it must
// outlive every controller.
class LoggingController : public ViewController {
  public:
    LoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {
        // Reads the member, as the parameter has already been moved from. The bar later shows this
        // title.
        setTitle(name_);
    }
    ~LoggingController() override { log_.push_back(name_ + ".dealloc"); }
    // The base class does the actual loading; logging first puts this entry ahead of anything that
    // the loading sets off.
    void loadView() override {
        log_.push_back(name_ + ".loadView");
        ViewController::loadView();
    }
    void viewDidLoad() override { log_.push_back(name_ + ".viewDidLoad"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

  private:
    std::string name_;
    Log& log_;
};

}  // namespace

TEST(UikitController, LifeCycleRunsInOrderAcrossPushAndPop) {
    Log log;  // outlives the window the driver tears down
    test::UiDriver d;
    auto a = std::make_shared<LoggingController>("A", log);
    auto nav = std::make_shared<NavigationController>(a);
    d.setRootViewController(nav);
    // The whole sequence has run by the time the root is set; no turn of the event loop is needed.
    EXPECT_EQ(log, (Log{"A.loadView", "A.viewDidLoad", "A.willAppear", "A.didAppear"}));

    log.clear();
    auto b = std::make_shared<LoggingController>("B", log);
    nav->pushViewController(b, true);
    // The new view is loaded before the old screen hears anything, then both "will" calls come
    // before both "did" calls. Even an animated push has reported all of them on return.
    EXPECT_EQ(log, (Log{"B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear",
                        "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(b->navigationController(), nav.get());
    EXPECT_EQ(nav->navigationBar()->shownTitle(), "B");

    log.clear();
    // Leaves B to the navigation stack; with this pointer still held, popping could not destroy
    // it.
    b.reset();
    // The back button of the bar pops; the screen goes away once the loop turns.
    ASSERT_TRUE(d.tap(nav->navigationBar()->backButton()));
    // The exact match also shows that B is still alive when the tap returns.
    EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    d.processEvents();
    EXPECT_EQ(log.back(), "B.dealloc");
    EXPECT_EQ(d.navigationStack().size(), 1u);
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

TEST(UikitController, PopToAControllerAndToTheRoot) {
    Log log;  // outlives the window the driver tears down
    test::UiDriver d;
    auto root = std::make_shared<LoggingController>("R", log);
    auto nav = std::make_shared<NavigationController>(root);
    d.setRootViewController(nav);
    // Kept in a variable because the pops below name their target by raw pointer.
    auto second = std::make_shared<LoggingController>("S", log);
    nav->pushViewController(second, false);
    nav->pushViewController(std::make_shared<LoggingController>("T", log), false);
    nav->pushViewController(std::make_shared<LoggingController>("U", log), false);
    ASSERT_EQ(d.navigationStack().size(), 4u);

    log.clear();
    // From R, S, T, U down to S, the call returns T and U. Holding them in popped keeps them
    // alive, so no dealloc entry can slip into the log compared below.
    auto popped = nav->popToViewController(second.get(), true);
    ASSERT_EQ(popped.size(), 2u);
    // Only the top screen and the one uncovered hear about it.
    EXPECT_EQ(log, (Log{"U.willDisappear", "S.willAppear", "U.didDisappear", "S.didAppear"}));
    EXPECT_EQ(d.topViewController(), second.get());
    // S is already on top, so nothing is removed and the list is empty.
    EXPECT_TRUE(nav->popToViewController(second.get(), true).empty());

    EXPECT_EQ(nav->popToRootViewControllerAnimated(true).size(), 1u);
    EXPECT_EQ(d.navigationStack().size(), 1u);
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // the root stays
}

TEST(UikitController, ModalPresentationAndDismissal) {
    Log log;  // outlives the window the driver tears down
    test::UiDriver d;
    auto home = std::make_shared<LoggingController>("H", log);
    auto nav = std::make_shared<NavigationController>(home);
    d.setRootViewController(nav);
    log.clear();

    auto modal = std::make_shared<LoggingController>("M", log);
    auto modalNav = std::make_shared<NavigationController>(modal);
    bool presented = false;
    // The completion callback has run by the time this returns, although the presentation is
    // animated.
    home->presentViewController(modalNav, true, [&] { presented = true; });
    EXPECT_TRUE(presented);
    EXPECT_EQ(log, (Log{"M.loadView", "M.viewDidLoad", "H.willDisappear", "M.willAppear",
                        "H.didDisappear", "M.didAppear"}));
    EXPECT_EQ(d.topViewController(), modal.get());
    // The request was made on home, but the navigation controller around it is recorded as the
    // presenter, so the links run between nav and modalNav.
    EXPECT_EQ(nav->presentedViewController(), modalNav);
    EXPECT_EQ(modalNav->presentingViewController(), nav.get());
    EXPECT_FALSE(d.isOnScreen(home->view().get()));

    log.clear();
    // The modal controller was not presented itself; its call is passed up to the stack that was.
    modal->dismissViewControllerAnimated(true);  // from inside the presented stack
    EXPECT_EQ(log, (Log{"M.willDisappear", "H.willAppear", "M.didDisappear", "H.didAppear"}));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(d.isOnScreen(home->view().get()));
    modal.reset();
    // Both pointers must go, since modalNav would keep its root controller alive.
    modalNav.reset();
    d.processEvents();
    EXPECT_EQ(log.back(), "M.dealloc");
}

TEST(UikitController, BarItemsTitleViewAndHiddenBar) {
    test::UiDriver d;
    auto home = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(home);
    d.setRootViewController(nav);
    // The right button adds 1 and the left one 10, so a total of 11 proves that each fired once.
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(0, 0, 40, 30));
    button->setTitle("设置");
    button->addTarget([&](Control*) { ++taps; }, ControlEventTouchUpInside);
    home->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(button));
    home->navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>(
        "取消", BarButtonItemStyle::Plain, [&](BarButtonItem*) { taps += 10; }));
    auto back = std::make_shared<Button>(Rect(0, 0, 50, 30));
    back->setTitle("返回首页");
    auto edge = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
    // A negative width moves what follows backwards: from a start of 16 the button lands at x = 6.
    edge->setWidth(-10);
    home->navigationItem().setLeftBarButtonItems({edge, std::make_shared<BarButtonItem>(back)});
    nav->view()->layoutIfNeeded();
    EXPECT_EQ(back->frame().x(), 16 - 10);  // the fixed space pulls it towards the edge
    // Setting a single left item replaces the whole list, so the spacer and the back button go.
    home->navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>(
        "取消", BarButtonItemStyle::Plain, [&](BarButtonItem*) { taps += 10; }));
    // Lays the bar out now, so that the new items are in place before the taps look for them.
    nav->view()->layoutIfNeeded();
    EXPECT_TRUE(d.tapText("设置"));
    EXPECT_TRUE(d.tapText("取消"));
    EXPECT_EQ(taps, 11);

    auto logo = std::make_shared<View>(Rect(0, 0, 80, 30));
    home->navigationItem().setTitleView(logo);
    nav->view()->layoutIfNeeded();
    EXPECT_EQ(logo->superview(), nav->navigationBar());
    // The view is 80 wide in a bar 320 wide, so centred it spans 120 to 200, with its middle at
    // 160.
    EXPECT_EQ(logo->frame().midX(), 160);

    EXPECT_EQ(home->view()->frame(), Rect(0, 0, 320, 568 - 20 - 44));
    nav->setNavigationBarHidden(true);
    // Hiding the bar hands its 44 back to the content at once: the height grows from 504 to 548.
    EXPECT_EQ(home->view()->frame(), Rect(0, 0, 320, 568 - 20));
    EXPECT_FALSE(d.isOnScreen(nav->navigationBar()));
}
