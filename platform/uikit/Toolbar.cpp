/*
 * Turns a list of bar items into subviews and places them from left to right, sharing the leftover
 * width among the flexible spaces. setItems rebuilds the subviews and asks for layout, and
 * layoutSubviews then measures and places them in two passes over the same list.
 */
#include "platform/uikit/Toolbar.h"

#include "platform/uikit/GraphicsContext.h"

namespace ui {

Toolbar::Toolbar(const Rect& frame) : View(frame) {}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool) {
    for (auto& v : shown_) v->removeFromSuperview();
    shown_.clear();
    items_ = std::move(items);
    bool dark = style_ != BarStyle::Default;
    for (auto& item : items_) {
        if (!item) continue;
        // An item without a view adds no subview but stays in items_, where layout can still count
        // it as a space.
        if (auto v = item->barView(dark)) {
            shown_.push_back(v);
            addSubview(v);
        }
    }
    setNeedsLayout();
}

void Toolbar::setBarStyle(BarStyle s) {
    style_ = s;
    // Item views depend on whether the bar is dark, so they are requested again. The list is
    // passed by value, so setItems works on a copy while it replaces items_.
    setItems(items_);
    setNeedsDisplay();
}

Size Toolbar::sizeThatFits(Size size) const {
    return {size.width > 0 ? size.width : bounds().width(), 44};
}

void Toolbar::layoutSubviews() {
    const double margin = 6, gap = 8;
    double fixed = margin * 2;
    int flexible = 0;
    for (auto& item : items_) {
        if (!item) continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            ++flexible;
        } else if (item->systemItem() == BarButtonSystemItem::FixedSpace) {
            fixed += item->width();
        } else if (auto v = item->barView(style_ != BarStyle::Default)) {
            fixed += v->bounds().width() + gap;
        }
    }
    // With a width of 320 and a flexible space between two 50-wide buttons, fixed is 12 + 58 + 58
    // = 128 and spare is 192, so the second button starts at 6 + 58 + 192 = 256. If the items are
    // too wide, spare is 0 and they run past the edge.
    double spare = std::max(0.0, bounds().width() - fixed);
    double flexW = flexible ? spare / flexible : 0;
    double x = margin;
    double h = bounds().height();
    for (auto& item : items_) {
        if (!item) continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            x += flexW;
        } else if (item->systemItem() == BarButtonSystemItem::FixedSpace) {
            x += item->width();
        } else if (auto v = item->barView(style_ != BarStyle::Default)) {
            Size s = v->bounds().size;
            v->setFrame(Rect(x, (h - s.height) / 2, s.width, s.height));
            x += s.width + gap;
        }
    }
}

void Toolbar::drawRect(GraphicsContext& ctx, const Rect& r) {
    if (style_ == BarStyle::Default) {
        ctx.setFillColor(tint_.isClear() ? Color::colorWithWhite(0.97) : tint_);
    } else if (style_ == BarStyle::Black) {
        ctx.setFillColor(Color::colorWithWhite(0.1));
    } else {
        ctx.setFillColor(Color::colorWithWhite(0, 0.75));
    }
    ctx.fillRect(r);
    ctx.setFillColor(Color::colorWithWhite(0.6));
    ctx.fillRect(Rect(r.x(), r.y(), r.width(), 0.5));
}

}  // namespace ui
