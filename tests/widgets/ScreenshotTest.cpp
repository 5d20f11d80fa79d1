#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ui/UiDriver.h"
#include "widgets/CustomAlertView.h"
#include "widgets/KeyBoardTopBar.h"
#include "widgets/SmallViews.h"

using namespace ui;
using namespace widgets;

namespace {
// Puts one widget on screen and answers the area (window points) that must show something.
struct Shot {
    const char* name;
    std::function<Rect(test::UiDriver&, View& host)> place;
};
}  // namespace

TEST(WidgetsScreenshots, EachWidgetDrawsSomething) {
    KeyBoardTopBar bar;
    const Shot shots[] = {
        {"widget-block-alert",
         [](test::UiDriver& d, View&) {
             auto a = std::make_shared<CustomAlertView>(
                 "提示", "您目前尚未绑定MPOS，请到pos管理中绑定后再进行操作！", nullptr, "取消",
                 "确定", [](long) {});
             a->show();
             d.window().layoutIfNeeded();
             return a->boxFrame();
         }},
        {"widget-keyboard-bar",
         [&bar](test::UiDriver&, View& host) {
             auto f = std::make_shared<TextField>(Rect(10, 10, 300, 40));
             host.addSubview(f);
             host.addSubview(bar.view());
             bar.setTextFieldsArray({f});
             f->becomeFirstResponder();
             bar.ShowBar(f, 0);
             return bar.view()->convertRectToView(bar.view()->bounds(), nullptr);
         }},
        {"widget-underlined-button",
         [](test::UiDriver&, View& host) {
             auto b = UIUnderlinedButton::underlinedButton();
             b->setFrame(Rect(100, 100, 120, 30));
             b->setTitle("查看协议");
             b->setTitleColor(Color::blueColor());
             host.addSubview(b);
             return b->convertRectToView(b->bounds(), nullptr);
         }},
        {"widget-empty-label",
         [](test::UiDriver&, View& host) {
             auto l = CommonView::createLabelView();
             host.addSubview(l);
             return l->convertRectToView(l->bounds(), nullptr);
         }},
    };
    for (const Shot& s : shots) {
        test::UiDriver d;
        auto host = std::make_shared<View>(Rect(0, 0, 320, 500));
        host->setBackgroundColor(Color::whiteColor());
        d.show(host);
        Rect area = s.place(d, *host);
        std::string path = d.saveScreenshot(s.name);
        ASSERT_FALSE(path.empty()) << s.name;
        ImagePtr shot = Image::imageWithContentsOfFile(path);
        ASSERT_NE(shot, nullptr) << s.name;
        EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, area)) << s.name;
    }
}
