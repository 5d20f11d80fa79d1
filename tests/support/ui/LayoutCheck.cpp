/*
 * Finds text a user could not read in a window: cut by its own view, clipped by something around
 * it, or printed over other text. LayoutCheck::run lays the window out, gives up while anything is
 * animating, and hands over to a Walker. The Walker goes down the view tree in drawing order,
 * reports cuts and clips as it meets them, and collects text boxes and opaque areas. Overlaps are
 * searched for last, since they need the whole collection. Boxes from different views are compared
 * in window coordinates.
 */
#include "tests/support/ui/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/foundation/Strings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/TextView.h"

namespace ui::test {

namespace {

// Rounding in measuring and placing text stays under this.
constexpr double kSlack = 0.5;
// Glyph boxes are measured a little generously: texts that share less than this are not yet
// over each other.
constexpr double kMinOverlapWidth = 2.0;
constexpr double kMinOverlapHeight = 3.0;
// Text this close to the screen's side edges reads as cut there.
constexpr double kEdgeMargin = 2.0;
// The text view's inset around its text.
constexpr double kTextViewInset = 8;

// Rectangles that merely share an edge do not intersect; they give the default Rect.
Rect intersection(const Rect& a, const Rect& b) {
    double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Inner may stick out by up to half a point on a side: 0 to 100.4 still lies within 0 to 100.
bool covers(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// One decimal at most, with no trailing zero: 12.34 gives "12.3" and 12.0 gives "12".
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
    return buf;
}

std::string rectText(const Rect& r) {
    return "(" + fmt(r.x()) + ", " + fmt(r.y()) + ", " + fmt(r.width()) + ", " + fmt(r.height()) +
           ")";
}

// The height a line of glyphs takes (the font's line height has leading the glyphs leave empty).
double inkHeight(const Font& f) { return f.pointSize * 1.1; }

// Where a block of text lines sits in a line box of the font's height.
Rect inkOfLines(double x, double top, double width, int lines, const Font& f) {
    // Only the outer leading is taken off; the gaps between lines stay in. With a 10 point font
    // and a line height of 12, the ink is 11 and the pad 0.5, so two lines give a box 23 high
    // starting 0.5 below top.
    double lineH = f.lineHeight();
    double ink = inkHeight(f);
    double pad = std::max(0.0, (lineH - ink) / 2);
    return Rect(x, top + pad, width, std::max(0.0, lines * lineH - 2 * pad));
}

// For a rectangle from x 10 to 110 and a text 40 wide, Center gives 40 and Right gives 70. Other
// alignments start at the left edge.
double alignedX(const Rect& r, double width, TextAlignment a) {
    if (a == TextAlignment::Center) return r.midX() - width / 2;
    if (a == TextAlignment::Right) return r.maxX() - width;
    return r.x();
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A text found on the walk, kept for the overlap search. A higher order is drawn later, so on top;
// texts are only compared within one layer.
struct TextItem {
    View* view = nullptr;   // the view named in a report (a button for its title)
    View* drawn = nullptr;  // the view that draws the text
    std::string text;
    Rect ink;      // where the glyphs are, window points
    Rect visible;  // the part not clipped away
    int order = 0;
    int layer = 0;
};

// An opaque area, already reduced to its visible part, that can hide text with a lower order in
// the same layer.
struct Occluder {
    View* view = nullptr;
    Rect rect;
    int order = 0;
    int layer = 0;
};

// Good for one run: the counters and lists start empty, and run() moves the problems out at the
// end.
class Walker {
  public:
    Walker(Window& w, std::string screen) : window_(w), screen_(std::move(screen)) {}

    std::vector<LayoutProblem> run() {
        // Both clips start from this area, so text under the status bar is reported as clipped. A
        // window of 320 by 568 leaves (0, 20, 320, 548).
        Rect all = window_.bounds();
        // The status bar is drawn over the top of the window.
        if (!Application::sharedApplication().isStatusBarHidden())
            all = Rect(all.x(), all.y() + 20, all.width(), all.height() - 20);
        int layer = 0;
        visit(&window_, all, all, 1.0, layer);
        findOverlaps();
        return std::move(problems_);
    }

  private:
    // Carries two clips down the tree. clip is what can be seen at all; hardClip is the limit
    // beyond which a cut is a fault, and scroll views lift it. Alpha is multiplied along the way,
    // so a nearly transparent parent removes its whole subtree.
    void visit(View* v, Rect hardClip, Rect clip, double alpha, int layer) {
        if (v->isHidden()) return;
        alpha *= v->alpha();
        if (alpha < 0.01) return;
        // A progress overlay stands over the screen like an alert.
        if (LayoutCheck::className(v, typeid(*v)) == "ProgressHUD") layer = ++layers_;
        // Numbered before the children are visited, so a parent lies below its children and an
        // earlier sibling below a later one.
        int order = ++order_;
        Rect frame = v->convertRectToView(v->bounds(), nullptr);
        // Must come before the clips are narrowed: a view's own text is judged by what its
        // ancestors clip, not by its own frame.
        if (v != &window_) look(v, hardClip, clip, alpha, order, layer, frame);
        if (v->clipsToBounds() || v->layer().masksToBounds) {
            clip = intersection(clip, frame);
            if (!dynamic_cast<ScrollView*>(v)) hardClip = intersection(hardClip, frame);
        }
        // Scroll view content moves into sight: cut by the scroll view or by what holds it is
        // no fault; cut by a view inside the content (a cell) is.
        if (dynamic_cast<ScrollView*>(v)) hardClip = Rect(-1e7, -1e7, 2e7, 2e7);
        // Nothing inside can be seen any more, so the subtree yields neither texts nor opaque
        // areas.
        if (clip.isEmpty()) return;
        bool overlayRoot =
            v->superview() == &window_ && LayoutCheck::className(v, typeid(*v)) == "OverlayView";
        for (auto& sub : v->subviews()) {
            // Each overlay (an alert, a sheet, the keyboard) stands alone over the screens.
            int l = overlayRoot ? ++layers_ : layer;
            visit(sub.get(), hardClip, clip, alpha, l);
        }
    }

    // Gives, for example, Label tag 3 "Pay" at (10, 20, 100, 30). The text becomes part of
    // LayoutProblem::key(), so changing this format changes the keys.
    std::string describe(View* v, const std::string& text, const Rect& frame) const {
        std::string s = LayoutCheck::className(v, typeid(*v));
        if (v->tag() != 0) s += " tag " + std::to_string(v->tag());
        s += " \"" + text + "\" at " + rectText(frame);
        return s;
    }

    void report(LayoutProblem::Kind kind, View* v, const std::string& text, const Rect& frame,
                std::string detail) {
        LayoutProblem p;
        p.kind = kind;
        p.screen = screen_;
        p.view = describe(v, text, frame);
        p.detail = std::move(detail);
        problems_.push_back(std::move(p));
    }

    void addOccluder(View* v, double alpha, const Rect& frame, const Rect& clip, int order,
                     int layer) {
        bool opaque = false;
        Color bg = v->backgroundColor();
        // The view's inherited alpha counts too: a background of alpha 0.95 in a view at 0.9 comes
        // to 0.855 and hides nothing.
        if (bg.pattern || (!bg.isClear() && bg.alpha * alpha >= 0.9)) opaque = true;
        if (alpha >= 0.9) {
            if (auto* iv = dynamic_cast<ImageView*>(v); iv && iv->image()) opaque = true;
            if (auto* b = dynamic_cast<Button*>(v); b && b->currentBackgroundImage()) opaque = true;
        }
        if (!opaque) return;
        // Only the visible part can hide text; what is clipped away covers nothing.
        Rect r = intersection(frame, clip);
        if (!r.isEmpty()) occluders_.push_back({v, r, order, layer});
    }

    void addText(View* shown, View* drawn, const std::string& text, const Rect& inkLocal,
                 const Rect& hardClip, const Rect& clip, int order, int layer) {
        // The ink comes in the coordinates of the view that draws it, which for a button's title
        // is the label and not the button named in the report.
        Rect ink = drawn->convertRectToView(inkLocal, nullptr);
        Rect visible = intersection(ink, clip);
        // Text wholly out of sight is dropped without a report, and takes no part in the overlap
        // search.
        if (visible.isEmpty()) return;
        Rect frame = shown->convertRectToView(shown->bounds(), nullptr);
        // Cut by the window's edge or by a view that clips without scrolling.
        if (!covers(hardClip, ink)) {
            report(LayoutProblem::Kind::Clipped, shown, text, frame,
                   "its text at " + rectText(ink) + " is cut off at " + rectText(hardClip));
        } else if (covers(clip, ink)) {
            // (Text half scrolled out of sight is not cut.)
            double w = window_.bounds().width();
            // In a window 320 wide the ink has to stay between 2 and 318. Inside a scroll view
            // this is asked only of text that is fully in sight.
            if (ink.minX() < kEdgeMargin || ink.maxX() > w - kEdgeMargin)
                report(LayoutProblem::Kind::Clipped, shown, text, frame,
                       "its text at " + rectText(ink) + " touches the side of the screen");
        }
        // Clipped text is kept as well, as its visible part may still lie over another text.
        items_.push_back({shown, drawn, text, ink, visible, order, layer});
    }

    void look(View* v, const Rect& hardClip, const Rect& clip, double alpha, int order, int layer,
              const Rect& frame) {
        // Done for each visited view, since one without text can hide the text of others. A
        // button's title needs no branch here: its label is visited as a subview.
        addOccluder(v, alpha, frame, clip, order, layer);
        if (auto* l = dynamic_cast<Label*>(v)) {
            lookLabel(l, hardClip, clip, order, layer, frame);
        } else if (auto* f = dynamic_cast<TextField*>(v)) {
            lookField(f, hardClip, clip, order, layer, frame);
        } else if (auto* t = dynamic_cast<TextView*>(v)) {
            if (t->text().empty()) return;
            Rect b = t->bounds();
            // Wrapped at the width left between the insets: a view 200 wide wraps at 184. The
            // floor of 1 keeps the width positive in a very narrow view.
            Size s = sizeWithFont(t->text(), t->font(),
                                  {std::max(1.0, b.width() - 2 * kTextViewInset), 0},
                                  LineBreakMode::WordWrap);
            Rect ink(alignedX(Rect(kTextViewInset, 0, b.width() - 2 * kTextViewInset, 0), s.width,
                              t->textAlignment()),
                     kTextViewInset, s.width, s.height);
            addText(t, t, t->text(), ink, hardClip, clip, order, layer);
        }
    }

    void lookLabel(Label* l, const Rect& hardClip, const Rect& clip, int order, int layer,
                   const Rect& frame) {
        if (l->text().empty()) return;
        auto* button = dynamic_cast<Button*>(l->superview());
        // A label put into a button by hand is not its title and is judged as a plain label.
        if (button && button->titleLabel() != l) button = nullptr;
        // A picture that fills its button leaves its title no room at all, as meant.
        if (button && button->currentImage() && l->frame().width() <= 0) return;
        View* shown = button ? static_cast<View*>(button) : l;
        Rect shownFrame = button ? button->convertRectToView(button->bounds(), nullptr) : frame;
        const std::string& text = l->text();
        Rect b = l->bounds();
        Font f = l->effectiveFont();
        double lineH = f.lineHeight();
        // An ellipsis the screen asked for is accepted as it is. For a button's title it is not,
        // so a shortened title is reported.
        bool chosenEllipsis = !button && l->isLineBreakModeChosen() &&
                              (l->lineBreakMode() == LineBreakMode::TailTruncation ||
                               l->lineBreakMode() == LineBreakMode::HeadTruncation ||
                               l->lineBreakMode() == LineBreakMode::MiddleTruncation);
        Rect r = l->textRectForBounds(b, l->numberOfLines());
        Rect ink;
        if (l->numberOfLines() == 1) {
            // A label of one line shows nothing past the first line break, so only that part is
            // measured; the rest is reported separately below.
            std::string line = firstLine(text);
            double need = sizeWithFont(line, f).width;
            if (need > b.width() + kSlack && !chosenEllipsis)
                report(LayoutProblem::Kind::Cut, shown, text, shownFrame,
                       "needs " + fmt(need) + " points of width in " + fmt(f.pointSize) +
                           " point type, has " + fmt(b.width()));
            if (line.size() != text.size() && !chosenEllipsis)
                report(LayoutProblem::Kind::Cut, shown, text, shownFrame,
                       "shows one line of a text of several");
            // At 17 points the ink needs 18.7: a label 18.5 high passes within the slack, one 18
            // high is reported.
            if (b.height() + kSlack < inkHeight(f))
                report(LayoutProblem::Kind::Cut, shown, text, shownFrame,
                       "needs " + fmt(inkHeight(f)) + " points of height, has " + fmt(b.height()));
            // The ink ends where the label does, even if the text needs more, so a cut text is not
            // also reported as overlapping its neighbour.
            double w = std::min(need, b.width());
            // Centres the line box in the text rectangle; when the rectangle is lower than a line,
            // the line starts at its top.
            double top = r.y() + (std::max(r.height(), lineH) - lineH) / 2;
            ink = inkOfLines(alignedX(r, w, l->textAlignment()), top, w, 1, f);
        } else {
            // Measured without a limit on lines, to learn how many the text would take if nothing
            // cut it.
            Size full = sizeWithFont(text, f, {std::max(1.0, b.width()), 0},
                                     l->lineBreakMode() == LineBreakMode::CharWrap
                                         ? LineBreakMode::CharWrap
                                         : LineBreakMode::WordWrap);
            int need = std::max(1, int(std::lround(full.height / lineH)));
            // The small addition saves a line lost to rounding: 59.99 points at 20 a line gives
            // 2.9995, which would otherwise be cut down to 2. At least one line is assumed,
            // however low the label.
            int room = std::max(1, int(r.height() / lineH + 0.001));
            // A numberOfLines of 0 sets no limit, so only the height counts.
            if (l->numberOfLines() > 0) room = std::min(room, l->numberOfLines());
            int lines = std::min(need, room);
            if (need > room && !chosenEllipsis)
                report(LayoutProblem::Kind::Cut, shown, text, shownFrame,
                       "needs " + std::to_string(need) + " lines of " + fmt(lineH) + " points in " +
                           fmt(f.pointSize) + " point type, has room for " + std::to_string(room));
            double w = std::min(full.width, b.width());
            ink = inkOfLines(alignedX(r, w, l->textAlignment()), r.y(), w, lines, f);
        }
        // The title label sits directly in the button, so its frame and the button's bounds share
        // coordinates.
        if (button && !covers(button->bounds(), l->frame()))
            report(LayoutProblem::Kind::Clipped, shown, text, shownFrame,
                   "its title at " + rectText(l->frame()) + " spills out of the button");
        addText(shown, l, text, ink, hardClip, clip, order, layer);
    }

    void lookField(TextField* t, const Rect& hardClip, const Rect& clip, int order, int layer,
                   const Rect& frame) {
        bool placeholder = t->text().empty();
        std::string text = placeholder ? t->placeholder() : t->text();
        if (text.empty()) return;
        // A password is drawn as dots, so the dots are measured, one for each UTF-16 unit. They
        // also replace the text in the report, which keeps the password out of it. A placeholder
        // stays readable.
        if (t->isSecureTextEntry() && !placeholder) {
            std::string dots;
            for (std::size_t i = 0, n = ns::utf16Length(text); i < n; ++i) dots += "\u2022";
            text = dots;
        }
        Rect b = t->bounds();
        // A field may lay out its placeholder, its text and its text under editing in different
        // rectangles; the one for its present state is used.
        Rect r = placeholder
                     ? t->placeholderRectForBounds(b)
                     : (t->isEditing() ? t->editingRectForBounds(b) : t->textRectForBounds(b));
        Font f = t->font();
        double need = sizeWithFont(text, f).width;
        // While editing, the text scrolls with the caret.
        bool scrolls = t->isEditing() && !placeholder;
        if (need > r.width() + kSlack && !scrolls)
            report(LayoutProblem::Kind::Cut, t, text, frame,
                   std::string(placeholder ? "its placeholder" : "its text") + " needs " +
                       fmt(need) + " points of width in " + fmt(f.pointSize) + " point type, has " +
                       fmt(r.width()));
        if (r.height() + kSlack < inkHeight(f))
            report(LayoutProblem::Kind::Cut, t, text, frame,
                   "needs " + fmt(inkHeight(f)) + " points of height, has " + fmt(r.height()));
        double w = std::min(need, r.width());
        double lineH = f.lineHeight();
        // Centred unless the field asks for top or bottom. In a rectangle lower than a line, the
        // line box sticks out evenly: 18 high with a line of 20 starts 1 point above.
        double top = r.y() + (r.height() - lineH) / 2;
        if (t->contentVerticalAlignment() == ContentVerticalAlignment::Top) top = r.y();
        if (t->contentVerticalAlignment() == ContentVerticalAlignment::Bottom)
            top = r.maxY() - lineH;
        Rect ink = inkOfLines(alignedX(r, w, t->textAlignment()), top, w, 1, f);
        addText(t, t, text, ink, hardClip, clip, order, layer);
    }

    // One opaque view must cover the whole shared area; two that hide half each do not count.
    bool occluded(const TextItem& back, const Rect& area) const {
        for (const Occluder& o : occluders_) {
            // Anything opaque in front of the lower text hides it, the upper text's own
            // background (a button's image) too: the upper text then reads cleanly.
            if (o.layer != back.layer || o.order <= back.order) continue;
            if (back.drawn->isDescendantOfView(o.view)) continue;
            if (covers(o.rect, area)) return true;
        }
        return false;
    }

    void findOverlaps() {
        // Starting j after i compares a pair once and no text with itself.
        for (std::size_t i = 0; i < items_.size(); ++i)
            for (std::size_t j = i + 1; j < items_.size(); ++j) {
                const TextItem* a = &items_[i];
                const TextItem* b = &items_[j];
                // Text in an alert over a screen's text is expected, so different layers are not
                // compared.
                if (a->layer != b->layer) continue;
                if (a->drawn->isDescendantOfView(b->drawn) ||
                    b->drawn->isDescendantOfView(a->drawn))
                    continue;
                Rect area = intersection(a->visible, b->visible);
                // Either side being too small is enough to pass: an area 30 wide and 2.5 high is
                // ignored.
                if (area.width() < kMinOverlapWidth || area.height() < kMinOverlapHeight) continue;
                // From here on a is the lower text and b the upper one. The report names them in
                // that order, so a pair gives the same key each time.
                if (a->order > b->order) std::swap(a, b);
                if (occluded(*a, area)) continue;
                LayoutProblem p;
                p.kind = LayoutProblem::Kind::Overlap;
                p.screen = screen_;
                p.view = describe(a->view, a->text,
                                  a->view->convertRectToView(a->view->bounds(), nullptr));
                p.other = describe(b->view, b->text,
                                   b->view->convertRectToView(b->view->bounds(), nullptr));
                p.detail = "their texts meet over " + rectText(area);
                problems_.push_back(std::move(p));
            }
    }

    Window& window_;
    std::string screen_;
    int order_ = 0;
    // 0 is the layer of the plain screens; overlays take 1 and up, and a number is not used twice
    // in a run.
    int layers_ = 0;
    std::vector<TextItem> items_;
    std::vector<Occluder> occluders_;
    std::vector<LayoutProblem> problems_;
};

// A view is moving while what it presents differs from the alpha and frame it has been set to.
// Hidden views are skipped with all they contain.
bool animating(View& v) {
    if (v.isHidden()) return false;
    if (v.presentationAlpha() != v.alpha() || !(v.presentationFrame() == v.frame())) return true;
    for (auto& s : v.subviews())
        if (animating(*s)) return true;
    return false;
}

}  // namespace

std::string LayoutProblem::describe() const {
    // Reads like: text cut on Login: Label "Pay" at (10, 20, 30, 20): needs 42 points of width...
    std::string what = kind == Kind::Cut       ? "text cut"
                       : kind == Kind::Clipped ? "text clipped"
                                               : "texts overlap";
    std::string s = what + " on " + screen + ": " + view;
    if (!other.empty()) s += " and " + other;
    if (!detail.empty()) s += ": " + detail;
    return s;
}

// Leaves out the detail, so a label both too narrow and too low gives two problems with one key.
// The views' positions are in it, so a view that has moved gives a new key.
std::string LayoutProblem::key() const {
    return std::to_string(int(kind)) + "|" + screen + "|" + view + "|" + other;
}

std::vector<LayoutProblem> LayoutCheck::run(Window& window, const std::string& screen) {
    // Frames are only settled after layout; without this the walk could measure old positions.
    window.layoutIfNeeded();
    // An empty result can thus mean "still moving" as well as "no problems"; isAnimating tells the
    // two apart.
    if (isAnimating(window)) return {};
    return Walker(window, screen).run();
}

bool LayoutCheck::isAnimating(View& root) { return animating(root); }

std::string LayoutCheck::className(const void*, const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw type name is used. Otherwise the namespace is dropped below:
    // "ui::Label" becomes "Label". The Walker finds progress and overlay views by these short
    // names, so renaming such a class changes the layers.
    std::string s = status == 0 && name ? name.get() : type.name();
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

}  // namespace ui::test
