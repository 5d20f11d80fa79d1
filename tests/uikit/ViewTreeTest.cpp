/*
 * Builds small view trees and checks their geometry, hit testing, resizing, animation and pattern
 * drawing against results worked out by hand. Points travel between views through
 * convertPointToView, where a null target stands for the window. The animation tests tell the
 * model values, which change at once, from the presentation frame, which moves as the driver's
 * clock is advanced. Views get a window by being shown through the driver, and lose it when the
 * driver goes.
 */
#include <gtest/gtest.h>

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/View.h"
#include "platform/uikit/Window.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

TEST(UikitViewTree, FramesBoundsCenterAndTags) {
    test::UiDriver d;
    auto root = std::make_shared<View>(Rect(10, 20, 200, 100));
    auto child = std::make_shared<View>(Rect(5, 5, 50, 40));
    auto grandchild = std::make_shared<View>(Rect(1, 2, 3, 4));
    child->setTag(7);
    grandchild->setTag(9);
    root->addSubview(child);
    child->addSubview(grandchild);

    EXPECT_EQ(root->center(), (Point{110, 70}));
    EXPECT_EQ(root->bounds(), Rect(0, 0, 200, 100));
    EXPECT_EQ(root->viewWithTag(9), grandchild.get());
    EXPECT_EQ(root->viewWithTag(7), child.get());
    EXPECT_EQ(root->viewWithTag(42), nullptr);
    EXPECT_EQ(grandchild->superview(), child.get());

    // A point in the grandchild, seen from the root.
    EXPECT_EQ(grandchild->convertPointToView({0, 0}, root.get()), (Point{6, 7}));
    // The way back from 5 + 1 and 5 + 2; the root's own origin of (10, 20) plays no part, as both
    // ends lie inside it.
    EXPECT_EQ(root->convertPointToView({6, 7}, grandchild.get()), (Point{0, 0}));

    // Scrolling the child's bounds moves what it shows.
    child->setBounds(Rect(0, 10, 50, 40));
    // The bounds origin is taken off on the way up: 2 - 10 + 5 = -3.
    EXPECT_EQ(grandchild->convertPointToView({0, 0}, root.get()), (Point{6, -3}));

    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    // The child is still alive through the test's own pointer, so a null here means the search no
    // longer reaches it.
    EXPECT_EQ(root->viewWithTag(7), nullptr);
    EXPECT_TRUE(root->subviews().empty());
}

TEST(UikitViewTree, HitTestingSkipsHiddenTransparentAndInertViews) {
    test::UiDriver d;
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto back = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto front = std::make_shared<View>(Rect(0, 0, 50, 50));
    root->addSubview(back);
    root->addSubview(front);
    // The point lies in both subviews, and the one added later is in front.
    EXPECT_EQ(root->hitTest({10, 10}), front.get());
    EXPECT_EQ(root->hitTest({80, 80}), back.get());
    EXPECT_EQ(root->hitTest({120, 10}), nullptr);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    for (const Case& c :
         {Case{"hidden", [&] { front->setHidden(true); }},
          Case{"transparent", [&] { front->setAlpha(0); }},
          Case{"no interaction", [&] { front->setUserInteractionEnabled(false); }}}) {
        // All three properties are put back first, so each case is judged on its own change alone.
        front->setHidden(false);
        front->setAlpha(1);
        front->setUserInteractionEnabled(true);
        c.change();
        EXPECT_EQ(root->hitTest({10, 10}), back.get()) << c.what;
    }
}

TEST(UikitViewTree, TransformsKeepCenterAndMapPoints) {
    test::UiDriver d;
    auto root = std::make_shared<View>(Rect(0, 0, 320, 480));
    auto v = std::make_shared<View>(Rect(100, 100, 40, 20));
    root->addSubview(v);
    v->setTransform(AffineTransform::makeRotation(M_PI / 2));
    Rect f = v->frame();
    // Compared with a tolerance because the cosine of M_PI / 2 is not exactly zero in floating
    // point.
    EXPECT_NEAR(f.width(), 20, 1e-9);
    EXPECT_NEAR(f.height(), 40, 1e-9);
    EXPECT_EQ(v->center(), (Point{120, 110}));
    // From the centre (120, 110) the corner lies at (20, -10); a quarter turn with y pointing down
    // makes that (10, 20), which is (130, 130) in the root.
    Point p = v->convertPointToView({40, 0}, root.get());  // top-right corner turns to bottom-right
    EXPECT_NEAR(p.x, 130, 1e-9);
    EXPECT_NEAR(p.y, 130, 1e-9);
}

