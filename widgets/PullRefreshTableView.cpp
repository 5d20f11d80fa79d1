/*
 * Slips a forwarding delegate between the base table and the screen's delegate, so that the table
 * sees its own scrolling before the screen does. Scroll, begin-drag and end-drag events go from
 * the interceptor to the table and on to the receiver, and the footer view is fed scroll and
 * end-drag on the way; other callbacks skip the table. The header and footer report back through
 * their delegate methods, which raise a flag and then tell pullDelegate_. config() must have built
 * the interceptor and both views before the setters and scroll callbacks run, and the constructor
 * sees to that.
 */
#include "widgets/PullRefreshTableView.h"

using namespace ui;

// ---- MessageInterceptor -----------------------------------------------------------------

namespace widgets {

// The receiver is left out while middleMan is set, because the table passes the event on itself;
// calling both here would deliver it twice.
void MessageInterceptor::scrollViewDidScroll(ScrollView* s) {
    if (middleMan)
        middleMan->scrollViewDidScroll(s);
    else if (receiver)
        receiver->scrollViewDidScroll(s);
}

void MessageInterceptor::scrollViewWillBeginDragging(ScrollView* s) {
    if (middleMan)
        middleMan->scrollViewWillBeginDragging(s);
    else if (receiver)
        receiver->scrollViewWillBeginDragging(s);
}

void MessageInterceptor::scrollViewDidEndDragging(ScrollView* s, bool decelerate) {
    if (middleMan)
        middleMan->scrollViewDidEndDragging(s, decelerate);
    else if (receiver)
        receiver->scrollViewDidEndDragging(s, decelerate);
}

// The table does not watch this event, so it goes straight to the receiver and is dropped when
// there is none.
void MessageInterceptor::scrollViewDidEndDecelerating(ScrollView* s) {
    if (receiver) receiver->scrollViewDidEndDecelerating(s);
}

void MessageInterceptor::scrollViewDidEndScrollingAnimation(ScrollView* s) {
    if (receiver) receiver->scrollViewDidEndScrollingAnimation(s);
}

std::optional<double> MessageInterceptor::tableViewHeightForRowAtIndexPath(TableView* t,
                                                                           IndexPath p) {
    return receiver ? receiver->tableViewHeightForRowAtIndexPath(t, p) : std::nullopt;
}

std::optional<double> MessageInterceptor::tableViewHeightForHeaderInSection(TableView* t, long s) {
    return receiver ? receiver->tableViewHeightForHeaderInSection(t, s) : std::nullopt;
}

std::optional<double> MessageInterceptor::tableViewHeightForFooterInSection(TableView* t, long s) {
    return receiver ? receiver->tableViewHeightForFooterInSection(t, s) : std::nullopt;
}

std::shared_ptr<View> MessageInterceptor::tableViewViewForHeaderInSection(TableView* t, long s) {
    return receiver ? receiver->tableViewViewForHeaderInSection(t, s) : nullptr;
}

std::shared_ptr<View> MessageInterceptor::tableViewViewForFooterInSection(TableView* t, long s) {
    return receiver ? receiver->tableViewViewForFooterInSection(t, s) : nullptr;
}

void MessageInterceptor::tableViewWillDisplayCell(TableView* t, TableViewCell* c, IndexPath p) {
    if (receiver) receiver->tableViewWillDisplayCell(t, c, p);
}

// Without a receiver the path comes back unchanged, so the row asked about stays the row to
// select; the height questions answer nullopt instead.
std::optional<IndexPath> MessageInterceptor::tableViewWillSelectRowAtIndexPath(TableView* t,
                                                                               IndexPath p) {
    return receiver ? receiver->tableViewWillSelectRowAtIndexPath(t, p)
                    : std::optional<IndexPath>(p);
}

void MessageInterceptor::tableViewDidSelectRowAtIndexPath(TableView* t, IndexPath p) {
    if (receiver) receiver->tableViewDidSelectRowAtIndexPath(t, p);
}

void MessageInterceptor::tableViewDidDeselectRowAtIndexPath(TableView* t, IndexPath p) {
    if (receiver) receiver->tableViewDidDeselectRowAtIndexPath(t, p);
}

void MessageInterceptor::tableViewAccessoryButtonTappedForRowWithIndexPath(TableView* t,
                                                                           IndexPath p) {
    if (receiver) receiver->tableViewAccessoryButtonTappedForRowWithIndexPath(t, p);
}

// ---- PullRefreshTableView ---------------------------------------------------------------

PullRefreshTableView::PullRefreshTableView(const Rect& frame, TableViewStyle style)
    : TableView(frame, style) {
    config();
}

// This body runs before the members are destroyed and the base class goes after them, so the
// pointer is cleared while the interceptor still exists.
PullRefreshTableView::~PullRefreshTableView() {
    // The base table must not call back into an interceptor that is gone.
    TableView::setDelegate(nullptr);
}

void PullRefreshTableView::awakeFromNib() {
    // A delegate wired through the base table before this point becomes the receiver.
    TableViewDelegate* wired = TableView::delegate();
    // The second test keeps the interceptor from becoming its own receiver, which would make a
    // forwarded call recurse without end.
    if (wired && wired != interceptor_.get()) setDelegate(wired);
}

void PullRefreshTableView::config() {
    // Read before the interceptor is installed below, otherwise a delegate already set on the base
    // table would be lost.
    TableViewDelegate* wired = TableView::delegate();
    interceptor_ = std::make_unique<MessageInterceptor>();
    interceptor_->middleMan = this;
    interceptor_->receiver = wired;
    TableView::setDelegate(interceptor_.get());
    isRefreshing_ = false;
    isLoadingMore_ = false;

    Rect b = bounds();
    // An earlier view is taken out first, so running config() again does not stack two headers.
    if (refreshView_) refreshView_->removeFromSuperview();
    // A table of 320 by 480 gives the header Rect(0, -480, 320, 0) and the footer Rect(0, 480,
    // 320, 480); layoutSubviews() later moves the footer under the content.
    refreshView_ = std::make_shared<RefreshTableHeaderView>(Rect(0, -b.height(), b.width(), 0));
    refreshView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleBottomMargin);
    refreshView_->setDelegate(this);
    addSubview(refreshView_);

