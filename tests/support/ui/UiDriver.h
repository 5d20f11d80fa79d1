#pragma once
// Drives the screen layer in tests: a phone-sized key window, finding views, tapping, typing,
// alerts, the navigation stack, the main loop, the virtual clock and screenshots.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "tests/support/ui/LayoutCheck.h"

namespace ui::test {

class UiDriver {
  public:
    // Creates the QApplication (before anything uses the main run loop) and, unless told not
    // to, installs a virtual clock so that timers and animations move only with advance().
    // Its destructor tears the window down (screens disappear, fields resign): declare the
    // delegates and logs a test hands to views before the driver, so that they outlive it.
    explicit UiDriver(bool virtualClock = true);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // The key window (made on first use, 320 x 568 points).
    Window& window();
    // A navigation stack at the root wears the application's bar (its background image), as
    // the application's window shows it, unless it has a background of its own.
    void setRootViewController(const ViewControllerPtr& vc);
    // The bar background the application's navigation stack has.
    static void styleAsApplication(NavigationController& nav);
    // Shows a bare view in the window, inside a plain screen.
    void show(const ViewPtr& view);

    // Finding views among those on screen (hidden ones and their subviews are skipped).
    View* findByTag(int tag, View* root = nullptr);
    // A label's text, a button's current title, a text field's text or placeholder, a text view's
    // text.
    View* findByText(const std::string& text, View* root = nullptr);
    template <class T>
    std::vector<T*> findAll(View* root = nullptr) {
        std::vector<T*> out;
        visit(root ? root : &window(), [&](View* v) {
            if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* findByType(std::size_t index = 0, View* root = nullptr) {
        auto all = findAll<T>(root);
        return index < all.size() ? all[index] : nullptr;
    }
    // Shown: in the window, no hidden ancestor, not transparent.
    bool isOnScreen(const View* v);

    // Taps the middle of a view, as a finger would (answers false when it cannot be hit).
    bool tap(View* v);
    bool tapText(const std::string& text);
    // A finger drawn across a view (points in the view's coordinates), in even steps.
    bool drag(View* v, Point from, Point to, int steps = 10);
    bool tapTag(int tag);
    // Focuses the field and types the text one character at a time through its delegate;
    // answers whether every character was taken.
    bool typeText(TextField* field, const std::string& text);
    bool deleteBackward(TextField* field, int times = 1);
    // Scrolls a row into view and taps it.
    bool selectRow(TableView* table, IndexPath path);

    // Real Qt input events on the window's widget, as a person at the window makes them
    // (points are window points; answer false when there is no widget or nothing to hit).
    // Keys as a key sequence: "Ctrl+A", "Delete", "Backspace", "Return", "Left".
    bool pressKeys(const std::string& sequence);
    // Types on the physical keyboard, one key event per character.
    bool typeKeys(const std::string& text);
    bool mouseClick(Point windowPoint);
    bool mouseClick(View* v);
    // Presses, moves in even steps and releases (view points when a view is given).
    bool mouseDrag(Point from, Point to, int steps = 10);
    bool mouseDrag(View* v, Point from, Point to, int steps = 10);
    // Mouse wheel notches (positive: away from the person / to the left).
    bool wheel(Point windowPoint, int notchesX, int notchesY);
    // A touchpad swipe of so many pixels in steps, with its begin and end phases.
    bool touchpadSwipe(Point windowPoint, double dx, double dy, int steps = 5);
    // The on-screen keyboard: a click on its key by name (see ui::Keyboard), and typing a text
    // key by key, turning to the page (or shift) that has each character.
    bool tapKey(const std::string& name);
    bool typeOnKeyboard(const std::string& text);

    // The alert in front, its buttons and a press on one of them.
    AlertView* currentAlert();
    bool tapAlertButton(const std::string& title);
    bool tapAlertButtonAtIndex(long index);
    ActionSheet* currentActionSheet();
    bool tapActionSheetButton(const std::string& title);

    // The navigation stack of the window's root (or the given controller).
    std::vector<ViewControllerPtr> navigationStack(NavigationController* nav = nullptr);
    NavigationController* navigationController();
    // The screen a person sees: the front presented screen, else the navigation top.
    ViewController* topViewController();

    // The main loop and the clock.
    void processEvents();
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds = 5);
    // Moves the virtual clock (firing due timers) and lets queued work run.
    void advance(double seconds);
    ns::VirtualClock* clock() { return clock_.get(); }

    // Saves a PNG of the window under the build tree ("screenshots/<name>.png"); answers the
    // path, empty on failure.
    std::string saveScreenshot(const std::string& name);
    static bool isBlank(const Image& image);
    // Whether a region (in points of a window picture) is all one colour.
    static bool isBlankIn(const Image& image, const Rect& points);

    // The layout check (see LayoutCheck): texts cut by their frames or the screen, and texts
    // over each other. It runs by itself before each tap, click and typing, after each wait
    // that ends, with each screenshot and at the end; each new problem fails the running test
    // once, naming the screen, the view, its text and frame.
    std::vector<LayoutProblem> layoutProblems();
    void checkLayout();
    // Off for a test that builds a faulty layout on purpose.
    void setLayoutCheck(bool on) { layoutCheck_ = on; }
    // The name of the screen in front, as reports give it.
    std::string screenName();

  private:
    void visit(View* root, const std::function<void(View*)>& fn);
    std::unique_ptr<ns::VirtualClock> clock_;
    std::shared_ptr<Window> window_;
    bool layoutCheck_ = true;
    std::set<std::string> reported_;
};

}  // namespace ui::test
