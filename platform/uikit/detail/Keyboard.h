#pragma once
// Private to the screen layer: the on-screen keyboard's state and notifications.

namespace ui {
class View;
}

namespace ui::detail {
bool keyboardVisible();
// Puts the keyboard view at the bottom of the responder's window, with its keys.
void installKeyboard(View* responder);
void removeKeyboard();
// The keyboard's view (in a window or not): the first responder's input panel while one is up.
View* keyboardView();
// The height of what is up now: the keys, or the field's input panel.
double keyboardHeight();
// Posts will-show/did-show (or will-hide/did-hide) once per change of state.
void showKeyboard();
void hideKeyboard();
// True while the first responder moves from one view to another.
bool responderSwitching();
}  // namespace ui::detail
