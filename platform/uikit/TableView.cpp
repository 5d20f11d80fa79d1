/*
 * Shows rows in sections by keeping the geometry of all rows but cells only for those in view. A
 * reload asks the data source and delegate for counts, titles and heights, stacks everything from
 * top to bottom and sets the content size. Each scroll step then recycles cells that left the view
 * and requests cells for rows that entered it. Reloads are mostly deferred through needsReload_,
 * and queries that rely on geometry run a pending one first. Taps pass through the delegate before
 * the selection changes.
 */
#include "platform/uikit/TableView.h"

#include <algorithm>

#include "platform/uikit/GraphicsContext.h"

namespace ui {

// ---- cells ------------------------------------------------------------------------------

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier) {
    setBackgroundColor(Color::whiteColor());
    contentView_ = std::make_shared<View>(bounds());
    addSubview(contentView_);
}

Label* TableViewCell::textLabel() {
    // Labels are made on first use, so a cell pays only for what it shows; the layout request
    // gives the new label its frame.
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::boldSystemFontOfSize(17));
        if (style_ == TableViewCellStyle::Value1 || style_ == TableViewCellStyle::Subtitle)
            textLabel_->setFont(Font::systemFontOfSize(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_.get();
}

Label* TableViewCell::detailTextLabel() {
    // The default style has no detail label, so callers must be ready for null.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(
            Font::systemFontOfSize(style_ == TableViewCellStyle::Subtitle ? 13 : 17));
        detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Value2
                                           ? Color::colorWithRed(0, 122 / 255.0, 1)
                                           : Color::grayColor());
        if (style_ == TableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_.get();
}

ImageView* TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_.get();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    // The old view leaves first, and passing null simply removes it.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(v);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // Index 0 puts it behind the content view.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    if (selectedBackgroundView_) {
        // Sits just above the normal background when there is one, and at the very back otherwise,
        // so both stay behind the content.
        insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        // A view set while the cell is already selected has to show at once, without waiting for
        // the next setSelected.
        selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
    }
    setNeedsLayout();
}

// Refreshes the look from both flags, so a cell that is highlighted but not selected still appears
// active. The custom background follows the flags whatever the selection style, while the label
// switches to its highlighted look only for the Blue style.
void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
    bool hl = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (textLabel_)
        textLabel_->setHighlighted(hl && selectionStyle_ == TableViewCellSelectionStyle::Blue);
    setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    // Passes the unchanged selection back in just to refresh the look with the new highlight.
    setSelected(selected_, animated);
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double accessoryW = 0;
    if (accessoryView_) {
        Size s = accessoryView_->bounds().size;
        accessoryView_->setFrame(
            Rect(b.width() - s.width - 10, (b.height() - s.height) / 2, s.width, s.height));
        // Covers the margin of 10 at the right edge and a gap of 10 before the content.
        accessoryW = s.width + 20;
    } else if (accessory_ != TableViewCellAccessoryType::None) {
        // Leaves room for the mark that drawRect paints, which starts no further left than 26 from
        // the right edge.
        accessoryW = 30;
    }
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    contentView_->setFrame(Rect(0, 0, b.width() - accessoryW, b.height()));
    Rect c = contentView_->bounds();
    double x = 15;
    // An image view without an image takes no room, so merely asking for imageView() does not push
    // the text aside.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame(Rect(x, (c.height() - s.height) / 2, s.width, s.height));
        x += s.width + 10;
    }
    // In a cell 320 wide with a drawn accessory the content is 290 wide, so the text gets 290 - 15
    // - 10 = 265. An image 40 wide moves x to 65 and leaves 215.
    double w = c.width() - x - 10;
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, w, c.height()));
            break;
        // The two labels share the middle tenth of the width. The detail text is aligned right, so
        // they meet only when the texts are long.
        case TableViewCellStyle::Value1:
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, w * 0.55, c.height()));
            if (detailTextLabel_)
                detailTextLabel_->setFrame(Rect(x + w * 0.45, 0, w * 0.55, c.height()));
            break;
        // The title has a fixed column of 72, and the detail starts at 80, leaving a gap of 8.
        case TableViewCellStyle::Value2:
            if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x + 80, 0, w - 80, c.height()));
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, 72, c.height()));
            break;
        // At a height of 44 the title spans 2 to 24 and the detail 24 to 42.
        case TableViewCellStyle::Subtitle:
            if (textLabel_) textLabel_->setFrame(Rect(x, c.height() / 2 - 20, w, 22));
            if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, c.height() / 2 + 2, w, 18));
            break;
    }
}

