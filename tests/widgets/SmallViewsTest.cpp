#include <gtest/gtest.h>

#include "platform/uikit/Application.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/SmallViews.h"

using namespace ui;
using namespace widgets;

TEST(WidgetsSmallViews, EmptyListLabel) {
    test::UiDriver d;
    auto label = CommonView::createLabelView();
    EXPECT_EQ(label->frame(), Rect(0, 0, 320, 21));
    EXPECT_EQ(label->text(), "暂无数据");
    EXPECT_EQ(label->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(label->textColor(), Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
}

TEST(WidgetsSmallViews, RedButtonStylesItselfAndKeepsScreenTargets) {
    test::UiDriver d;
    auto button = std::make_shared<CustomButton>(Rect(10, 20, 300, 44));
    button->setTitle("提交");
    int screen = 0, block = 0;
    button->addTarget([&](Control*) { ++screen; }, ControlEventTouchUpInside);
    d.show(button);
    ASSERT_TRUE(d.tap(button.get()));
    EXPECT_EQ(screen, 1);  // no block: the own action does nothing
    button->setTouchBlock([&](Button* sender) {
        EXPECT_EQ(sender, button.get());
        ++block;
    });
    ASSERT_TRUE(d.tap(button.get()));
    EXPECT_EQ(screen, 2);
    EXPECT_EQ(block, 1);

    std::string path = d.saveScreenshot("widget-red-button");
    ImagePtr bg = button->backgroundImageForState(ControlStateNormal);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->leftCapWidth(), 60);
    EXPECT_NE(button->backgroundImageForState(ControlStateHighlighted), bg);
    EXPECT_EQ(button->titleColorForState(ControlStateNormal), Color::whiteColor());
    EXPECT_EQ(button->titleLabel()->font(), Font::boldSystemFontOfSize(18));
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    Rect r = button->convertRectToView(button->bounds(), nullptr);
    EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, r));
    Color mid = shot->colorAtPixel(int(r.x() * 2 + 20), int(r.midY() * 2));
    EXPECT_GT(mid.red, 0.6);
    EXPECT_LT(mid.green, 0.4);
}

TEST(WidgetsSmallViews, UnderlineSitsAboveTheTitleBottomByTheDescender) {
    test::UiDriver d;
    auto link = UIUnderlinedButton::underlinedButton();
    link->setFrame(Rect(0, 0, 120, 30));
    link->setTitle("查看协议");
    link->setTitleColor(Color::blueColor());
    link->titleLabel()->setFont(Font::systemFontOfSize(14));
    auto [from, to] = link->underline();
    Rect L = link->titleLabel()->frame();
    EXPECT_EQ(from.x, L.x());
    EXPECT_EQ(to.x, L.maxX());
    EXPECT_DOUBLE_EQ(from.y, L.maxY() + Font::systemFontOfSize(14).descender());
    EXPECT_LT(from.y, L.maxY());
}

TEST(WidgetsSmallViews, StepIndicatorNamesSpacingAndSelection) {
    test::UiDriver d;
    CustomStepView three(Rect(0, 0, 320, 60), std::nullopt, 2, 0);
    EXPECT_EQ(three.stepImageNames(),
              (std::vector<std::string>{"liucheng_1@2x.png", "liucheng_2ed@2x.png",
                                        "liucheng_3@2x.png"}));
    EXPECT_EQ(three.arrowViews().size(), 2u);
    ASSERT_NE(three.barView(), nullptr);
    ASSERT_NE(three.stepViews()[0]->image(), nullptr);
    double W = Image::imageNamed("liucheng_1@2x.png")->size().width / 2;
    EXPECT_EQ(three.stepViews()[0]->frame().width(), W);
    double gap3 = three.stepViews()[1]->frame().x() - three.stepViews()[0]->frame().x() - W;
    EXPECT_EQ(gap3, 40);
    double X0 = int((320 - (40 * 2 + 3 * W)) * 0.5);
    EXPECT_EQ(three.stepViews()[0]->frame().x(), X0);
    EXPECT_EQ(three.barView()->frame(), Rect(X0, W + 9, 320 - 2 * X0, 2));

    CustomStepView four(Rect(0, 0, 320, 60), std::vector<std::string>{"0", "1", "2", "3"}, 0, 0);
    double gap4 = four.stepViews()[1]->frame().x() - four.stepViews()[0]->frame().x() - W;
    EXPECT_EQ(gap4, 30);
    for (const auto& n : four.stepImageNames()) EXPECT_EQ(n.find("ed@"), std::string::npos);

    CustomStepView beyond(Rect(0, 0, 320, 60), std::nullopt, 9, 5);
    EXPECT_EQ(beyond.stepImageNames(), (std::vector<std::string>{"liucheng_1@2x.png"}));
    CustomStepView none(Rect(0, 0, 320, 60), std::nullopt, 1, 2);
    EXPECT_TRUE(none.stepViews().empty());
    EXPECT_EQ(none.barView(), nullptr);

    auto shown = std::make_shared<CustomStepView>(Rect(0, 40, 320, 60), std::nullopt, 1, 3);
    d.show(shown);
    std::string path = d.saveScreenshot("widget-step-view");
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(
        test::UiDriver::isBlankIn(*shot, shown->convertRectToView(shown->bounds(), nullptr)));
}
