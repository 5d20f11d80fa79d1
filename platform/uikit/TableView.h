/*
 * Declares a scrolling list that pulls its content from outside: a data source supplies counts,
 * titles and cells, and a delegate may supply heights and header or footer views and hears about
 * selection. Setters that can move rows mark the table for a reload, while those that only change
 * colours or lines ask for a redraw. Cells are held by shared pointers in two stores, one keyed by
 * row for those on show and one keyed by reuse identifier for those put aside. Selection is a
 * single optional path, so at most one row is selected at a time.
 */
#pragma once
// Lists of rows in sections, with cell reuse, selection, a data source and a delegate.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

namespace ui {

struct IndexPath {
    long section = 0;
    long row = 0;
    // Takes the row first, while brace initialisation of the struct takes the section first:
    // indexPathForRow(3, 1) equals IndexPath{1, 3}.
    static IndexPath indexPathForRow(long row, long section) { return {section, row}; }
    // Compares the fields in the order they are declared, so section decides before row: {0, 9}
    // sorts ahead of {1, 0}. The map of visible cells uses this order for its keys, so swapping
    // the two fields would change the order in which cells are walked.
    auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark
};
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// One row's view, built from a content view, labels, an image and optional accessory and
// background views, which the cell holds through shared pointers. The identifier names the group
// the cell is reused in and has no setter, so it is chosen at construction.
class TableViewCell : public View {
  public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const std::string& reuseIdentifier = "");

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    Label* textLabel();
    Label* detailTextLabel();
    ImageView* imageView();
    // A raw pointer to a view the cell still holds; it must not be kept beyond the life of the
    // cell.
    View* contentView() { return contentView_.get(); }

    TableViewCellAccessoryType accessoryType() const { return accessory_; }
    // Asks for layout and not merely a redraw, since an accessory takes up room beside the other
    // content.
    void setAccessoryType(TableViewCellAccessoryType a) {
        accessory_ = a;
        setNeedsLayout();
    }
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v);

    bool isSelected() const { return selected_; }
    // Virtual so a subclass can change its look with the state. Default arguments follow the
    // static type of the caller's pointer, so an override should repeat the same default for
    // animated.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Called before a reused cell is handed out again.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessory_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_, backgroundView_, selectedBackgroundView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false, highlighted_ = false;
    // Set by the table that shows the cell.
    friend class TableView;
    // Private, with friendship in place of public setters: only the table knows its separator
    // style and colour. Off at first, so a cell outside a table has no line.
    bool separator_ = false;
    Color separatorColor_;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;
// Declared ahead because the two interfaces below take a TableView pointer, and the class itself
// needs those interfaces in turn.
class TableView;

// A source must answer two questions, the row count of a section and the cell for a path. The rest
// have defaults, so a flat list without titles needs nothing more.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView*) { return 1; }
    // Has no default, unlike the section count, and is asked per section: with the default of one
    // section, the only valid section is 0.
    virtual long tableViewNumberOfRowsInSection(TableView*, long section) = 0;
    virtual TableViewCellPtr tableViewCellForRowAtIndexPath(TableView*, IndexPath path) = 0;
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView*, long) {
        return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView*, long) {
        return std::nullopt;
    }
};

// Optional answers are "not answered" when empty: the table's own values apply.
class TableViewDelegate : public ScrollViewDelegate {
  public:
    // An optional holding 0 is an answer and differs from nullopt, which leaves the height to the
    // table's rowHeight.
    virtual std::optional<double> tableViewHeightForRowAtIndexPath(TableView*, IndexPath) {
        return std::nullopt;
    }
    virtual std::optional<double> tableViewHeightForHeaderInSection(TableView*, long) {
        return std::nullopt;
    }
    virtual std::optional<double> tableViewHeightForFooterInSection(TableView*, long) {
        return std::nullopt;
    }
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView*, long) {
        return nullptr;
    }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView*, long) {
        return nullptr;
    }
    virtual void tableViewWillDisplayCell(TableView*, TableViewCell*, IndexPath) {}
    // Answer nullopt to refuse the selection; the default takes the path as it is.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView*, IndexPath p) {
        // The answer is a path and not a yes or no, so an override can also hand back a different
        // row from the one it was asked about.
        return p;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView*, IndexPath) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView*, IndexPath) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, IndexPath) {}
};

