/*
 * Runs the pull header as a small state machine fed by the scroll view's events. Dragging past
 * kTriggerDistance switches normal to pulling and back, and releasing beyond it tells the delegate
 * and enters loading. Loading holds the top inset open until
 * refreshScrollViewDataSourceDidFinishedLoading() is called. The scroll methods decide when to
 * switch, setState() changes texts, arrow and spinner, and isLoading_ blocks a second trigger
 * meanwhile.
 */
#include "widgets/RefreshTableHeaderView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Strings.h"
#include "widgets/BundleStrings.h"

using namespace ui;

namespace widgets {

namespace {
const char* kTable = "PullRefreshTableViewLan";
std::string lookup(const std::string& key) { return bundleLocalizedString(key, kTable); }
}  // namespace

Color defaultBackgroundColor() {
    return Color::colorWithRed(226 / 255.0, 231 / 255.0, 237 / 255.0);
}
Color defaultTextColor() { return Color::colorWithRed(87 / 255.0, 108 / 255.0, 137 / 255.0); }

RefreshTableHeaderView::RefreshTableHeaderView(const Rect& frame) : View(frame) {
    // Everything is placed from the bottom edge, which is the part a pull uncovers first. With H =
    // 100, b is 70: the date label starts at 70, the status at 52, the arrow at 35 and the spinner
    // at 62.
    double H = frame.height(), W = bounds().width(), b = H - 30;
    isLoading_ = false;

    lastUpdatedLabel_ = std::make_shared<Label>(Rect(0, b, W, 20));
    lastUpdatedLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    lastUpdatedLabel_->setFont(Font::systemFontOfSize(12));
    lastUpdatedLabel_->setShadowOffset({0, 1});
    lastUpdatedLabel_->setBackgroundColor(Color::clearColor());
    lastUpdatedLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(lastUpdatedLabel_);

    statusLabel_ = std::make_shared<Label>(Rect(0, b - 18, W, 20));
    statusLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    statusLabel_->setFont(Font::boldSystemFontOfSize(13));
    statusLabel_->setShadowOffset({0, 1});
    statusLabel_->setBackgroundColor(Color::clearColor());
    statusLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(statusLabel_);

    arrowImage_ = std::make_shared<ImageView>(Rect(25, b - 35, 30, 55));
    arrowImage_->setContentMode(ContentMode::ScaleAspectFit);
    arrowImage_->setBackgroundColor(Color::clearColor());
    addSubview(arrowImage_);

    activityView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    activityView_->setFrame(Rect(25, b - 8, 20, 20));
    addSubview(activityView_);

    // Must come after the subviews are made, since both calls write to them. There is no delegate
    // yet, so the date label starts empty.
    setState(PullStateNormal);
    setBackgroundColor(std::nullopt, std::nullopt, nullptr);
}

void RefreshTableHeaderView::setBackgroundColor(const std::optional<Color>& background,
                                                const std::optional<Color>& text, ImagePtr arrow) {
    View::setBackgroundColor(background.value_or(widgets::defaultBackgroundColor()));
    Color t = text.value_or(widgets::defaultTextColor());
    for (Label* l : {lastUpdatedLabel_.get(), statusLabel_.get()}) {
        l->setTextColor(t);
        l->setShadowColor(t.withAlpha(0.1));
    }
    arrowImage_->setImage(arrow ? arrow : Image::imageNamed("blueArrow.png"));
}

void RefreshTableHeaderView::refreshLastUpdatedDate() {
    std::optional<ns::Date> date;
    if (delegate_) date = delegate_->refreshTableHeaderDataSourceLastUpdated(this);
    if (date) {
        // Negative for a past date. Refreshed 90 seconds ago gives t = -90 and n = 1, the singular
        // minute text; 7200 seconds ago gives t = -7200 and 2 hours. Parts of a unit are cut off,
        // and exactly 3600 seconds already counts as 1 hour.
        double t = date->secondsSince1970 - ns::clock().wallTime().secondsSince1970;
        long n;
        std::string key;
        if (t > -3600) {
            n = long(-t / 60);
            key = n == 1 ? "Updated %ld minute ago" : "Updated %ld minutes ago";
        } else if (t > -86400) {
            n = long(-t / 3600);
            key = n == 1 ? "Updated %ld hour ago" : "Updated %ld hours ago";
        } else {
            n = long(-t / 86400);
            key = n == 1 ? "Updated %ld day ago" : "Updated %ld days ago";
        }
        // The count goes in where the format names it; the table's text is never a format.
        lastUpdatedLabel_->setText(ns::replaceOccurrences(lookup(key), "%ld", std::to_string(n)));
    } else {
        lastUpdatedLabel_->setText("");
    }
    double H = bounds().height(), W = bounds().width();
    // Without a date line the status text moves down 10 points to fill the gap: with H = 100 it
    // sits at 62 instead of 52.
    double up = lastUpdatedLabel_->text().empty() ? 8 : 18;
    statusLabel_->setFrame(Rect(0, H - 30 - up, W, 20));
}

void RefreshTableHeaderView::setState(int state) {
    switch (state) {
        case PullStatePulling:
            statusLabel_->setText(lookup("Release to refresh..."));
            View::animateWithDuration(
                0.18, [this] { arrowImage_->setTransform(AffineTransform::makeRotation(M_PI)); });
            break;
        case PullStateNormal:
            // state_ still holds the old state here, as it is assigned after the switch; assigning
            // it earlier would lose this animation.
            if (state_ == PullStatePulling)
                View::animateWithDuration(
                    0.18, [this] { arrowImage_->setTransform(AffineTransform::identity()); });
            statusLabel_->setText(lookup("Pull down to refresh..."));
            activityView_->stopAnimating();
            arrowImage_->setHidden(false);
            // Coming from loading, the hidden arrow may still be turned from the pull, so it is
            // set upright without an animation.
            arrowImage_->setTransform(AffineTransform::identity());
            refreshLastUpdatedDate();
            break;
        case PullStateLoading:
            statusLabel_->setText(lookup("Loading..."));
            activityView_->startAnimating();
            arrowImage_->setHidden(true);
            break;
        default:
            break;
    }
    state_ = state;
}

void RefreshTableHeaderView::refreshScrollViewDidScroll(ScrollView* s) {
    double y = s->contentOffset().y;
    EdgeInsets inset = s->contentInset();
    if (state_ == PullStateLoading) {
        // The inset follows the offset up to kLoadingInset: y = -40 gives 40, y = -90 gives 60,
        // and y = 20 gives 0, so no gap stays open once the rows are scrolled up.
        double p = y <= 0 ? -y : 0;
        inset.top = std::min(p, widgets::kLoadingInset);
        s->setContentInset(inset);
    } else if (s->isDragging()) {
        // Pulling to y = -70 switches to pulling, and easing back to -50 returns to normal. At
        // exactly -65 neither test holds and the state stays as it was.
        if (state_ == PullStatePulling && y > -widgets::kTriggerDistance && y < 0 && !isLoading_)
            setState(PullStateNormal);
        else if (state_ == PullStateNormal && y < -widgets::kTriggerDistance && !isLoading_)
            setState(PullStatePulling);
        if (inset.top != 0) {
            inset.top = 0;
            s->setContentInset(inset);
        }
    }
}

void RefreshTableHeaderView::refreshScrollViewDidEndDragging(ScrollView* s) {
    if (s->contentOffset().y <= -widgets::kTriggerDistance && !isLoading_) {
        // Loading starts once the delegate has returned, so the delegate must report the finish
        // later and not from inside this callback.
        if (delegate_) delegate_->refreshTableHeaderDidTriggerRefresh(this);
        startAnimatingWithScrollView(s);
    }
}

void RefreshTableHeaderView::refreshScrollViewWillBeginDragging(ScrollView*) {
    refreshLastUpdatedDate();
}

void RefreshTableHeaderView::startAnimatingWithScrollView(ScrollView* s) {
    isLoading_ = true;
    setState(PullStateLoading);
    View::animateWithDuration(0.2, [s] {
        EdgeInsets inset = s->contentInset();
        inset.top = widgets::kLoadingInset;
        s->setContentInset(inset);
    });
    Point o = s->contentOffset();
    // At offset 0 the loading was started by code and not by a pull, so the table is scrolled down
    // to bring the header into view.
    if (o.y == 0) s->setContentOffset({o.x, -widgets::kTriggerDistance}, true);
}

void RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView* s) {
    isLoading_ = false;
    View::animateWithDuration(0.3, [s] {
        EdgeInsets inset = s->contentInset();
        inset.top = 0;
        s->setContentInset(inset);
    });
    // Returning to normal asks the delegate for the date again, so a new date should be stored
    // before this method is called.
    setState(PullStateNormal);
}

}  // namespace widgets
