/*
 * Drives one window, made on first use, along two input routes. The touch methods send touches
 * straight to the Window, while the key, mouse, wheel and touchpad methods send Qt events to the
 * window's native widget and then pump the Qt loop. Both routes start from views found by walking
 * the visible tree, and an action that cannot be carried out answers false or null instead of
 * failing the test. Several steps call checkLayout on the way, and reported_ keeps a fault from
 * being reported twice by the same driver.
 */
#include "tests/support/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeySequence>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <typeinfo>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextView.h"
#include "platform/uikit/detail/NativeWindow.h"

namespace ui::test {

UiDriver::UiDriver(bool virtualClock) {
    Application::sharedApplication();  // the QApplication first
    // Without a virtual clock clock_ stays null, which advance() takes as the sign to run the real
    // main loop and the destructor as the sign that there is nothing to uninstall.
    if (virtualClock) {
        clock_ = std::make_unique<ns::VirtualClock>();
        clock_->install();
    }
}

// The order matters: the last layout check needs the window still standing, alerts, sheets and the
// focused field go before the screens under them, and the clock is uninstalled last so that work
// run by both event pumps still sees virtual time.
UiDriver::~UiDriver() {
    checkLayout();
    // Button indices start at 0, so -1 dismisses without naming any button.
    for (auto& a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(-1, false);
    for (auto& s : ActionSheet::visibleSheets()) s->dismissWithClickedButtonIndex(-1, false);
    Application::sharedApplication().resignFirstResponder();
    processEvents();
    if (window_) window_->setRootViewController(nullptr);
    window_.reset();
    processEvents();
    if (clock_) clock_->uninstall();
}

// Input methods call this and so create the window on a fresh driver. Code that must not create
// one, such as processEvents and checkLayout, tests window_ directly.
Window& UiDriver::window() {
    if (!window_) {
        window_ = std::make_shared<Window>(Screen::mainScreen().bounds());
        window_->setBackgroundColor(Color::whiteColor());
        window_->makeKeyAndVisible();
    }
    return *window_;
}

void UiDriver::styleAsApplication(NavigationController& nav) {
    NavigationBar* bar = nav.navigationBar();
    if (bar && !bar->backgroundImage()) bar->setBackgroundImage(Image::imageNamed("navBg"));
}

void UiDriver::setRootViewController(const ViewControllerPtr& vc) {
    // Styled once in the window: asking for the bar loads the screens, which may then take the
    // keyboard for a field that must already be on screen.
    window().setRootViewController(vc);
    // Only a navigation controller that is itself the root is styled here, not one presented
    // later.
    if (auto* nav = dynamic_cast<NavigationController*>(vc.get())) styleAsApplication(*nav);
    window().layoutIfNeeded();
}

void UiDriver::show(const ViewPtr& view) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->addSubview(view);
    setRootViewController(vc);
}

// Goes parent first, and a hidden view prunes its whole subtree. Alpha is not looked at, so
// transparent views are visited too. There is no early stop: a callback that wants the first match
// must ignore the later calls itself.
void UiDriver::visit(View* root, const std::function<void(View*)>& fn) {
    if (!root || root->isHidden()) return;
    fn(root);
    // A copy of the list, so a callback that adds or removes subviews further down does not upset
    // the loop.
    auto subs = root->subviews();
    // Front-most first, so a search finds what covers the rest.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) visit(it->get(), fn);
}

// The first match in visiting order wins, so of two siblings with the same tag the front one is
// answered. The window itself is passed over even when its own tag matches.
View* UiDriver::findByTag(int tag, View* root) {
    View* found = nullptr;
    visit(root ? root : &window(), [&](View* v) {
        if (!found && v->tag() == tag && v != &window()) found = v;
    });
    return found;
}

// The match is exact, and the first one in visiting order is kept.
View* UiDriver::findByText(const std::string& text, View* root) {
    View* found = nullptr;
    visit(root ? root : &window(), [&](View* v) {
        if (found) return;
        if (auto* b = dynamic_cast<Button*>(v)) {
            if (b->currentTitle() == text) found = b;
        } else if (auto* l = dynamic_cast<Label*>(v)) {
            // A button's own title label is found as the button.
            if (l->text() == text && !dynamic_cast<Button*>(l->superview())) found = l;
        } else if (auto* f = dynamic_cast<TextField*>(v)) {
            // The placeholder counts only while the field is empty: a field holding "12" with the
            // placeholder "Amount" is found by "12" and not by "Amount".
            if (f->text() == text || (f->text().empty() && f->placeholder() == text)) found = f;
        } else if (auto* t = dynamic_cast<TextView*>(v)) {
            if (t->text() == text) found = t;
        }
    });
    return found;
}

// Alpha is judged view by view and not multiplied down the chain, so two nested views at 0.05 each
// still count as shown. Position and covering are not judged here; tap() does that with its hit
// test.
bool UiDriver::isOnScreen(const View* v) {
    if (!v || !v->window()) return false;
    for (const View* p = v; p; p = p->superview())
        if (p->isHidden() || p->alpha() < 0.01) return false;
    return true;
}

bool UiDriver::tap(View* v) {
    if (!isOnScreen(v)) return false;
    checkLayout();
    Window* w = v->window();
    w->layoutIfNeeded();
    Rect b = v->bounds();
    // Bounds may start away from zero, as in a scrolled view, so the origin is added: bounds at y
    // 200 with height 400 give a centre at y 400 in the view's own coordinates, which is then
    // converted to window points.
    Point centre = v->convertPointToView({b.x() + b.width() / 2, b.y() + b.height() / 2}, nullptr);
    View* hit = w->hitTest(centre);
    // An inert view (a label) passes the touch to what lies under it.
    bool ok = hit && (hit == v || hit->isDescendantOfView(v) ||
                      (!v->isUserInteractionEnabled() && v->isDescendantOfView(hit)));
    // Leaves before any touch is sent, so a view lying over the target is not pressed by mistake.
    if (!ok) return false;
    w->tapAt(centre);
    w->layoutIfNeeded();
    return true;
}

// When no view has the text, tap() gets null and answers false; tapTag works the same way.
bool UiDriver::tapText(const std::string& text) { return tap(findByText(text)); }

bool UiDriver::drag(View* v, Point from, Point to, int steps) {
    if (!isOnScreen(v) || steps < 1) return false;
    Window* w = v->window();
    w->layoutIfNeeded();
    // Both ends are converted before the first touch, because a view that moves or scrolls under
    // the finger would shift points converted later.
    Point a = v->convertPointToView(from, nullptr), b = v->convertPointToView(to, nullptr);
    w->sendTouchBegan(a);
    // Counting from 1 to steps puts the last move exactly on the end point: from x 0 to 100 in 10
    // steps the moves are 10, 20 and so on to 100, and the touch ends there.
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        w->sendTouchMoved({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    w->sendTouchEnded(b);
    w->layoutIfNeeded();
    return true;
}
bool UiDriver::tapTag(int tag) { return tap(findByTag(tag)); }

bool UiDriver::typeText(TextField* field, const std::string& text) {
    if (!field) return false;
    checkLayout();
    if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    // A refused character makes the answer false but does not stop the typing, so the characters
    // after it are still offered to the field.
    bool all = true;
    std::u16string units = ns::toUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A surrogate pair goes in as one character: U+1F600 is the units D83D DE00, so n is 2 and
        // the index skips the second unit. Split in two, neither half would be valid UTF-8 text.
        std::size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) ? 2 : 1;
        if (!field->insertText(ns::toUtf8(units.substr(i, n)))) all = false;
        i += n - 1;
    }
    return all;
}

bool UiDriver::deleteBackward(TextField* field, int times) {
    if (!field) return false;
    bool all = true;
    // The call stands left of the && so that it is made every time, even after an earlier one has
    // failed. Zero times answers true.
    for (int i = 0; i < times; ++i) all = field->deleteBackward() && all;
    return all;
}

bool UiDriver::selectRow(TableView* table, IndexPath path) {
    if (!table) return false;
    // The scroll is not animated and layout follows at once, so that the row has a cell to ask for
    // and that cell is in its final place when tap() measures it.
    table->scrollToRowAtIndexPath(path, TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    TableViewCell* cell = table->cellForRowAtIndexPath(path);
    if (!cell) return false;
    return tap(cell);
}

namespace {
// Takes one window point as one widget pixel and rounds to the nearest, halves away from zero:
// 10.5 becomes 11.
QPoint pixel(Point p) { return QPoint(int(std::lround(p.x)), int(std::lround(p.y))); }
}  // namespace

bool UiDriver::pressKeys(const std::string& sequence) {
    QWidget* w = detail::nativeWidget(window());
    QKeySequence keys = QKeySequence::fromString(QString::fromStdString(sequence));
    if (!w || keys.isEmpty()) return false;
    // One sequence can hold several strokes, as in "Ctrl+K, Ctrl+C", and each is clicked in turn.
    // Text that parses to no key was refused above.
    for (int i = 0; i < keys.count(); ++i) {
        QKeyCombination k = keys[i];
        QTest::keyClick(w, k.key(), k.keyboardModifiers());
    }
    processEvents();
    return true;
}

// The keys go to the widget and not to a chosen field, so focus the field first. True means the
// events were sent, not that the text was accepted.
bool UiDriver::typeKeys(const std::string& text) {
    QWidget* w = detail::nativeWidget(window());
    if (!w) return false;
    QTest::keyClicks(w, QString::fromStdString(text));
    processEvents();
    return true;
}

bool UiDriver::mouseClick(Point p) {
    QWidget* w = detail::nativeWidget(window());
    if (!w) return false;
    window().layoutIfNeeded();
    checkLayout();
    // Asked before the click, since the click may change what lies at the point. The click is sent
    // even when nothing is hit; only the answer differs.
    bool hit = window().hitTest(p) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pixel(p));
    processEvents();
    return hit;
}

// Unlike tap(), this does not ask that the hit view be v: a view covering it receives the click,
// and the answer is still true.
bool UiDriver::mouseClick(View* v) {
    if (!isOnScreen(v)) return false;
    window().layoutIfNeeded();
    Rect b = v->bounds();
    return mouseClick(v->convertPointToView({b.midX(), b.midY()}, nullptr));
}

bool UiDriver::mouseDrag(Point from, Point to, int steps) {
    QWidget* w = detail::nativeWidget(window());
    if (!w || steps < 1) return false;
    window().layoutIfNeeded();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pixel(from));
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start and then rounded, so rounding does not build up:
        // from x 0 to 5 in 2 steps the moves go to 3 and 5.
        double t = double(i) / steps;
        QTest::mouseMove(w, pixel({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pixel(to));
    processEvents();
    return true;
}

bool UiDriver::mouseDrag(View* v, Point from, Point to, int steps) {
    if (!isOnScreen(v)) return false;
    window().layoutIfNeeded();
    return mouseDrag(v->convertPointToView(from, nullptr), v->convertPointToView(to, nullptr),
                     steps);
}

bool UiDriver::wheel(Point p, int notchesX, int notchesY) {
    QWidget* w = detail::nativeWidget(window());
    if (!w) return false;
    // Qt counts 120 angle units to a wheel notch, so 2 notches send 240. The empty pixel delta and
    // the missing scroll phase mark the event as a plain wheel and not a touchpad.
    QWheelEvent e(QPointF(pixel(p)), w->mapToGlobal(QPointF(pixel(p))), QPoint(),
                  QPoint(notchesX * 120, notchesY * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    processEvents();
    return true;
}

bool UiDriver::touchpadSwipe(Point p, double dx, double dy, int steps) {
    QWidget* w = detail::nativeWidget(window());
    if (!w || steps < 1) return false;
    auto send = [&](Qt::ScrollPhase phase, QPoint pixels) {
        QWheelEvent e(QPointF(pixel(p)), w->mapToGlobal(QPointF(pixel(p))), pixels, pixels * 2,
                      Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(w, &e);
    };
    // The begin and end events carry no distance. Each update is rounded by itself, so 100 in 5
    // steps sends 20 five times, while 10 in 4 steps sends 3 four times, 12 in all. Pass a
    // multiple of steps where the distance must be exact.
    send(Qt::ScrollBegin, QPoint());
    for (int i = 0; i < steps; ++i)
        send(Qt::ScrollUpdate, QPoint(int(std::lround(dx / steps)), int(std::lround(dy / steps))));
    send(Qt::ScrollEnd, QPoint());
    processEvents();
    return true;
}

bool UiDriver::tapKey(const std::string& name) {
    View* key = Keyboard::key(name);
    return key && mouseClick(key);
}

bool UiDriver::typeOnKeyboard(const std::string& text) {
    std::u16string units = ns::toUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::string c = ns::toUtf8(units.substr(i, 1));
        if (c == " ") c = "space";
        // At most one turn through the pages and shift to find the character.
        for (const char* page : {"", "shift", "numbers", "symbols", "letters", "shift"}) {
            // Looking comes before turning: the empty first entry only looks at the page already
            // shown, and each later entry turns only if the character is still not there and the
            // turning key exists. A character that appears after "shift" is thus found at the
            // "numbers" entry, before that page is opened.
            if (Keyboard::key(c)) break;
            if (*page && Keyboard::key(page)) tapKey(page);
        }
        // Stops at the first character that has no key; those before it stay typed.
        if (!tapKey(c)) return false;
    }
    return true;
}

// The last alert in the list counts as the front one. The pointer is not owned and must not be
// kept past the alert's dismissal.
AlertView* UiDriver::currentAlert() {
    auto all = AlertView::visibleAlerts();
    return all.empty() ? nullptr : all.back().get();
}

bool UiDriver::tapAlertButton(const std::string& title) {
    AlertView* a = currentAlert();
    if (!a) return false;
    for (long i = 0; i < a->numberOfButtons(); ++i)
        if (a->buttonTitleAtIndex(i) == title) return tapAlertButtonAtIndex(i);
    return false;
}

bool UiDriver::tapAlertButtonAtIndex(long index) {
    AlertView* a = currentAlert();
    if (!a || index < 0 || index >= a->numberOfButtons()) return false;
    // Presses the button directly, with no hit test and no event pump; call advance() or
    // runUntil() when the effect comes later.
    a->clickButtonAtIndex(index);
    return true;
}

ActionSheet* UiDriver::currentActionSheet() {
    auto all = ActionSheet::visibleSheets();
    return all.empty() ? nullptr : all.back().get();
}

bool UiDriver::tapActionSheetButton(const std::string& title) {
    ActionSheet* s = currentActionSheet();
    if (!s) return false;
    for (long i = 0; i < s->numberOfButtons(); ++i)
        if (s->buttonTitleAtIndex(i) == title) {
            s->clickButtonAtIndex(i);
            // Returns at once, as the click may dismiss the sheet and s must not be used after it.
            // With equal titles the first button is pressed.
            return true;
        }
    return false;
}

// The last navigation controller along the presented chain wins. A root stack that presents a
// plain screen is still the answer, but one that presents another stack gives way to it.
NavigationController* UiDriver::navigationController() {
    ViewController* top = window().rootViewController().get();
    NavigationController* nav = dynamic_cast<NavigationController*>(top);
    // A presented navigation stack counts first.
    for (ViewController* p = top; p; p = p->presentedViewController().get())
        if (auto* n = dynamic_cast<NavigationController*>(p)) nav = n;
    return nav;
}

std::vector<ViewControllerPtr> UiDriver::navigationStack(NavigationController* nav) {
    if (!nav) nav = navigationController();
    return nav ? nav->viewControllers() : std::vector<ViewControllerPtr>{};
}

ViewController* UiDriver::topViewController() {
    ViewController* vc = window().rootViewController().get();
    if (!vc) return nullptr;
    while (true) {
        // At each level a presented screen goes before the navigation top, so a stack whose top
        // screen presents another stack is followed down to that second stack's top.
        if (vc->presentedViewController()) {
            vc = vc->presentedViewController().get();
            continue;
        }
        if (auto* n = dynamic_cast<NavigationController*>(vc)) {
            auto t = n->topViewController();
            // An empty stack is answered itself, and the comparison with vc keeps the loop from
            // going round on the same controller.
            if (t && t.get() != vc) {
                vc = t.get();
                continue;
            }
        }
        return vc;
    }
}

void UiDriver::processEvents() {
    // Several short rounds, so that events posted by one handler get a turn as well; each round is
    // limited to 10 milliseconds.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Uses window_ and not window(), since the destructor calls this after the window is gone and
    // must not make a new one.
    if (window_) window_->layoutIfNeeded();
}

bool UiDriver::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    bool done = ns::RunLoop::main().runUntil(condition, timeoutSeconds);
    // A wait that times out skips the check, as the screen is then not in the state the test asked
    // for.
    if (done) checkLayout();
    return done;
}

void UiDriver::advance(double seconds) {
    processEvents();
    if (clock_) {
        // Small steps so that animations and chained timers run in order.
        double step = 0.05;
        double left = seconds;
        // Repeated subtraction can leave a tiny remainder, which the threshold drops instead of
        // making one more step of it. An advance of 0.12 goes as 0.05, 0.05 and 0.02, with events
        // pumped after each so that queued work can set timers for the next.
        while (left > 1e-9) {
            double d = std::min(step, left);
            clock_->advance(d);
            left -= d;
            processEvents();
        }
    } else {
        ns::RunLoop::main().runFor(seconds);
    }
    processEvents();
}

std::string UiDriver::saveScreenshot(const std::string& name) {
    window().layoutIfNeeded();
    checkLayout();
    ImagePtr img = window().snapshot();
    if (!img) return "";
    std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
    std::error_code ec;
    // An error here is not reported by itself; the write below then fails and the answer is empty.
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / (name + ".png");
    if (!img->writePNGToFile(file.string())) return "";
    return file.string();
}

bool UiDriver::isBlank(const Image& image) { return image.isUniform(); }

bool UiDriver::isBlankIn(const Image& image, const Rect& points) {
    double s = Screen::mainScreen().scale();
    // Points become pixels through the screen scale and are clamped to the image, with the far
    // edge left out: at scale 2, x 10 with width 20 covers pixels 20 to 59.
    int x0 = std::max(0, int(points.x() * s)), y0 = std::max(0, int(points.y() * s));
    int x1 = std::min(image.pixelWidth(), int(points.maxX() * s));
    int y1 = std::min(image.pixelHeight(), int(points.maxY() * s));
    // An empty region, or one wholly outside the image, counts as blank, so true can also mean
    // that no pixel was compared.
    if (x0 >= x1 || y0 >= y1) return true;
    Color first = image.colorAtPixel(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(image.colorAtPixel(x, y) == first)) return false;
    return true;
}

std::string UiDriver::screenName() {
    ViewController* vc = window_ ? topViewController() : nullptr;
    if (!vc) return "the window";
    std::string s = LayoutCheck::className(vc, typeid(*vc));
    std::string title = vc->title();
    // A screen without a title of its own is named by the label in its navigation bar, if it has
    // one there.
    if (title.empty() && vc->navigationItem().titleView())
        if (auto* l = dynamic_cast<Label*>(vc->navigationItem().titleView().get()))
            title = l->text();
    if (!title.empty()) s += " \"" + title + "\"";
    return s;
}

// Does not depend on setLayoutCheck, so a test that turns the automatic check off can still ask
// for the problems of its layout.
std::vector<LayoutProblem> UiDriver::layoutProblems() {
    if (!window_) return {};
    return LayoutCheck::run(*window_, screenName());
}

void UiDriver::checkLayout() {
    if (!layoutCheck_ || !window_) return;
    for (const LayoutProblem& p : layoutProblems()) {
        // The key leaves out the detail, so a fault whose measure changes between two checks is
        // still reported once.
        if (!reported_.insert(p.key()).second) continue;
        std::fprintf(stderr, "LAYOUT: %s\n", p.describe().c_str());
        // Outside a test (a benchmark driving screens) it is only said.
        if (::testing::UnitTest::GetInstance()->current_test_info()) ADD_FAILURE() << p.describe();
    }
}

}  // namespace ui::test
