#pragma once
// Private to the screen layer and its test driver: the Qt widget that shows a window, so that
// tests can send it real input events (nullptr without a QApplication).

class QWidget;

namespace ui {
class Window;
namespace detail {
QWidget* nativeWidget(Window& w);
}  // namespace detail
}  // namespace ui
