#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/SmallControls.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/ProgressHUD.h"

using namespace ui;
using namespace widgets;

namespace {
struct HudFixture : ::testing::Test {
    test::UiDriver d;
    std::shared_ptr<View> host = std::make_shared<View>(Rect(0, 0, 320, 460));
    void SetUp() override { d.show(host); }
};

struct Told : ProgressHUDDelegate {
    int withHud = 0;
    bool answer = true;
    int plain = 0;
    bool hudWasHidden(ProgressHUD*) override {
        ++withHud;
        return answer;
    }
    void hudWasHidden() override { ++plain; }
};
}  // namespace

TEST_F(HudFixture, NoHostGivesNoOverlay) { EXPECT_EQ(ProgressHUD::initWithView(nullptr), nullptr); }

TEST_F(HudFixture, ModeChangesRebuildTheIndicator) {
    auto hud = ProgressHUD::initWithView(host.get());
    EXPECT_EQ(hud->frame(), host->bounds());
    EXPECT_EQ(hud->autoresizingMask(), 45u);
    EXPECT_EQ(hud->alpha(), 0);
    auto first = hud->indicator();
    ASSERT_NE(dynamic_cast<ActivityIndicatorView*>(first.get()), nullptr);
    hud->setMode(ProgressHUDModeIndeterminate);
    EXPECT_NE(hud->indicator(), first);  // mode 0 is always rebuilt

    hud->setProgress(0.5f);
    hud->setMode(ProgressHUDModeDeterminate);
    auto* pie = dynamic_cast<RoundProgressView*>(hud->indicator().get());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->progress(), 0);  // the stored progress waits for the next setProgress
    hud->setMode(ProgressHUDModeDeterminate);
    EXPECT_EQ(hud->indicator().get(), pie);  // the same non-zero mode changes nothing
    hud->setProgress(0.25f);
    EXPECT_EQ(pie->progress(), 0.25f);

    hud->setMode(ProgressHUDModeCustomView);  // no custom view: a spinner again
    EXPECT_NE(dynamic_cast<ActivityIndicatorView*>(hud->indicator().get()), nullptr);
    auto tick = std::make_shared<View>(Rect(0, 0, 37, 37));
    hud->setCustomView(tick);
    hud->setMode(ProgressHUDModeIndeterminate);
    hud->setMode(ProgressHUDModeCustomView);
    EXPECT_EQ(hud->indicator(), tick);
}

TEST_F(HudFixture, BoxSizeFollowsIndicatorTextsAndMinimum) {
    auto hud = ProgressHUD::initWithView(host.get());
    host->addSubview(hud);
    hud->layoutIfNeeded();
    EXPECT_EQ(hud->width(), 37 + 40);
    EXPECT_EQ(hud->height(), 37 + 40);
    hud->setMinSize({135, 135});
    hud->setNeedsLayout();
    hud->layoutIfNeeded();
    EXPECT_EQ(hud->width(), 135);
    EXPECT_EQ(hud->height(), 135);

    // A details text without a main text is not shown.
    hud->setDetailsLabelText(std::string("请稍候"));
    hud->layoutIfNeeded();
    EXPECT_EQ(hud->detailsLabel()->superview(), nullptr);

    // A main text wider than the overlay less four margins is cut to that width.
    hud->setLabelText(std::string(60, 'W'));
    hud->layoutIfNeeded();
    EXPECT_EQ(hud->label()->frame().width(), 320 - 80);
    EXPECT_EQ(hud->label()->font(), Font::boldSystemFontOfSize(16));
    EXPECT_EQ(hud->width(), 320 - 80 + 40);
    EXPECT_EQ(hud->detailsLabel()->superview(), hud.get());
    EXPECT_LT(hud->indicator()->frame().y(), (460 - 37) / 2);  // moved up for the labels
}

TEST_F(HudFixture, HideForViewFindsTheLastOverlay) {
    EXPECT_FALSE(ProgressHUD::hideHUDForView(host.get(), false));
    auto a = ProgressHUD::showHUDAddedTo(host.get(), false);
    auto b = ProgressHUD::showHUDAddedTo(host.get(), false);
    EXPECT_EQ(b->alpha(), 1);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(host.get(), false));
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(a->superview(), host.get());
    EXPECT_TRUE(b->removeFromSuperViewOnHide());
}

