/*
 * Drives a PhotoSlotCamera over a bare presenter and checks which screen a tap opens, which slot a
 * shot is filed under and whether each close is animated. The camera reaches the fixture through
 * callbacks: slot 1 alone has a stored photo, and accepted shots land in taken_. The presenter
 * logs a close whenever it appears again from under another screen. Both tests run once per pair
 * of animation flags, the first for a picked picture and the second for a cancel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "photos/ImageCropper.h"
#include "photos/PhotoSlotCamera.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/ui/UiDriver.h"

using namespace photos;

namespace {

// Hears how each thing shown over it closes.
class Presenter : public ui::ViewController {
  public:
    void viewWillAppear(bool animated) override { closes.push_back(animated); }
    std::vector<bool> closes;
};

struct Taken {
    std::size_t slot;
    ui::ImagePtr photo;
};

class PhotoSlotCameraTest : public ::testing::TestWithParam<std::pair<bool, bool>> {
  protected:
    void SetUp() override {
        driver_.setRootViewController(presenter_);
        driver_.processEvents();
        // Installing the root can itself make the presenter appear; dropping that entry leaves
        // closes with nothing but the closes a test causes.
        presenter_->closes.clear();
    }
    std::unique_ptr<PhotoSlotCamera> camera() {
        // The callbacks capture the fixture, so the camera must not outlive it; each test holds
        // the camera in a local for that reason.
        return std::make_unique<PhotoSlotCamera>(PhotoSlotCamera::Screen{
            presenter_.get(), [this](std::size_t slot) { return slot == 1 ? stored_ : nullptr; },
            [this](std::size_t) { return button_; },
            [this](std::size_t slot, const ui::ImagePtr& p) {
                taken_.push_back({slot, p});
            },
            GetParam().first, GetParam().second});
    }
    std::shared_ptr<ui::ImagePickerController> picker() {
        return std::dynamic_pointer_cast<ui::ImagePickerController>(
            presenter_->presentedViewController());
    }
    ImageCropper* preview() {
        // The preview sits inside a navigation controller, which owns it. The raw pointer is good
        // only while that controller stays presented, so the tests ask again after each tap.
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(
            presenter_->presentedViewController());
        return nav ? dynamic_cast<ImageCropper*>(nav->topViewController().get()) : nullptr;
    }

    ui::test::UiDriver driver_;
    std::shared_ptr<Presenter> presenter_ = std::make_shared<Presenter>();
    ui::ImagePtr stored_ = ui::Image::imageWithColor(ui::Color::redColor(), ui::Size{40, 30});
    ui::ImagePtr shot_ = ui::Image::imageWithColor(ui::Color::greenColor(), ui::Size{40, 30});
    std::shared_ptr<ui::Button> button_ = std::make_shared<ui::Button>(ui::Rect(0, 0, 40, 30));
    std::vector<Taken> taken_;
};

TEST_P(PhotoSlotCameraTest, AnEmptySlotShootsAndTheCameraClosesAsTheScreenAsks) {
    const auto [afterPicture, afterCancel] = GetParam();
    auto cam = camera();
    cam->tap(0);
    ASSERT_NE(picker(), nullptr);
    picker()->cancel();
    // For the pair {false, true} the cancel logs true here, and the shot below adds false, giving
    // {true, false}.
    EXPECT_EQ(presenter_->closes, std::vector<bool>{afterCancel});
    EXPECT_TRUE(taken_.empty());

    cam->tap(2);
    picker()->pickImage(shot_);
    EXPECT_EQ(presenter_->closes, (std::vector<bool>{afterCancel, afterPicture}));
    ASSERT_EQ(taken_.size(), 1u);
    EXPECT_EQ(taken_[0].slot, 2u);
    // Compares pointers: the very image that was picked must arrive, not an equal copy.
    EXPECT_EQ(taken_[0].photo, shot_);
}

TEST_P(PhotoSlotCameraTest, AStoredPhotoOpensThePreviewWhoseCameraShootsTheSameSlotAgain) {
    const auto [afterPicture, afterCancel] = GetParam();
    auto cam = camera();
    cam->tap(1);
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->image(), stored_);
    preview()->cancelAction();
    EXPECT_EQ(presenter_->closes, std::vector<bool>{afterCancel});
    EXPECT_EQ(presenter_->presentedViewController(), nullptr);

    cam->tap(1);
    preview()->cameraAction();
    // The retake closes the preview at once, the camera follows for slot 1.
    EXPECT_EQ(presenter_->closes, (std::vector<bool>{afterCancel, false}));
    ASSERT_NE(picker(), nullptr);
    picker()->pickImage(shot_);
    ASSERT_EQ(taken_.size(), 1u);
    EXPECT_EQ(taken_[0].slot, 1u);
}

// Without animation (the limit-raise sets), the licence photo (animated cancel only), and the
// urgent sets, receipt-name and agreement-account photos (both animated).
INSTANTIATE_TEST_SUITE_P(Closes, PhotoSlotCameraTest,
                         ::testing::Values(std::pair{false, false}, std::pair{false, true},
                                           std::pair{true, true}));

}  // namespace
