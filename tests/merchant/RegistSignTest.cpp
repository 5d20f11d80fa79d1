/*
 * Tests the signing step, where the user reads an agreement page, signs on a pad and sends the
 * signature as a picture. The road given before the push decides the agreement, the back button,
 * the picture field and what follows: the registration road goes on to photos or review, the
 * limit-raise road returns to the root screen. Two test servers are involved, pages_ for the
 * agreements and server_ for the "提额" request. Page addresses, review flags and progress marks
 * pass through Global.
 */
#include "core/util/Base64Codec.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;

// The body text is searched for later, which proves that the page was loaded and not just
// addressed.
constexpr const char* kAgreement = "<html><body><h1>代售协议书</h1><p>协议正文</p></body></html>";

class RegistSignTest : public MerchantScreenFixture {
  protected:
    RegistSignTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        Global::setLoginName("张三");
        // The addresses below come from this server, so it has to be running first. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(pages_.ok());
        pages_.servePage("/sign/personal", kAgreement);
        pages_.servePage("/sign/merchant", "<html><body><p>商户协议</p></body></html>");
        // The start-up table escapes its slashes.
        Global::setWebAddressArray(
            ns::Value(ns::Dictionary{{"个人签字协议地址3", pages_.url("\\/sign\\/personal")},
                                     {"商户签字协议地址3", pages_.url("/sign/merchant")}}));
    }
    // An empty road means registration. The road is set before the push because the page to load
    // depends on it.
    std::shared_ptr<RegistSignViewController> open(const std::string& road = "") {
        auto screen = std::make_shared<RegistSignViewController>();
        screen->setIsImprovOrRegistFrom(road);
        push(screen);
        // The page's overlay covers the screen while it loads.
        EXPECT_TRUE(waitFor([&] {
            // A view that has not begun to load is not loading either, so the wait also asks for
            // page text.
            return !screen->webView()->isLoading() && !screen->webView()->pageText().empty();
        }));
        // Leaves time for the loading overlay to go away; while it covers the screen, taps would
        // not reach the buttons.
        driver_.advance(0.5);
        return screen;
    }
    // Opens the pad, signs a stroke with the mouse and submits it.
    void sign(RegistSignViewController& s) {
        ASSERT_TRUE(driver_.tapTag(RegistSignViewController::kSignTag));
        driver_.advance(0.3);
        widgets::TVV2SignatureView* pad = s.signatureView();
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(driver_.mouseDrag(pad->glkitView(), {60, 60}, {300, 160}, 12));
        ASSERT_TRUE(pad->glkitView()->hasSignature());
        ASSERT_TRUE(driver_.tap(pad->submitButton()));
        driver_.processEvents();
    }
    // The agreement pages, over plain HTTP as a browser engine takes them in tests.
    testsupport::PlatformDouble pages_{testsupport::PlatformDouble::Scheme::Http};
};

TEST_F(RegistSignTest, TheRegistrationRoadLoadsItsAgreementWithoutABackButton) {
    auto s = open();
    // The table held this address with a backslash before each slash, so equality shows that they
    // were removed before loading.
    EXPECT_EQ(s->agreementAddress(), pages_.url("/sign/personal"));
    EXPECT_TRUE(s->navigationItem().leftBarButtonItems().empty());
    EXPECT_NE(s->webView()->pageText().find("协议正文"), std::string::npos);
    EXPECT_EQ(driver_.findAll<widgets::ProgressHUD>().size(), 0u);
    driver_.saveScreenshot("merchant-regist-sign");

    // The limit-raise road has its own agreement and, unlike registration, can be left with a back
    // button.
    auto improve = open(RegistSignViewController::kImproveRoad);
    EXPECT_EQ(improve->agreementAddress(), pages_.url("/sign/merchant"));
    EXPECT_FALSE(improve->navigationItem().leftBarButtonItems().empty());
}

TEST_F(RegistSignTest, NothingIsSentWithoutASignatureAndThePadWantsAStroke) {
    auto s = open();
    s->submitAction();
    EXPECT_EQ(takeAlert(), "签名不能为空，请先签名后再进行操作");

    ASSERT_TRUE(driver_.tapTag(RegistSignViewController::kSignTag));
    driver_.advance(0.3);
    widgets::TVV2SignatureView* pad = s->signatureView();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(nav_->isNavigationBarHidden());
    // In an affine transform b is the sine of the angle, so 1 means 90 degrees. It is compared
    // with a tolerance because it is a computed floating-point value.
    EXPECT_NEAR(pad->transform().b, 1.0, 1e-9);  // turned a quarter: landscape
    driver_.saveScreenshot("merchant-regist-sign-pad");
    // A tap leaves a dot, but no signature.
    ASSERT_TRUE(driver_.mouseClick(pad->glkitView()));
    EXPECT_FALSE(pad->glkitView()->geometry().dots().empty());
    ASSERT_TRUE(driver_.tap(pad->submitButton()));
    EXPECT_EQ(takeAlert(), "请持卡人签名");
    // The refused submit keeps the pad open, so the user can sign at once.
    EXPECT_NE(s->signatureView(), nullptr);
    EXPECT_TRUE(server_.requests("提额").empty());
}

