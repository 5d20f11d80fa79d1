#pragma once
// Finds text a person cannot read whole on a window: a label, button title or field whose text
// does not fit its frame in its font, text cut off by the window or a clipping view, and two
// visible texts drawn over each other. Hidden and transparent views, the parts of a scroll
// view's content scrolled out of sight, a label whose truncation was chosen, texts under an
// opaque view and texts of different overlays (an alert, the keyboard) over each other are not
// faults. Nothing is checked while anything on screen is animating.

#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/Window.h"

namespace ui::test {

struct LayoutProblem {
    enum class Kind { Cut, Clipped, Overlap };
    Kind kind = Kind::Cut;
    std::string screen;  // the screen in front (class and title)
    std::string view;    // the view: class, tag, text, frame in window points
    std::string other;   // the other view of an overlap
    std::string detail;  // what does not fit, by how much

    // One line for a failure message.
    std::string describe() const;
    // Same fault on the same view (screen, views and kind), whatever the detail.
    std::string key() const;
};

class LayoutCheck {
  public:
    // The problems on the window as it stands; empty while something animates.
    static std::vector<LayoutProblem> run(Window& window, const std::string& screen);
    // Whether any view in the window is moving or fading now.
    static bool isAnimating(View& root);
    // "ClassName" of a view or screen, without namespaces.
    static std::string className(const void* object, const std::type_info& type);
};

}  // namespace ui::test
