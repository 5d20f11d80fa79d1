#pragma once
// Private to the screen layer: the one first responder of the application.

namespace ui {
class View;
namespace detail {
View* firstResponder();
// Resigns the current one first; answers false when it refuses.
bool makeFirstResponder(View* v);
void clearFirstResponder();
// Resigns the first responder when it is v or inside v.
void resignInside(View* v);
// A view going away stops being the first responder without callbacks.
void forgetResponder(View* v);
}  // namespace detail
}  // namespace ui
