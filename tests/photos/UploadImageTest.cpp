/*
 * Follows the identity photo screen from the camera to the server and on to the next screen.
 * Photos are scaled down, kept as files named by take type, and sent together as Base64 text in
 * one signed request. The check type in the parameters decides what follows an accepted submit:
 * the registration review or the withdrawal result. Leaving a withdrawal check without a photo
 * takes another path and sends a report whose outcome the user is not shown. Files, registry
 * entries and the order number in Global outlive a screen, and the tests use this to reopen it.
 */
#include "core/screens/ScreenRegistry.h"
#include "core/util/Base64Codec.h"
#include "merchant/VerifyViewController.h"
#include "photos/CancelledPhotoReport.h"
#include "photos/ImageCropper.h"
#include "photos/UploadImageViewController.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace core;
using namespace merchant;
using namespace photos;

namespace {

using testsupport::PhotoScreenFixture;

class UploadImageTest : public PhotoScreenFixture {
  protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        // Registers the real review class, so that top<VerifyViewController>() can find it after
        // an accepted submit.
        core::ScreenRegistry::setClass<merchant::VerifyViewController>(
            core::ScreenName::RegistrationReview);
        // No withdrawal result unless a test gives one: the identity check closes.
        core::ScreenRegistry::set(core::ScreenName::WithdrawalResult,
                                  [](const ns::Dictionary&) { return ui::ViewControllerPtr(); });
    }
    // Slot order and take types differ on purpose here: slots 0, 1 and 2 have types 3, 4 and 2.
    // The type, not the position, picks the request field and the file name.
    std::shared_ptr<UploadImageViewController> open() {
        auto screen = std::make_shared<UploadImageViewController>();
        // The identity photo step as the router gives it.
        screen->setInfoTakeTypeArray(ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)});
        screen->setInfoLeftArray(ns::Array{ns::Value("uploadIdcard"), ns::Value("uploadIdcard"),
                                           ns::Value("uploadPhoto")});
        screen->setInfoTitleArray(ns::Array{ns::Value("点击拍摄二代身份证正面"),
                                            ns::Value("点击拍摄二代身份证反面"),
                                            ns::Value("点击拍摄真实头像")});
        screen->setInfoErrorArray(ns::Array{ns::Value("请先拍摄二代身份证正面"),
                                            ns::Value("请先拍摄二代身份证反面"),
                                            ns::Value("请先拍摄真实头像")});
        // These start fields are copied into the request and handed on to the next screen. Empty
        // ones count too, because the first test expects every key to be sent.
        screen->setParamDict(ns::Dictionary{{"@验证类型", "pandu_improve"},
                                            {"@验证付款卡号", ""},
                                            {"@商户名称", ""},
                                            {"@商铺地址", ""},
                                            {"@经营期限", ""}});
        push(screen);
        return screen;
    }
    void take(UploadImageViewController&, int tag, ui::Color colour) {
        ASSERT_TRUE(driver_.tapTag(tag));
        ASSERT_TRUE(shoot(colour));
        // The camera has to be gone before the next tap, or that tap would not reach the slot
        // buttons.
        EXPECT_FALSE(presented());
    }
    // Null when nothing is presented or when the camera is up instead. The navigation controller
    // owns the cropper, so the pointer must not be used after the preview closes.
    ImageCropper* preview(UploadImageViewController&) {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(presented());
        return nav ? dynamic_cast<ImageCropper*>(nav->topViewController().get()) : nullptr;
    }
    // Text that is not valid Base64 gives null rather than a failure here, so callers have to
    // check the image.
    static ui::ImagePtr decode(const ns::Value& text) {
        auto data = Base64Codec::decodeString(text.str());
        return data ? ui::Image::imageWithData(*data) : nullptr;
    }
};

