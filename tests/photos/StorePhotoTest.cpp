/*
 * Runs the store-photo screen, the upload queue and the limit-raise hub together against a
 * scripted server. A taken photo is written to the queue file and marked "0" in the photo book; an
 * accepted upload removes it from the queue and marks it "1". Each accepted reply gives a handle
 * that the next upload sends back, which ties the photos into one batch. That handle and the step
 * flags live in Global, where they outlast a screen, so SetUp gives them known values. The hub has
 * to be pushed before the photo screen, because finishing the step returns to it.
 */
#include <typeinfo>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "photos/TakePhotoViewController.h"
#include "photos/UploadQueueViewController.h"
#include "platform/uikit/AlertView.h"
#include "records/SJhomeViewController.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace core;
using namespace photos;

namespace {

using testsupport::PhotoScreenFixture;

class StorePhotoTest : public PhotoScreenFixture {
  protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        core::ScreenRegistry::setClass<records::SJhomeViewController>(
            core::ScreenName::LimitRaiseHub);
        // "0" is what the first upload must send as @photoFlag while no batch is open. Global is
        // shared by the whole process, so a handle left by an earlier test would otherwise join
        // the new photos to the wrong batch.
        Global::setPhotosURLStr("0");
        // A step that is already done, so the tests can see that finishing the photo step adds its
        // own keys and leaves item1 alone.
        Global::setTGEDFlagDict(ns::Dictionary{{"item1", "已完成"}});
    }
    // The limit-raise hub under the store-photo screen.
    std::shared_ptr<TakePhotoViewController> open() {
        hub_ = std::make_shared<records::SJhomeViewController>();
        push(hub_);
        auto screen = std::make_shared<TakePhotoViewController>();
        push(screen);
        return screen;
    }
    void take(std::size_t slot) {
        // A failed ASSERT leaves only this helper; the test goes on after the call with the
        // failure recorded.
        ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSlotTagBase + int(slot)));
        ASSERT_TRUE(shoot(ui::Color::blueColor()));
    }
    // Uploads answer "S1", "S2", ... with a submit time; refused while refuse() says so.
    void answerUploads(std::function<bool(const testsupport::PlatformRequest&)> refuse = {}) {
        // The handler keeps its own copy of refuse, since it runs long after this call has
        // returned.
        server_.on("新升级码_提额", [this, refuse](const testsupport::PlatformRequest& r) {
            const bool no = refuse && refuse(r);
            // Counts refused requests too. Accept, refuse, accept therefore gives S1, no handle,
            // then S3, with the last submit time ending in 10:03.
            ++handles_;
            return testsupport::PlatformReply::json(
                ns::Dictionary{{"@请求响应码", no ? "9999" : "0000"},
                               {"@请求响应描述", no ? "照片模糊" : ""},
                               {"@请求类型", "新升级码_提额"},
                               {"@返回备注1", "2026-12-29 10:0" + std::to_string(handles_)},
                               {"@photoFlag", no ? "" : "S" + std::to_string(handles_)}});
        });
    }
    // A missing queue file reads the same as an empty one.
    std::string queueText() { return ns::readTextFile(userFile("upPhotos.plist")).value_or(""); }
    std::string mark(const std::string& name) {
        return PhotoBook::load(PhotoBook::kLicenceFreeListFile)[name].str();
    }
    std::shared_ptr<records::SJhomeViewController> hub_;
    int handles_ = 0;
};

TEST_F(StorePhotoTest, TakesUploadsAndReturnsToTheHubWithThePhotoStepDone) {
    // An entry of the licence-free set in the shared file stays as it is.
    ns::Dictionary book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    // This entry uses a nested dictionary, while the store photos are read back as plain "0" or
    // "1" marks. Both kinds must survive the screen's own writes to the shared file.
    book.set("leaseAgreement_scence",
             ns::Dictionary{{"imageName", "leaseAgreement_scence.jpg"}, {"uploadFlag", "1"}});
    ASSERT_TRUE(PhotoBook::save(PhotoBook::kLicenceFreeListFile, book));
    answerUploads();
    auto screen = open();
    take(0);
    take(1);
    driver_.saveScreenshot("photos-store-photos");
    // Queued until confirmed.
    EXPECT_EQ(queueText(),
              "store_scence.jpg,scence,upgrade_improve_sale;"
              "store_i_scence.jpg,i_scence,upgrade_improve_sale;");
    // Taken but not yet accepted by the server; the mark turns to "1" only after the upload.
    EXPECT_EQ(mark("store_scence.jpg"), "0");

    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == hub_; }));
    const auto uploads = server_.requests("新升级码_提额");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].req["@photoFlag"].str(), "0");
    EXPECT_EQ(uploads[0].req["@photoType"].str(), "scence");
    EXPECT_EQ(uploads[0].req["@uploadType"].str(), "upgrade_improve_sale");
    // The handle from the first reply goes back with the second photo.
    EXPECT_EQ(uploads[1].req["@photoFlag"].str(), "S1");
    EXPECT_EQ(uploads[1].files.at(0).filename, "store_i_scence.jpg");
    EXPECT_TRUE(server_.requests("BPOS_商户_销售提额").empty());  // the hub commits
    // The last handle stays in Global after the screen has gone, leaving the batch open.
    EXPECT_EQ(Global::getPhotosURLStr(), "S2");
    EXPECT_EQ(Global::getTGEDFlagDict()["item1"].str(), "已完成");
    EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "已完成");
    // The time comes from the second reply, whose counter stood at 2.
    EXPECT_EQ(Global::getTGEDFlagDict()["item2_submit"].str(), "2026-12-29 10:02");
    EXPECT_EQ(queueText(), "");
    EXPECT_EQ(mark("store_i_scence.jpg"), "1");
    const ns::Dictionary after = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    EXPECT_EQ(PhotoBook::imageNameOf(after["leaseAgreement_scence"]), "leaseAgreement_scence.jpg");
    EXPECT_TRUE(PhotoBook::isUploaded(after["leaseAgreement_scence"]));

    // Shown again with the batch still open: both photos are back and nothing goes up again.
    auto again = std::make_shared<TakePhotoViewController>();
    push(again);
    // This is a new screen object, so its uploaded marks come from what was kept outside the first
    // one.
    EXPECT_TRUE(again->isUploadedAt(0));
    EXPECT_TRUE(again->isUploadedAt(1));
}

