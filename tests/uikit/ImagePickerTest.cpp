/*
 * Drives the image picker in camera mode through a simulated window. An injected picture and a PNG
 * in a configured folder are offered as tappable texts, and each choice comes back through a
 * delegate that stores the picture and dismisses the picker. One picker object is presented three
 * times, so the delegate's list and counter build up from round to round. The injected image and
 * the folder setting outlive the picker and are reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Settings.h"
#include "platform/uikit/ImagePickerController.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {
struct Taker : ImagePickerControllerDelegate {
    std::vector<ImagePtr> taken;
    int cancelled = 0;
    void imagePickerController(ImagePickerController* p, const ImagePickerInfo& info) override {
        EXPECT_EQ(info.mediaType, "public.image");
        taken.push_back(info.originalImage);
        // The dismissal is made here by the delegate; the later checks that nothing is presented
        // count on it.
        p->dismissViewControllerAnimated(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController* p) override {
        ++cancelled;
        p->dismissViewControllerAnimated(true);
    }
};
}  // namespace

TEST(UikitImagePicker, OffersTheInjectedShotAndTheFolderAndReportsTheChoice) {
    Taker taker;
    test::UiDriver d;
    const testsupport::TempDir tmp("uikit-camera");
    const fs::path dir = tmp.path();
    ASSERT_TRUE(Image::imageWithColor(Color::redColor(), {30, 20})
                    ->writePNGToFile((dir / "id-front.png").string()));
    ns::Settings::shared().set("cameraImageDir", ns::Value(dir.string()));
    ImagePtr shot = Image::imageWithColor(Color::blueColor(), {64, 48});
    ImagePickerController::setInjectedImage(shot);

    auto home = std::make_shared<ViewController>();
    d.setRootViewController(home);
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(ImagePickerControllerSourceType::Camera);
    picker->setDelegate(&taker);
    home->presentViewController(picker, true);
    d.processEvents();
    ASSERT_NE(d.findByText("id-front.png"), nullptr);
    ASSERT_TRUE(d.tapText("拍照"));
    ASSERT_EQ(taker.taken.size(), 1u);
    // Compares pointers: the injected picture must come back as the same object. The folder
    // picture is read from its file, so it is recognised by its size, 30 by 20.
    EXPECT_EQ(taker.taken[0], shot);
    EXPECT_EQ(home->presentedViewController(), nullptr);

    home->presentViewController(picker, false);
    d.processEvents();
    ASSERT_TRUE(d.tapText("id-front.png"));
    ASSERT_EQ(taker.taken.size(), 2u);
    EXPECT_EQ(taker.taken[1]->size(), (Size{30, 20}));

    home->presentViewController(picker, false);
    ASSERT_TRUE(d.tapText("取消"));
    EXPECT_EQ(taker.cancelled, 1);
    EXPECT_EQ(home->presentedViewController(), nullptr);

    ImagePickerController::setInjectedImage(nullptr);
    ns::Settings::shared().set("cameraImageDir", ns::Value(std::string()));
}