void TableViewCell::drawRect(GraphicsContext& ctx, const Rect& r) {
    // Drawn before the highlight, which therefore covers the line in a selected cell.
    if (separator_) {
        ctx.setFillColor(separatorColor_);
        ctx.fillRect(Rect(15, r.maxY() - 0.5, r.width() - 15, 0.5));
    }
    // A custom selected background replaces the painted highlight, so the fill is skipped when
    // there is one.
    bool hl = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None &&
              !selectedBackgroundView_;
    if (hl) {
        ctx.setFillColor(selectionStyle_ == TableViewCellSelectionStyle::Blue
                             ? Color::colorWithRed(0.2, 0.5, 0.95)
                             : Color::colorWithWhite(0.85));
        ctx.fillRect(r);
    }
    if (!accessoryView_ && accessory_ != TableViewCellAccessoryType::None) {
        double x = r.maxX() - 22, y = r.midY();
        ctx.setLineWidth(2);
        if (accessory_ == TableViewCellAccessoryType::Checkmark) {
            ctx.setStrokeColor(Color::colorWithRed(0, 122 / 255.0, 1));
            ctx.beginPath();
            ctx.moveToPoint(x - 4, y);
            ctx.addLineToPoint(x, y + 5);
            ctx.addLineToPoint(x + 8, y - 6);
            // Every accessory type other than the checkmark is drawn as an arrow pointing right.
            ctx.strokePath();
        } else {
            ctx.setStrokeColor(Color::colorWithWhite(0.7));
            ctx.beginPath();
            ctx.moveToPoint(x, y - 6);
            ctx.addLineToPoint(x + 6, y);
            ctx.addLineToPoint(x, y + 6);
            ctx.strokePath();
        }
    }
}

// ---- table ------------------------------------------------------------------------------

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::groupTableViewBackgroundColor()
                                                        : Color::whiteColor());
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// Only marks the table, so several changes in a row cost one reload, done at the next layout or at
// the first query that needs geometry.
void TableView::setNeedsReload() {
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = std::move(v);
    if (headerView_) addSubview(headerView_);
    // A header view pushes all sections down, so the stored positions have to be computed again.
    setNeedsReload();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (footerView_) footerView_->removeFromSuperview();
    footerView_ = std::move(v);
    if (footerView_) addSubview(footerView_);
    setNeedsReload();
}

void TableView::ensureLoaded() const {
    // The queries are const to their callers, yet may have to run the pending reload; the cast
    // allows that.
    if (needsReload_) const_cast<TableView*>(this)->reloadData();
}

long TableView::numberOfSections() const {
    ensureLoaded();
    return long(sections_.size());
}

long TableView::numberOfRowsInSection(long s) const {
    ensureLoaded();
    if (s < 0 || s >= long(sections_.size())) return 0;
    return long(sections_[std::size_t(s)].rowY.size());
}

