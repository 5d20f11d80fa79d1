#include <gtest/gtest.h>

#include "photos/ImageCropper.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace photos;

namespace {

struct Delegate : ImageCropperDelegate {
    int cancels = 0, withButton = 0, withoutButton = 0;
    ui::ImagePtr image;
    ui::Button* button = nullptr;
    void imageCropperDidCancel(ImageCropper*) override { ++cancels; }
    void imageCropper(ImageCropper*, const ui::ImagePtr& i, ui::Button* b) override {
        ++withButton;
        image = i;
        button = b;
    }
    void imageCropper(ImageCropper*, const ui::ImagePtr& i) override {
        ++withoutButton;
        image = i;
    }
};

// 640 x 480: left half red, right half blue.
ui::ImagePtr twoColours() {
    ui::ImageContext ctx({640, 480}, true);
    ctx.context().setFillColor(ui::Color::redColor());
    ctx.context().fillRect(ui::Rect(0, 0, 320, 480));
    ctx.context().setFillColor(ui::Color::blueColor());
    ctx.context().fillRect(ui::Rect(320, 0, 320, 480));
    return ctx.image();
}

// The cropper at the root of its stack.
class ImageCropperTest : public testsupport::MerchantScreenFixture {
  protected:
    ImageCropperTest() : MerchantScreenFixture({.homeStack = false}) {}
    std::shared_ptr<ImageCropper> show(ui::ImagePtr image, std::shared_ptr<ui::Button> button) {
        auto cropper = std::make_shared<ImageCropper>(std::move(image), std::move(button));
        cropper->setDelegate(&delegate_);
        showAtRoot(cropper);
        driver_.processEvents();
        return cropper;
    }
    Delegate delegate_;
};

TEST_F(ImageCropperTest, FitsTheWidthZoomsToTwoAndHandsBackTheVisiblePart) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 10, 10));
    auto cropper = show(twoColours(), button);
    EXPECT_EQ(cropper->title(), "预览");
    EXPECT_TRUE(nav_->navigationBar()->isTranslucent());
    ASSERT_TRUE(cropper->navigationItem().leftBarButtonItem());
    EXPECT_EQ(cropper->navigationItem().leftBarButtonItem()->systemItem(),
              ui::BarButtonSystemItem::Cancel);
    EXPECT_EQ(cropper->navigationItem().rightBarButtonItem()->systemItem(),
              ui::BarButtonSystemItem::Camera);

    const double width = cropper->scrollView()->bounds().size.width;
    EXPECT_DOUBLE_EQ(cropper->minimumZoomScale(), width / 640);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), cropper->minimumZoomScale());
    cropper->setZoomScale(5);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), 2.0);
    cropper->setZoomScale(0.01);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), cropper->minimumZoomScale());
    driver_.saveScreenshot("photos-preview");

    // At the smallest zoom the whole picture is in view.
    cropper->navigationItem().rightBarButtonItem()->trigger();
    ASSERT_EQ(delegate_.withButton, 1);
    EXPECT_EQ(delegate_.button, button.get());
    ASSERT_TRUE(delegate_.image);
    EXPECT_EQ(delegate_.image->pixelWidth(), 640);
    EXPECT_EQ(delegate_.image->pixelHeight(), 480);

    // Zoomed in at the top left only red is in view.
    cropper->setZoomScale(2);
    cropper->scrollView()->setContentOffset({0, 0});
    cropper->cameraAction();
    ASSERT_TRUE(delegate_.image);
    EXPECT_LT(delegate_.image->pixelWidth(), 320);
    EXPECT_TRUE(delegate_.image->isUniform());
    EXPECT_EQ(delegate_.image->colorAtPixel(0, 0), ui::Color::redColor());

    cropper->navigationItem().leftBarButtonItem()->trigger();
    EXPECT_EQ(delegate_.cancels, 1);
    EXPECT_EQ(nav_->topViewController(), cropper);  // the delegate closes it, not the preview
}

TEST_F(ImageCropperTest, MissingOrEmptyPictureNeverDividesByZero) {
    for (ui::ImagePtr image : {ui::ImagePtr(), ui::Image::imageWithData(ns::Data{1, 2, 3})}) {
        delegate_ = Delegate();
        auto cropper = show(image, nullptr);
        EXPECT_DOUBLE_EQ(cropper->minimumZoomScale(), 1);
        cropper->setZoomScale(1.5);
        EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1.5);
        cropper->cameraAction();
        EXPECT_EQ(delegate_.withoutButton, 1);
        EXPECT_FALSE(delegate_.image);
    }
}

}  // namespace