TEST_F(UploadImageTest, TakePreviewRetakeAndSubmitTheThreePhotos) {
    server_.on("提额", ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "2026-12-29 10:00"}});
    auto screen = open();
    driver_.saveScreenshot("photos-upload-image-empty");

    take(*screen, 1, ui::Color::redColor());
    ASSERT_TRUE(screen->photoAt(0));
    EXPECT_EQ(screen->photoAt(0)->pixelWidth(), 600);  // 1200 x 900 fits 600 x 700 as 600 x 450
    EXPECT_EQ(screen->photoAt(0)->pixelHeight(), 450);
    // Slot 0 has take type 3, hence the 3 in the name.
    EXPECT_TRUE(ns::fileExists(userFile("uploadImage_3.jpg")));

    // A photo's button opens the preview; Cancel keeps the photo.
    ASSERT_TRUE(driver_.tapTag(1));
    ImageCropper* cropper = preview(*screen);
    ASSERT_NE(cropper, nullptr);
    EXPECT_EQ(cropper->title(), "预览");
    // Triggers the bar button directly; the close is finished by processEvents(), after which
    // cropper must not be touched.
    cropper->navigationItem().leftBarButtonItem()->trigger();
    driver_.processEvents();
    EXPECT_FALSE(presented());
    // The photo is still the red one, so looking at it and cancelling has changed nothing.
    EXPECT_EQ(screen->photoAt(0)->colorAtPixel(0, 0), ui::Color::redColor());

    // Camera in the preview retakes it.
    ASSERT_TRUE(driver_.tapTag(1));
    ASSERT_NE(preview(*screen), nullptr);
    preview(*screen)->navigationItem().rightBarButtonItem()->trigger();
    driver_.processEvents();
    // No slot is tapped here: the preview's camera button has already opened the camera for the
    // same slot.
    ASSERT_TRUE(shoot(ui::Color::greenColor()));
    EXPECT_EQ(screen->photoAt(0)->colorAtPixel(0, 0), ui::Color::greenColor());

    // A missing slot stops the submit with its own message.
    take(*screen, 3, ui::Color::blueColor());
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    // Slots 0 and 2 are filled, so the first gap is slot 1, and the text is the entry at index 1
    // of the message array.
    EXPECT_EQ(driver_.currentAlert()->message(), "请先拍摄二代身份证反面");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_TRUE(server_.requests("提额").empty());

    take(*screen, 2, ui::Color::whiteColor());
    driver_.saveScreenshot("photos-upload-image-taken");
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("提额", 1));
    const auto r = server_.requests("提额")[0];
    EXPECT_TRUE(r.signatureValid);
    // A reference into r, which therefore has to stay a named copy for as long as req is used.
    const ns::Dictionary& req = *r.req.dictionary();
    // The keys are compared as a list, so their order matters as well as their presence.
    std::vector<std::string> keys = req.keys();
    const std::vector<std::string> expected{"type",          "@用户编号", "@访问凭证", "@验证类型",
                                            "@验证付款卡号", "@商户名称", "@商铺地址", "@经营期限",
                                            "@验证用户姓名", "@图片1",    "@图片2",    "@图片3",
                                            "@图片4",        "@图片5",    "@图片6",    "@图片7",
                                            "@图片8",        "@图片9",    "schema"};
    // The envelope may add its common fields after the screen's own.
    keys.resize(std::min(keys.size(), expected.size()));
    // Taking the smaller size above keeps a short list short. A missing field then fails this
    // comparison instead of being padded with empty strings.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(req["@用户编号"].str(), "7");
    EXPECT_EQ(req["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(req["@验证类型"].str(), "pandu_improve");
    EXPECT_EQ(req["@验证用户姓名"].str(), "张三");
    EXPECT_EQ(req["schema"].str(), "oem_personal");
    // The key list above shows that these fields are present; here they must be empty, since no
    // slot has a matching take type.
    for (const char* empty : {"@图片1", "@图片5", "@图片6", "@图片7", "@图片8", "@图片9"})
        EXPECT_EQ(req[empty].str(), "") << empty;
    // Pairs each field with the slot that fills it by take type: 3 is the retaken front, 4 the
    // back and 2 the portrait.
    const struct {
        const char* key;
        ui::Color colour;
    } sent[] = {{"@图片3", ui::Color::greenColor()},
                {"@图片4", ui::Color::whiteColor()},
                {"@图片2", ui::Color::blueColor()}};
    for (const auto& s : sent) {
        auto photo = decode(req[s.key]);
        ASSERT_TRUE(photo) << s.key;
        // The server gets the scaled photo, 600 x 450, and not the 1200 x 900 shot.
        EXPECT_EQ(photo->pixelWidth(), 600) << s.key;
        EXPECT_EQ(photo->pixelHeight(), 450) << s.key;
    }

    // Accepted: the review screen gets the start fields with the submit time.
    ASSERT_TRUE(waitFor([&] { return top<VerifyViewController>() != nullptr; }));
    const ns::Dictionary start = top<VerifyViewController>()->paramDict();
    // The start fields arrive with two additions, the read flag and the submit time taken from
    // @返回备注1.
    EXPECT_EQ(start.get("@验证类型").str(), "pandu_improve");
    EXPECT_EQ(start.get("isReadUserInfoFlagDict").str(), "NO");
    EXPECT_EQ(start.get("提交时间").str(), "2026-12-29 10:00");
    // An accepted submit clears the stored photos, so the next visit starts empty.
    EXPECT_FALSE(ns::fileExists(userFile("uploadImage_3.jpg")));
}

TEST_F(UploadImageTest, PhotosComeBackAfterARestartAndARefusedSubmitIsSentAgain) {
    server_.on("提额", ns::Dictionary{{"@请求响应码", "9999"}, {"@请求响应描述", "照片不清晰"}});
    {
        // Ends the first screen after two photos. Both the stack and this block let go of it, so
        // the next screen can only restore them from files.
        auto screen = open();
        take(*screen, 1, ui::Color::redColor());
        take(*screen, 2, ui::Color::redColor());
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    auto screen = open();
    EXPECT_TRUE(screen->photoAt(0));
    EXPECT_TRUE(screen->photoAt(1));
    // This slot was not taken before the restart and must not be filled from a neighbour's file.
    EXPECT_FALSE(screen->photoAt(2));
    take(*screen, 3, ui::Color::blueColor());
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片不清晰");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(top<UploadImageViewController>(), screen.get());
    // Type 2 is the third slot, taken just before the submit. A refusal must not delete the files,
    // or leaving now would lose the photos.
    EXPECT_TRUE(ns::fileExists(userFile("uploadImage_2.jpg")));

    // Replaces the refusing answer. The submit time is empty this time, which must not keep the
    // review from opening.
    server_.on("提额", ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", ""}});
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("提额", 2));
    // The second request carries the photos again in full; @图片4 comes from slot 1, which was
    // restored from disk.
    EXPECT_FALSE(server_.requests("提额")[1].req["@图片4"].str().empty());
    ASSERT_TRUE(waitFor([&] { return top<VerifyViewController>() != nullptr; }));
}

TEST_F(UploadImageTest, ShortArraysAndTextTakeTypesReadAsEmpty) {
    auto screen = std::make_shared<UploadImageViewController>();
    // One type as text and one number outside the nine photo fields of the request. Captions are
    // one short, and placeholders and messages are not set at all.
    screen->setInfoTakeTypeArray(ns::Array{ns::Value("5"), ns::Value(12)});
    screen->setInfoTitleArray(ns::Array{ns::Value("营业执照")});
    screen->setParamDict(ns::Dictionary{{"@验证类型", "tixain_person"}});
    push(screen);
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    // Without a message array the text is put together from the caption: "请拍摄", "营业执照" and "照片".
    EXPECT_EQ(driver_.currentAlert()->message(), "请拍摄营业执照照片");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    server_.on("提额", ns::Dictionary{{"@请求响应码", "0000"}});
    take(*screen, 1, ui::Color::redColor());
    // The second slot has neither a caption nor a request field, but it still takes a photo like
    // the first.
    take(*screen, 2, ui::Color::redColor());
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("提额", 1));
    const ns::Value req = server_.requests("提额")[0].req;
    // The text "5" is read as type 5 and fills @图片5.
    EXPECT_FALSE(req["@图片5"].str().empty());
    // Slot "12" has no key that could carry it.
    EXPECT_FALSE(req.dictionary()->contains("@图片12"));
    // The withdrawal's identity check goes on to its own result, not the registration review.
    ASSERT_TRUE(waitFor([&] { return top<UploadImageViewController>() == nullptr; }));
    // The factory from SetUp gives no withdrawal result, so the check simply closes.
    EXPECT_EQ(top<VerifyViewController>(), nullptr);

    ns::Dictionary handed;
    auto result = std::make_shared<ui::ViewController>();
    // From here on there is a result screen; the factory keeps the dictionary it is given so that
    // the test can look at it.
    core::ScreenRegistry::set(core::ScreenName::WithdrawalResult, [&](const ns::Dictionary& d) {
        handed = d;
        return result;
    });
    auto again = std::make_shared<UploadImageViewController>();
    again->setInfoTakeTypeArray(ns::Array{ns::Value(1)});
    again->setParamDict(ns::Dictionary{{"@验证类型", "tixain_person"}});
    push(again);
    take(*again, 1, ui::Color::redColor());
    ASSERT_TRUE(driver_.tapTag(UploadImageViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == result; }));
    // The result screen receives the start parameters of the check.
    EXPECT_EQ(handed.get("@验证类型").str(), "tixain_person");
}

