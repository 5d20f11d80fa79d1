#include <functional>

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "photos/TakePhotoForBusinessViewController.h"
#include "photos/TakePhotoForLeasViewController.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "platform/foundation/Plist.h"
#include "platform/uikit/AlertView.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace core;
using namespace photos;

namespace {

using testsupport::PhotoSetFixture;

struct SetCase {
    const char* name;
    std::function<std::shared_ptr<PhotoSetViewController>()> make;
    const char* bookFile;
    const char* uploadType;
    std::vector<std::string> kinds;
};

const std::vector<SetCase>& setCases() {
    static const std::vector<SetCase> cases{
        {"enterprise",
         [] { return std::make_shared<TakePhotoForBusinessViewController>(); },
         PhotoBook::kBusinessListFile,
         "update_improve_saleBusiness",
         {"businessLicence", "scence", "i_scence", "merchandise"}},
        {"licence-free",
         [] { return std::make_shared<TakePhotoForLeasViewController>(); },
         PhotoBook::kLicenceFreeListFile,
         "update_improve_salePersonal",
         {"leaseAgreement", "scence", "i_scence", "merchandise"}},
        {"personal",
         [] {
             auto s = std::make_shared<TakePhotoForPersonalViewController>();
             s->setTakePhotoType(4);
             return s;
         },
         PhotoBook::kPersonalListFile,
         "personal_improve_4",
         {"personal_improve_4"}},
    };
    return cases;
}

class PhotoSetTest : public PhotoSetFixture {
  protected:
    void SetUp() override {
        PhotoSetFixture::SetUp();
        // No review screen here: an accepted set closes.
        core::ScreenRegistry::set(core::ScreenName::LimitRaiseReview,
                                  [](const ns::Dictionary&) { return ui::ViewControllerPtr(); });
    }
    std::shared_ptr<PhotoSetViewController> open(const SetCase& c) {
        auto screen = c.make();
        screen->setInfoDict(ns::Dictionary{
            {"businessNumber", "91310000X"}, {"province", "上海"}, {"city", "上海市"}});
        push(screen);
        return screen;
    }
    void take(std::size_t slot, ui::Color colour) {
        ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSlotTagBase + int(slot)));
        ASSERT_TRUE(shoot(colour));
    }
    // The set's slot entries as stored.
    ns::Dictionary book(const SetCase& c) {
        ns::Value all =
            ns::Plist::read(ns::appendPathComponent(ns::documentsDirectory(), c.bookFile));
        if (std::string(c.bookFile) == PhotoBook::kPersonalListFile) all = ns::Value(all["7"]);
        return all.dictionary() ? *all.dictionary() : ns::Dictionary();
    }
};

