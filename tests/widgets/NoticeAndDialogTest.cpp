#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/DialogContainerView.h"
#include "widgets/DiscreetNotificationView.h"

using namespace ui;
using namespace widgets;

namespace {
struct NoticeFixture : ::testing::Test {
    test::UiDriver d;
    std::shared_ptr<View> host = std::make_shared<View>(Rect(0, 0, 320, 480));
    void SetUp() override { d.show(host); }
};
}  // namespace

TEST_F(NoticeFixture, CentresForTopAndBottomBars) {
    auto top = DiscreetNotificationView::initWithText("已保存", host.get());
    EXPECT_EQ(top->superview(), host.get());
    EXPECT_EQ(top->hidingCenter(), (Point{160, -15}));
    EXPECT_EQ(top->showingCenter(), (Point{160, 15}));
    EXPECT_EQ(top->center().y, -15);
    EXPECT_EQ(top->autoresizingMask(), 37u);
    top->show(false);
    EXPECT_TRUE(top->isShowing());
    EXPECT_EQ(top->center().y, 15);
    EXPECT_FALSE(top->label()->isHidden());
    top->hide(false);
    EXPECT_FALSE(top->isShowing());
    EXPECT_TRUE(top->label()->isHidden());

    auto bottom = DiscreetNotificationView::initWithText(
        "上传中", true, DiscreetNotificationViewPresentationModeBottom, host.get());
    EXPECT_EQ(bottom->autoresizingMask(), 13u);
    EXPECT_EQ(bottom->showingCenter(), (Point{160, 465}));
    EXPECT_EQ(bottom->hidingCenter(), (Point{160, 495}));
}

TEST_F(NoticeFixture, WidthFollowsTextAndIndicatorAndIsCutToTheHost) {
    auto plain = DiscreetNotificationView::initWithText("网络不给力", host.get());
    double tw = sizeWithFont("网络不给力", Font::boldSystemFontOfSize(15)).width;
    EXPECT_EQ(plain->bounds().width(), tw + 50);
    EXPECT_EQ(plain->bounds().height(), 30);
    EXPECT_EQ(plain->label()->frame(), Rect(25, 0, tw, 30));

    auto busy = DiscreetNotificationView::initWithText("网络不给力", true, host.get());
    double iw = busy->activityIndicator()->frame().width();
    EXPECT_EQ(busy->bounds().width(), tw + 55 + iw);
    EXPECT_EQ(busy->activityIndicator()->frame().x(), 25);
    EXPECT_EQ(busy->label()->frame().x(), iw + 30);

    std::string longText(200, 'x');
    auto cut = DiscreetNotificationView::initWithText(longText, host.get());
    EXPECT_LE(cut->bounds().width(), 320);
}

TEST_F(NoticeFixture, ShowCancelsAPendingHideAndHideOnHiddenDoesNothing) {
    auto bar = DiscreetNotificationView::initWithText("提示", host.get());
    bar->hide(true);
    EXPECT_FALSE(bar->animating());  // already hidden: nothing happens
    bar->showAndDismissAfter(2.6);
    d.advance(0.5);
    EXPECT_TRUE(bar->isShowing());
    bar->show(true);  // cancels the pending hide
    d.advance(3);
    EXPECT_TRUE(bar->isShowing());
    bar->hideAnimatedAfter(1);
    d.advance(1.5);
    EXPECT_FALSE(bar->isShowing());
}

TEST_F(NoticeFixture, AnimatedTextChangeSlidesOutAndBackIn) {
    auto bar = DiscreetNotificationView::initWithText("第一条", host.get());
    bar->setTextLabel("隐藏时改", true);  // hidden and idle: at once
    EXPECT_EQ(bar->textLabel(), "隐藏时改");
    bar->show(false);
    bar->setTextLabel("第二条消息", true);
    EXPECT_EQ(bar->textLabel(), "隐藏时改");
    EXPECT_FALSE(bar->isShowing());  // sliding out
    EXPECT_TRUE(bar->animating());
    d.advance(0.25);
    EXPECT_EQ(bar->textLabel(), "第二条消息");
    EXPECT_TRUE(bar->isShowing());  // and back in
    d.advance(0.25);
    EXPECT_FALSE(bar->animating());
    EXPECT_TRUE(bar->animationDict().empty());
    std::string path = d.saveScreenshot("widget-notice-bar");
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, bar->convertRectToView(bar->bounds(), nullptr)));
}