// A report goes out only when the check is "tixain_person" and an order number is set. What the
// server answers makes no difference to the user: accepted, refused or unreadable, the screen
// closes without an alert.
TEST_F(UploadImageTest, LeavingTheWithdrawalPhotoUntakenIsReportedSilently) {
    struct Case {
        const char* name;
        const char* check;
        const char* order;
        bool reported;
        // For the two cases without a report this stays empty, since no request should ask for it.
        testsupport::PlatformReply reply;
    };
    const std::vector<Case> cases{
        {"accepted", "tixain_person", "TX-1", true,
         testsupport::PlatformReply::json(ns::Dictionary{{"@请求响应码", "0000"}})},
        {"refused", "tixain_person", "TX-2", true,
         testsupport::PlatformReply::json(
             ns::Dictionary{{"@请求响应码", "9999"}, {"@请求响应描述", "订单不存在"}})},
        {"not json", "tixain_person", "TX-3", true, testsupport::PlatformReply::text("oops")},
        {"no withdrawal", "tixain_person", "", false, {}},
        {"other check", "pandu_improve", "TX-4", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by all the cases, so a report from the case before would be counted
        // again.
        server_.clearRequests();
        // The handler stays installed on the server, so it captures a copy of its own instead of
        // referring to the loop's case.
        const testsupport::PlatformReply reply = c.reply;
        server_.on("恶意取消拍照", [reply](const testsupport::PlatformRequest&) { return reply; });
        // Set in each round, even to an empty string, so that an order from the case before cannot
        // cause a report.
        Global::setOrderIdTXStr(c.order);
        auto screen = std::make_shared<UploadImageViewController>();
        screen->setInfoTakeTypeArray(ns::Array{ns::Value(1)});
        screen->setParamDict(ns::Dictionary{{"@验证类型", c.check}});
        push(screen);
        screen->navBarLeftBtnForTVPAction();
        // Drops the test's reference before waiting, so the report has to be able to finish after
        // its screen has gone.
        screen.reset();
        ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
        if (c.reported) {
            ASSERT_TRUE(waitForRequests("恶意取消拍照", 1));
            // The count must return to zero after a refusal or a reply that is not JSON as well,
            // or a report would stay pending.
            ASSERT_TRUE(waitFor([] { return CancelledPhotoReport::pending() == 0; }));
            const ns::Value req = server_.requests("恶意取消拍照")[0].req;
            EXPECT_EQ(req["@用户编号"].str(), "7");
            EXPECT_EQ(req["@访问凭证"].str(), "CRED-1");
            EXPECT_EQ(req["@提现订单号"].str(), c.order);
            EXPECT_EQ(req["schema"].str(), "oem_personal");
        }
        // Gives a wrongly sent report one more chance to arrive, so that the expected count of
        // zero means something.
        driver_.processEvents();
        EXPECT_EQ(server_.requests("恶意取消拍照").size(), c.reported ? 1u : 0u);
        // Also holds for the refused case, whose description "订单不存在" must not reach the user.
        EXPECT_EQ(driver_.currentAlert(), nullptr);
    }
}

}  // namespace
