#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/uikit/Color.h"
#include "tests/support/home/TempHome.h"

using namespace core;
using namespace photos;

namespace {

class PhotoBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        Global::reset();
        Global::setUserGid("7");
    }
    void TearDown() override { Global::reset(); }
    std::string docs(const std::string& name) {
        return ns::appendPathComponent(ns::documentsDirectory(), name);
    }
    testsupport::TempHome appHome_{"photo-book"};
    std::string home_ = appHome_.path();
};

TEST_F(PhotoBookTest, MissingTemplateOnlyAndUnreadableFiles) {
    using S = PhotoBook::LoadState;
    S state{};
    // Missing: the template's empty slots, written to Documents.
    ns::Dictionary book = PhotoBook::load(PhotoBook::kBusinessListFile, &state);
    EXPECT_EQ(state, S::CreatedFromTemplate);
    EXPECT_EQ(book.keys(), (std::vector<std::string>{
                               "businessLicence_businessLicence", "businessLicence_scence",
                               "businessLicence_i_scence", "businessLicence_merchandise"}));
    EXPECT_EQ(PhotoBook::imageNameOf(book["businessLicence_scence"]), "");
    EXPECT_FALSE(PhotoBook::isUploaded(book["businessLicence_scence"]));
    EXPECT_TRUE(ns::fileExists(docs(PhotoBook::kBusinessListFile)));

    // Template-only: read as it stands.
    EXPECT_EQ(PhotoBook::load(PhotoBook::kBusinessListFile, &state), book);
    EXPECT_EQ(state, S::Read);

    // Unreadable: kept aside, the template takes its place.
    ASSERT_TRUE(ns::writeFileAtomically(docs(PhotoBook::kLicenceFreeListFile),
                                        std::string_view("not a plist")));
    book = PhotoBook::load(PhotoBook::kLicenceFreeListFile, &state);
    EXPECT_EQ(state, S::ReplacedUnreadable);
    EXPECT_TRUE(book.contains("leaseAgreement_leaseAgreement"));
    EXPECT_EQ(ns::readTextFile(docs("uploadedList.plist.unreadable")).value_or(""), "not a plist");

    // The personal file starts empty: one dictionary per user number comes later.
    EXPECT_TRUE(PhotoBook::load(PhotoBook::kPersonalListFile, &state).empty());
    EXPECT_EQ(state, S::CreatedFromTemplate);

    // Only the three files are books.
    EXPECT_TRUE(PhotoBook::load("../settings.plist", &state).empty());
    EXPECT_EQ(state, S::NoTemplate);
    EXPECT_FALSE(PhotoBook::save("../x.plist", {}));
}

TEST_F(PhotoBookTest, RecordsAndMarksKeepingOtherEntries) {
    ns::Dictionary book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    // The store-photo queue's marks are not dictionaries and stay as they are.
    book.set("store_1.jpg", "1");
    PhotoBook::recordPhoto(book, "leaseAgreement_scence", "leaseAgreement_scence.jpg");
    ASSERT_TRUE(PhotoBook::save(PhotoBook::kLicenceFreeListFile, book));

    book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    EXPECT_EQ(PhotoBook::imageNameOf(book["leaseAgreement_scence"]), "leaseAgreement_scence.jpg");
    EXPECT_FALSE(PhotoBook::isUploaded(book["leaseAgreement_scence"]));
    PhotoBook::markUploaded(book, "leaseAgreement_scence");
    PhotoBook::markUploaded(book, "store_1.jpg");
    EXPECT_TRUE(PhotoBook::isUploaded(book["leaseAgreement_scence"]));
    EXPECT_EQ(book["store_1.jpg"].str(), "1");
    EXPECT_EQ(PhotoBook::imageNameOf(book["store_1.jpg"]), "");
}

TEST_F(PhotoBookTest, PhotosStayInsideTheMerchantsFolder) {
    auto photo = ui::Image::imageWithColor(ui::Color::redColor(), {40, 30});
    ASSERT_TRUE(PhotoBook::savePhoto("leaseAgreement_scence.jpg", *photo));
    EXPECT_TRUE(ns::fileExists(docs("7/leaseAgreement_scence.jpg")));
    auto back = PhotoBook::loadPhoto("leaseAgreement_scence.jpg");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 40);

    for (const char* bad : {"", ".", "..", "../evil.jpg", "a/b.jpg", "a\\b.jpg"})
        EXPECT_FALSE(PhotoBook::savePhoto(bad, *photo)) << bad;
    for (const char* gid : {"", "..", "7/../8", "a b"}) {
        Global::setUserGid(gid);
        EXPECT_FALSE(PhotoBook::photoPath("x.jpg")) << gid;
        EXPECT_FALSE(PhotoBook::writeList("upPhotos.plist", {"x.jpg"})) << gid;
    }
    EXPECT_FALSE(ns::fileExists(docs("x.jpg")));
}

TEST_F(PhotoBookTest, UploadSizeKeepsTheProportions) {
    struct Case {
        ui::Size in, out;
    } cases[] = {
        {{3264, 2448}, {600, 450}}, {{2448, 3264}, {525, 700}}, {{600, 700}, {600, 700}},
        {{300, 200}, {300, 200}},   {{1200, 700}, {600, 350}},  {{0, 100}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoBook::uploadSize(c.in), c.out) << c.in.width;

    auto big = ui::Image::imageWithColor(ui::Color::blueColor(), {1200, 700});
    auto jpeg = ui::Image::imageWithData(PhotoBook::uploadJPEG(*big));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->pixelWidth(), 600);
    EXPECT_EQ(jpeg->pixelHeight(), 350);
}

TEST_F(PhotoBookTest, TextListsAreSemicolonTerminated) {
    ASSERT_TRUE(PhotoBook::writeList("upPhotos.plist", {"a.jpg,x", "b.jpg"}));
    EXPECT_EQ(ns::readTextFile(docs("7/upPhotos.plist")).value_or(""), "a.jpg,x;b.jpg;");
    ASSERT_TRUE(ns::writeFileAtomically(docs("7/upPhotos.plist"), std::string_view(";a;;b;c")));
    EXPECT_EQ(PhotoBook::readList("upPhotos.plist"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(PhotoBook::readList("missing.plist").empty());
}

}  // namespace
