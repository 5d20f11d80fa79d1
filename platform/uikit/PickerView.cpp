/*
 * Shows columns of rows around a fixed centre line, one selected row per column. Row counts are
 * copied from the data source into rows_ on reload, and selected_ is then clamped to match, so
 * layout, drawing and touch handling work from the same cached counts. A column shows either views
 * supplied by the delegate, placed in layoutSubviews, or titles painted in drawRect. Touches are
 * turned into a target row when the finger lifts, and go through spinToRow, which also informs the
 * delegate.
 */
#include "platform/uikit/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/GraphicsContext.h"

namespace ui {

PickerView::PickerView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::whiteColor());
    // Up to seven rows are placed per column, 252 points at the default height, so the outer ones
    // can reach past the frame.
    setClipsToBounds(true);
}

// Answers from the cached counts, so it is 0 until the first reload.
long PickerView::numberOfComponents() const { return long(rows_.size()); }

long PickerView::numberOfRowsInComponent(long c) const {
    return c >= 0 && c < long(rows_.size()) ? rows_[std::size_t(c)] : 0;
}

long PickerView::selectedRowInComponent(long c) const {
    if (c < 0 || c >= long(selected_.size())) return -1;
    return selected_[std::size_t(c)];
}

// Keeps selected_ the same length as rows_ and each entry within its column. A selection of 7
// becomes 4 when the column shrinks to 5 rows; an empty column holds -1 and returns to row 0 once
// it has rows again.
void PickerView::clampSelection() {
    selected_.resize(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] <= 0)
            selected_[i] = -1;
        else
            selected_[i] = std::clamp(selected_[i] < 0 ? 0L : selected_[i], 0L, rows_[i] - 1);
    }
}

void PickerView::reloadAllComponents() {
    rows_.clear();
    // No data source, or a negative count, is treated as zero columns.
    long n = dataSource_ ? std::max(0L, dataSource_->numberOfComponentsInPickerView(this)) : 0;
    for (long c = 0; c < n; ++c)
        rows_.push_back(std::max(0L, dataSource_->pickerViewNumberOfRowsInComponent(this, c)));
    clampSelection();
    setNeedsLayout();
    setNeedsDisplay();
}

void PickerView::reloadComponent(long c) {
    if (!dataSource_ || c < 0 || c >= long(rows_.size())) return;
    rows_[std::size_t(c)] = std::max(0L, dataSource_->pickerViewNumberOfRowsInComponent(this, c));
    clampSelection();
    setNeedsLayout();
    setNeedsDisplay();
}

// Changes the selection without telling the delegate; out-of-range rows are clamped, while a bad
// or empty column is ignored.
void PickerView::selectRow(long row, long c, bool) {
    if (c < 0 || c >= long(rows_.size()) || rows_[std::size_t(c)] <= 0) return;
    selected_[std::size_t(c)] = std::clamp(row, 0L, rows_[std::size_t(c)] - 1);
    setNeedsLayout();
    setNeedsDisplay();
}

void PickerView::spinToRow(long row, long c) {
    if (c < 0 || c >= long(rows_.size()) || rows_[std::size_t(c)] <= 0) return;
    selectRow(row, c, true);
    // Reports the stored row rather than the requested one, since selectRow may have clamped it.
    if (delegate_) delegate_->pickerViewDidSelectRow(this, selected_[std::size_t(c)], c);
}

std::string PickerView::titleForRow(long row, long c) const {
    if (!delegate_) return "";
    return delegate_->pickerViewTitleForRow(const_cast<PickerView*>(this), row, c).value_or("");
}

double PickerView::rowHeightForComponent(long c) const {
    if (delegate_)
        if (auto h = delegate_->pickerViewRowHeightForComponent(const_cast<PickerView*>(this), c))
            return *h;
    return 36;
}

Rect PickerView::rectForComponent(long c) const {
    double w = bounds().width();
    long n = numberOfComponents();
    if (n <= 0) return Rect();
    std::vector<double> widths(std::size_t(n), 0);
    double given = 0;
    long unknown = 0;
    for (long i = 0; i < n; ++i) {
        auto ans = delegate_
                       ? delegate_->pickerViewWidthForComponent(const_cast<PickerView*>(this), i)
                       : std::nullopt;
        if (ans) {
            widths[std::size_t(i)] = *ans;
            given += *ans;
        } else {
            ++unknown;
        }
    }
    // Columns without a width from the delegate share what is left after a margin of 20. In a
    // 320-point picker with three columns, one given 100, the other two get (320 - 20 - 100) / 2 =
    // 100 each, and the group starts at x = 10.
    double rest = unknown ? std::max(0.0, (w - 20 - given) / double(unknown)) : 0;
    double total = given + rest * double(unknown);
    double x = (w - total) / 2;
    for (long i = 0; i < n; ++i) {
        double cw = widths[std::size_t(i)] > 0 ? widths[std::size_t(i)] : rest;
        if (i == c) return Rect(x, 0, cw, bounds().height());
        x += cw;
    }
    return Rect();
}

