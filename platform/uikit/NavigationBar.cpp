#include "platform/uikit/NavigationBar.h"

#include <cmath>

#include "platform/uikit/Button.h"
#include "platform/uikit/GraphicsContext.h"

namespace ui {

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(titleFont_);
    titleLabel_->setTextColor(titleColor_);
    addSubview(titleLabel_);
}

void NavigationBar::setBackgroundImage(ImagePtr image, BarMetrics) {
    background_ = std::move(image);
    rebuild();
}

namespace {
// Relative luminance, as contrast is judged.
double luminance(const Color& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red) + 0.7152 * lin(c.green) + 0.0722 * lin(c.blue);
}
}  // namespace

bool NavigationBar::isDark() const {
    if (style_ != BarStyle::Default) return true;
    if (background_ && background_->pixelWidth() > 0 && background_->pixelHeight() > 0) {
        // The mean over a grid of samples, transparent parts counted as the light default.
        double sum = 0;
        int n = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j) {
                Color c = background_->colorAtPixel((2 * i + 1) * background_->pixelWidth() / 16,
                                                    (2 * j + 1) * background_->pixelHeight() / 8);
                sum +=
                    c.alpha * luminance(c) + (1 - c.alpha) * luminance(Color::colorWithWhite(0.97));
                ++n;
            }
        return sum / n < 0.18;
    }
    if (!barTint_.isClear()) return luminance(barTint_) < 0.18;
    return false;
}

void NavigationBar::setTitleTextAttributes(const Font& font, const Color& color) {
    titleFont_ = font;
    titleColor_ = color;
    titleColorSet_ = true;
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(color);
    setNeedsLayout();
}

void NavigationBar::showItem(NavigationItem* item, const std::string& back,
                             std::function<void()> onBack) {
    if (item_ && item_ != item) item_->setChangeHandler({});
    item_ = item;
    backTitle_ = back;
    onBack_ = std::move(onBack);
    if (item_) item_->setChangeHandler([this] { rebuild(); });
    rebuild();
}

std::string NavigationBar::shownTitle() const { return titleLabel_->text(); }

void NavigationBar::rebuild() {
    for (auto& v : left_) v->removeFromSuperview();
    for (auto& v : right_) v->removeFromSuperview();
    if (titleView_) titleView_->removeFromSuperview();
    if (backButton_) backButton_->removeFromSuperview();
    left_.clear();
    right_.clear();
    leftGaps_.clear();
    rightGaps_.clear();
    titleView_.reset();
    backButton_.reset();
    titleLabel_->setText(item_ ? item_->title() : "");
    bool dark = isDark();
    titleLabel_->setTextColor(titleColorSet_ ? titleColor_
                              : dark         ? Color::whiteColor()
                                             : Color::blackColor());
    if (item_) {
        if (item_->titleView()) {
            titleView_ = item_->titleView();
            addSubview(titleView_);
        }
        double gap = 0;
        for (auto& i : item_->leftBarButtonItems()) {
            if (i && i->systemItem() == BarButtonSystemItem::FixedSpace) gap += i->width();
            if (auto v = i ? i->barView(dark) : nullptr) {
                left_.push_back(v);
                leftGaps_.push_back(gap);
                gap = 0;
                addSubview(v);
            }
        }
        gap = 0;
        for (auto& i : item_->rightBarButtonItems()) {
            if (i && i->systemItem() == BarButtonSystemItem::FixedSpace) gap += i->width();
            if (auto v = i ? i->barView(dark) : nullptr) {
                right_.push_back(v);
                rightGaps_.push_back(gap);
                gap = 0;
                addSubview(v);
            }
        }
        if (left_.empty() && !item_->hidesBackButton() && !backTitle_.empty()) {
            auto b = std::make_shared<Button>(Rect(0, 0, 60, 30));
            b->setTitle("‹ " + backTitle_);
            Color c = dark ? Color::whiteColor() : Color::colorWithRed(0, 100 / 255.0, 220 / 255.0);
            b->setTitleColor(c);
            b->setTitleColor(c.withAlpha(0.4), ControlStateHighlighted);
            b->titleLabel()->setFont(Font::systemFontOfSize(16));
            Size s = b->sizeThatFits({});
            b->setFrame(Rect(0, 0, s.width + 12, 30));
            b->addTarget(
                [this](Control*) {
                    if (onBack_) onBack_();
                },
                ControlEventTouchUpInside);
            backButton_ = b;
            addSubview(b);
        }
    }
    setNeedsLayout();
    layoutSubviews();
}

namespace {
// The space the bar keeps at its ends (a screen may take some back with a negative fixed space
// before its button), and between neighbouring items.
constexpr double kEdgeMargin = 16;
constexpr double kItemGap = 5;
}  // namespace

void NavigationBar::layoutSubviews() {
    double h = bounds().height(), w = bounds().width();
    double x = kEdgeMargin;
    auto place = [&](const std::shared_ptr<View>& v, bool fromLeft) {
        Size s = v->bounds().size;
        if (fromLeft) {
            v->setFrame(Rect(x, (h - s.height) / 2, s.width, s.height));
            x += s.width + kItemGap;
        }
    };
    if (backButton_) place(backButton_, true);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        x += leftGaps_[i];
        place(left_[i], true);
    }
    double leftEdge = x;
    double rx = w - kEdgeMargin;
    for (std::size_t i = 0; i < right_.size(); ++i) {
        auto& v = right_[i];
        rx -= rightGaps_[i];
        Size s = v->bounds().size;
        rx -= s.width;
        v->setFrame(Rect(rx, (h - s.height) / 2, s.width, s.height));
        rx -= kItemGap;
    }
    double side = std::max(leftEdge, w - rx);
    if (titleView_) {
        Size s = titleView_->bounds().size;
        titleView_->setFrame(Rect((w - s.width) / 2, (h - s.height) / 2, s.width, s.height));
        titleLabel_->setHidden(true);
    } else {
        titleLabel_->setHidden(false);
        titleLabel_->setFrame(Rect(side, 0, std::max(0.0, w - 2 * side), h));
    }
}

void NavigationBar::drawRect(GraphicsContext& ctx, const Rect& r) {
    if (background_) {
        ctx.drawImage(*background_, r);
        return;
    }
    Color fill = !barTint_.isClear()           ? barTint_
                 : style_ == BarStyle::Default ? Color::colorWithWhite(0.97)
                                               : Color::colorWithWhite(0.1);
    ctx.setFillColor(fill);
    ctx.fillRect(r);
    ctx.setFillColor(Color::colorWithWhite(0.7));
    ctx.fillRect(Rect(r.x(), r.maxY() - 0.5, r.width(), 0.5));
}

}  // namespace ui