TEST_F(PhotoSetTest, EachSetTakesUploadsRecordsAndSubmits) {
    for (const auto& c : setCases()) {
        SCOPED_TRACE(c.name);
        handles_ = 0;
        server_.clearRequests();
        Global::setPhotosURLStr("0");
        Global::setTGEDFlagDict(ns::Value());
        answerUploads();
        server_.on("BPOS_商户_销售提额",
                   ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "2026-12-29 11:00"}});
        auto screen = open(c);
        ASSERT_EQ(screen->slots().size(), c.kinds.size());
        EXPECT_EQ(screen->uploadType(), c.uploadType);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) take(i, ui::Color::redColor());
        driver_.saveScreenshot(std::string("photos-set-") + c.name);

        // Recorded, not yet uploaded.
        const ns::Dictionary taken = book(c);
        for (const auto& slot : screen->slots()) {
            EXPECT_EQ(PhotoBook::imageNameOf(taken[slot.key]), slot.fileName);
            EXPECT_FALSE(PhotoBook::isUploaded(taken[slot.key]));
            EXPECT_TRUE(ns::fileExists(userFile(slot.fileName)));
        }

        ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForRequests("BPOS_商户_销售提额", 1));
        const auto uploads = server_.requests("新升级码_提额");
        ASSERT_EQ(uploads.size(), c.kinds.size());
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            const auto& u = uploads[i];
            EXPECT_EQ(u.kind, testsupport::PlatformRequest::Kind::Multipart);
            EXPECT_EQ(u.req["@userNo"].str(), "7");
            EXPECT_EQ(u.req["@photoFlag"].str(), i == 0 ? "0" : "H" + std::to_string(i));
            EXPECT_EQ(u.req["@photoType"].str(), c.kinds[i]);
            EXPECT_EQ(u.req["@uploadType"].str(), c.uploadType);
            ASSERT_EQ(u.files.size(), 1u);
            EXPECT_EQ(u.files[0].filename, screen->slots()[i].fileName);
        }
        const auto commit = server_.requests("BPOS_商户_销售提额")[0];
        EXPECT_EQ(commit.req["@用户编号"].str(), "7");
        EXPECT_EQ(commit.req["@访问凭证"].str(), "CRED-1");
        EXPECT_EQ(commit.req["@照片URL"].str(), "H" + std::to_string(c.kinds.size()));
        EXPECT_EQ(commit.req["@验证类型"].str(), c.uploadType);
        EXPECT_EQ(commit.req["@备注1"].str(), "91310000X");
        EXPECT_EQ(commit.req["@备注2"].str(), "上海");
        EXPECT_EQ(commit.req["@备注3"].str(), "上海市");
        EXPECT_EQ(commit.req["@备注4"].str(), "");

        ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
        EXPECT_EQ(Global::getPhotosURLStr(), "0");
        EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "已完成");
        EXPECT_EQ(Global::getUserInfoFlagDict()["item2_submit"].str(), "2026-12-29 11:00");
        for (const auto& slot : screen->slots())
            EXPECT_TRUE(PhotoBook::isUploaded(book(c)[slot.key]));
    }
}

TEST_F(PhotoSetTest, ARefusedUploadIsKeptAndOnlyItIsSentAgainAfterARestart) {
    const SetCase& c = setCases()[0];
    bool refuseLicence = true;
    answerUploads([&](const testsupport::PlatformRequest& r) {
        return refuseLicence && r.req["@photoType"].str() == "scence";
    });
    {
        auto screen = open(c);
        for (std::size_t i = 0; i < 4; ++i) take(i, ui::Color::blueColor());
        ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(), "照片模糊");
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        EXPECT_TRUE(screen->isUploadedAt(0));
        EXPECT_FALSE(screen->isUploadedAt(1));
        EXPECT_EQ(Global::getPhotosURLStr(), "H1");
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    EXPECT_TRUE(server_.requests("BPOS_商户_销售提额").empty());

    // Shown again: the photos come back from the book; the confirmed one is not sent again.
    refuseLicence = false;
    server_.on("BPOS_商户_销售提额", ns::Dictionary{{"@请求响应码", "0000"}});
    auto screen = open(c);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(screen->photoAt(i)) << i;
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests("BPOS_商户_销售提额", 1));
    const auto uploads = server_.requests("新升级码_提额");
    ASSERT_EQ(uploads.size(), 2u + 3u);
    EXPECT_EQ(uploads[2].req["@photoType"].str(), "scence");
    EXPECT_EQ(uploads[2].req["@photoFlag"].str(), "H1");
    EXPECT_EQ(uploads[4].req["@photoType"].str(), "merchandise");

    // The batch closed by the submit: shown again, every photo waits to go up anew.
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    auto later = open(c);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(later->photoAt(i)) << i;
        EXPECT_FALSE(later->isUploadedAt(i)) << i;
    }
}

TEST_F(PhotoSetTest, MissingPhotoStopsTheSubmitAndRetakeReplacesTheOldOne) {
    const SetCase& c = setCases()[1];
    auto screen = open(c);
    take(0, ui::Color::redColor());
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "请拍摄经营场所照片");
    ASSERT_TRUE(driver_.tapAlertButton("确定"));
    EXPECT_EQ(server_.requestCount(), 0u);

    // Preview, then Camera: the new photo takes the slot under the same name.
    ASSERT_TRUE(driver_.tapTag(PhotoSetViewController::kSlotTagBase));
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(presented());
    ASSERT_TRUE(nav);
    auto* cropper = dynamic_cast<ImageCropper*>(nav->topViewController().get());
    ASSERT_NE(cropper, nullptr);
    cropper->navigationItem().rightBarButtonItem()->trigger();
    driver_.processEvents();
    ASSERT_TRUE(shoot(ui::Color::greenColor()));
    const ui::Color shown = screen->photoAt(0)->colorAtPixel(0, 0);  // back from JPEG
    EXPECT_GT(shown.green, 0.9);
    EXPECT_LT(shown.red, 0.1);
    EXPECT_EQ(PhotoBook::imageNameOf(book(c)["leaseAgreement_leaseAgreement"]),
              "leaseAgreement_leaseAgreement.jpg");
}

