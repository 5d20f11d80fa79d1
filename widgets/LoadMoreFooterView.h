#pragma once
// The load-more footer under the last row of a table: pulled up past the bottom by 65 points and
// released, it asks its delegate for the next page and holds the list 60 points higher until
// the load has finished.

#include <memory>
#include <optional>

#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/SmallControls.h"
#include "widgets/RefreshTableHeaderView.h"

namespace widgets {

class LoadMoreFooterView;

class LoadMoreFooterDelegate {
  public:
    virtual ~LoadMoreFooterDelegate() = default;
    virtual void loadMoreTableFooterDidTriggerLoadMore(LoadMoreFooterView* view) = 0;
};

class LoadMoreFooterView : public ui::View {
  public:
    explicit LoadMoreFooterView(const ui::Rect& frame);

    LoadMoreFooterDelegate* delegate() const { return delegate_; }
    void setDelegate(LoadMoreFooterDelegate* d) { delegate_ = d; }
    int state() const { return state_; }
    void setState(int state);
    bool isLoading() const { return isLoading_; }

    using ui::View::setBackgroundColor;
    void setBackgroundColor(const std::optional<ui::Color>& background,
                            const std::optional<ui::Color>& text, ui::ImagePtr arrow);

    void refreshScrollViewDidScroll(ui::ScrollView* scrollView);
    void refreshScrollViewDidEndDragging(ui::ScrollView* scrollView);
    void startAnimatingWithScrollView(ui::ScrollView* scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(ui::ScrollView* scrollView);

    // Content height - (offset y + min(bounds height, content height)): negative when pulled up.
    static double scrollViewOffsetFromBottom(const ui::ScrollView* scrollView);
    // The empty space under content shorter than the view, else 0.
    static double visibleTableHeightDiffWithBoundsHeight(const ui::ScrollView* scrollView);

    ui::Label* statusLabel() const { return statusLabel_.get(); }
    ui::ImageView* arrowImage() const { return arrowImage_.get(); }
    ui::ActivityIndicatorView* activityView() const { return activityView_.get(); }

  private:
    LoadMoreFooterDelegate* delegate_ = nullptr;
    int state_ = PullStateNormal;
    std::shared_ptr<ui::Label> statusLabel_;
    std::shared_ptr<ui::ImageView> arrowImage_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    bool isLoading_ = false;
};

}  // namespace widgets
