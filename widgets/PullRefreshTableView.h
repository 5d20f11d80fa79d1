#pragma once
// The table of the paged lists: a load-more footer under the last row, a pull-to-refresh header
// above the first, and a pull delegate. The table watches its own scrolling through a small
// forwarding delegate, so the screen stays the table's delegate for everything else.

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/uikit/TableView.h"
#include "widgets/LoadMoreFooterView.h"
#include "widgets/RefreshTableHeaderView.h"

namespace widgets {

class PullRefreshTableView;

class PullRefreshTableViewDelegate {
  public:
    virtual ~PullRefreshTableViewDelegate() = default;
    virtual void pullRefreshTableViewDidTriggerRefresh(PullRefreshTableView* table) = 0;
    virtual void pullRefreshTableViewDidTriggerLoadMore(PullRefreshTableView* table) = 0;
};

// Set as the table's own delegate: the three scroll callbacks the table watches go to the
// table (which hands them on), every other callback straight to the screen.
class MessageInterceptor : public ui::TableViewDelegate {
  public:
    ui::TableViewDelegate* receiver = nullptr;  // the screen, not owned
    PullRefreshTableView* middleMan = nullptr;  // the table, not owned

    void scrollViewDidScroll(ui::ScrollView* s) override;
    void scrollViewWillBeginDragging(ui::ScrollView* s) override;
    void scrollViewDidEndDragging(ui::ScrollView* s, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView* s) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView* s) override;

    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView* t,
                                                           ui::IndexPath p) override;
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView* t, long s) override;
    std::optional<double> tableViewHeightForFooterInSection(ui::TableView* t, long s) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView* t, long s) override;
    std::shared_ptr<ui::View> tableViewViewForFooterInSection(ui::TableView* t, long s) override;
    void tableViewWillDisplayCell(ui::TableView* t, ui::TableViewCell* c, ui::IndexPath p) override;
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView* t,
                                                                   ui::IndexPath p) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) override;
    void tableViewDidDeselectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(ui::TableView* t,
                                                           ui::IndexPath p) override;
};

class PullRefreshTableView : public ui::TableView,
                             public RefreshTableHeaderDelegate,
                             public LoadMoreFooterDelegate {
  public:
    explicit PullRefreshTableView(const ui::Rect& frame = ui::Rect(),
                                  ui::TableViewStyle style = ui::TableViewStyle::Plain);
    ~PullRefreshTableView() override;

    // For a table built with its delegate already wired (as an interface file does).
    void awakeFromNib();

    // The screen's delegate; the base table keeps the interceptor.
    void setDelegate(ui::TableViewDelegate* d);
    ui::TableViewDelegate* receiver() const {
        return interceptor_ ? interceptor_->receiver : delegate();
    }
    MessageInterceptor* delegateInterceptor() const { return interceptor_.get(); }

    void layoutSubviews() override;
    void reloadData();

    ui::ImagePtr pullArrowImage() const { return pullArrowImage_; }
    void setPullArrowImage(ui::ImagePtr image);
    std::optional<ui::Color> pullBackgroundColor() const { return pullBackgroundColor_; }
    void setPullBackgroundColor(const std::optional<ui::Color>& c);
    std::optional<ui::Color> pullTextColor() const { return pullTextColor_; }
    void setPullTextColor(const std::optional<ui::Color>& c);
    std::optional<ns::Date> pullLastRefreshDate() const { return pullLastRefreshDate_; }
    void setPullLastRefreshDate(const std::optional<ns::Date>& d);
    bool pullRefreshTableIsRefreshing() const { return isRefreshing_; }
    // Accepted and ignored: nothing drives the header of the paged lists.
    void setPullRefreshTableIsRefreshing(bool) {}
    bool pullRefreshTableIsLoadingMore() const { return isLoadingMore_; }
    void setPullRefreshTableIsLoadingMore(bool on);
    PullRefreshTableViewDelegate* pullDelegate() const { return pullDelegate_; }
    void setPullDelegate(PullRefreshTableViewDelegate* d) { pullDelegate_ = d; }

    RefreshTableHeaderView* refreshView() const { return refreshView_.get(); }
    LoadMoreFooterView* loadMoreView() const { return loadMoreView_.get(); }

    // The scroll callbacks the interceptor hands the table.
    void scrollViewDidScroll(ui::ScrollView* s);
    void scrollViewDidEndDragging(ui::ScrollView* s, bool decelerate);
    void scrollViewWillBeginDragging(ui::ScrollView* s);

    void loadMoreTableFooterDidTriggerLoadMore(LoadMoreFooterView* view) override;
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) override;
    std::optional<ns::Date> refreshTableHeaderDataSourceLastUpdated(
        RefreshTableHeaderView* view) override;

  private:
    void config();
    void configDisplayProperties();

    std::shared_ptr<RefreshTableHeaderView> refreshView_;
    std::shared_ptr<LoadMoreFooterView> loadMoreView_;
    std::unique_ptr<MessageInterceptor> interceptor_;
    ui::ImagePtr pullArrowImage_;
    std::optional<ui::Color> pullBackgroundColor_, pullTextColor_;
    std::optional<ns::Date> pullLastRefreshDate_;
    bool isRefreshing_ = false;
    bool isLoadingMore_ = false;
    PullRefreshTableViewDelegate* pullDelegate_ = nullptr;
};

}  // namespace widgets
