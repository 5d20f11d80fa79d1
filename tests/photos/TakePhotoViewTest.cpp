/*
 * Takes the photos of one payment on TakePhotoView, uploads them one by one with the order number
 * and checks the return to the result screen. The page builds its slots from parallel arrays, so
 * they must be set before it is pushed. Each accepted reply's handle goes out with the next photo,
 * and the page keeps that chain apart from the limit raise's handle in Global. It reports success
 * through a static finisher hook, which SetUp installs and TearDown removes.
 */
#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "photos/TakePhotoView.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace core;
using namespace photos;

namespace {

using testsupport::PhotoScreenFixture;

// Stands for the payment result screen under the photo page.
class ResultScreen : public ui::ViewController {
  public:
    // Set by nothing but the finisher hook, so true means that the page handed its success to this
    // screen.
    bool isTakeFinish = false;
};

class TakePhotoViewTest : public PhotoScreenFixture {
  protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        // The return value tells the page whether the controller it offered was the result screen;
        // for another type the hook changes nothing and returns false.
        TakePhotoView::setResultScreenFinisher([](ui::ViewController& vc) {
            auto* result = dynamic_cast<ResultScreen*>(&vc);
            if (result) result->isTakeFinish = true;
            return result != nullptr;
        });
        // The limit raise's open batch is none of this page's business.
        Global::setPhotosURLStr("LIMIT-9");
    }
    void TearDown() override {
        // The hook is static, so without this it would carry over into the next test of the
        // process.
        TakePhotoView::setResultScreenFinisher({});
        PhotoScreenFixture::TearDown();
    }
    // The page as the result screen opens it for a card payment's three photos.
    std::shared_ptr<TakePhotoView> open(const std::string& order = "P20261229001") {
        result_ = std::make_shared<ResultScreen>();
        push(result_);
        auto page = std::make_shared<TakePhotoView>();
        // The three arrays run in parallel by slot index. The take type of a slot is later sent as
        // its @photoType.
        page->setInfoTakeTypeArray(ns::Array{ns::Value(0), ns::Value(1), ns::Value(2)});
        page->setInfoLeftArray(ns::Array{ns::Value("tvp_idcard"), ns::Value("tvp_photo"),
                                         ns::Value("tvp_paybankcard")});
        page->setInfoTitleArray(ns::Array{ns::Value("点此开始拍摄二代身份证（正面）"),
                                          ns::Value("点此开始拍摄真实头像"),
                                          ns::Value("点此开始拍摄付款卡（正面）")});
        page->setPayOrderId(order);
        page->setTakeForSaleFlag("sale");
        push(page);
        return page;
    }
    void take(std::size_t slot) {
        ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSlotTagBase + int(slot)));
        ASSERT_TRUE(shoot(ui::Color::redColor()));
    }
    // Uploads answer with handles "P1", "P2", ...; refused while refuse() says so.
    void answerUploads(std::function<bool(const testsupport::PlatformRequest&)> refuse = {}) {
        server_.on("新升级码_提额", [this, refuse](const testsupport::PlatformRequest& r) {
            const bool no = refuse && refuse(r);
            // The counter moves only in the accepted branch, so a refusal uses up no number:
            // accept, refuse, accept gives P1, no handle, P2.
            return testsupport::PlatformReply::json(
                ns::Dictionary{{"@请求响应码", no ? "9999" : "0000"},
                               {"@请求响应描述", no ? "照片模糊" : ""},
                               {"@请求类型", "新升级码_提额"},
                               {"@photoFlag", no ? "" : "P" + std::to_string(++handles_)}});
        });
    }
    std::shared_ptr<ResultScreen> result_;
    int handles_ = 0;
};

