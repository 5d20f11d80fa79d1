/*
 * Tracks the one view that holds first responder status and whether the keyboard is up, in
 * file-level variables shared by these functions. A handover asks the old holder to resign before
 * the new one is stored. Showing and hiding the keyboard flip the flag first and then post the
 * notifications, so an observer that asks already sees the new state.
 */
#include "platform/uikit/detail/Responder.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/View.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Runtime.h"

namespace ui::detail {

namespace {
View* g_first = nullptr;
// True only while the old holder resigns in favour of another view, which lets code run by that
// resignation tell a handover from a plain loss of focus.
bool g_switching = false;
bool g_keyboard = false;

ns::Value rectValue(const Rect& r) {
    ns::Dictionary d;
    d.set("x", ns::Value(r.x()));
    d.set("y", ns::Value(r.y()));
    d.set("width", ns::Value(r.width()));
    d.set("height", ns::Value(r.height()));
    return ns::Value(d);
}

// On a 320 by 480 screen with a 216 high keyboard, the shown frame starts at y 264 and the hidden
// one at 480, just below the edge.
void postKeyboard(const char* will, const char* did, bool showing) {
    Rect screen = Screen::mainScreen().bounds();
    const double height = keyboardHeight();
    Rect shown(0, screen.height() - height, screen.width(), height);
    Rect hidden(0, screen.height(), screen.width(), height);
    ns::Dictionary info;
    info.set(KeyboardFrameBeginUserInfoKey, rectValue(showing ? hidden : shown));
    info.set(KeyboardFrameEndUserInfoKey, rectValue(showing ? shown : hidden));
    info.set(KeyboardAnimationDurationUserInfoKey, ns::Value(0.25));
    postNotification(KeyboardWillChangeFrameNotification, ns::Value(info));
    postNotification(will, ns::Value(info));
    requestRepaint();
    postNotification(did, ns::Value(info));
    postNotification(KeyboardDidChangeFrameNotification, ns::Value(info));
}
}  // namespace

View* firstResponder() { return g_first; }

bool makeFirstResponder(View* v) {
    if (g_first == v) return true;
    if (g_first) {
        View* old = g_first;
        g_switching = v != nullptr;
        bool ok = old->resignFirstResponder();
        g_switching = false;
        if (!ok) return false;
        // Resigning may already have changed the holder, so it is cleared only if it is still the
        // old view.
        if (g_first == old) g_first = nullptr;
    }
    g_first = v;
    return true;
}

void clearFirstResponder() { g_first = nullptr; }

void resignInside(View* v) {
    if (g_first && g_first->isDescendantOfView(v)) {
        View* f = g_first;
        f->resignFirstResponder();
        // Unlike in makeFirstResponder, a refusal to resign is ignored here.
        if (g_first == f) g_first = nullptr;
    }
}

void forgetResponder(View* v) {
    if (g_first == v) {
        g_first = nullptr;
        hideKeyboard();
    }
}

bool keyboardVisible() { return g_keyboard; }

void showKeyboard() {
    // Runs even when the keyboard is up, so that it is installed for the current responder; the
    // notifications mark only the change from hidden to shown.
    installKeyboard(g_first);
    if (g_keyboard) return;
    g_keyboard = true;
    postKeyboard(KeyboardWillShowNotification, KeyboardDidShowNotification, true);
}

void hideKeyboard() {
    if (!g_keyboard) return;
    g_keyboard = false;
    removeKeyboard();
    postKeyboard(KeyboardWillHideNotification, KeyboardDidHideNotification, false);
}

bool responderSwitching() { return g_switching; }

}  // namespace ui::detail
