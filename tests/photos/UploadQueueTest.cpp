#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "photos/UploadQueueViewController.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace core;
using namespace photos;

namespace {

using testsupport::PhotoScreenFixture;
using State = UploadQueueViewController::State;

class UploadQueueTest : public PhotoScreenFixture {
  protected:
    void photo(const std::string& name) {
        auto image = ui::Image::imageWithColor(ui::Color::redColor(), {80, 60});
        ASSERT_TRUE(PhotoBook::savePhoto(name, *image));
    }
    std::string list(const std::string& name) {
        return ns::readTextFile(userFile(name)).value_or("");
    }
    bool settled(UploadQueueViewController& q) {
        for (std::size_t i = 0; i < q.count(); ++i)
            if (q.stateAt(i) == State::Sending) return false;
        return true;
    }
};

TEST_F(UploadQueueTest, StoreQueueSendsAgainAndKeepsWhatTheServerDidNotConfirm) {
    Global::setPhotosURLStr("0");
    photo("store_scence.jpg");
    photo("store_goods.jpg");
    ASSERT_TRUE(PhotoBook::writeList(UploadQueueViewController::kStoreQueueFile,
                                     {"store_scence.jpg,scence,update_improve_salePersonal",
                                      "store_goods.jpg,merchandise,update_improve_salePersonal",
                                      "store_gone.jpg,scence,update_improve_salePersonal"}));
    // The scene photo is confirmed; the goods photo is refused the first time.
    int goods = 0;
    server_.on("新升级码_提额", [&](const testsupport::PlatformRequest& r) {
        const bool ok = r.req["@photoType"].str() == "scence" || ++goods > 1;
        return testsupport::PlatformReply::json(
            ns::Dictionary{{"@请求响应码", ok ? "0000" : "9999"},
                           {"@请求响应描述", ok ? "" : "照片模糊"},
                           {"@请求类型", "新升级码_提额"},
                           {"@photoFlag", ok ? "BATCH-" + std::to_string(goods) : ""}});
    });

    auto queue = std::make_shared<UploadQueueViewController>();
    queue->setParamDict(ns::Dictionary{{"fromBtnshangchuanduilie", "1"}});
    ns::Array records;
    for (const auto& e : PhotoBook::readList(UploadQueueViewController::kStoreQueueFile))
        records.push_back(ns::Value(e));
    queue->setUploadQueueArray(records);
    push(queue);
    ASSERT_EQ(queue->count(), 3u);
    EXPECT_EQ(queue->stateAt(2), State::Missing);
    driver_.saveScreenshot("photos-upload-queue");

    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitForRequests("新升级码_提额", 2));
    ASSERT_TRUE(waitFor([&] { return settled(*queue); }));
    const auto sent = server_.requests("新升级码_提额");
    ASSERT_EQ(sent.size(), 2u);  // nothing for the missing photo
    const auto& first = sent[0];
    EXPECT_EQ(first.kind, testsupport::PlatformRequest::Kind::Multipart);
    EXPECT_TRUE(first.signatureValid);
    EXPECT_EQ(first.req["@userNo"].str(), "7");
    EXPECT_EQ(first.req["@photoFlag"].str(), "0");
    EXPECT_EQ(first.req["@photoType"].str(), "scence");
    EXPECT_EQ(first.req["@uploadType"].str(), "update_improve_salePersonal");
    EXPECT_EQ(first.req["schema"].str(), "oem_personal");
    ASSERT_EQ(first.files.size(), 1u);
    EXPECT_EQ(first.files[0].filename, "store_scence.jpg");
    EXPECT_EQ(queue->stateAt(0), State::Done);
    EXPECT_EQ(queue->stateAt(1), State::Failed);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片模糊");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    EXPECT_EQ(Global::getPhotosURLStr(), "BATCH-0");
    EXPECT_EQ(list("upPhotos.plist"),
              "store_goods.jpg,merchandise,update_improve_salePersonal;"
              "store_gone.jpg,scence,update_improve_salePersonal;");
    EXPECT_EQ(PhotoBook::load(PhotoBook::kLicenceFreeListFile)["store_scence.jpg"].str(), "1");

