// The layout check of the test driver: what it calls a cut, a clip and an overlap, and what it
// leaves alone.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TextField.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;
using Kind = ui::test::LayoutProblem::Kind;

namespace {

// Builds a label with the given font size; callers that need several lines or another line break
// mode set these afterwards.
std::shared_ptr<Label> label(const std::string& text, Rect frame, double size = 17) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    return l;
}

// A fresh driver and an empty root view for one layout. The root is 548 points high and sits 20
// points below the window's top, which is why reported frames have a larger y than the ones set
// here.
struct Page {
    test::UiDriver d;
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 548));
    Page() {
        // With automatic checking on, the driver itself would fail the test for the very faults it
        // wants to count.
        d.setLayoutCheck(false);  // these pages are faulty on purpose
        d.show(root);
    }
    // Asks the driver again on every call, so the result follows changes made to the views between
    // two calls.
    std::vector<test::LayoutProblem> problems() { return d.layoutProblems(); }
    std::size_t count(Kind k) {
        std::size_t n = 0;
        for (auto& p : problems()) n += p.kind == k;
        return n;
    }
};

}  // namespace

TEST(UikitLayoutCheck, TextWiderOrTallerThanItsLabelIsCut) {
    struct Case {
        const char* what;
        std::string text;
        Rect frame;
        int lines;
        bool cut;
    };
    // The text is set at 22 points, where a Chinese character is about as wide as the type size:
    // five need some 110 points and fit in 120, while seven need some 154 and are cut in 134. A
    // line count of 0 sets no limit, so there the height of the frame decides.
    const Case cases[] = {
        {"fits", "手机刷卡器", Rect(10, 10, 120, 30), 1, false},
        {"seven characters at 22 points in 134", "手机刷卡器管理", Rect(10, 10, 134, 30), 1, true},
        {"a line too short for its type", "手机", Rect(10, 10, 100, 10), 1, true},
        {"two lines where one shows", "第一行\n第二行", Rect(10, 10, 200, 30), 1, true},
        {"three lines in room for two", "一二三四五六七八九十一二三四五六七八九十一二三四五六",
         Rect(10, 10, 180, 64), 0, true},
        {"two lines in room for two", "一二三四五六七八九十一二三四五", Rect(10, 10, 180, 64), 0,
         false},
    };
    for (const Case& c : cases) {
        Page page;
        auto l = label(c.text, c.frame, 22);
        l->setNumberOfLines(c.lines);
        page.root->addSubview(l);
        EXPECT_EQ(page.count(Kind::Cut) > 0, c.cut) << c.what;
    }
}

TEST(UikitLayoutCheck, ChosenEllipsisHiddenViewsAndScrolledContentAreNoFault) {
    Page page;
    auto tail = label("这是一段很长很长很长很长的说明文字", Rect(10, 10, 100, 30));
    // An ellipsis asked for by this mode is a deliberate choice and not a fault, although the text
    // is far wider than 100 points.
    tail->setLineBreakMode(LineBreakMode::TailTruncation);
    page.root->addSubview(tail);
    auto hidden = label("这是一段很长很长很长很长的说明文字", Rect(10, 50, 100, 30));
    hidden->setHidden(true);
    page.root->addSubview(hidden);
    auto clear = label("这是一段很长很长很长很长的说明文字", Rect(10, 90, 100, 30));
    // Fully transparent text is treated like hidden text: nobody can see it, so it cannot look
    // cut.
    clear->setAlpha(0);
    page.root->addSubview(clear);
    // Rows half scrolled out of a scroll view, and one far below its bottom.
    auto scroll = std::make_shared<ScrollView>(Rect(0, 140, 320, 100));
    scroll->setContentSize({320, 1000});
    // The row spans y 85 to 115 in a view 100 high, so 15 points of it show. Scrolling can reveal
    // the rest, which is why this is not clipping.
    scroll->addSubview(label("半行", Rect(10, 85, 100, 30)));
    scroll->addSubview(label("看不见", Rect(10, 600, 100, 30)));
    page.root->addSubview(scroll);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(page.problems().empty()) << page.problems().front().describe();
}

