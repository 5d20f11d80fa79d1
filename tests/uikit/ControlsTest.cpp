/*
 * Exercises buttons, gesture recognizers, raw touches and text measurement. The touch tests place
 * views in the driver's window, send taps or drags and compare what the callbacks collected, so
 * both missing and surplus events show up. The measuring test uses ranges and comparisons between
 * sizes where exact numbers would depend on the font.
 */
#include <gtest/gtest.h>

#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Label.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;

TEST(UikitButton, PerStateTitlesFallBackToNormal) {
    test::UiDriver d;
    Button b(Rect(0, 0, 100, 40));
    b.setTitle("收款");
    b.setTitleColor(Color::redColor());
    b.setTitle("收款中", ControlStateHighlighted);
    EXPECT_EQ(b.titleForState(ControlStateNormal), "收款");
    // No title was set for the disabled state, so the normal one is returned; the colour for the
    // selected state falls back in the same way.
    EXPECT_EQ(b.titleForState(ControlStateDisabled), "收款");
    EXPECT_EQ(b.titleForState(ControlStateHighlighted), "收款中");
    EXPECT_EQ(b.titleColorForState(ControlStateSelected), Color::redColor());
    // The state change alone updates both the current title and the label's text, without a layout
    // call.
    b.setHighlighted(true);
    EXPECT_EQ(b.currentTitle(), "收款中");
    EXPECT_EQ(b.titleLabel()->text(), "收款中");
}

TEST(UikitButton, TouchUpInsideFiresOnlyWhenEnabledAndVisible) {
    test::UiDriver d;
    auto b = std::make_shared<Button>(Rect(10, 10, 100, 40));
    b->setTitle("确定");
    // Each callback adds its own event constant, because the handler receives only the control and
    // not the event that fired.
    std::vector<unsigned> events;
    b->addTarget([&](Control*) { events.push_back(ControlEventTouchDown); }, ControlEventTouchDown);
    // The returned handle is kept because removeTarget needs it to take off this one handler.
    int up = b->addTarget([&](Control*) { events.push_back(ControlEventTouchUpInside); },
                          ControlEventTouchUpInside);
    d.show(b);
    EXPECT_TRUE(d.tap(b.get()));
    EXPECT_EQ(events, (std::vector<unsigned>{ControlEventTouchDown, ControlEventTouchUpInside}));

    events.clear();
    b->setEnabled(false);
    EXPECT_FALSE(d.tap(b.get()));
    b->setEnabled(true);
    b->setHidden(true);
    EXPECT_FALSE(d.tap(b.get()));
    b->setHidden(false);
    b->removeTarget(up);
    EXPECT_TRUE(d.tap(b.get()));
    // The list was last cleared before the two refused taps, so a single entry shows that they
    // fired nothing, and that the removed handler stayed silent while the other one still ran.
    EXPECT_EQ(events, (std::vector<unsigned>{ControlEventTouchDown}));

    // Dragging off the button before lifting the finger is not a tap.
    events.clear();
    b->addTarget([&](Control*) { events.push_back(ControlEventTouchUpOutside); },
                 ControlEventTouchUpOutside);
    Window& w = d.window();
    // The point {50, 20} is the middle of the 100 by 40 button, converted to the window
    // coordinates that the send calls take. Moving by 200 both ways ends well outside the button.
    Point c = b->convertPointToView({50, 20}, nullptr);
    w.sendTouchBegan(c);
    w.sendTouchMoved({c.x + 200, c.y + 200});
    w.sendTouchEnded({c.x + 200, c.y + 200});
    EXPECT_EQ(events, (std::vector<unsigned>{ControlEventTouchDown, ControlEventTouchUpOutside}));
}

TEST(UikitGesture, TapRecognizerAsksItsDelegateAboutEachTouch) {
    test::UiDriver d;
    auto host = std::make_shared<View>(Rect(0, 0, 320, 300));
    auto button = std::make_shared<Button>(Rect(10, 10, 100, 40));
    button->setTitle("提交");
    int pressed = 0, tapped = 0;
    button->addTarget([&](Control*) { ++pressed; }, ControlEventTouchUpInside);
    host->addSubview(button);
    // The forms' idiom: tapping the background closes the keyboard, but never on controls.
    struct NotOnControls : GestureRecognizerDelegate {
        bool gestureRecognizer(GestureRecognizer*, const Touch& t) override {
            // The cast gives null for a plain view, so the touch is accepted; on a button it
            // succeeds, the answer is false and the recognizer leaves the touch alone.
            return dynamic_cast<Control*>(t.view) == nullptr;
        }
    } delegate;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer*) { ++tapped; });
    tap->setDelegate(&delegate);
    host->addGestureRecognizer(tap);
    d.show(host);

    EXPECT_TRUE(d.tap(button.get()));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tapped, 0);
    // The button covers 10 to 110 across and 10 to 50 down, so {200, 200} falls on the host
    // itself.
    d.window().tapAt(host->convertPointToView({200, 200}, nullptr));
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(tap->view(), host.get());
}