    // Sent again: only the refused one, with the handle the first upload returned.
    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitForRequests("新升级码_提额", 3));
    ASSERT_TRUE(waitFor([&] { return queue->stateAt(1) == State::Done; }));
    EXPECT_EQ(server_.requests("新升级码_提额")[2].req["@photoFlag"].str(), "BATCH-0");
    EXPECT_EQ(server_.requests("新升级码_提额")[2].req["@photoType"].str(), "merchandise");
    EXPECT_EQ(Global::getPhotosURLStr(), "BATCH-2");
    EXPECT_EQ(list("upPhotos.plist"), "store_gone.jpg,scence,update_improve_salePersonal;");

    ASSERT_TRUE(driver_.tapText("返回"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

TEST_F(UploadQueueTest, ReceiptNamePhotosMoveToTheSuccessListOnlyWhenConfirmed) {
    Global::setMerchant_photoFlag("0");
    photo("positive.jpg");
    photo("business.jpg");
    ASSERT_TRUE(PhotoBook::writeList(UploadQueueViewController::kReceiptPendingFile,
                                     {"positive.jpg", "business.jpg", "positive.jpg"}));
    server_.on("resetReceipts", [](const testsupport::PlatformRequest& r) {
        // The licence photo's answer carries no handle: not a confirmation.
        const bool positive = r.req["@photoType"].str() == "positive";
        ns::Dictionary answer{{"@请求响应码", "0000"}, {"@请求类型", "resetReceipts"}};
        if (positive) answer.set("@photoFlag", "RN-1");
        return testsupport::PlatformReply::json(answer);
    });
    auto queue = std::make_shared<UploadQueueViewController>();
    queue->setUploadQueueArray(ns::Array{ns::Value("positive.jpg"), ns::Value("business.jpg")});
    root_->presentViewController(queue, false);
    driver_.processEvents();

    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitForRequests("resetReceipts", 2));
    ASSERT_TRUE(waitFor([&] { return settled(*queue); }));
    const auto first = server_.requests("resetReceipts")[0];
    EXPECT_EQ(first.req["@userNo"].str(), "7");
    EXPECT_EQ(first.req["@photoType"].str(), "positive");
    EXPECT_EQ(first.req["@photoFlag"].str(), "0");
    EXPECT_EQ(first.req["queryType"].str(), "resetReceipts");
    EXPECT_EQ(queue->stateAt(0), State::Done);
    EXPECT_EQ(queue->stateAt(1), State::Failed);
    EXPECT_EQ(Global::getMerchant_photoFlag(), "RN-1");
    EXPECT_EQ(list(UploadQueueViewController::kReceiptDoneFile), "positive.jpg;positive.jpg;");
    EXPECT_EQ(list(UploadQueueViewController::kReceiptPendingFile), "business.jpg;");
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(driver_.tapAlertButton("确定"));

    // Presented on its own: its close button dismisses it.
    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kCloseTag));
    ASSERT_TRUE(waitFor([&] { return !nav_->presentedViewController(); }));
}

TEST_F(UploadQueueTest, AnAnswerThatIsNotJsonLeavesThePhotoPending) {
    photo("positive.jpg");
    ASSERT_TRUE(
        PhotoBook::writeList(UploadQueueViewController::kReceiptPendingFile, {"positive.jpg"}));
    server_.on("resetReceipts", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::text("<html>busy</html>", 200, "text/html");
    });
    auto queue = std::make_shared<UploadQueueViewController>();
    queue->setUploadQueueArray(ns::Array{ns::Value("positive.jpg")});
    push(queue);
    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片上传失败，请重新上传");
    EXPECT_EQ(queue->stateAt(0), State::Failed);
    EXPECT_EQ(list(UploadQueueViewController::kReceiptPendingFile), "positive.jpg;");
    EXPECT_EQ(list(UploadQueueViewController::kReceiptDoneFile), "");
}

}  // namespace