TEST_F(HudFixture, MinimumShowTimeDelaysTheHide) {
    Told told;
    auto hud = ProgressHUD::showHUDAddedTo(host.get(), false);
    hud->setDelegate(&told);
    hud->setMinShowTime(1.0f);
    d.advance(0.3);
    hud->hide(false);
    EXPECT_EQ(hud->alpha(), 1);
    d.advance(0.6);
    EXPECT_EQ(told.withHud, 0);
    d.advance(0.15);
    EXPECT_EQ(hud->alpha(), 0);
    EXPECT_EQ(told.withHud, 1);
    EXPECT_EQ(told.plain, 0);

    // Hidden before it ever appeared: at once.
    auto fresh = ProgressHUD::initWithView(host.get());
    fresh->setMinShowTime(1.0f);
    told.answer = false;  // not handled: the plain operation is called too
    fresh->setDelegate(&told);
    fresh->hide(false);
    EXPECT_EQ(told.withHud, 2);
    EXPECT_EQ(told.plain, 1);
}

TEST_F(HudFixture, DelayedAndAnimatedHides) {
    Told told;
    auto hud = ProgressHUD::showHUDAddedTo(host.get(), true);
    hud->setDelegate(&told);
    EXPECT_EQ(hud->alpha(), 1);
    hud->hide(false, 2.0);
    d.advance(1.9);
    EXPECT_EQ(told.withHud, 0);
    d.advance(0.2);
    EXPECT_EQ(told.withHud, 1);
    EXPECT_EQ(hud->alpha(), 0);

    hud->show(true);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true);
    EXPECT_NEAR(hud->alpha(), 0.02, 1e-9);
    d.advance(0.35);
    EXPECT_EQ(told.withHud, 2);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(HudFixture, GraceTimeShowsOnlyWhileATaskRuns) {
    auto hud = ProgressHUD::initWithView(host.get());
    host->addSubview(hud);
    hud->setGraceTime(0.5f);
    hud->show(false);
    d.advance(0.6);
    EXPECT_EQ(hud->alpha(), 0);  // no task: nothing shows

    std::atomic<bool> release{false}, ran{false};
    hud->showWhileExecuting(
        [&] {
            while (!release) std::this_thread::yield();
            ran = true;
        },
        false);
    EXPECT_TRUE(hud->taskInProgress());
    d.advance(0.6);
    EXPECT_EQ(hud->alpha(), 1);
    release = true;
    ASSERT_TRUE(d.runUntil([&] { return !hud->taskInProgress(); }, 5));
    EXPECT_TRUE(ran);
    EXPECT_EQ(hud->alpha(), 0);
}

TEST_F(HudFixture, RoundProgressFillsAQuarterFromTwelveOClock) {
    RoundProgressView pie;
    pie.setProgress(0.25f);
    ImageContext ctx({37, 37});
    pie.drawRect(ctx.context(), pie.bounds());
    ImagePtr img = ctx.image();
    EXPECT_GT(img->colorAtPixel(25, 11).alpha, 0.9);  // between twelve and three
    EXPECT_LT(img->colorAtPixel(11, 11).alpha,
              0.5);  // between nine and twelve: only the faint disc
    EXPECT_LT(img->colorAtPixel(25, 25).alpha, 0.5);
}

TEST_F(HudFixture, ScreenshotShowsTheBox) {
    auto hud = ProgressHUD::showHUDAddedTo(host.get(), false);
    hud->setLabelText(std::string("数据加载中，请稍候..."));
    std::string path = d.saveScreenshot("widget-progress-hud");
    ASSERT_FALSE(path.empty());
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    Rect box = hud->convertRectToView(hud->boxRect(), nullptr);
    EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, box));
    EXPECT_LT(shot->colorAtPixel(int(box.midX() * 2), int((box.y() + 4) * 2)).red,
              0.3);  // the dark box
}

TEST_F(HudFixture, SettersFromAnotherThreadTakeEffectOnTheMainThread) {
    auto hud = ProgressHUD::showHUDAddedTo(host.get(), false);
    std::thread worker([hud] {
        hud->setLabelText(std::string("上传中"));
        hud->setMode(ProgressHUDModeDeterminate);
        hud->setProgress(0.5f);
    });
    worker.join();
    EXPECT_FALSE(hud->labelText().has_value());  // queued, not applied on the worker
    ASSERT_TRUE(d.runUntil(
        [&] { return hud->labelText().has_value() && hud->mode() == ProgressHUDModeDeterminate; },
        5));
    d.processEvents();
    EXPECT_EQ(*hud->labelText(), "上传中");
    auto* pie = dynamic_cast<RoundProgressView*>(hud->indicator().get());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->progress(), 0.5f);
}