TEST(UikitLayoutCheck, TextOverTheScreenEdgeOrOutOfItsButtonIsClipped) {
    Page page;
    // Two characters at 17 points starting at x 290 reach about 324, past the 320-point edge.
    page.root->addSubview(label("右边", Rect(290, 10, 60, 30)));
    auto button = std::make_shared<Button>(Rect(100, 100, 40, 30));
    button->setTitle("查询时间");
    // The insets leave 40 - 15 - 8 = 17 points for a title of four characters.
    button->setTitleEdgeInsets(EdgeInsets{0, 15, 0, 8});
    page.root->addSubview(button);
    auto problems = page.problems();
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(page.count(Kind::Clipped), 1u);  // the label past the right edge
    EXPECT_EQ(page.count(Kind::Cut), 1u);      // the title in its too narrow button
    // A failure names the screen, the view, its text and its frame.
    bool named = false;
    // The description starts with the view's type and gives the frame in window coordinates, so
    // the button's y of 100 appears as 120.
    for (auto& p : problems)
        if (p.view.find("Button") == 0 &&
            p.view.find("\"查询时间\" at (100, 120, 40, 30)") != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << problems.front().describe();
}

TEST(UikitLayoutCheck, TextsOverEachOtherOverlapUnlessAnOpaqueViewCoversTheLowerOne) {
    {
        Page page;
        page.root->addSubview(label("上拉即可更新...", Rect(10, 100, 200, 30)));
        page.root->addSubview(label("第十一行", Rect(10, 110, 200, 30)));
        ASSERT_EQ(page.count(Kind::Overlap), 1u);
        // The pair is reported once, with the later label named as the other party.
        EXPECT_NE(page.problems().front().other.find("第十一行"), std::string::npos);
    }
    {
        Page page;
        page.root->addSubview(label("上拉即可更新...", Rect(10, 100, 200, 30)));
        auto cell = std::make_shared<View>(Rect(0, 105, 320, 40));
        cell->setBackgroundColor(Color::whiteColor());
        // Placed at 105 + 5 = 110, the label stands exactly where it did in the block above; only
        // the white cell behind it is different.
        cell->addSubview(label("第十一行", Rect(10, 5, 200, 30)));
        page.root->addSubview(cell);
        EXPECT_EQ(page.count(Kind::Overlap), 0u);
    }
    {
        // Side by side, one point apart: no overlap.
        Page page;
        // The first label ends at x 30 and the second begins at 31.
        page.root->addSubview(label("左", Rect(10, 100, 20, 30)));
        page.root->addSubview(label("右", Rect(31, 100, 20, 30)));
        EXPECT_EQ(page.count(Kind::Overlap), 0u);
    }
}

TEST(UikitLayoutCheck, AFieldsPlaceholderMustFitButItsTextScrollsWhileEditing) {
    Page page;
    auto field = std::make_shared<TextField>(Rect(10, 10, 100, 30));
    field->setPlaceholder("请输入十一位手机号码");
    page.root->addSubview(field);
    EXPECT_EQ(page.count(Kind::Cut), 1u);
    field->setPlaceholder("手机号");
    EXPECT_EQ(page.count(Kind::Cut), 0u);
    // Twenty digits are far too wide for 100 points, but while the field is being edited its text
    // scrolls and is not counted. Once the field resigns, the same text is a cut.
    ASSERT_TRUE(page.d.typeText(field.get(), "13800138000138001380"));
    EXPECT_EQ(page.count(Kind::Cut), 0u);
    field->resignFirstResponder();
    EXPECT_EQ(page.count(Kind::Cut), 1u);
}

TEST(UikitLayoutCheck, ReportsWhileTestsRunAndOncePerFault) {
    // A bar title cut in the bar the application gives every root navigation stack.
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Created after the reporter and so destroyed before it: a failure raised by the driver's
        // own teardown is caught as well.
        test::UiDriver d;
        auto screen = std::make_shared<ViewController>();
        auto title = label("手机刷卡器管理", Rect(80, 7, 134, 30), 22);
        screen->navigationItem().setTitleView(title);
        auto nav = std::make_shared<NavigationController>(screen);
        d.setRootViewController(nav);
        // While the reporter is in place, a failure of this expectation would also land in the
        // array and upset the count of one below.
        EXPECT_TRUE(nav->navigationBar()->backgroundImage());
        d.saveScreenshot("layout-check-cut-title");
        // The screenshot has already given the driver an occasion to check the same screen; the
        // repeated check must not add a second report.
        d.checkLayout();
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(
        message.find("text cut on ViewController \"手机刷卡器管理\": Label \"手机刷卡器管理\""),
        std::string::npos)
        << message;
}