TEST_F(StorePhotoTest, ARefusedPhotoStaysQueuedAndTheUploadQueueFinishesTheStep) {
    // The handler captures this by reference, so flipping it later changes the answers without
    // installing a new handler.
    bool refuseInside = true;
    answerUploads([&](const testsupport::PlatformRequest& r) {
        return refuseInside && r.req["@photoType"].str() == "i_scence";
    });
    auto screen = open();
    take(0);
    take(1);
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片模糊");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    // The outside photo was accepted and left the queue; the refused one keeps its entry for
    // another try.
    EXPECT_EQ(queueText(), "store_i_scence.jpg,i_scence,upgrade_improve_sale;");
    // One confirmed photo out of two must not mark the step as done.
    EXPECT_FALSE(Global::getTGEDFlagDict().dictionary()->contains("item3"));

    // The queue takes the one left over and, with every store photo confirmed, ends the step.
    refuseInside = false;
    auto queue = std::make_shared<UploadQueueViewController>();
    queue->setParamDict(ns::Dictionary{{"fromBtnshangchuanduilie", "1"}});
    ns::Array records;
    // The entries are read from the file as text and wrapped as values, the form the queue screen
    // takes them in.
    for (const auto& e : PhotoBook::readList(UploadQueueViewController::kStoreQueueFile))
        records.push_back(ns::Value(e));
    queue->setUploadQueueArray(records);
    push(queue);
    ASSERT_TRUE(driver_.tapTag(UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == hub_; }));
    const auto uploads = server_.requests("新升级码_提额");
    // Three requests in all: the outside photo accepted, the inside one refused, then the inside
    // one sent again by the queue.
    ASSERT_EQ(uploads.size(), 3u);
    // The refused reply carried no handle, so the batch is still the one opened by the first
    // photo.
    EXPECT_EQ(uploads[2].req["@photoFlag"].str(), "S1");
    EXPECT_EQ(uploads[2].req["@uploadType"].str(), "upgrade_improve_sale");
    EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "已完成");
    EXPECT_EQ(Global::getTGEDFlagDict()["item2_submit"].str(), "2026-12-29 10:03");
    EXPECT_EQ(queueText(), "");
    EXPECT_EQ(mark("store_i_scence.jpg"), "1");
}

TEST_F(StorePhotoTest, TheFormButtonHandsOnTheParametersAndThePendingPhotos) {
    ns::Dictionary params;
    ns::Array queued;
    auto form = std::make_shared<ui::ViewController>();
    // Records the arguments and returns one known controller, so the test can recognise the form
    // when it comes to the top.
    core::ScreenRegistry::setWith<TakePhotoViewController::FormArgs>(
        core::ScreenName::StoreBusinessForm,
        [&](const TakePhotoViewController::FormArgs& a) -> ui::ViewControllerPtr {
            params = a.params;
            queued = a.queue;
            return form;
        });
    // An entry with another upload type in the same file. It must stay there, but must not be
    // handed to this form.
    ASSERT_TRUE(PhotoBook::writeList(UploadQueueViewController::kStoreQueueFile,
                                     {"other.jpg,scence,update_improve_salePersonal"}));
    // With no parameters functionFlag falls back to "storePhoto" and takeType reads empty; in the
    // second round the given "1" and "k1" must pass through unchanged.
    for (const ns::Dictionary& given :
         {ns::Dictionary{}, ns::Dictionary{{"functionFlag", "1"}, {"takeType", "k1"}}}) {
        auto screen = open();
        screen->setParamDict(given);
        // In the second round the photo from the first is already back, so nothing is shot again
        // and the queue still holds one entry for it.
        if (!screen->photoAt(0)) take(0);
        ASSERT_TRUE(driver_.tapTag(TakePhotoViewController::kFormTag));
        ASSERT_EQ(nav_->topViewController(), form);
        EXPECT_EQ(params["functionFlag"].str(), given.empty() ? "storePhoto" : "1");
        EXPECT_EQ(params["takeType"].str(), given.empty() ? "" : "k1");
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].str(), "store_scence.jpg,scence,upgrade_improve_sale");
        // Popping to the root removes the form, the photo screen and the hub, so the next round
        // starts with a fresh pair.
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
    EXPECT_EQ(queueText(),
              "other.jpg,scence,update_improve_salePersonal;"
              "store_scence.jpg,scence,upgrade_improve_sale;");
}

}  // namespace