TEST(UikitLabel, MeasuresChineseTextAndWrapsWithinAWidth) {
    test::UiDriver d;
    Font f = Font::systemFontOfSize(16);
    Size one = sizeWithFont("暂无数据", f);
    // Four full-width characters at size 16 come to about 64; the bounds leave room for
    // differences between fonts.
    EXPECT_GT(one.width, 50);
    EXPECT_LT(one.width, 80);
    EXPECT_GE(one.height, 16);
    std::string longText =
        "商户收款成功后，款项将在下一个工作日结算到您绑定的提现银行卡中，请注意查收。";
    Size wrapped = sizeWithFont(longText, f, {200, 9999}, LineBreakMode::WordWrap);
    EXPECT_LE(wrapped.width, 200);
    // The text has 38 characters, about 600 wide in one line, so a width of 200 needs more than
    // three lines' worth of room.
    EXPECT_GE(wrapped.height, 3 * one.height);
    Size cut = sizeWithFont(longText, f, {200, 9999}, LineBreakMode::TailTruncation);
    // Truncation keeps to one line however much height is offered.
    EXPECT_EQ(cut.height, one.height);

    Label l(Rect(0, 0, 200, 20));
    l.setText(longText);
    // Zero means no limit on lines; with the default left in place the height could not be relied
    // on to match the wrapped text.
    l.setNumberOfLines(0);
    l.setFont(f);
    // The height of 0 passed here does not cap the result, which equals the full wrapped height.
    Size fit = l.sizeThatFits({200, 0});
    EXPECT_EQ(fit.height, wrapped.height);
    // The descender is negative, so code that adds up line heights must subtract it.
    EXPECT_LT(f.descender(), 0);
}

TEST(UikitGesture, RawTouchesAndPanRecognizer) {
    test::UiDriver d;
    // A signature pad: raw touches drawn into a path.
    struct Pad : View {
        using View::View;
        std::vector<Point> points;
        void touchesBegan(const std::vector<Touch>& t) override {
            // Follows the first touch only and needs a list that is not empty. Points are stored
            // in the pad's own coordinates, so its position in the window does not matter.
            points.push_back(t[0].locationInView(this));
        }
        void touchesMoved(const std::vector<Touch>& t) override {
            points.push_back(t[0].locationInView(this));
        }
        void touchesEnded(const std::vector<Touch>& t) override {
            points.push_back(t[0].locationInView(this));
        }
    };
    auto pad = std::make_shared<Pad>(Rect(10, 10, 300, 200));
    auto panned = std::make_shared<View>(Rect(10, 250, 300, 100));
    auto host = std::make_shared<View>(Rect(0, 0, 320, 400));
    host->addSubview(pad);
    host->addSubview(panned);
    d.show(host);
    ASSERT_TRUE(d.drag(pad.get(), {10, 10}, {110, 60}, 5));
    // One point for the touch going down, five for the steps and one for the lift make seven.
    ASSERT_EQ(pad->points.size(), 7u);
    EXPECT_EQ(pad->points.front(), (Point{10, 10}));
    EXPECT_EQ(pad->points.back(), (Point{110, 60}));

    std::vector<GestureRecognizerState> states;
    Point moved;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer* g) {
        states.push_back(g->state());
        // Overwritten on each callback, so the value left at the end is the one reported last.
        moved = static_cast<PanGestureRecognizer*>(g)->translationInView(panned.get());
    });
    panned->addGestureRecognizer(pan);
    ASSERT_TRUE(d.drag(panned.get(), {20, 50}, {220, 50}, 4));
    // A lower bound, as the number of moves reported between the beginning and the end is left
    // open.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureRecognizerState::Began);
    EXPECT_EQ(states.back(), GestureRecognizerState::Ended);
    // The translation counts from where the finger went down: 220 - 20 = 200 across and 50 - 50 =
    // 0 down, with nothing lost to movement before the pan was recognized.
    EXPECT_EQ(moved, (Point{200, 0}));
}
