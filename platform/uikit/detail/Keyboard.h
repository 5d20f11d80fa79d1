#pragma once
// Private to the screen layer: the on-screen keyboard's state and notifications.

namespace ui::detail {
bool keyboardVisible();
// Posts will-show/did-show (or will-hide/did-hide) once per change of state.
void showKeyboard();
void hideKeyboard();
// True while the first responder moves from one view to another.
bool responderSwitching();
}  // namespace ui::detail