    if (loadMoreView_) loadMoreView_->removeFromSuperview();
    loadMoreView_ =
        std::make_shared<LoadMoreFooterView>(Rect(0, b.height(), b.width(), b.height()));
    loadMoreView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    loadMoreView_->setDelegate(this);
    addSubview(loadMoreView_);
}

void PullRefreshTableView::setDelegate(TableViewDelegate* d) {
    // With no interceptor yet the delegate goes to the base table, which is where config() looks
    // for it.
    if (!interceptor_) {
        TableView::setDelegate(d);
        return;
    }
    // The receiver is swapped while the base table has no delegate. A null d clears the receiver
    // but leaves the interceptor installed, so the footer still gets its scroll events.
    TableView::setDelegate(nullptr);
    interceptor_->receiver = d;
    TableView::setDelegate(interceptor_.get());
}

void PullRefreshTableView::layoutSubviews() {
    TableView::layoutSubviews();
    if (!loadMoreView_) return;
    Rect f = loadMoreView_->frame();
    // With a content height of 900 and a height difference of 0 the footer starts at 900, right
    // below the last row. Recomputed on each layout because the content height changes as rows are
    // added.
    f.origin.y =
        LoadMoreFooterView::visibleTableHeightDiffWithBoundsHeight(this) + contentSize().height;
    loadMoreView_->setFrame(f);
}

void PullRefreshTableView::reloadData() {
    TableView::reloadData();
    // A reload can change the content without any scrolling, so the footer is given a scroll event
    // by hand to bring it up to date.
    loadMoreView_->refreshScrollViewDidScroll(this);
}

// Acts on a change of the flag alone, so repeated calls do not restart or finish the footer twice.
// After the footer's own trigger the flag is already true, and a call with true then does nothing.
void PullRefreshTableView::setPullRefreshTableIsLoadingMore(bool on) {
    if (on && !isLoadingMore_) {
        loadMoreView_->startAnimatingWithScrollView(this);
        isLoadingMore_ = true;
    } else if (!on && isLoadingMore_) {
        loadMoreView_->refreshScrollViewDataSourceDidFinishedLoading(this);
        isLoadingMore_ = false;
    }
}

void PullRefreshTableView::setPullArrowImage(ImagePtr image) {
    if (image == pullArrowImage_) return;
    pullArrowImage_ = std::move(image);
    configDisplayProperties();
}

void PullRefreshTableView::setPullBackgroundColor(const std::optional<Color>& c) {
    if (c == pullBackgroundColor_) return;
    pullBackgroundColor_ = c;
    configDisplayProperties();
}

void PullRefreshTableView::setPullTextColor(const std::optional<Color>& c) {
    if (c == pullTextColor_) return;
    pullTextColor_ = c;
    configDisplayProperties();
}

void PullRefreshTableView::setPullLastRefreshDate(const std::optional<ns::Date>& d) {
    if (d == pullLastRefreshDate_) return;
    pullLastRefreshDate_ = d;
    // The date is not passed along: the header asks for it through
    // refreshTableHeaderDataSourceLastUpdated(), so it has to be stored before this call.
    refreshView_->refreshLastUpdatedDate();
}

void PullRefreshTableView::configDisplayProperties() {
    // Unset values are handed over as they are, and the header puts its default colours and arrow
    // in their place.
    refreshView_->setBackgroundColor(pullBackgroundColor_, pullTextColor_, pullArrowImage_);
    loadMoreView_->setBackgroundColor(pullBackgroundColor_, pullTextColor_, pullArrowImage_);
}

void PullRefreshTableView::scrollViewDidScroll(ScrollView* s) {
    loadMoreView_->refreshScrollViewDidScroll(s);
    // The receiver is read after the footer has run, so if the footer's callback replaced it, the
    // new one gets the event.
    if (TableViewDelegate* r = interceptor_->receiver) r->scrollViewDidScroll(s);
}

void PullRefreshTableView::scrollViewDidEndDragging(ScrollView* s, bool decelerate) {
    loadMoreView_->refreshScrollViewDidEndDragging(s);
    if (TableViewDelegate* r = interceptor_->receiver) r->scrollViewDidEndDragging(s, decelerate);
}

void PullRefreshTableView::scrollViewWillBeginDragging(ScrollView* s) {
    if (TableViewDelegate* r = interceptor_->receiver) r->scrollViewWillBeginDragging(s);
}

void PullRefreshTableView::loadMoreTableFooterDidTriggerLoadMore(LoadMoreFooterView*) {
    // Raised before the delegate is told, so a delegate that calls
    // setPullRefreshTableIsLoadingMore(false) from inside the callback is heard; with the flag
    // still false that call would be ignored.
    isLoadingMore_ = true;
    if (pullDelegate_) pullDelegate_->pullRefreshTableViewDidTriggerLoadMore(this);
}

void PullRefreshTableView::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*) {
    isRefreshing_ = true;
    if (pullDelegate_) pullDelegate_->pullRefreshTableViewDidTriggerRefresh(this);
}

std::optional<ns::Date> PullRefreshTableView::refreshTableHeaderDataSourceLastUpdated(
    RefreshTableHeaderView*) {
    return pullLastRefreshDate_;
}

}  // namespace widgets
