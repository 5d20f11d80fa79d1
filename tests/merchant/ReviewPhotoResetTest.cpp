/*
 * Feeds review rows to ReviewPhotoReset::apply and checks which photo bookkeeping it undoes, both
 * in the record it returns and in the plists it leaves in Documents. The fixture writes three
 * plists afresh for a test and sets the current user to "88", so a test starts from photos marked
 * as uploaded. The decision table looks at the returned record; the later tests read the files
 * back and compare them with the shipped templates or with the entries written before. A row has
 * four flags, and the combination of them decides the file, the operation and the slots.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/session/Global.h"
#include "merchant/ReviewPhotoReset.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "tests/support/home/TempHome.h"

using namespace core;
using namespace merchant;

namespace {

using Op = ReviewPhotoReset::Operation;

// The flag defaults to "1", the state before a reset; tests pass "0" to spell out the entry they
// expect after one.
ns::Value entry(const std::string& image, const char* flag = "1") {
    return ns::Value(ns::Dictionary{{"imageName", image}, {"uploadFlag", flag}});
}

// Bookkeeping files in a temporary Documents folder, the bundle templates as shipped.
class ReviewPhotoResetTest : public ::testing::Test {
  protected:
    // The home is checked before anything is written, because the plists go to the Documents
    // directory. The user number is set after the reset so that the reset cannot undo it.
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        Global::reset();
        Global::setUserGid("88");
        ns::createDirectories(ns::documentsDirectory());
        write("uploadedListBusiness",
              ns::Dictionary{
                  {"businessLicence_scence", entry("businessLicence_scence.jpg")},
                  {"businessLicence_i_scence", entry("businessLicence_i_scence.jpg")},
                  {"businessLicence_merchandise", entry("businessLicence_merchandise.jpg")},
                  {"businessLicence_businessLicence", entry("businessLicence_businessLicence.jpg")},
              });
        // "store_1.jpg" holds a plain string where its neighbours hold dictionaries, so a reset
        // that walks this file meets both kinds of value.
        write("uploadedList",
              ns::Dictionary{
                  {"leaseAgreement_scence", entry("leaseAgreement_scence.jpg")},
                  {"leaseAgreement_leaseAgreement", entry("leaseAgreement_leaseAgreement.jpg")},
                  {"store_1.jpg", ns::Value("queued")},
              });
        // The sets are keyed by user number. With a second user in the file, removing one set can
        // be told apart from emptying the file.
        write("uploadListPer", ns::Dictionary{
                                   {"88", ns::Value(ns::Dictionary{{"idFront", entry("p1.jpg")}})},
                                   {"99", ns::Value(ns::Dictionary{{"idFront", entry("p2.jpg")}})},
                               });
    }
    void TearDown() override { Global::reset(); }
    static std::string path(const std::string& base) {
        return ns::appendPathComponent(ns::documentsDirectory(), base + ".plist");
    }
    static void write(const std::string& base, ns::Dictionary d) {
        // A failed ASSERT leaves this helper but not its caller: the test is marked as failed and
        // still runs on.
        ASSERT_TRUE(ns::Plist::write(path(base), ns::Value(std::move(d))));
    }
    static ns::Value read(const std::string& base) { return ns::Plist::read(path(base)); }
    // Expected values come from the bundle at run time, so the comparisons hold when a template's
    // content changes.
    static ns::Value templ(const std::string& base) {
        return ns::Plist::read(ns::pathForResource(base, "plist"));
    }
    // The argument order is that of the n, a, r, t columns in the decision table.
    static ns::Value row(const char* n, const char* a, const char* r, const char* t) {
        return ns::Value(ns::Dictionary{
            {"上传必要照片标识", n}, {"审核标识", a}, {"重拍照片", r}, {"验证拍照类型", t}});
    }
    // Has to stand before home_, whose initialiser reads it; members are initialised in the order
    // of declaration.
    testsupport::TempHome appHome_{"review-reset"};
    std::string home_ = appHome_.path();
};

// The rows run on the same files without a fresh SetUp between them, so a row's result must not
// depend on what earlier rows left behind. The dropped list follows from the decision and not from
// the file: "leaseAgreement_merchandise" is reported although SetUp writes no such slot.
TEST_F(ReviewPhotoResetTest, TheDecisionTable) {
    // With n and a both "-1" this type leads to uploadedListBusiness and the licence-free one to
    // uploadedList. The type does not settle it alone: n "2" with "营业执照" goes to the business file
    // even for the licence-free type.
    const char* business = "update_improve_saleBusiness";
    const char* licenceFree = "update_improve_salePersonal";
    const struct {
        const char *n, *a, *r, *t;
        const char* file;
        Op op;
        std::vector<std::string> dropped;
        // Independent of the file operation: a rejection for "其他" touches no file and still marks
        // the photo step, while n "0" with a "-1" does neither.
        bool marked;
    } cases[] = {
        {"-1",
         "-1",
         "场所",
         business,
         "uploadedListBusiness",
         Op::KeepAllBut,
         {"businessLicence_scence", "businessLicence_i_scence"},
         true},
        {"-1",
         "-1",
         "商品",
         licenceFree,
         "uploadedList",
         Op::KeepAllBut,
         {"leaseAgreement_merchandise"},
         true},
        {"-1",
         "-1",
         "合同",
         licenceFree,
         "uploadedList",
         Op::KeepAllBut,
         {"leaseAgreement_leaseAgreement"},
         true},
        {"-1", "-1", "全部", business, "uploadedListBusiness", Op::Recreate, {}, true},
        {"-1",
         "-1",
         "营业执照",
         business,
         "uploadedListBusiness",
         Op::KeepAllBut,
         {"businessLicence_businessLicence"},
         true},
        {"-1", "-1", "其他", business, "", Op::None, {}, true},
        {"2",
         "-1",
         "营业执照",
         licenceFree,
         "uploadedListBusiness",
         Op::KeepAllBut,
         {"businessLicence_businessLicence"},
         true},
        {"1",
         "3",
         "场所",
         "",
         "uploadedListBusiness",
         Op::KeepAllBut,
         {"businessLicence_scence", "businessLicence_i_scence"},
         true},
        // The second case knows no contracts.
        {"-1", "3", "合同", business, "", Op::None, {}, true},
        {"1", "3", "", "", "", Op::None, {}, true},
        {"2", "1", "全部", business, "", Op::None, {}, false},
        {"0", "-1", "全部", business, "", Op::None, {}, false},
    };
    for (const auto& c : cases) {
        const auto result = ReviewPhotoReset::apply(row(c.n, c.a, c.r, c.t));
        // Labels a failure with its row, such as "-1/-1/场所". The type is left out, since n, a and
        // r already differ from row to row.
        const std::string at = std::string(c.n) + "/" + c.a + "/" + c.r;
        EXPECT_EQ(result.file, c.file) << at;
        EXPECT_EQ(result.operation, c.op) << at;
        EXPECT_EQ(result.dropped, c.dropped) << at;
        EXPECT_EQ(result.photoStepMarked, c.marked) << at;
    }
}

// Rejecting "场所" empties two slots of the business file and leaves the other two with their image.
TEST_F(ReviewPhotoResetTest, KeepAllButRestoresTheOtherPhotosNotUploaded) {
    ReviewPhotoReset::apply(row("-1", "-1", "场所", "update_improve_saleBusiness"));
    const ns::Value book = read("uploadedListBusiness");
    ASSERT_TRUE(book.dictionary());
    // The rejected slots are the template's again; the others keep their photo, to be sent again.
    EXPECT_EQ(book["businessLicence_scence"],
              templ("uploadedListBusiness")["businessLicence_scence"]);
    EXPECT_EQ(book["businessLicence_i_scence"]["imageName"].str(), "");
    // The whole entry is compared: the image name stays and the flag goes from "1" to "0", which
    // queues the photo for another upload.
    EXPECT_EQ(book["businessLicence_merchandise"], entry("businessLicence_merchandise.jpg", "0"));
    EXPECT_EQ(book["businessLicence_businessLicence"],
              entry("businessLicence_businessLicence.jpg", "0"));
    // The reset reaches the session as well as the files: the step's text becomes the prompt to
    // take photos now.
    EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "立即拍摄");

    // The licence-free file keeps the store-photo queue's marks as they were.
    ReviewPhotoReset::apply(row("-1", "-1", "合同", "update_improve_salePersonal"));
    const ns::Value lease = read("uploadedList");
    EXPECT_EQ(lease["leaseAgreement_leaseAgreement"]["imageName"].str(), "");
    EXPECT_EQ(lease["leaseAgreement_scence"], entry("leaseAgreement_scence.jpg", "0"));
    // A value that is not a dictionary has no flag to turn back, so it must come through the
    // rewrite unchanged.
    EXPECT_EQ(lease["store_1.jpg"].str(), "queued");
}

// Two starting points without a usable file. "全部" needs nothing on disk, because the template is
// written whole; a partial reset has to read the old entries first, and when it can't, it writes
// nothing.
TEST_F(ReviewPhotoResetTest, RecreateWritesTheTemplateAndAnUnreadableFileIsLeftAlone) {
    ns::removeItem(path("uploadedListBusiness"));
    ReviewPhotoReset::apply(row("-1", "-1", "全部", "update_improve_saleBusiness"));
    EXPECT_EQ(read("uploadedListBusiness"), templ("uploadedListBusiness"));

    ASSERT_TRUE(
        ns::writeFileAtomically(path("uploadedListBusiness"), std::string_view("not a plist")));
    ReviewPhotoReset::apply(row("-1", "-1", "场所", "update_improve_saleBusiness"));
    // The fallback turns a missing file into an empty string, so a deleted file fails the
    // comparison too.
    EXPECT_EQ(ns::readTextFile(path("uploadedListBusiness")).value_or(""), "not a plist");
}

// With "personal_improve_4" and n "0", a "-1" removes the set and a "10" does not;
// "personal_improve_8" with n "-1" and a "1" does not either.
TEST_F(ReviewPhotoResetTest, OnlyTheCurrentUsersPersonalSetsAreReset) {
    EXPECT_TRUE(ReviewPhotoReset::apply(row("0", "-1", "", "personal_improve_4")).personalReset);
    const ns::Value sets = read("uploadListPer");
    EXPECT_FALSE(sets["88"]);
    EXPECT_EQ(sets["99"]["idFront"], entry("p2.jpg"));

    // The set was removed above, so it is put back for the rows that must leave it alone. An empty
    // set still tests true when read, which makes the check below one for the key and not for
    // photos inside it.
    write("uploadListPer", ns::Dictionary{{"88", ns::Value(ns::Dictionary{})}});
    EXPECT_FALSE(ReviewPhotoReset::apply(row("0", "10", "", "personal_improve_4")).personalReset);
    EXPECT_TRUE(read("uploadListPer")["88"]);
    EXPECT_FALSE(ReviewPhotoReset::apply(row("-1", "1", "", "personal_improve_8")).personalReset);
}

}  // namespace