void PickerView::layoutSubviews() {
    // Rows given as views by the delegate are placed around the selection.
    for (auto& col : rowViews_)
        for (auto& v : col)
            if (v) v->removeFromSuperview();
    // Drops the old views and sizes the list to the current columns, which leaves each column
    // empty until a view is added.
    rowViews_.assign(rows_.size(), {});
    if (!delegate_) return;
    for (long c = 0; c < long(rows_.size()); ++c) {
        Rect cr = rectForComponent(c);
        double rh = rowHeightForComponent(c);
        long sel = selected_[std::size_t(c)];
        // Covers the selected row and up to three on either side. In an empty column the upper
        // bound is 0, so the loop does not run.
        for (long r = std::max(0L, sel - 3); r < std::min(rows_[std::size_t(c)], sel + 4); ++r) {
            auto v = delegate_->pickerViewViewForRow(this, r, c, nullptr);
            // A null answer for the first row leaves the column empty, and drawRect then paints
            // titles for it.
            if (!v) break;
            // At a height of 216 with 36-point rows, the selected row starts at 90 and the next
            // one at 126. The view keeps its own size and is centred in that slot.
            double y = bounds().height() / 2 - rh / 2 + double(r - sel) * rh;
            Size s = v->bounds().size;
            v->setFrame(Rect(cr.x() + (cr.width() - s.width) / 2, y + (rh - s.height) / 2, s.width,
                             s.height));
            addSubview(v);
            rowViews_[std::size_t(c)].push_back(v);
        }
    }
}

void PickerView::drawRect(GraphicsContext& ctx, const Rect& b) {
    double mid = b.height() / 2;
    for (long c = 0; c < long(rows_.size()); ++c) {
        // Titles are skipped where the delegate supplied views, otherwise both would show.
        if (!rowViews_.empty() && !rowViews_[std::size_t(c)].empty()) continue;
        Rect cr = rectForComponent(c);
        double rh = rowHeightForComponent(c);
        long sel = selected_[std::size_t(c)];
        for (long r = std::max(0L, sel - 3); r < std::min(rows_[std::size_t(c)], sel + 4); ++r) {
            double y = mid - rh / 2 + double(r - sel) * rh;
            // Opacity falls with distance from the selection: 1, 0.75, 0.5, then 0.3 at three
            // rows, where the cap of 0.7 applies.
            double fade = 1 - std::min(0.7, std::fabs(double(r - sel)) * 0.25);
            ctx.drawText(titleForRow(r, c), Rect(cr.x() + 4, y + (rh - 24) / 2, cr.width() - 8, 26),
                         r == sel ? Font::systemFontOfSize(20) : Font::systemFontOfSize(18),
                         Color::colorWithWhite(0, fade), TextAlignment::Center,
                         LineBreakMode::TailTruncation);
        }
    }
    // The lines around the selected row.
    ctx.setFillColor(Color::colorWithWhite(0.75));
    // The selection lines span all columns, so the row height of the first column sets their
    // distance.
    double rh = rows_.empty() ? 36 : rowHeightForComponent(0);
    ctx.fillRect(Rect(0, mid - rh / 2, b.width(), 0.5));
    ctx.fillRect(Rect(0, mid + rh / 2, b.width(), 0.5));
    if (indicator_) {
        ctx.setFillColor(Color::colorWithRed(0.4, 0.5, 0.9, 0.12));
        ctx.fillRect(Rect(0, mid - rh / 2, b.width(), rh));
    }
}

void PickerView::touchesBegan(const std::vector<Touch>& t) {
    if (t.empty()) return;
    touchStart_ = t[0].locationInView(this);
    // Reset so that a tap is not taken for the previous drag.
    dragged_ = 0;
}

void PickerView::touchesMoved(const std::vector<Touch>& t) {
    if (t.empty()) return;
    // Net distance from the starting point, not the path length: moving down and back up ends near
    // 0.
    dragged_ = t[0].locationInView(this).y - touchStart_.y;
}

void PickerView::touchesEnded(const std::vector<Touch>& t) {
    if (t.empty()) return;
    Point p = t[0].locationInView(this);
    for (long c = 0; c < long(rows_.size()); ++c) {
        Rect cr = rectForComponent(c);
        // The right edge is exclusive, so a point on a shared border belongs to the column on its
        // right.
        if (p.x < cr.x() || p.x >= cr.maxX()) continue;
        double rh = rowHeightForComponent(c);
        long sel = selected_[std::size_t(c)];
        long target;
        // More than 5 points of movement counts as a drag. With 36-point rows, dragging 72 down
        // from row 5 targets row 3. Otherwise it is a tap: at y = 150 in a 216-point picker, 42 /
        // 36 rounds to 1, the row below the selected one.
        if (std::fabs(dragged_) > 5)
            target = sel - long(std::lround(dragged_ / rh));  // dragging down shows earlier rows
        else
            target = sel + long(std::lround((p.y - bounds().height() / 2) / rh));
        if (target != sel) spinToRow(target, c);
        return;
    }
}

}  // namespace ui