namespace {
struct DialogFixture : ::testing::Test {
    test::UiDriver d;
    void SetUp() override {
        d.show(std::make_shared<View>(Rect(0, 0, 10, 10)));
        Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::Portrait);
    }
    void TearDown() override {
        Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::Portrait);
    }
};
}  // namespace

TEST_F(DialogFixture, ContentWithoutButtonsIsCentred) {
    auto dialog = std::make_shared<DialogContainerView>();
    dialog->setContainerView(std::make_shared<View>(Rect(0, 0, 300, 300)));
    dialog->setUseMotionEffects(true);
    dialog->show();
    auto box = dialog->dialogView();
    EXPECT_EQ(box->frame(), Rect(10, (568 - 300) / 2.0, 300, 300));
    EXPECT_EQ(DialogContainerView::buttonHeight(), 0);
    EXPECT_EQ(DialogContainerView::buttonSpacerHeight(), 0);
    EXPECT_TRUE(dialog->motionEffectsApplied());
    EXPECT_EQ(dialog->superview(), &d.window());
    d.advance(0.3);
    EXPECT_EQ(box->alpha(), 1);
    std::string path = d.saveScreenshot("widget-dialog");
    ImagePtr shot = Image::imageWithContentsOfFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(test::UiDriver::isBlankIn(*shot, Rect(0, 0, 320, 568)));

    dialog.reset();  // the window keeps it until closed
    ASSERT_EQ(d.findAll<DialogContainerView>().size(), 1u);
    d.findAll<DialogContainerView>()[0]->close();
    d.advance(0.3);
    EXPECT_TRUE(d.findAll<DialogContainerView>().empty());
}

TEST_F(DialogFixture, TwoButtonsShareTheWidthAndReportTheirIndex) {
    auto dialog = std::make_shared<DialogContainerView>();
    dialog->setContainerView(std::make_shared<View>(Rect(0, 0, 280, 100)));
    dialog->setButtonTitles({"取消", "确定"});
    std::vector<long> pressed;
    dialog->setOnButtonTouchUpInside([&](DialogContainerView*, long i) { pressed.push_back(i); });
    dialog->show();
    auto box = dialog->dialogView();
    EXPECT_EQ(box->frame().height(), 151);
    auto* ok = dynamic_cast<Button*>(d.findByText("确定"));
    auto* cancel = dynamic_cast<Button*>(d.findByText("取消"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->frame(), Rect(0, 101, 140, 50));
    EXPECT_EQ(ok->frame(), Rect(140, 101, 140, 50));
    bool line = false;
    for (auto& v : box->subviews())
        if (v->frame() == Rect(140, 100, 1, 50)) line = true;
    EXPECT_TRUE(line);
    d.advance(0.3);
    ASSERT_TRUE(d.tap(ok));
    EXPECT_EQ(pressed, (std::vector<long>{1}));
    d.advance(0.3);  // its own delegate closed it
    EXPECT_EQ(dialog->superview(), nullptr);
}

TEST_F(DialogFixture, LandscapeLeftTurnsAWindowDialogButNotOneInAParent) {
    Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    auto dialog = std::make_shared<DialogContainerView>();
    dialog->show();
    EXPECT_EQ(dialog->bounds().size, (Size{568, 320}));
    AffineTransform t = dialog->transform();
    EXPECT_NEAR(t.a, std::cos(3 * M_PI / 2), 1e-9);
    EXPECT_NEAR(t.b, std::sin(3 * M_PI / 2), 1e-9);
    EXPECT_NEAR(dialog->frame().width(), 320, 1e-9);
    EXPECT_NEAR(dialog->frame().x(), 0, 1e-9);

    auto parent = std::make_shared<View>(Rect(0, 0, 320, 400));
    d.window().addSubview(parent);
    auto inParent = DialogContainerView::initWithParentView(parent.get());
    inParent->show();
    AffineTransform before = inParent->dialogView()->transform();
    d.advance(0.3);
    before = inParent->dialogView()->transform();
    ns::NotificationCenter::defaultCenter().postNotification(
        DeviceOrientationDidChangeNotification);
    d.advance(0.3);
    EXPECT_EQ(inParent->dialogView()->transform(), before);
    EXPECT_TRUE(inParent->transform().isIdentity());
}