TEST_F(TakePhotoViewTest, TakesUploadsWithTheOrderAndReturnsToTheResult) {
    answerUploads();
    auto page = open();
    ASSERT_EQ(page->slots().size(), 3u);
    EXPECT_EQ(page->slots()[2].placeholder, "tvp_paybankcard");
    driver_.saveScreenshot("photos-payment-photos");
    for (std::size_t i = 0; i < 3; ++i) take(i);

    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == result_; }));
    EXPECT_TRUE(result_->isTakeFinish);
    const auto uploads = server_.requests("新升级码_提额");
    ASSERT_EQ(uploads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& u = uploads[i];
        EXPECT_EQ(u.kind, testsupport::PlatformRequest::Kind::Multipart);
        EXPECT_EQ(u.req["@userNo"].str(), "7");
        // The chain for three photos is "0", "P1", "P2": nothing to refer to at first, then the
        // handle of the reply before.
        EXPECT_EQ(u.req["@photoFlag"].str(), i == 0 ? "0" : "P" + std::to_string(i));
        EXPECT_EQ(u.req["@photoType"].str(), std::to_string(i));
        EXPECT_EQ(u.req["@uploadType"].str(), "sale");
        EXPECT_EQ(u.req["@订单号"].str(), "P20261229001");
        ASSERT_EQ(u.files.size(), 1u);
        // The file name joins the order number and the slot index, so two payments do not share a
        // photo file.
        EXPECT_EQ(u.files[0].filename, "payment_P20261229001_" + std::to_string(i) + ".jpg");
    }
    // The handle set in SetUp is still there, although three uploads have answered with handles of
    // their own.
    EXPECT_EQ(Global::getPhotosURLStr(), "LIMIT-9");
    EXPECT_TRUE(server_.requests("BPOS_商户_销售提额").empty());

    // Gone with the page: its photos.
    const std::string file = userFile("payment_P20261229001_0.jpg");
    EXPECT_TRUE(ns::fileExists(file));
    // The navigation stack let go of the page when it returned to the result, so this drops the
    // last reference the test knows of. The photo files last until then, and go with the page.
    page.reset();
    driver_.processEvents();
    EXPECT_FALSE(ns::fileExists(file));
}

TEST_F(TakePhotoViewTest, MissingPhotoThenARefusedUploadStaysAndOnlyItGoesAgain) {
    bool refuseSelfie = true;
    answerUploads([&](const testsupport::PlatformRequest& r) {
        return refuseSelfie && r.req["@photoType"].str() == "1";
    });
    auto page = open();
    take(0);
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    // No messages were given, so the text is built from the caption: "点此开始拍摄真实头像" loses "点此开始" and
    // is wrapped in "请" and "照片".
    EXPECT_EQ(driver_.currentAlert()->message(), "请拍摄真实头像照片");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // The check for missing photos comes before any upload; even the photo already taken in slot 0
    // has not been sent.
    EXPECT_EQ(server_.requestCount(), 0u);

    take(1);
    take(2);
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片模糊");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // A refusal keeps the page open, so that the same submit button can send the rest.
    EXPECT_EQ(nav_->topViewController(), page);
    EXPECT_FALSE(result_->isTakeFinish);

    refuseSelfie = false;
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == result_; }));
    const auto uploads = server_.requests("新升级码_提额");
    // The first submit sent types 0 and 1 and stopped at the refusal, so type 2 was not tried. The
    // second sent 1 and 2, which makes four requests.
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[2].req["@photoType"].str(), "1");
    // The handle of the photo accepted in the first submit is still in use, so both submits belong
    // to one batch.
    EXPECT_EQ(uploads[2].req["@photoFlag"].str(), "P1");
    EXPECT_EQ(uploads[3].req["@photoType"].str(), "2");
    EXPECT_TRUE(result_->isTakeFinish);
}

TEST_F(TakePhotoViewTest, ShortArraysAndAnOrderNumberThatIsNoFileName) {
    answerUploads();
    result_ = std::make_shared<ResultScreen>();
    push(result_);
    auto page = std::make_shared<TakePhotoView>();
    // The take types alone decide how many slots there are, and they may be numbers or text. The
    // missing second caption and both placeholders must be filled in by the page.
    page->setInfoTakeTypeArray(ns::Array{ns::Value(2), ns::Value("0")});
    page->setInfoTitleArray(ns::Array{ns::Value("点此开始拍摄付款卡（正面）")});
    page->setPayOrderId("../../etc/P9");
    push(page);
    ASSERT_EQ(page->slots().size(), 2u);
    EXPECT_EQ(page->slots()[1].placeholder, "uploadPhoto");
    EXPECT_EQ(page->slots()[1].kind, "0");
    // Dots and slashes are dropped from the order number, so "../../etc/P9" becomes "etcP9" and
    // the file stays in the user's folder. The trailing 1 is the slot index.
    EXPECT_EQ(page->slots()[1].fileName, "payment_etcP9_1.jpg");
    take(0);
    take(1);
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == result_; }));
    const auto uploads = server_.requests("新升级码_提额");
    ASSERT_EQ(uploads.size(), 2u);
    // Only the file name is altered; the server gets the order number exactly as it was given.
    EXPECT_EQ(uploads[0].req["@订单号"].str(), "../../etc/P9");
    EXPECT_EQ(uploads[0].req["@uploadType"].str(), "transfer");  // no flag given
}

}  // namespace
