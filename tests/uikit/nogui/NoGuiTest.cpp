// A program whose main run loop came first (a plain core application): the screen layer must
// not abort, and still keeps alerts findable and geometry sane.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Window.h"

using namespace ui;

TEST(UikitWithoutGui, AlertsAndMeasurementWorkWithoutFonts) {
    ns::RunLoop::main();  // creates the plain core application first
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    Size s = sizeWithFont("暂无数据", Font::systemFontOfSize(16));
    EXPECT_EQ(s.width, 64);
    EXPECT_GT(s.height, 16);
    Size wrapped = sizeWithFont(std::string(40, 'x'), Font::systemFontOfSize(10), {100, 9999},
                                LineBreakMode::WordWrap);
    EXPECT_GT(wrapped.height, s.height / 16 * 10);

    Window w(Screen::mainScreen().bounds());
    w.makeKeyAndVisible();
    auto alert = std::make_shared<AlertView>("提示", "网络请求失败", nullptr, "确定");
    alert->show();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_GT(alert->boxFrame().height(), 44);
    ImagePtr shot = w.snapshot();
    ASSERT_NE(shot, nullptr);
    alert->clickButtonAtIndex(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}