TEST_F(PhotoSetTest, MissingTemplateOnlyCorruptAndResetBooks) {
    const SetCase& c = setCases()[0];
    const std::string path = ns::appendPathComponent(ns::documentsDirectory(), c.bookFile);
    // Corrupt: the screen starts from the template and keeps the old file aside.
    ASSERT_TRUE(ns::writeFileAtomically(path, std::string_view("\x01garbage")));
    {
        auto screen = open(c);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(screen->photoAt(i));
        EXPECT_TRUE(ns::fileExists(path + ".unreadable"));
        take(2, ui::Color::redColor());
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    // A reset elsewhere (kept image, upload mark cleared; a dropped slot back to the template)
    // shows on the next visit.
    ns::Dictionary reset = PhotoBook::load(c.bookFile);
    reset.set("businessLicence_scence",
              ns::Dictionary{{"imageName", "businessLicence_i_scence.jpg"}, {"uploadFlag", "0"}});
    reset.set("businessLicence_i_scence", ns::Dictionary{{"imageName", ""}, {"uploadFlag", "0"}});
    ASSERT_TRUE(PhotoBook::save(c.bookFile, reset));
    auto screen = open(c);
    EXPECT_TRUE(screen->photoAt(1));
    EXPECT_FALSE(screen->photoAt(2));
    EXPECT_FALSE(screen->isUploadedAt(1));

    // A stored name whose file is gone reads as no photo.
    ns::removeItem(userFile("businessLicence_i_scence.jpg"));
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    auto again = open(c);
    EXPECT_FALSE(again->photoAt(1));
}

TEST_F(PhotoSetTest, PersonalSetsOfOtherMerchantsStayAsTheyAre) {
    ASSERT_TRUE(PhotoBook::save(
        PhotoBook::kPersonalListFile,
        ns::Dictionary{
            {"8", ns::Dictionary{{"personal_improve_2",
                                  ns::Dictionary{{"imageName", "x.jpg"}, {"uploadFlag", "1"}}}}}}));
    const SetCase& c = setCases()[2];
    auto screen = open(c);
    EXPECT_EQ(screen->slots()[0].caption, TakePhotoForPersonalViewController::captionOf(4));
    take(0, ui::Color::redColor());
    const ns::Dictionary all = PhotoBook::load(PhotoBook::kPersonalListFile);
    EXPECT_EQ(all["8"]["personal_improve_2"]["imageName"].str(), "x.jpg");
    EXPECT_EQ(all["7"]["personal_improve_4"]["imageName"].str(), "personal_improve_4.jpg");

    auto odd = std::make_shared<TakePhotoForPersonalViewController>();
    odd->setTakePhotoType(0);
    EXPECT_EQ(odd->uploadType(), "personal_improve_1");
}

}  // namespace

namespace {

TEST_F(PhotoSetTest, TheReviewReasonsShowOnTheSetUnderReview) {
    Global::setShenheInfo(ns::Dictionary{{"验证拍照类型", "update_improve_saleBusiness"},
                                         {"用户提示", "营业执照模糊|门头不完整"},
                                         {"客户端显示", "请重新拍摄"}});
    push(std::make_shared<TakePhotoForBusinessViewController>());
    EXPECT_NE(driver_.findByText("营业执照模糊\n门头不完整\n请重新拍摄"), nullptr);
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    push(std::make_shared<TakePhotoForLeasViewController>());
    EXPECT_EQ(driver_.findByText("请重新拍摄"), nullptr);
}

}  // namespace