// Extends the scroll view with rows, sections and cell reuse. Neither the data source nor the
// delegate is owned.
class TableView : public ScrollView {
  public:
    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_; }
    // Keeps a raw pointer without taking ownership: the source must outlive the table or be
    // replaced by nullptr first. All counts come from it, so what was read from the old one is out
    // of date.
    void setDataSource(TableViewDataSource* d) {
        dataSource_ = d;
        setNeedsReload();
    }
    TableViewDelegate* delegate() const { return delegate_; }
    // The pointer is stored twice, here with its full type for the table's own questions and in
    // the base class for scroll callbacks. Both must change together, or scrolling and row events
    // would go to different objects. A reload follows because heights may come from the delegate.
    void setDelegate(TableViewDelegate* d) {
        delegate_ = d;
        ScrollView::setDelegate(d);
        setNeedsReload();
    }

    double rowHeight() const { return rowHeight_; }
    // A reload is needed because a row's position depends on the heights of the rows above it.
    // With no delegate heights, three rows at 44 put the next one 132 below the first.
    void setRowHeight(double h) {
        rowHeight_ = h;
        setNeedsReload();
    }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double h) {
        headerHeight_ = h;
        setNeedsReload();
    }
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double h) {
        footerHeight_ = h;
        setNeedsReload();
    }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    // A redraw is enough here, as separators do not move any row.
    void setSeparatorStyle(TableViewCellSeparatorStyle s) {
        separatorStyle_ = s;
        setNeedsDisplay();
    }
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c) {
        separatorColor_ = c;
        setNeedsDisplay();
    }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    std::shared_ptr<View> tableHeaderView() const { return headerView_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    std::shared_ptr<View> tableFooterView() const { return footerView_; }
    void setTableFooterView(std::shared_ptr<View> v);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }

    // Re-reads the data source: sections, rows, heights; visible cells are asked for again.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths);
    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;
    Rect rectForRowAtIndexPath(IndexPath p) const;
    Rect rectForSection(long section) const;
    Rect rectForHeaderInSection(long section) const;
    // The result is optional because a point need not fall on a row.
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The cell on screen for a row (nullptr when it is not visible).
    TableViewCell* cellForRowAtIndexPath(IndexPath p) const;
    // Raw pointers to cells the table owns. Use them at once: a cell scrolled out or reloaded may
    // later show another row.
    std::vector<TableViewCell*> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;

    // A cell put aside for reuse, or nullptr.
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(std::optional<IndexPath> p, bool animated,
                              TableViewScrollPosition pos);
    void deselectRowAtIndexPath(IndexPath p, bool animated);
    void scrollToRowAtIndexPath(IndexPath p, TableViewScrollPosition pos, bool animated);
    // A tap on a row by the user (what the screen does on touch-up).
    void tapRow(IndexPath p);

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const std::vector<Touch>& touches) override;

  protected:
    void didChangeContentOffset() override;

  private:
    // Cached layout of one section, so that position queries need not ask the delegate again. rowY
    // and rowH are indexed by row and must stay the same length.
    struct SectionInfo {
        double headerY = 0, headerH = 0, footerH = 0, rowsY = 0;
        std::vector<double> rowY, rowH;
        std::shared_ptr<View> headerView, footerView;
        std::string headerTitle, footerTitle;
    };
    void setNeedsReload();
    // Const so that the const queries, such as numberOfSections(), can call it before they read
    // cached data.
    void ensureLoaded() const;
    void rebuildGeometry();
    void layoutCells();
    void recycle(IndexPath p);

    TableViewStyle style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    // Used where the delegate gives no height of its own.
    double rowHeight_ = 44, headerHeight_ = 22, footerHeight_ = 22;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::colorWithWhite(0.88);
    std::shared_ptr<View> backgroundView_, headerView_, footerView_;
    bool allowsSelection_ = true;
    // Starts true because a new table has read nothing yet and sections_ is still empty.
    bool needsReload_ = true;
    std::vector<SectionInfo> sections_;
    // A path is a unique key, so a row has at most one cell here, and walking the map goes through
    // sections and rows in ascending order.
    std::map<IndexPath, TableViewCellPtr> visible_;
    // A separate list per identifier keeps cells built for different purposes from being handed
    // out for one another.
    std::map<std::string, std::vector<TableViewCellPtr>> reuse_;
    std::vector<std::shared_ptr<View>> shownHeaders_;
    std::optional<IndexPath> selected_;
    bool laying_ = false;
};

}  // namespace ui