// Walks the sections with a running y. A header of 20, three rows of 44 and a footer of 10
// starting at 0 put the rows at 20, 64 and 108, the footer at 152 and the next section at 162.
// Cells must be recycled beforehand, since their index paths refer to the old sections.
void TableView::rebuildGeometry() {
    // Section headers and footers are not pooled like cells; the old ones are taken out and new
    // ones added on each rebuild.
    for (auto& h : shownHeaders_) h->removeFromSuperview();
    shownHeaders_.clear();
    sections_.clear();
    double y = 0;
    double w = bounds().width();
    if (headerView_) {
        Rect f = headerView_->frame();
        // The table header keeps its own height but is stretched to the width of the table.
        headerView_->setFrame(Rect(0, 0, w, f.height()));
        y += f.height();
    }
    // Without a data source there are no sections, and a negative count is treated as zero.
    long n = dataSource_ ? std::max(0L, dataSource_->numberOfSectionsInTableView(this)) : 0;
    bool grouped = style_ == TableViewStyle::Grouped;
    for (long s = 0; s < n; ++s) {
        SectionInfo info;
        auto title = dataSource_->tableViewTitleForHeaderInSection(this, s);
        auto footer = dataSource_->tableViewTitleForFooterInSection(this, s);
        info.headerTitle = title.value_or("");
        info.footerTitle = footer.value_or("");
        info.headerView = delegate_ ? delegate_->tableViewViewForHeaderInSection(this, s) : nullptr;
        info.footerView = delegate_ ? delegate_->tableViewViewForFooterInSection(this, s) : nullptr;
        auto hh = delegate_ ? delegate_->tableViewHeightForHeaderInSection(this, s) : std::nullopt;
        auto fh = delegate_ ? delegate_->tableViewHeightForFooterInSection(this, s) : std::nullopt;
        // A title that is present but empty still counts here and reserves the default height,
        // although no view is made for it below.
        bool hasHeader = title.has_value() || info.headerView;
        bool hasFooter = footer.has_value() || info.footerView;
        // The delegate's height wins, even if it is 0. Next comes the default height for a section
        // that has a header, then a gap of 10 in grouped tables and nothing in plain ones.
        info.headerH = hh ? *hh : (hasHeader ? headerHeight_ : (grouped ? 10 : 0));
        info.footerH = fh ? *fh : (hasFooter ? footerHeight_ : (grouped ? 10 : 0));
        info.headerY = y;
        y += info.headerH;
        info.rowsY = y;
        long rows = std::max(0L, dataSource_->tableViewNumberOfRowsInSection(this, s));
        for (long r = 0; r < rows; ++r) {
            auto h = delegate_ ? delegate_->tableViewHeightForRowAtIndexPath(this, {s, r})
                               : std::nullopt;
            // Heights are asked for all rows, not just the visible ones, because the content size
            // and every later position depend on them.
            double rh = h ? *h : rowHeight_;
            info.rowY.push_back(y);
            info.rowH.push_back(rh);
            y += rh;
        }
        if (info.headerH > 0 && (info.headerView || !info.headerTitle.empty())) {
            std::shared_ptr<View> hv = info.headerView;
            if (!hv) {
                hv = std::make_shared<View>(Rect(0, 0, w, info.headerH));
                hv->setBackgroundColor(grouped ? Color::clearColor()
                                               : Color::colorWithWhite(0.6, 0.9));
                auto l = std::make_shared<Label>(Rect(15, 0, w - 30, info.headerH));
                // The label was sized for the width at creation; the mask lets it follow its
                // parent's size.
                l->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
                l->setText(info.headerTitle);
                l->setFont(Font::boldSystemFontOfSize(grouped ? 15 : 17));
                l->setTextColor(grouped ? Color::colorWithWhite(0.3) : Color::whiteColor());
                hv->addSubview(l);
            }
            hv->setFrame(Rect(0, info.headerY, w, info.headerH));
            addSubview(hv);
            shownHeaders_.push_back(hv);
        }
        if (info.footerH > 0 && (info.footerView || !info.footerTitle.empty())) {
            std::shared_ptr<View> fv = info.footerView;
            if (!fv) {
                auto l = std::make_shared<Label>();
                l->setText(info.footerTitle);
                l->setFont(Font::systemFontOfSize(15));
                l->setTextColor(Color::colorWithWhite(0.4));
                l->setTextAlignment(TextAlignment::Center);
                fv = l;
            }
            // At this point y is the end of the last row; the footer's height is added only
            // afterwards.
            fv->setFrame(Rect(0, y, w, info.footerH));
            addSubview(fv);
            shownHeaders_.push_back(fv);
        }
        y += info.footerH;
        sections_.push_back(std::move(info));
    }
    if (footerView_) {
        Rect f = footerView_->frame();
        footerView_->setFrame(Rect(0, y, w, f.height()));
        y += f.height();
    }
    setContentSize({w, y});
}

