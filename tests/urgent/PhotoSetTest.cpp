/*
 * Drives the urgent-settlement photo screens end to end against a scripted server: photos are
 * taken, recorded in a property list per merchant, uploaded one after another and then committed.
 * The set tests share one fixture, which opens a screen, taps its photo slots by tag and reads the
 * stored entries back from disk, so screen, file and requests can be compared. Uploads form a
 * chain: each sends the handle the one before it returned, starting from "0", and the commit sends
 * the last handle. That handle lives in Global and outlasts a screen, so tests that depend on its
 * start value set it first. Further tests cover the screen that chooses a set, the popups,
 * unfinished batches and the hotline.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/session/Global.h"
#include "merchant/SJVerifyViewController.h"
#include "photos/ImageCropper.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/SmallControls.h"
#include "tests/support/screens/PhotoScreenFixture.h"
#include "urgent/ChoseTakePhotoTypeByJiaJiViewController.h"
#include "urgent/TakePhotoForFapiaoShoujuViewController.h"
#include "urgent/TakePhotoForFuKuanKaOnlyViewController.h"
#include "urgent/TakePhotoForJiaoyipingzhengViewController.h"
#include "urgent/TakePhotoForMentouDianneiViewController.h"
#include "widgets/FaildTableViewCell.h"

using namespace core;
using namespace urgent;

namespace {

using testsupport::PhotoScreenFixture;
using testsupport::PhotoSetFixture;

// What the tests expect of one photo set. make builds a new screen at each call, so a test can
// also create a throwaway one just to read its photoSet(). firstNames runs parallel to
// photoSet().groups: entry g is the file name of the first photo in group g.
struct Member {
    const char* name;
    std::function<std::shared_ptr<UrgentPhotoSetViewController>()> make;
    // Also the key of the set's level in the property list, see level().
    const char* takePhotoType;            // "" for the set without a type level
    std::vector<std::string> firstNames;  // image name of each group's first photo
};

// The tests pick sets by position, for example members()[1] for the one with three groups, so a
// new entry belongs at the end. The list is static, which keeps the references the tests hold to
// its elements valid.
const std::vector<Member>& members() {
    static const std::vector<Member> all{
        {"Jiaoyipingzheng",
         [] { return std::make_shared<TakePhotoForJiaoyipingzhengViewController>(); },
         "2",
         {"2_Jiaoyipingzheng_qiangoudan_1.jpg", "2_Jiaoyipingzheng_jiaoyipingzheng_1.jpg"}},
        {"MentouDiannei",
         [] { return std::make_shared<TakePhotoForMentouDianneiViewController>(); },
         "1",
         {"1_MentouDiannei_paycard_1.jpg", "1_MentouDiannei_mentou_1.jpg",
          "1_MentouDiannei_diannei_1.jpg"}},
        {"FapiaoShouju",
         [] { return std::make_shared<TakePhotoForFapiaoShoujuViewController>(); },
         "3",
         {"3_FapiaoShouju_scece_1.jpg"}},
        {"FuKuanKaOnly",
         [] { return std::make_shared<TakePhotoForFuKuanKaOnlyViewController>(); },
         "",
         {"FuKuanKaOnly_scece_1.jpg"}},
    };
    return all;
}

// Each group owns a block of 30 tags: view tag 1 starts at 1, view tag 2 at 31 and view tag 3 at
// 61. Tests that write the tags as literals rely on this layout.
int firstTag(const UrgentPhotoGroup& g) { return 30 * (g.viewTag - 1) + 1; }

class UrgentPhotoSetTest : public PhotoSetFixture {
  protected:
    // Pushes the screen only after its order, card and type are set, so they are in place when it
    // loads. A set without a type level never gets setTakePhotoType called. The card number "1234"
    // is what the group caption is checked for later.
    std::shared_ptr<UrgentPhotoSetViewController> open(const Member& m) {
        auto screen = m.make();
        screen->setOrderId("T9");
        screen->setBackCardNo(ns::Value("1234"));
        if (*m.takePhotoType) screen->setTakePhotoType(m.takePhotoType);
        push(screen);
        return screen;
    }
    // Group views carry tags 1 to 3 too: the button is reached through the screen.
    void take(int tag, ui::Color colour = ui::Color::redColor()) {
        // A fatal assertion in a helper leaves only that helper, not its caller, so the shot is
        // checked here as well and reports the tag.
        tapPhoto(tag);
        ASSERT_TRUE(shoot(colour)) << tag;
    }
    // The screen's entries as stored in the merchant's own file.
    ns::Dictionary level(const Member& m, const std::string& user = "7") {
        // Reads the file anew at each call, for example 7/MentouDiannei.plist under the documents
        // directory. Call it again after an action instead of keeping an earlier result.
        const ns::Value all = ns::Plist::read(
            ns::appendPathComponent(ns::appendPathComponent(ns::documentsDirectory(), user),
                                    m.name + std::string(".plist")));
        // Typed sets keep their entries one level down, under the type; the set without a type
        // keeps them at the root of the file.
        const ns::Value lv = *m.takePhotoType ? all[m.takePhotoType] : all;
        // A value that is no dictionary comes back as an empty one, so level(m).empty() holds both
        // for a missing level and for one without entries.
        return lv.dictionary() ? *lv.dictionary() : ns::Dictionary();
    }
    // Asks the screen for the button instead of searching by tag, because a group view could
    // answer to the same small tag.
    void tapPhoto(int tag) {
        auto* screen = top<UrgentPhotoSetViewController>();
        ASSERT_NE(screen, nullptr);
        driver_.advance(0.5);  // a closing alert or picker is gone
        ASSERT_TRUE(tapInScroll(screen->photoButton(tag))) << tag;
    }
    // Scrolls the set so the view shows, then taps it.
    bool tapInScroll(ui::View* v) {
        // A tag that was not found arrives here as null and becomes a failed tap, which the
        // caller's ASSERT_TRUE reports.
        if (!v) return false;
        driver_.advance(0.5);  // a closing alert or picker is gone
        // Stops at the nearest enclosing scroll view; scroll views further out are not moved.
        for (ui::View* up = v->superview(); up; up = up->superview())
            if (auto* scroll = dynamic_cast<ui::ScrollView*>(up)) {
                // The bounds are converted to the scroll view's coordinates because the view may
                // sit several levels below it. Scrolling without animation puts the view in its
                // final place before the tap.
                scroll->scrollRectToVisible(v->convertRectToView(v->bounds(), scroll), false);
                break;
            }
        driver_.processEvents();
        return driver_.tap(v);
    }
    // For buttons with a tag of their own, such as submit or cancel. Photo slots go through
    // tapPhoto().
    bool tapButton(int tag) { return tapInScroll(driver_.findByTag(tag)); }
};

// Takes every set through its whole life: refused while incomplete, recorded, restored, uploaded,
// committed and cleared. The sets run in one test, so what one leaves behind has to be reset at
// the top of the loop.
TEST_F(UrgentPhotoSetTest, EachSetChecksTakesRestoresUploadsAndCommits) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        nav_->popToRootViewControllerAnimated(false);
        // Handles have to start at H1 again for each set, since the expected photoFlag values are
        // worked out from the position of the upload alone.
        handles_ = 0;
        server_.clearRequests();
        // "0" means that no batch is open; the first upload must send exactly this value.
        Global::setPhotosURLStr("0");
        answerUploads();
        // Needed for the sets whose commit opens the review screen, which asks for the review
        // state.
        server_.on("查询审核状态", ns::Dictionary{{"@@结果集1", ns::Array{}}});
        const UrgentPhotoSet set = m.make()->photoSet();
        // The second field is the submit time; the review branch at the end looks for it in the
        // user info flags.
        server_.on(set.commitQuery,
                   ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "2026-12-29 12:00"}});
        auto screen = open(m);
        const std::string caption = set.groups[0].caption;
        // Rebuilds the caption with the card number in place of the two characters "%@": a caption
        // "A%@B" must appear as "A1234B".
        EXPECT_NE(driver_.findByText(caption.substr(0, caption.find("%@")) + "1234" +
                                     caption.substr(caption.find("%@") + 2)),
                  nullptr);

        // The groups are checked in order before anything is sent.
        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(), set.groups[0].missingText);
        driver_.tapAlertButton("确定");
        // Fills all groups but the last, so that the next refusal must name the last one. With a
        // single group the loop does not run, and the refusal above has already covered it.
        for (std::size_t g = 0; g + 1 < set.groups.size(); ++g) take(firstTag(set.groups[g]));
        if (set.groups.size() > 1) {
            ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
            ASSERT_TRUE(waitForAlert());
            EXPECT_EQ(driver_.currentAlert()->message(), set.groups.back().missingText);
            driver_.tapAlertButton("确定");
        }
        take(firstTag(set.groups.back()));
        // Neither refused submit may have sent a photo.
        EXPECT_TRUE(server_.requests("新升级码_提额").empty());

        // Recorded under the merchant's own folder, not uploaded yet.
        const ns::Dictionary taken = level(m);
        // Entries are keyed by the tag as text, so the first photo of the second group is found
        // under "31" when that group has view tag 2.
        for (std::size_t g = 0; g < set.groups.size(); ++g) {
            const ns::Value& e = taken[std::to_string(firstTag(set.groups[g]))];
            EXPECT_EQ(e["imageName"].str(), m.firstNames[g]);
            EXPECT_EQ(e["userId"].str(), "7");
            EXPECT_EQ(e["uploadFlag"].str(), "0");
            EXPECT_TRUE(ns::fileExists(userFile(m.firstNames[g])));
            // The next slot of the group opens.
            ui::Button* next = screen->photoButton(firstTag(set.groups[g]) + 1);
            ASSERT_NE(next, nullptr);
            EXPECT_FALSE(next->isHidden());
            EXPECT_TRUE(next->isEnabled());
        }

        // Reopened, the screen restores the photos.
        nav_->popToRootViewControllerAnimated(false);
        screen = open(m);
        // The restored arrays hold the tags of the photos taken, one for each group here.
        for (std::size_t g = 0; g < set.groups.size(); ++g)
            EXPECT_EQ(screen->groupArrays()[g], std::vector<int>{firstTag(set.groups[g])});
        driver_.saveScreenshot(std::string("urgent-set-") + m.name);

        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
        // The flag is 1 while the upload runs and 0 once it has ended. It has to be read before
        // waitForAlert(), which lets the upload finish.
        EXPECT_EQ(screen->backFlag(), 1);
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->title(), "提交审核");
        EXPECT_EQ(screen->backFlag(), 0);
        const auto uploads = server_.requests("新升级码_提额");
        ASSERT_EQ(uploads.size(), set.groups.size());
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            const auto& u = uploads[i];
            EXPECT_EQ(u.kind, testsupport::PlatformRequest::Kind::Multipart);
            EXPECT_EQ(u.req["@userNo"].str(), "7");
            // The chain of handles: with three groups the uploads send "0", "H1" and "H2", and the
            // commit below sends "H3". This also fixes the order of the uploads to the order of
            // the groups.
            EXPECT_EQ(u.req["@photoFlag"].str(), i == 0 ? "0" : "H" + std::to_string(i));
            EXPECT_EQ(u.req["@photoType"].str(), set.groups[i].photoType);
            EXPECT_EQ(u.req["@uploadType"].str(), set.uploadType);
            ASSERT_EQ(u.files.size(), 1u);
            EXPECT_EQ(u.files[0].name, "photo");
            EXPECT_EQ(u.files[0].filename, m.firstNames[i]);
        }
        EXPECT_EQ(screen->progressLabel()->text(), "100%");
        // A finished upload marks the stored entries but keeps them; they go only when the commit
        // is accepted.
        for (const auto& [key, e] : level(m)) EXPECT_EQ(e["uploadFlag"].str(), "1") << key;

        // Uploading alone commits nothing. The commit is sent after this confirmation.
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        ASSERT_TRUE(waitForRequests(set.commitQuery, 1));
        const auto commit = server_.requests(set.commitQuery)[0];
        EXPECT_EQ(commit.req["@用户编号"].str(), "7");
        EXPECT_EQ(commit.req["@访问凭证"].str(), "CRED-1");
        EXPECT_EQ(commit.req["@照片URL"].str(), "H" + std::to_string(set.groups.size()));
        EXPECT_EQ(commit.req["@验证类型"].str(), set.uploadType);
        EXPECT_EQ(commit.req["@订单号"].str(), "T9");
        EXPECT_EQ(commit.req["@备注4"].str(), "");
        // An accepted commit closes the batch: the handle returns to "0" and the set's entries are
        // removed from the file.
        ASSERT_TRUE(waitFor([&] { return Global::getPhotosURLStr() == "0"; }));
        EXPECT_TRUE(level(m).empty());
        if (set.commitQuery == UrgentPhotoSetViewController::kReviewCommit) {
            // The limit-raise review opens over the set and asks for the review state.
            ASSERT_TRUE(waitFor([&] {
                return dynamic_cast<merchant::SJVerifyViewController*>(
                           nav_->topViewController().get()) != nullptr;
            }));
            ASSERT_TRUE(waitForRequests("查询审核状态", 1));
            EXPECT_EQ(server_.requests("查询审核状态")[0].req["@验证类型"].str(), "y");
            EXPECT_EQ(Global::getUserInfoFlagDict()["isReadUserInfoFlagDict"].str(), "NO");
            // The same time that the commit answer carried in its remark field.
            EXPECT_EQ(Global::getUserInfoFlagDict()["item2_submit"].str(), "2026-12-29 12:00");
        }
    }
}

// The middle one of three uploads is refused. The first stays done, and the second submit must
// take up the chain at that point instead of starting over.
TEST_F(UrgentPhotoSetTest, AFailedPhotoIsKeptAndOnlyItIsSentAgain) {
    const Member& m = members()[1];  // three groups
    // Captured by reference in the answer below, so clearing it later makes the same server accept
    // the photo.
    bool refuse = true;
    answerUploads([&](const testsupport::PlatformRequest& r) {
        return refuse && r.req["@photoType"].str() == "mentou";
    });
    auto screen = open(m);
    take(1);
    take(31);
    take(61);
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->message(), "照片模糊");
    driver_.tapAlertButton("确定");
    EXPECT_EQ(screen->backFlag(), 0);
    EXPECT_EQ(level(m)["1"]["uploadFlag"].str(), "1");
    EXPECT_EQ(level(m)["31"]["uploadFlag"].str(), "0");
    // Only the first photo was accepted, so its handle H1 remains the current one.
    EXPECT_EQ(Global::getPhotosURLStr(), "H1");

    refuse = false;
    // Leaves only the second round in the log, so the count of two below means "mentou" and
    // "diannei" without the photo already sent.
    server_.clearRequests();
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "提交审核");
    const auto uploads = server_.requests("新升级码_提额");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].req["@photoType"].str(), "mentou");
    // The resent photo carries the handle of the last accepted one, not "0".
    EXPECT_EQ(uploads[0].req["@photoFlag"].str(), "H1");
    EXPECT_EQ(uploads[1].req["@photoType"].str(), "diannei");
}

// An answer counts as an upload only if it can be read and belongs to the upload request.
// Otherwise the photo stays unsent and the screen can submit again.
TEST_F(UrgentPhotoSetTest, UploadAnswersThatConfirmNothingEndTheSubmit) {
    const Member& m = members()[2];
    struct Case {
        const char* name;
        testsupport::PlatformReply reply;
        const char* message;
    };
    // The last case has a success code and a handle but names another request type, so H9 must not
    // become the current handle.
    const std::vector<Case> cases{
        {"empty", testsupport::PlatformReply::text(""), UrgentPhotoSetViewController::kNetworkPoor},
        {"not json", testsupport::PlatformReply::text("<html>"),
         UrgentPhotoSetViewController::kNetworkPoor},
        {"other interface",
         testsupport::PlatformReply::json(
             ns::Dictionary{{"@请求响应码", "0000"}, {"@请求类型", "其他"}, {"@photoFlag", "H9"}}),
         "照片上传失败，请重新上传"},
    };
    auto screen = open(m);
    // One photo serves all the cases, because each failure has to leave it marked as not uploaded.
    take(31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers to an element of cases, which lives until the test ends, so capturing it by
        // reference stays valid after this round of the loop.
        server_.on("新升级码_提额", [&c](const testsupport::PlatformRequest&) { return c.reply; });
        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(), c.message);
        driver_.tapAlertButton("确定");
        EXPECT_EQ(screen->backFlag(), 0);
        EXPECT_TRUE(
            dynamic_cast<ui::Button*>(driver_.findByTag(UrgentPhotoSetViewController::kSubmitTag))
                ->isEnabled());
        EXPECT_EQ(level(m)["31"]["uploadFlag"].str(), "0");
        EXPECT_NE(Global::getPhotosURLStr(), "H9");
    }
}

// Edits the stored file between two openings of the screen, to show which entries a restore
// accepts and how many slots it then draws.
TEST_F(UrgentPhotoSetTest, RestoreDrawsRowsByTagRangeAndOnlyTheMerchantsOwnPhotos) {
    const Member& m = members()[1];
    // Three photos of the merchant in group 1 and one of another merchant on tag 31.
    {
        auto screen = open(m);
        take(1);
        take(2);
        take(3);
        nav_->popToRootViewControllerAnimated(false);
    }
    const std::string path = ns::appendPathComponent(
        ns::appendPathComponent(ns::documentsDirectory(), "7"), "MentouDiannei.plist");
    ns::Value book = ns::Plist::read(path);
    // Level "1" is this set's type and exists because the three shots above were recorded. The
    // entries are changed in place inside book and reach the disk only with the write below.
    book.dictionary()->find("1")->dictionary()->set(
        "31",
        ns::Dictionary{
            {"userId", "8"}, {"imageName", "1_MentouDiannei_paycard_1.jpg"}, {"uploadFlag", "1"}});
    // This entry has no userId at all. It must be left out just like the one of merchant 8, which
    // is why group 1 of the arrays is expected to be empty.
    book.dictionary()->find("1")->dictionary()->set(
        "32", ns::Dictionary{{"imageName", "1_MentouDiannei_paycard_2.jpg"}, {"uploadFlag", "0"}});
    ASSERT_TRUE(ns::Plist::write(path, book));

    auto screen = open(m);
    EXPECT_EQ(screen->groupArrays()[0], (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(screen->groupArrays()[1].empty());
    // Three photos show four slots: tags 1 to 3 hold the photos, tag 4 is open for the next one
    // and tag 5 stays hidden.
    for (int tag = 1; tag <= 4; ++tag) EXPECT_FALSE(screen->photoButton(tag)->isHidden()) << tag;
    EXPECT_TRUE(screen->photoButton(4)->isEnabled());
    EXPECT_TRUE(screen->photoButton(5)->isHidden());
    EXPECT_EQ(screen->groupView(0)->frame().size.height, 253);
    // Another merchant's entry is not drawn: its slot takes a new photo.
    tapPhoto(31);
    EXPECT_NE(std::dynamic_pointer_cast<ui::ImagePickerController>(presented()), nullptr);
    ASSERT_TRUE(shoot(ui::Color::greenColor()));
    // The merchant's own photo opens the preview; its Camera shoots again.
    tapPhoto(2);
    // A slot that holds a photo presents the cropper inside a navigation controller, whereas the
    // empty slot above went straight to the picker.
    auto preview = std::dynamic_pointer_cast<ui::NavigationController>(presented());
    ASSERT_NE(preview, nullptr);
    auto* cropper = dynamic_cast<photos::ImageCropper*>(preview->topViewController().get());
    ASSERT_NE(cropper, nullptr);
    cropper->cameraAction();
    driver_.processEvents();
    ASSERT_TRUE(shoot(ui::Color::blueColor()));
    EXPECT_EQ(level(m)["2"]["uploadFlag"].str(), "0");
}

// Both merchants use the same set, and so the same file names. Only the folder named after the
// user id keeps their photos and entries apart.
TEST_F(UrgentPhotoSetTest, TwoMerchantsOnOneMachineKeepApart) {
    const Member& m = members()[3];
    answerUploads();
    {
        auto screen = open(m);
        take(31);
        nav_->popToRootViewControllerAnimated(false);
    }
    // Switches the merchant while the first one's photo is still stored and not uploaded.
    Global::setUserGid("8");
    auto screen = open(m);
    EXPECT_TRUE(screen->groupArrays()[0].empty());
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    // The refusal shows that the photo of merchant 7 does not count for merchant 8.
    EXPECT_EQ(driver_.currentAlert()->message(), m.make()->photoSet().groups[0].missingText);
    driver_.tapAlertButton("确定");
    take(31);
    EXPECT_TRUE(ns::fileExists(ns::appendPathComponent(
        ns::appendPathComponent(ns::documentsDirectory(), "8"), "FuKuanKaOnly_scece_1.jpg")));
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    const auto uploads = server_.requests("新升级码_提额");
    // Merchant 7 never submitted, so the single upload in the log must be that of merchant 8.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].req["@userNo"].str(), "8");
    // The first merchant's photo and entry are untouched.
    EXPECT_EQ(level(m, "7")["31"]["userId"].str(), "7");
    EXPECT_EQ(level(m, "8")["31"]["userId"].str(), "8");
}

// Leaving is blocked only while an upload is pending, and withdrawing the urgent settlement sends
// nothing until it is confirmed.
TEST_F(UrgentPhotoSetTest, BackWaitsForTheUploadAndCancellationAsksFirst) {
    const Member& m = members()[2];
    answerUploads();
    auto screen = open(m);
    take(31);
    // Holds the server's answers back, so the upload is certain to be pending when the back action
    // is called.
    server_.hold();
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    screen->navBarLeftBtnForTVPAction();
    driver_.processEvents();
    EXPECT_EQ(top<UrgentPhotoSetViewController>(), screen.get());
    server_.release();
    ASSERT_TRUE(waitForAlert());
    // Declines the commit, which leaves the screen open for the cancellation that follows.
    driver_.tapAlertButton("取消");

    server_.on("加急结算_撤销加急", ns::Dictionary{{"@请求响应码", "0000"}});
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kCancelTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver_.currentAlert()->title(), "提示信息");
    driver_.tapAlertButton("取消");
    driver_.processEvents();
    EXPECT_TRUE(server_.requests("加急结算_撤销加急").empty());
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kCancelTag));
    ASSERT_TRUE(waitForAlert());
    driver_.tapAlertButton("确定");
    ASSERT_TRUE(waitForRequests("加急结算_撤销加急", 1));
    const auto r = server_.requests("加急结算_撤销加急")[0];
    EXPECT_EQ(r.req["@订单号"].str(), "T9");
    EXPECT_EQ(r.req["schema"].str(), "oem_personal");
    screen->navBarLeftBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

// Tests the screen that offers the photo sets for one urgent order, and what it hands on to the
// set that is opened.
class PhotoChoiceTest : public PhotoScreenFixture {
  protected:
    std::shared_ptr<ChoseTakePhotoTypeByJiaJiViewController> open(const std::string& type,
                                                                  const char* order = "T9") {
        auto screen = std::make_shared<ChoseTakePhotoTypeByJiaJiViewController>();
        // With a null order the setter is not called; the cancellation test uses this to check
        // that an empty order number is sent.
        if (order) screen->setOrderId(order);
        screen->setBackCardNo(ns::Value("4321"));
        screen->setTakePhotoType(type);
        screen->setInfoDict(ns::Dictionary{{"k", "v"}});
        push(screen);
        return screen;
    }
};

// Types "1" and "3" lead to the same set in the first row and type "2" to another, while the
// second row opens the same set for all three.
TEST_F(PhotoChoiceTest, RowsOpenTheSetOfTheType) {
    struct Case {
        const char* type;
        const char* content;
        // Tells whether the screen opened by the first row has the expected class; a failed cast
        // gives null and so false.
        std::function<bool(ui::ViewController*)> row0;
    };
    const std::vector<Case> cases{
        {"1", "发票或收据或出库单",
         [](ui::ViewController* v) {
             return dynamic_cast<TakePhotoForFapiaoShoujuViewController*>(v);
         }},
        {"2", "签购单+交易凭证（收据或发票）",
         [](ui::ViewController* v) {
             return dynamic_cast<TakePhotoForJiaoyipingzhengViewController*>(v);
         }},
        {"3", "发票或收据或出库单",
         [](ui::ViewController* v) {
             return dynamic_cast<TakePhotoForFapiaoShoujuViewController*>(v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        nav_->popToRootViewControllerAnimated(false);
        auto screen = open(c.type);
        ASSERT_EQ(screen->jiaJiArray().size(), 3u);
        EXPECT_EQ(screen->jiaJiArray()[0]["neiRong"].str(), c.content);
        EXPECT_EQ(screen->jiaJiArray()[1]["neiRong"].str(), "付款银行卡+门头照片+店内照片");
        EXPECT_EQ(screen->jiaJiArray()[2]["type"].str(), "取消");
        if (std::string(c.type) == "2") driver_.saveScreenshot("urgent-choice");
        ASSERT_TRUE(driver_.selectRow(screen->jiaJiTableView(), {0, 0}));
        driver_.processEvents();
        ASSERT_TRUE(c.row0(nav_->topViewController().get()));
        // A plain pointer to the screen on top of the navigation stack; it is not to be used after
        // the pop below.
        auto* set = top<UrgentPhotoSetViewController>();
        EXPECT_EQ(set->orderId(), "T9");
        EXPECT_EQ(set->backCardNo().str(), "4321");
        // The set takes over the type of the choice: for "1" the invoice set is opened with "1",
        // although members() lists it with "3".
        EXPECT_EQ(set->takePhotoType(), c.type);
        EXPECT_EQ(set->infoDict()["k"].str(), "v");
        nav_->popViewControllerAnimated(false);
        ASSERT_TRUE(driver_.selectRow(screen->jiaJiTableView(), {0, 1}));
        driver_.processEvents();
        EXPECT_NE(top<TakePhotoForMentouDianneiViewController>(), nullptr);
    }
}

// For a type without a set the first row has no content text, and selecting it leaves the choice
// screen on top.
TEST_F(PhotoChoiceTest, AnUnknownTypeOpensNothing) {
    auto screen = open("9");
    EXPECT_TRUE(screen->jiaJiArray()[0]["neiRong"].isNil());
    ASSERT_TRUE(driver_.selectRow(screen->jiaJiTableView(), {0, 0}));
    driver_.processEvents();
    EXPECT_EQ(top<ChoseTakePhotoTypeByJiaJiViewController>(), screen.get());
}

TEST_F(PhotoChoiceTest, CancellationAsksFirstAndCarriesTheOrder) {
    struct Case {
        const char* order;
        const char* sent;
    };
    // The second case leaves the order unset and expects an empty string in the request. Clearing
    // the log in each round keeps the check for "nothing sent" from seeing the request of the
    // round before.
    for (const Case& c : {Case{"T9", "T9"}, Case{nullptr, ""}}) {
        nav_->popToRootViewControllerAnimated(false);
        server_.clearRequests();
        server_.on("加急结算_撤销加急", ns::Dictionary{{"@请求响应码", "0000"}});
        auto screen = open("1", c.order);
        screen->quXiaoBtnClicked();
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->message(),
                  "取消加急结算后，此笔交易将正常进行结算，并且此笔交易不可再次进行加急结算。");
        driver_.tapAlertButton("取消");
        driver_.processEvents();
        EXPECT_TRUE(server_.requests("加急结算_撤销加急").empty());
        screen->quXiaoBtnClicked();
        ASSERT_TRUE(waitForAlert());
        driver_.tapAlertButton("确定");
        ASSERT_TRUE(waitForRequests("加急结算_撤销加急", 1));
        EXPECT_EQ(server_.requests("加急结算_撤销加急")[0].req["@订单号"].str(), c.sent);
    }
    server_.on("加急结算_撤销加急",
               ns::Dictionary{{"@请求响应码", "3001"}, {"@请求响应描述", "已结算，无法撤销"}});
    auto screen = open("1");
    screen->quXiaoBtnClicked();
    ASSERT_TRUE(waitForAlert());
    driver_.tapAlertButton("确定");
    // Waits for the server's own text and not just for an alert, since the confirmation was itself
    // an alert.
    ASSERT_TRUE(waitFor([&] {
        return driver_.currentAlert() && driver_.currentAlert()->message() == "已结算，无法撤销";
    }));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PhotoSetPopupTest : public UrgentPhotoSetTest {};

// Review remarks are shown only when their type matches the upload type of the open set. With
// another type the popup still has one row, and it is empty.
TEST_F(PhotoSetPopupTest, ReasonsAreTheReviewsForThisSetOnly) {
    struct Case {
        const char* type;
        std::vector<std::string> reasons, advice;  // as the rows show them
    };
    // The stored reasons are split at "|" into two rows, and the placeholder text in the second is
    // shown as empty. The advice has just one part, so its second row is empty too.
    const std::vector<Case> cases{
        {"urgentPicture_2", {"照片模糊", ""}, {"请重拍", ""}},
        {"urgentPicture_3", {""}, {""}},
    };
    auto screen = open(members()[2]);  // upload type "urgentPicture_2"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Set after the screen was opened and changed for each case, so the popup has to read the
        // remarks when it is opened.
        Global::setShenheInfo(ns::Dictionary{
            {"验证拍照类型", c.type}, {"用户提示", "照片模糊|占位符"}, {"客户端显示", "请重拍"}});
        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kReasonsTag));
        ASSERT_NE(screen->childAlert(), nullptr);
        auto* table = screen->tabelview();
        ASSERT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), long(c.reasons.size()));
        for (std::size_t i = 0; i < c.reasons.size(); ++i) {
            auto cell = std::dynamic_pointer_cast<widgets::FaildTableViewCell>(
                screen->tableViewCellForRowAtIndexPath(table, {0, long(i)}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->lab_jujueMsg()->text(), c.reasons[i]);
            EXPECT_EQ(cell->lab_jianyiMsg()->text(), c.advice[i]);
        }
        if (std::string(c.type) == "urgentPicture_2") {
            driver_.advance(1);
            driver_.saveScreenshot("urgent-reasons");
        }
        screen->closeAlert();
        // Lets the closing popup finish before the next case opens one.
        driver_.advance(1);
    }
}

TEST_F(PhotoSetPopupTest, SamplesShowTheirRequirements) {
    auto screen = open(members()[1]);
    screen->sampleAction(201);
    driver_.advance(1);
    ASSERT_NE(screen->childAlert(), nullptr);
    EXPECT_NE(driver_.findByText("门头或摊位拍摄要求"), nullptr);
    driver_.saveScreenshot("urgent-sample");
    screen->closeAlert();
}

}  // namespace

namespace {

class BatchTest : public UrgentPhotoSetTest {};

// Whether uploaded photos still count depends on the handle in Global: with "H1" the batch is open
// and they are kept, with "0" they have to be sent again.
TEST_F(BatchTest, AnOpenBatchKeepsUploadedPhotosAndNoBatchSendsThemAgain) {
    const Member& m = members()[2];
    answerUploads();
    {
        auto screen = open(m);
        take(31);
        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        // Declines the commit, so the photo is uploaded while its batch stays open.
        driver_.tapAlertButton("取消");
        nav_->popToRootViewControllerAnimated(false);
    }
    ASSERT_EQ(Global::getPhotosURLStr(), "H1");
    server_.clearRequests();
    {
        // The batch is still open: nothing to send, the confirmation comes at once.
        auto screen = open(m);
        EXPECT_EQ(level(m)["31"]["uploadFlag"].str(), "1");
        ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(driver_.currentAlert()->title(), "提示信息");
        EXPECT_TRUE(server_.requests("新升级码_提额").empty());
        driver_.tapAlertButton("取消");
        nav_->popToRootViewControllerAnimated(false);
    }
    // Ends the batch without touching the file, where the photo is still marked "1".
    Global::setPhotosURLStr("0");
    auto screen = open(m);
    // Opening the screen without a batch has already set the mark back to "0", before any submit.
    EXPECT_EQ(level(m)["31"]["uploadFlag"].str(), "0");
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(server_.requests("新升级码_提额").size(), 1u);
}

// The counterpart to an accepted commit: after a refusal the handle, both entries and the screen
// remain, so nothing that was uploaded is lost.
TEST_F(BatchTest, ARefusedCommitKeepsTheBatchAndThePhotos) {
    const Member& m = members()[0];
    answerUploads();
    server_.on("BPOS_商户_销售提额",
               ns::Dictionary{{"@请求响应码", "5001"}, {"@请求响应描述", "订单状态异常"}});
    auto screen = open(m);
    take(1);
    take(31);
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kSubmitTag));
    ASSERT_TRUE(waitForAlert());
    driver_.tapAlertButton("确定");
    ASSERT_TRUE(waitFor([&] {
        return driver_.currentAlert() && driver_.currentAlert()->message() == "订单状态异常";
    }));
    // Two photos were accepted before the commit, so the handle stands at H2 and not at "0".
    EXPECT_EQ(Global::getPhotosURLStr(), "H2");
    EXPECT_EQ(level(m).size(), 2u);
    EXPECT_EQ(top<UrgentPhotoSetViewController>(), screen.get());
}

}  // namespace

namespace {

// The number comes from the settings and is passed on as a "tel:" address by the alert's button at
// index 1.
TEST_F(UrgentPhotoSetTest, TheHotlineHandsItsNumberOver) {
    ns::Settings::shared().set("serviceHotline", "4008008000");
    open(members()[3]);
    ASSERT_TRUE(tapButton(UrgentPhotoSetViewController::kHotlineTag));
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(driver_.tapAlertButtonAtIndex(1));
    const auto& opened = ui::Application::sharedApplication().openedURLs();
    ASSERT_FALSE(opened.empty());
    // Looks at the latest address only, because the list belongs to the shared application object
    // and not to this screen.
    EXPECT_EQ(opened.back(), "tel:4008008000");
}

}  // namespace
