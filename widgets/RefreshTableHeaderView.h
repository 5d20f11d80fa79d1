#pragma once
// The pull-to-refresh header that sits above the first row of a table, and the pull states it
// shares with the load-more footer. Its owner passes it the table's drag events.

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/SmallControls.h"

namespace widgets {

enum PullState { PullStatePulling = 0, PullStateNormal = 1, PullStateLoading = 2 };

class RefreshTableHeaderView;

class RefreshTableHeaderDelegate {
  public:
    virtual ~RefreshTableHeaderDelegate() = default;
    virtual void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) = 0;
    // nullopt: no date (or the question is not answered).
    virtual std::optional<ns::Date> refreshTableHeaderDataSourceLastUpdated(
        RefreshTableHeaderView*) {
        return std::nullopt;
    }
};

class RefreshTableHeaderView : public ui::View {
  public:
    explicit RefreshTableHeaderView(const ui::Rect& frame);

    RefreshTableHeaderDelegate* delegate() const { return delegate_; }
    void setDelegate(RefreshTableHeaderDelegate* d) { delegate_ = d; }
    int state() const { return state_; }
    void setState(int state);
    bool isLoading() const { return isLoading_; }

    using ui::View::setBackgroundColor;
    // Unset values take the defaults (light blue-grey, slate text, the bundle's blue arrow).
    void setBackgroundColor(const std::optional<ui::Color>& background,
                            const std::optional<ui::Color>& text, ui::ImagePtr arrow);
    void refreshLastUpdatedDate();

    void refreshScrollViewDidScroll(ui::ScrollView* scrollView);
    void refreshScrollViewDidEndDragging(ui::ScrollView* scrollView);
    void refreshScrollViewWillBeginDragging(ui::ScrollView* scrollView);
    void startAnimatingWithScrollView(ui::ScrollView* scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(ui::ScrollView* scrollView);

    ui::Label* statusLabel() const { return statusLabel_.get(); }
    ui::Label* lastUpdatedLabel() const { return lastUpdatedLabel_.get(); }
    ui::ImageView* arrowImage() const { return arrowImage_.get(); }
    ui::ActivityIndicatorView* activityView() const { return activityView_.get(); }

  private:
    RefreshTableHeaderDelegate* delegate_ = nullptr;
    int state_ = PullStateNormal;
    std::shared_ptr<ui::Label> lastUpdatedLabel_, statusLabel_;
    std::shared_ptr<ui::ImageView> arrowImage_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    bool isLoading_ = false;
};

// The pull views' default colours and the status texts' strings table.
ui::Color defaultBackgroundColor();
ui::Color defaultTextColor();
constexpr double kTriggerDistance = 65;
constexpr double kLoadingInset = 60;

}  // namespace widgets