// Takes the cell for a row off the screen and puts it in the pool for its identifier. Paths
// without a visible cell are ignored.
void TableView::recycle(IndexPath p) {
    auto it = visible_.find(p);
    if (it == visible_.end()) return;
    // This copy keeps the cell alive after the map and the superview let go of it.
    TableViewCellPtr cell = it->second;
    visible_.erase(it);
    cell->removeFromSuperview();
    // A pooled cell must not carry the old row's selection or highlight to its next row.
    cell->setSelected(false);
    cell->setHighlighted(false);
    // Cells without an identifier could not be asked for again, so they are not pooled.
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::reloadData() {
    // Cleared before anything else, because the data source may query the table during the rebuild
    // and would otherwise start another reload through ensureLoaded.
    needsReload_ = false;
    // The paths are copied first, since recycle erases from the map that is being walked.
    std::vector<IndexPath> shown;
    for (auto& [p, c] : visible_) shown.push_back(p);
    for (auto& p : shown) recycle(p);
    rebuildGeometry();
    // The selection is kept by position, not by content: it survives if its row still exists and
    // is dropped otherwise.
    if (selected_ &&
        (selected_->section >= long(sections_.size()) ||
         selected_->row >= long(sections_[std::size_t(selected_->section)].rowY.size())))
        selected_.reset();
    // Keep the offset inside the new content.
    Point o = contentOffset();
    Point hi = maximumContentOffset(), lo = minimumContentOffset();
    Point c{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    if (!(c == o)) {
        Rect b = bounds();
        b.origin = c;
        // Moves the bounds directly, so the scroll hook and the delegate are not called for this
        // correction; the cells are laid out just below anyway.
        View::setBounds(b);
    }
    layoutCells();
    // What sits at the content's end (a load-more footer) lays itself out again.
    setNeedsLayout();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths) {
    // Visible cells go back to the pool and layoutCells asks for them again. Counts and heights
    // stay as they were at the last reload.
    for (auto& p : paths) recycle(p);
    layoutCells();
}

// Gives an empty rectangle for a path outside the table, which callers use as the test for a
// missing row.
Rect TableView::rectForRowAtIndexPath(IndexPath p) const {
    ensureLoaded();
    if (p.section < 0 || p.section >= long(sections_.size())) return Rect();
    const auto& s = sections_[std::size_t(p.section)];
    if (p.row < 0 || p.row >= long(s.rowY.size())) return Rect();
    return Rect(0, s.rowY[std::size_t(p.row)], bounds().width(), s.rowH[std::size_t(p.row)]);
}

Rect TableView::rectForHeaderInSection(long section) const {
    ensureLoaded();
    if (section < 0 || section >= long(sections_.size())) return Rect();
    const auto& s = sections_[std::size_t(section)];
    return Rect(0, s.headerY, bounds().width(), s.headerH);
}

Rect TableView::rectForSection(long section) const {
    ensureLoaded();
    if (section < 0 || section >= long(sections_.size())) return Rect();
    const auto& s = sections_[std::size_t(section)];
    double end = s.rowsY;
    for (double h : s.rowH) end += h;
    // Runs from the top of the header to the end of the footer. With headerY 100, rowsY 120, two
    // rows of 44 and a footer of 10, the height is 208 + 10 - 100 = 118.
    return Rect(0, s.headerY, bounds().width(), end + s.footerH - s.headerY);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    ensureLoaded();
    for (std::size_t s = 0; s < sections_.size(); ++s)
        for (std::size_t r = 0; r < sections_[s].rowY.size(); ++r) {
            double y = sections_[s].rowY[r], h = sections_[s].rowH[r];
            // The lower edge is excluded, so a point on the border of two rows belongs to the
            // second one. Only y is compared, and a point on a header or footer finds no row.
            if (p.y >= y && p.y < y + h) return IndexPath{long(s), long(r)};
        }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // Matches by identity among the visible cells; a pooled cell has no path.
    for (auto& [p, c] : visible_)
        if (c.get() == cell) return p;
    return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath p) const {
    ensureLoaded();
    auto it = visible_.find(p);
    // Null for a row that is out of view, even when the path is valid.
    return it == visible_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    ensureLoaded();
    std::vector<TableViewCell*> out;
    for (auto& [p, c] : visible_) out.push_back(c.get());
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    ensureLoaded();
    std::vector<IndexPath> out;
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reuse_.find(identifier);
    if (it == reuse_.end() || it->second.empty()) return nullptr;
    TableViewCellPtr c = it->second.back();
    // The cell leaves the pool here, so it cannot be handed out for two rows.
    it->second.pop_back();
    c->prepareForReuse();
    return c;
}

void TableView::layoutCells() {
    // Data source and delegate calls made below can scroll the table and lead back here; the flag
    // stops that nested pass from changing the map while it is in use.
    if (laying_ || !dataSource_) return;
    laying_ = true;
    // The bounds origin is the scroll offset, so the bounds are exactly the visible part in
    // content coordinates.
    Rect visibleRect = bounds();
    std::vector<IndexPath> gone;
    for (auto& [p, c] : visible_) {
        Rect r = rectForRowAtIndexPath(p);
        if (r.isEmpty() || !r.intersects(visibleRect)) gone.push_back(p);
    }
    // Done before new cells are requested, so the data source can dequeue the ones that have just
    // scrolled out.
    for (auto& p : gone) recycle(p);
    for (std::size_t s = 0; s < sections_.size(); ++s)
        for (std::size_t r = 0; r < sections_[s].rowY.size(); ++r) {
            IndexPath p{long(s), long(r)};
            Rect rr(0, sections_[s].rowY[r], bounds().width(), sections_[s].rowH[r]);
            if (!rr.intersects(visibleRect) || visible_.count(p)) continue;
            TableViewCellPtr cell = dataSource_->tableViewCellForRowAtIndexPath(this, p);
            // A null cell leaves the row blank, and the data source is asked again in the next
            // pass.
            if (!cell) continue;
            cell->setFrame(rr);
            cell->separator_ = separatorStyle_ != TableViewCellSeparatorStyle::None;
            cell->separatorColor_ = separatorColor_;
            // Restores the selection on a row that scrolls back into view, since recycling cleared
            // it on the cell.
            cell->setSelected(selected_ && *selected_ == p);
            // Stored before the delegate call, so that cellForRowAtIndexPath already finds the
            // cell from there.
            visible_[p] = cell;
            // Placed low among the subviews, so section headers stay in front of the cells; a
            // background view keeps index 0.
            insertSubview(cell, backgroundView_ ? 1 : 0);
            if (delegate_) delegate_->tableViewWillDisplayCell(this, cell.get(), p);
        }
    // Cells that were already visible also get their frame from the current geometry.
    for (auto& [p, c] : visible_) c->setFrame(rectForRowAtIndexPath(p));
    if (backgroundView_) {
        Rect b = bounds();
        // The frame follows the scroll offset, which makes the background appear to stand still
        // behind the rows.
        backgroundView_->setFrame(b);
    }
    laying_ = false;
}

void TableView::layoutSubviews() {
    if (needsReload_)
        reloadData();
    else
        layoutCells();
}

void TableView::setFrame(const Rect& frame) {
    // Compared before the frame is set. Headers, footers and content size were built for the old
    // width, so a change calls for a full rebuild.
    bool widthChanged = frame.width() != bounds().width();
    ScrollView::setFrame(frame);
    if (widthChanged) setNeedsReload();
}

void TableView::didChangeContentOffset() {
    // With a reload pending the stored geometry may no longer match the data source, so the cells
    // wait for that reload.
    if (!needsReload_) layoutCells();
}

// Changes the selection from code and, unlike tapRow, tells the delegate nothing about it. An
// empty path clears the selection.
void TableView::selectRowAtIndexPath(std::optional<IndexPath> p, bool animated,
                                     TableViewScrollPosition pos) {
    ensureLoaded();
    if (selected_) {
        if (auto* c = cellForRowAtIndexPath(*selected_)) c->setSelected(false, animated);
    }
    // Stored before scrolling, so a cell created on the way comes up selected through layoutCells.
    selected_ = p;
    if (!p) return;
    if (pos != TableViewScrollPosition::None) scrollToRowAtIndexPath(*p, pos, animated);
    if (auto* c = cellForRowAtIndexPath(*p)) c->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath p, bool animated) {
    // The cell's look is cleared even if the path is not the selected one.
    if (auto* c = cellForRowAtIndexPath(p)) c->setSelected(false, animated);
    if (selected_ && *selected_ == p) selected_.reset();
}

void TableView::scrollToRowAtIndexPath(IndexPath p, TableViewScrollPosition pos, bool animated) {
    Rect r = rectForRowAtIndexPath(p);
    if (r.isEmpty()) return;
    double h = bounds().height();
    Point o = contentOffset();
    // For a row at y 880 with height 44 in a view 480 high, Top gives 880, Bottom 924 - 480 = 444
    // and Middle 902 - 240 = 662, before the clamp.
    switch (pos) {
        case TableViewScrollPosition::Top:
            o.y = r.y();
            break;
        case TableViewScrollPosition::Bottom:
            o.y = r.maxY() - h;
            break;
        case TableViewScrollPosition::Middle:
            o.y = r.midY() - h / 2;
            break;
        case TableViewScrollPosition::None:
            scrollRectToVisible(r, animated);
            // scrollRectToVisible has already clamped and applied the offset.
            return;
    }
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    o.y = std::clamp(o.y, lo.y, hi.y);
    setContentOffset(o, animated);
}

// Handles a tap in a fixed order: the delegate approves, the old row is deselected and reported,
// then the new one is selected and reported.
void TableView::tapRow(IndexPath p) {
    if (!allowsSelection_) return;
    // Holds the table alive until the end, in case a delegate callback releases its last owner.
    ViewPtr keep = weak_from_this().lock();
    std::optional<IndexPath> target = p;
    // The delegate can refuse the tap with an empty answer or send the selection to a different
    // row.
    if (delegate_) target = delegate_->tableViewWillSelectRowAtIndexPath(this, p);
    if (!target) return;
    // Tapping the row that is already selected skips the deselection but still reports a
    // selection.
    if (selected_ && *selected_ != *target) {
        IndexPath old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (delegate_) delegate_->tableViewDidDeselectRowAtIndexPath(this, old);
    }
    selected_ = target;
    if (auto* c = cellForRowAtIndexPath(*target)) c->setSelected(true);
    if (delegate_) delegate_->tableViewDidSelectRowAtIndexPath(this, *target);
}

void TableView::touchesEnded(const std::vector<Touch>& touches) {
    // The end of a drag belongs to the scroll view, which settles the offset; only a touch that
    // never moved the content counts as a tap.
    if (isDragging() || touches.empty()) {
        ScrollView::touchesEnded(touches);
        return;
    }
    // Resets the touch state without running the base view's handling of a finished touch.
    ScrollView::touchesCancelled(touches);
    Point p = touches[0].locationInView(this);
    if (auto path = indexPathForRowAtPoint(p)) tapRow(*path);
}

// The table paints nothing itself, as its rows, headers and footers are subviews.
void TableView::drawRect(GraphicsContext&, const Rect&) {}

}  // namespace ui
