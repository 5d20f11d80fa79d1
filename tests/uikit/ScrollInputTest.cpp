#include <gtest/gtest.h>

#include "platform/uikit/Button.h"
#include "platform/uikit/ScrollView.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

namespace {

// A sideways strip of buttons 60 points wide with 10-point gaps, 300 points shown.
struct Strip {
    std::shared_ptr<ScrollView> scroll;
    std::vector<std::shared_ptr<Button>> buttons;
    std::vector<int> taps, cancels;
    Strip() {
        scroll = std::make_shared<ScrollView>(Rect(10, 100, 300, 50));
        double x = 5;
        for (int i = 0; i < 10; ++i) {
            auto b = std::make_shared<Button>(Rect(x, 5, 60, 40));
            b->setTitle(std::to_string(i));
            b->addTarget([this, i](Control*) { taps.push_back(i); }, ControlEventTouchUpInside);
            b->addTarget([this, i](Control*) { cancels.push_back(i); }, ControlEventTouchCancel);
            scroll->addSubview(b);
            buttons.push_back(b);
            x += 70;
        }
        scroll->setContentSize({x, 50});
    }
    Point centreOf(int i) const {
        View* b = buttons[std::size_t(i)].get();
        return b->convertPointToView({b->bounds().midX(), b->bounds().midY()}, nullptr);
    }
};

}  // namespace

TEST(UikitScrollInput, ADragFromAButtonScrollsAndCancelsItsTap) {
    test::UiDriver d;
    Strip s;
    d.show(s.scroll);

    // A few points of wobble keep the tap.
    Point c = s.centreOf(1);
    ASSERT_TRUE(d.mouseDrag(c, {c.x - 4, c.y + 2}, 4));
    EXPECT_EQ(s.taps, (std::vector<int>{1}));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 0}));

    // Past the slop the strip follows the pointer from where it was pressed.
    ASSERT_TRUE(d.mouseDrag(c, {c.x - 100, c.y}, 10));
    EXPECT_EQ(s.taps, (std::vector<int>{1}));
    EXPECT_EQ(s.cancels, (std::vector<int>{1}));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{100, 0}));
    EXPECT_FALSE(s.buttons[1]->isHighlighted());

    // A drag along the axis the strip cannot scroll leaves the button its touch.
    c = s.centreOf(3);
    ASSERT_TRUE(d.mouseDrag(c, {c.x, c.y + 30}, 5));
    EXPECT_EQ(s.cancels.size(), 1u);
    EXPECT_EQ(s.scroll->contentOffset(), (Point{100, 0}));

    // Dragged past its end, it settles back at the end.
    c = s.centreOf(5);
    ASSERT_TRUE(d.mouseDrag(c, {c.x - 600, c.y}, 10));
    EXPECT_EQ(s.scroll->contentOffset(), s.scroll->maximumContentOffset());
    EXPECT_TRUE(s.taps.size() == 1u);
}

TEST(UikitScrollInput, WheelAndTouchpadScrollTheViewUnderThePointer) {
    test::UiDriver d;
    Strip s;
    auto host = std::make_shared<View>(Rect(0, 0, 320, 504));
    auto list = std::make_shared<ScrollView>(Rect(0, 200, 320, 200));
    list->setContentSize({320, 1000});
    host->addSubview(s.scroll);
    host->addSubview(list);
    d.show(host);

    // The sideways strip takes the wheel's turns: one notch away from the person moves the
    // content back, one towards them moves it on, 40 points a notch, within the ends.
    Point over = s.centreOf(2);
    ASSERT_TRUE(d.wheel(over, 0, -2));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{80, 0}));
    ASSERT_TRUE(d.wheel(over, 0, 1));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{40, 0}));
    ASSERT_TRUE(d.wheel(over, 0, 10));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));

    // A vertical list scrolls under the pointer, and stops at its end.
    ASSERT_TRUE(d.wheel({160, 300}, 0, -3));
    EXPECT_EQ(list->contentOffset(), (Point{0, 120}));
    ASSERT_TRUE(d.wheel({160, 300}, 0, -100));
    EXPECT_EQ(list->contentOffset(), (Point{0, 800}));

    // A touchpad swipe drags by its pixels; on a paging view it settles on a page.
    ASSERT_TRUE(d.touchpadSwipe(over, -50, 0));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{50, 0}));
    s.scroll->setPagingEnabled(true);
    ASSERT_TRUE(d.touchpadSwipe(over, -200, 0));
    EXPECT_EQ(s.scroll->contentOffset(), (Point{300, 0}));
    ASSERT_TRUE(d.wheel(over, 0, -1));
    EXPECT_EQ(s.scroll->contentOffset(), s.scroll->maximumContentOffset());  // the last page
    EXPECT_TRUE(s.taps.empty());
}