TEST_F(RegistSignTest, ASignatureGoesOutAsPicture8AndOpensThePhotoStep) {
    server_.on("提额", ns::Dictionary{{"@返回备注1", "2026-12-29 05:40"}});
    // "-1" for the photos sends the user on to take them, whereas "10" leads to the review page in
    // the next test.
    Global::setUserInfoFlagDict(ns::Value(ns::Dictionary{{"自拍照_身份证号审核标识", "-1"}}));
    auto s = open();
    sign(*s);
    driver_.saveScreenshot("merchant-regist-sign-signed");
    EXPECT_EQ(s->signatureView(), nullptr);
    EXPECT_FALSE(nav_->isNavigationBarHidden());
    // Asserted, not just expected, because the next line dereferences the image. That line also
    // rules out an image without any stroke.
    ASSERT_TRUE(s->signImgView()->image());
    EXPECT_FALSE(ui::test::UiDriver::isBlank(*s->signImgView()->image()));

    ASSERT_TRUE(driver_.tapTag(RegistSignViewController::kSubmitTag));
    const ns::Dictionary req = sent("提额");
    // All nine picture fields are sent each time; on this road the signature is in the eighth and
    // the ninth stays empty.
    const std::vector<std::string> expected{
        "type",          "@用户编号", "@访问凭证", "@验证类型", "@验证付款卡号",
        "@验证用户姓名", "@商户名称", "@商铺地址", "@经营期限", "@图片1",
        "@图片2",        "@图片3",    "@图片4",    "@图片5",    "@图片6",
        "@图片7",        "@图片8",    "@图片9",    "schema"};
    EXPECT_EQ(keysOf(req, expected.size()), expected);
    EXPECT_EQ(req["@用户编号"].str(), "88");
    EXPECT_EQ(req["@验证类型"].str(), "register_sign");
    EXPECT_EQ(req["@验证用户姓名"].str(), "张三");
    EXPECT_EQ(req["@图片9"].str(), "");
    // Decoding the field back into an image shows that it holds a real picture and not just some
    // text. It is wider than high, so the signature leaves in landscape form.
    auto data = Base64Codec::decodeString(req["@图片8"].str());
    ASSERT_TRUE(data);
    auto picture = ui::Image::imageWithData(*data);
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->pixelWidth(), picture->pixelHeight());

    ASSERT_TRUE(waitForTop<photos::UploadImageViewController>());
    auto* upload = top<photos::UploadImageViewController>();
    EXPECT_EQ(upload->paramDict().get("@验证类型").str(), "pandu_improve");
    // The types, titles and error texts are parallel arrays: index 0 is the front of the identity
    // card, index 2 the portrait.
    EXPECT_EQ(upload->infoTakeTypeArray(), (ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)}));
    EXPECT_EQ(upload->infoTitleArray()[0].str(), "点击拍摄二代身份证(正面)");
    EXPECT_EQ(upload->infoErrorArray()[2].str(), "请先拍摄真实头像再进行操作");
}

TEST_F(RegistSignTest, PhotosAlreadyGivenLeadToTheReviewInItsWaitingState) {
    server_.on("提额", ns::Dictionary{{"@返回备注1", "2026-12-29 05:40"}});
    Global::setUserInfoFlagDict(ns::Value(ns::Dictionary{{"自拍照_身份证号审核标识", "10"}}));
    auto s = open();
    sign(*s);
    s->submitAction();
    ASSERT_TRUE(waitForTop<VerifyViewController>());
    const ns::Dictionary start = top<VerifyViewController>()->paramDict();
    EXPECT_EQ(start.get("@验证类型").str(), "pandu_improve");
    EXPECT_EQ(start.get("isReadUserInfoFlagDict").str(), "NO");
    // The time the server returned in "@返回备注1" is handed to the review page as its submit time.
    EXPECT_EQ(start.get("提交时间").str(), "2026-12-29 05:40");
}

TEST_F(RegistSignTest, TheLimitRaiseRoadSendsPicture9AndMarksTheProgress) {
    server_.on("提额", ns::Dictionary{{"@返回备注1", "2026-12-29 06:00"}});
    auto s = open(RegistSignViewController::kImproveRoad);
    sign(*s);
    s->submitAction();
    const ns::Dictionary req = sent("提额");
    // The same request as on the registration road, told apart by this type and by the picture
    // field used.
    EXPECT_EQ(req["@验证类型"].str(), "agreement_sign");
    EXPECT_EQ(req["@图片8"].str(), "");
    EXPECT_FALSE(req["@图片9"].str().empty());
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    // Made when there was none, so the mark is not lost.
    EXPECT_EQ(Global::getTGEDFlagDict()["item2"].str(), "已完成");
    // The server's time is stored beside the mark, so both must be written from the same answer.
    EXPECT_EQ(Global::getTGEDFlagDict()["item2_submit"].str(), "2026-12-29 06:00");
}

TEST_F(RegistSignTest, ARefusalKeepsTheSignature) {
    server_.on("提额", ns::Dictionary{{"@请求响应码", "0009"}, {"@请求响应描述", "签名失败"}});
    auto s = open();
    sign(*s);
    s->submitAction();
    EXPECT_EQ(takeAlert(), "签名失败");
    EXPECT_EQ(top<RegistSignViewController>(), s.get());
    // The image stays in place, so the user can submit again without signing anew.
    EXPECT_TRUE(s->signImgView()->image());
}

}  // namespace