TEST(UikitViewTree, AutoresizingFollowsTheSuperview) {
    test::UiDriver d;
    auto host = std::make_shared<View>(Rect(0, 0, 320, 480));
    auto fill = std::make_shared<View>(Rect(0, 0, 320, 480));
    fill->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto centred = std::make_shared<View>(Rect(110, 190, 100, 100));
    centred->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    host->addSubview(fill);
    host->addSubview(centred);
    host->setFrame(Rect(0, 0, 320, 568));
    EXPECT_EQ(fill->frame(), Rect(0, 0, 320, 568));
    // The host grows by 88 points, and the equal margins above and below share it: 190 + 44 = 234,
    // with the size unchanged.
    EXPECT_EQ(centred->frame(), Rect(110, 234, 100, 100));
}

TEST(UikitAnimation, ModelChangesAtOnceAndCompletionWaitsForTheClock) {
    test::UiDriver d;
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    d.show(v);
    // A completion told as unfinished adds 100, and a second call adds again, so exactly 1 means
    // one finished call.
    int done = 0;
    View::animateWithDuration(
        0.3,
        [&] {
            v->setFrame(Rect(100, 0, 10, 10));
            v->setAlpha(0.5);
        },
        [&](bool finished) { done += finished ? 1 : 100; });
    EXPECT_EQ(v->frame(), Rect(100, 0, 10, 10));
    EXPECT_DOUBLE_EQ(v->alpha(), 0.5);
    EXPECT_EQ(done, 0);
    d.advance(0.15);
    // Only the two ends are ruled out at half time, which leaves the easing curve free.
    EXPECT_GT(v->presentationFrame().x(), 0);
    EXPECT_LT(v->presentationFrame().x(), 100);
    EXPECT_EQ(done, 0);
    // The clock now stands at 0.35, past the duration of 0.3.
    d.advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v->presentationFrame(), Rect(100, 0, 10, 10));
}

TEST(UikitViewTree, ViewsOutlivingTheirWindowAreOffScreen) {
    auto kept = std::make_shared<View>(Rect(0, 0, 10, 10));
    auto inner = std::make_shared<View>(Rect(0, 0, 5, 5));
    kept->addSubview(inner);
    {
        test::UiDriver d;
        d.show(kept);
        EXPECT_EQ(inner->window(), &d.window());
    }
    // The driver's window went with the block above. Both levels must forget it, while the link
    // between the two views stays.
    EXPECT_EQ(kept->window(), nullptr);
    EXPECT_EQ(inner->window(), nullptr);
    EXPECT_EQ(inner->superview(), kept.get());
}

TEST(UikitAnimation, OldStyleBlocksReportTheirNameWhenTheyStop) {
    test::UiDriver d;
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    d.show(v);
    std::vector<std::string> stopped;
    View::beginAnimations("slide");
    View::setAnimationDuration(0.5);
    View::setAnimationDidStop([&](const std::string& name, bool finished) {
        // The question mark would make an interrupted animation differ from the plain name
        // expected below.
        stopped.push_back(name + (finished ? "" : "?"));
    });
    // Set between begin and commit, so this change is the one animated over the 0.5 chosen above.
    v->setCenter({100, 100});
    View::commitAnimations();
    EXPECT_EQ(v->center(), (Point{100, 100}));
    d.advance(0.3);
    EXPECT_TRUE(stopped.empty());
    EXPECT_NE(v->presentationFrame().center(), (Point{100, 100}));
    d.advance(0.3);
    EXPECT_EQ(stopped, (std::vector<std::string>{"slide"}));
    View::commitAnimations();  // nothing open: nothing happens
}

TEST(UikitViewTree, APatternTilesInPointsFromTheViewsCorner) {
    test::UiDriver d;
    // A 10-point tile of a double-scale image: red over blue.
    ImageContext tile({10, 10}, true, 2);
    // The tile is 20 pixels across but must repeat every 10 points. If its pixels were taken for
    // points, the red would reach down to 10 and the probe at y 7 would fail.
    tile.context().setFillColor(Color::colorWithRed(1, 0, 0));
    tile.context().fillRect(Rect(0, 0, 10, 5));
    tile.context().setFillColor(Color::colorWithRed(0, 0, 1));
    tile.context().fillRect(Rect(0, 5, 10, 5));
    auto view = std::make_shared<View>(Rect(0, 40, 40, 30));
    view->setBackgroundColor(Color::colorWithPatternImage(tile.image()));
    d.show(view);
    auto shot = d.window().snapshot();
    double s = shot->scale();
    auto at = [&](double x, double y) {
        Point p = view->convertPointToView({x, y}, nullptr);
        return shot->colorAtPixel(int(p.x * s), int(p.y * s));
    };
    // The three columns fall in different tiles, and 12 and 27 repeat the rows 2 and 7 of a tile
    // further down.
    for (double x : {2.0, 17.0, 33.0}) {
        EXPECT_GT(at(x, 2).red, 0.9);
        EXPECT_GT(at(x, 7).blue, 0.9);
        EXPECT_GT(at(x, 12).red, 0.9);
        EXPECT_GT(at(x, 27).blue, 0.9);
    }
}
