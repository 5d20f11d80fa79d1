/*
 * Measures whether the title, the back button and a bar button stand out from the navigation bar,
 * on a dark picture and on the plain light bar. For both backgrounds a window snapshot is taken
 * and the contrast between the lightest and darkest pixel around each text must reach 4.5. A title
 * colour set explicitly must then survive a change of background.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {

// Relative luminance as used for contrast ratios: each sRGB channel is made linear, then weighted
// by how bright it appears. Black gives 0 and white gives 1.
double luminance(const Color& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red) + 0.7152 * lin(c.green) + 0.0722 * lin(c.blue);
}

// The contrast between the lightest and the darkest pixel of a region of a window picture:
// the text against the bar behind it.
double contrastIn(const Image& shot, const Rect& points) {
    // The limits start reversed so that the first pixel sets both. A region without pixels would
    // give 0.05 / 1.05, which fails the 4.5 asked for. The scale turns points into pixels.
    double s = shot.scale(), lo = 1, hi = 0;
    for (int y = int(points.y() * s); y < int(points.maxY() * s); ++y)
        for (int x = int(points.x() * s); x < int(points.maxX() * s); ++x) {
            double l = luminance(shot.colorAtPixel(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return (hi + 0.05) / (lo + 0.05);
}

Rect onScreen(View* v) { return v->convertRectToView(v->bounds(), nullptr); }

}  // namespace

TEST(UikitNavigationBar, TitleAndBarButtonsReadClearlyOnTheBar) {
    test::UiDriver d;
    auto root = std::make_shared<ViewController>();
    root->setTitle("首页");
    auto nav = std::make_shared<NavigationController>(root);
    d.setRootViewController(nav);
    auto next = std::make_shared<ViewController>();
    next->setTitle("交易记录");
    auto refresh = std::make_shared<BarButtonItem>("刷新", BarButtonItemStyle::Plain, nullptr);
    next->navigationItem().setRightBarButtonItem(refresh);
    nav->pushViewController(next, false);
    d.processEvents();
    NavigationBar* bar = nav->navigationBar();

    const struct {
        const char* shot;
        ImagePtr background;
        bool dark;
    } cases[] = {{"navigation-bar-dark", Image::imageNamed("navBg"), true},
                 {"navigation-bar-light", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        bar->setBackgroundImage(c.background);
        d.processEvents();
        // The bar works out its darkness from the background it was given, and its texts take
        // their colours to match.
        EXPECT_EQ(bar->isDark(), c.dark);
        ASSERT_NE(bar->backButton(), nullptr);
        auto shot = d.window().snapshot();
        EXPECT_FALSE(d.saveScreenshot(c.shot).empty());
        View* title = nullptr;
        for (auto& v : bar->subviews())
            if (auto* l = dynamic_cast<Label*>(v.get()); l && l->text() == "交易记录") title = l;
        ASSERT_NE(title, nullptr);
        Rect t = onScreen(title);
        Size text = sizeWithFont("交易记录", bar->titleFont());
        // Where the title's glyphs are, in the middle of the label.
        Rect glyphs(t.midX() - text.width / 2, t.midY() - text.height / 2, text.width, text.height);
        EXPECT_GE(contrastIn(*shot, glyphs), 4.5);
        // Trimming 4 points at the sides and 6 at top and bottom keeps pixels at the view's border
        // out of the measurement.
        EXPECT_GE(contrastIn(*shot, onScreen(bar->backButton()).insetBy(4, 6)), 4.5);
        EXPECT_GE(contrastIn(*shot, onScreen(refresh->barView(c.dark).get()).insetBy(4, 6)), 4.5);
    }
    // A colour of the screen's own is kept.
    bar->setTitleTextAttributes(Font::boldSystemFontOfSize(18), Color::colorWithRed(1, 0, 0));
    // Returning from the light bar to the dark picture is a change that would otherwise pick a new
    // title colour.
    bar->setBackgroundImage(Image::imageNamed("navBg"));
    d.processEvents();
    for (auto& v : bar->subviews()) {
        auto* l = dynamic_cast<Label*>(v.get());
        if (l && l->text() == "交易记录") {
            EXPECT_EQ(l->textColor(), Color::colorWithRed(1, 0, 0));
        }
    }
}
