/*
 * Drives a pull-up-to-load footer from the scroll events its owner forwards. Dragging moves it
 * between the normal and pulling states, and a release far enough past the bottom tells the
 * delegate and enters loading, where a bottom inset keeps the footer in view. The owner must
 * report the end of the load, which clears the inset and returns to normal; until then no further
 * load is triggered. The distances are worked out afresh from the scroll view on each call.
 */
#include "widgets/LoadMoreFooterView.h"

#include <algorithm>
#include <cmath>

#include "widgets/BundleStrings.h"

using namespace ui;

namespace widgets {

LoadMoreFooterView::LoadMoreFooterView(const Rect& frame) : View(frame) {
    isLoading_ = false;
    statusLabel_ = std::make_shared<Label>(Rect(0, 20, frame.width(), 20));
    statusLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    statusLabel_->setFont(Font::boldSystemFontOfSize(13));
    statusLabel_->setShadowOffset({0, 1});
    statusLabel_->setBackgroundColor(Color::clearColor());
    statusLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(statusLabel_);

    arrowImage_ = std::make_shared<ImageView>(Rect(25, 10, 30, 55));
    arrowImage_->setContentMode(ContentMode::ScaleAspectFit);
    arrowImage_->setBackgroundColor(Color::clearColor());
    addSubview(arrowImage_);

    activityView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    activityView_->setFrame(Rect(25, 22, 20, 20));
    addSubview(activityView_);

    // Both calls below use the label, arrow and spinner, so they come after all three exist.
    setState(PullStateNormal);
    setBackgroundColor(std::nullopt, std::nullopt, nullptr);
}

void LoadMoreFooterView::setBackgroundColor(const std::optional<Color>& background,
                                            const std::optional<Color>& text, ImagePtr arrow) {
    View::setBackgroundColor(background.value_or(widgets::defaultBackgroundColor()));
    Color t = text.value_or(widgets::defaultTextColor());
    statusLabel_->setTextColor(t);
    statusLabel_->setShadowColor(t.withAlpha(0.1));
    arrowImage_->setImage(arrow ? arrow : Image::imageNamed("blueArrow.png"));
}

void LoadMoreFooterView::setState(int state) {
    switch (state) {
        case PullStatePulling:
            statusLabel_->setText(bundleLocalizedString("松开即可更新..."));
            View::animateWithDuration(
                0.18, [this] { arrowImage_->setTransform(AffineTransform::identity()); });
            break;
        case PullStateNormal:
            // The previous state is still in state_ here, because it is overwritten only at the
            // end of the method. Only a cancelled pull turns the arrow back with an animation.
            if (state_ == PullStatePulling)
                View::animateWithDuration(0.18, [this] {
                    arrowImage_->setTransform(AffineTransform::makeRotation(M_PI));
                });
            statusLabel_->setText(bundleLocalizedString("上拉即可更新..."));
            activityView_->stopAnimating();
            arrowImage_->setHidden(false);
            // Half a turn is the arrow's resting position and identity its pulling one. Setting it
            // here also covers construction and the end of a load, where the animated branch is
            // skipped.
            arrowImage_->setTransform(AffineTransform::makeRotation(M_PI));
            break;
        case PullStateLoading:
            statusLabel_->setText(bundleLocalizedString("加载中..."));
            activityView_->startAnimating();
            arrowImage_->setHidden(true);
            break;
        default:
            break;
    }
    state_ = state;
}

double LoadMoreFooterView::scrollViewOffsetFromBottom(const ScrollView* s) {
    // Content 1000 high in a 400 high view ends at offset 600: 1000 - (600 + 400) = 0, and offset
    // 670 gives -70. Taking the smaller height makes a short list start at 0 too: 200 - (0 + 200).
    double contentH = s->contentSize().height, boundsH = s->bounds().height();
    return contentH - (s->contentOffset().y + std::min(boundsH, contentH));
}

double LoadMoreFooterView::visibleTableHeightDiffWithBoundsHeight(const ScrollView* s) {
    double contentH = s->contentSize().height, boundsH = s->bounds().height();
    return boundsH - std::min(boundsH, contentH);
}

void LoadMoreFooterView::refreshScrollViewDidScroll(ScrollView* s) {
    double d = scrollViewOffsetFromBottom(s);
    EdgeInsets inset = s->contentInset();
    if (state_ == PullStateLoading) {
        // While loading, the inset follows the pull but stays between 0 and 60: d = -30 gives 30,
        // d = -90 gives 60, and scrolling back up gives 0. Short content also needs the blank
        // space below it added.
        double p = d <= 0 ? -d : 0;
        p = std::min(p, widgets::kLoadingInset);
        inset.bottom = p == 0 ? 0 : p + visibleTableHeightDiffWithBoundsHeight(s);
        s->setContentInset(inset);
    } else if (s->isDragging()) {
        if (state_ == PullStatePulling && d > -widgets::kTriggerDistance && d < 0 && !isLoading_)
            setState(PullStateNormal);
        else if (state_ == PullStateNormal && d < -widgets::kTriggerDistance && !isLoading_)
            setState(PullStatePulling);
        // A drag outside loading drops any bottom inset still set.
        if (inset.bottom != 0) {
            inset.bottom = 0;
            s->setContentInset(inset);
        }
    }
}

void LoadMoreFooterView::refreshScrollViewDidEndDragging(ScrollView* s) {
    if (scrollViewOffsetFromBottom(s) <= -widgets::kTriggerDistance && !isLoading_) {
        // The delegate is told before the loading state is set, so isLoading() still answers false
        // inside this call. The end of the load has to be reported after this method has returned.
        if (delegate_) delegate_->loadMoreTableFooterDidTriggerLoadMore(this);
        startAnimatingWithScrollView(s);
    }
}

void LoadMoreFooterView::startAnimatingWithScrollView(ScrollView* s) {
    isLoading_ = true;
    setState(PullStateLoading);
    double d = scrollViewOffsetFromBottom(s);
    View::animateWithDuration(0.2, [s] {
        EdgeInsets inset = s->contentInset();
        inset.bottom = visibleTableHeightDiffWithBoundsHeight(s) + widgets::kLoadingInset;
        s->setContentInset(inset);
    });
    // A list resting exactly at its bottom, as when loading is started without a pull, is scrolled
    // on by the trigger distance to bring the footer into view.
    if (d == 0) {
        Point o = s->contentOffset();
        s->setContentOffset({o.x, o.y + widgets::kTriggerDistance}, true);
    }
}

void LoadMoreFooterView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView* s) {
    // Clearing the flag lets the next pull trigger again.
    isLoading_ = false;
    View::animateWithDuration(0.3, [s] {
        EdgeInsets inset = s->contentInset();
        inset.bottom = 0;
        s->setContentInset(inset);
    });
    setState(PullStateNormal);
}

}  // namespace widgets
