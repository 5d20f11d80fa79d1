/*
 * Drives the receipt-name screen from shooting four photos, through the upload of each, to the
 * change request and the review screen. A scripted server answers the uploads, and two members of
 * the fixture, a counter and a refusal switch, decide what it replies. The tests follow two lists
 * on disk, pending and done: a refused photo stays in the first, a confirmed one is read from the
 * second when the screen appears. A handle passed from one upload to the next ties the photos
 * together, so the shots have to run one after another.
 */
#include <atomic>

#include "core/session/Global.h"
#include "merchant/CMNVerifyViewController.h"
#include "merchant/ChangeMerchantNameViewController.h"
#include "photos/PhotoBook.h"
#include "photos/UploadQueueViewController.h"
#include "platform/uikit/Color.h"
#include "tests/merchant_tasks/TaskFixture.h"

using namespace merchant;
using photos::PhotoBook;
using Screen = ChangeMerchantNameViewController;

namespace {

class ReceiptNameTest : public taskstest::TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // Each accepted upload hands out the next batch handle.
        server_.on(Screen::kUploadQuery, [this](const testsupport::PlatformRequest&) {
            // The counter moves on before the refusal check, so a refused request uses up a number
            // too: one refusal followed by an accepted upload yields B-2, not B-1.
            const int n = ++uploads_;
            ns::Dictionary a{{"@请求类型", Screen::kUploadQuery}};
            a.set("@请求响应码", refuse_ ? "0009" : "0000");
            // A refused answer carries no handle, so the screen has nothing new to pass on with
            // its next upload.
            if (!refuse_) a.set("@photoFlag", "B-" + std::to_string(n));
            return testsupport::PlatformReply::json(ns::Value(a));
        });
    }
    std::shared_ptr<Screen> open() {
        auto screen = std::make_shared<Screen>();
        screen->setOldMerchantName(ns::Value("老店"));
        push(screen);
        return screen;
    }
    // The base class name is needed because this method hides the inherited one. The picture is
    // wider than the 600 x 700 limit, so storing it has to shrink it.
    bool shoot() { return MerchantScreenFixture::shoot(ui::Color::blueColor(), {1600, 1200}); }
    // Both members are shared between the test body and the server's handler, hence atomic.
    std::atomic<int> uploads_{0};
    std::atomic<bool> refuse_{false};
};

TEST_F(ReceiptNameTest, FourPhotosUploadedThenTheChangeIsSent) {
    server_.on(Screen::kSubmitQuery, ns::Dictionary{});
    auto screen = open();
    ASSERT_TRUE(driver_.typeText(screen->merchantNameText(), "新店"));
    for (int tag = 1; tag <= 4; ++tag) {
        ASSERT_TRUE(driver_.tapTag(tag));
        ASSERT_TRUE(shoot());
        // The next shot has to wait for this one to be accepted, since its request carries the
        // handle from this reply.
        ASSERT_TRUE(waitFor([&] { return screen->isTaken(tag); })) << tag;
    }
    const auto ups = server_.requests(Screen::kUploadQuery);
    ASSERT_EQ(ups.size(), 4u);
    // These strings go out as the photo type and, with .jpg added, as file names on disk and in
    // the lists, so their exact spelling matters.
    const char* kinds[] = {"positive", "nagive", "business", "scence"};
    for (std::size_t i = 0; i < 4; ++i) {
        const ns::Value& req = ups[i].req;
        EXPECT_EQ(ups[i].kind, testsupport::PlatformRequest::Kind::Multipart);
        EXPECT_EQ(ups[i].fields["queryType"].str(), Screen::kUploadQuery);
        EXPECT_EQ(req["@userNo"].str(), "7");
        EXPECT_EQ(req["@photoType"].str(), kinds[i]);
        // The first upload has no predecessor and sends "0". After that each sends the handle it
        // was given before: the request at i = 2 carries B-2, the reply to the second upload.
        EXPECT_EQ(req["@photoFlag"].str(), i == 0 ? "0" : "B-" + std::to_string(i));
        EXPECT_EQ(req["queryType"].str(), Screen::kUploadQuery);
        ASSERT_EQ(ups[i].files.size(), 1u);
        EXPECT_EQ(ups[i].files[0].name, "photo");
        EXPECT_EQ(ups[i].files[0].filename, std::string(kinds[i]) + ".jpg");
    }
    // The photo keeps its proportions inside 600 x 700.
    auto stored = PhotoBook::loadPhoto("positive.jpg");
    ASSERT_TRUE(stored);
    // Width is the tighter limit: 600/1600 = 0.375 against 700/1200 = 0.583, and 1200 x 0.375 =
    // 450.
    EXPECT_EQ(stored->size().width, 600);
    EXPECT_EQ(stored->size().height, 450);
    EXPECT_TRUE(PhotoBook::readList(Screen::kPendingFile).empty());
    EXPECT_EQ(
        PhotoBook::readList(Screen::kDoneFile),
        (std::vector<std::string>{"positive.jpg", "nagive.jpg", "business.jpg", "scence.jpg"}));
    driver_.saveScreenshot("merchant-receipt-name");

    ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    ASSERT_TRUE(waitForRequests(Screen::kSubmitQuery, 1));
    const auto submit = server_.requests(Screen::kSubmitQuery)[0].req;
    auto keys = submit.dictionary()->keys();
    // Only the first eight keys and their order are compared, so fields added after "schema" don't
    // matter here. A shorter request would be padded with empty strings and fail the comparison.
    keys.resize(8);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"type", "@用户编号", "@访问凭证", "@照片URL", "@照片类型",
                                        "@旧小票名称", "@新小票名称", "schema"}));
    // Only the last handle is sent; it stands for the whole chain of four photos.
    EXPECT_EQ(submit["@照片URL"].str(), "B-4");
    EXPECT_EQ(submit["@照片类型"].str(), "小票");
    EXPECT_EQ(submit["@旧小票名称"].str(), "老店");
    EXPECT_EQ(submit["@新小票名称"].str(), "新店");
    ASSERT_TRUE(waitForTop<CMNVerifyViewController>());
    const auto dict = top<CMNVerifyViewController>()->paramDict();
    EXPECT_EQ(dict.get("@审核结果").str(), "0");
    EXPECT_EQ(dict.get("@审核时间").str(), "");
    EXPECT_EQ(dict.get("@审核结果描述").str(), "");
    // Sending the change puts the flag back to "0" and empties the done list, so a later change
    // starts a new chain.
    EXPECT_EQ(core::Global::getMerchant_photoFlag(), "0");
    EXPECT_TRUE(PhotoBook::readList(Screen::kDoneFile).empty());
    // Shown again: empty slots, though the files are still there.
    nav_->popToRootViewControllerAnimated(false);
    driver_.processEvents();
    auto again = open();
    EXPECT_FALSE(again->isTaken(1));
}

TEST_F(ReceiptNameTest, RefusedUploadStaysPendingAndTheQueueListsItOnce) {
    auto screen = open();
    refuse_ = true;
    // The slot stays untaken after a refusal, so the same tag can be tapped and shot again.
    for (int shot = 0; shot < 2; ++shot) {  // a retake appends the name again
        ASSERT_TRUE(driver_.tapTag(2));
        ASSERT_TRUE(shoot());
        ASSERT_TRUE(alertSays(Screen::kUploadFailed));
    }
    EXPECT_FALSE(screen->isTaken(2));
    EXPECT_EQ(core::Global::getMerchant_photoFlag(), "0");
    EXPECT_EQ(PhotoBook::readList(Screen::kPendingFile),
              (std::vector<std::string>{"nagive.jpg", "nagive.jpg"}));
    EXPECT_TRUE(PhotoBook::readList(Screen::kDoneFile).empty());
    ASSERT_FALSE(screen->upBtn()->isHidden());
    ASSERT_TRUE(driver_.tapTag(Screen::kUploadQueueTag));
    ASSERT_TRUE(waitFor([&] { return nav_->presentedViewController() != nullptr; }));
    auto queue = std::dynamic_pointer_cast<photos::UploadQueueViewController>(
        nav_->presentedViewController());
    ASSERT_TRUE(queue);
    // The pending list on disk keeps both entries, while the queue screen shows the name once.
    ASSERT_EQ(queue->uploadQueueArray().size(), 1u);
    EXPECT_EQ(queue->uploadQueueArray()[0].str(), "nagive.jpg");
    // Confirmed there, the slot counts when the screen shows again.
    refuse_ = false;
    ASSERT_TRUE(driver_.tapTag(photos::UploadQueueViewController::kUploadTag));
    ASSERT_TRUE(waitFor([&] { return !PhotoBook::readList(Screen::kDoneFile).empty(); }));
    // One confirmation moves both duplicates, so the done list holds the name twice as well.
    EXPECT_EQ(PhotoBook::readList(Screen::kDoneFile),
              (std::vector<std::string>{"nagive.jpg", "nagive.jpg"}));
    nav_->dismissViewControllerAnimated(false);
    driver_.processEvents();
    // The slot state is read from the done list on appearing, so the call is made here before slot
    // 2 is checked.
    screen->viewWillAppear(false);
    EXPECT_TRUE(screen->isTaken(2));
}

TEST_F(ReceiptNameTest, SubmitChecksTheNameThenEachSlotInOrder) {
    // Restored from the success list: slots 1 and 3; other entries restore nothing.
    auto screen = open();
    // An entry must match a slot's full file name: "scence" lacks .jpg, so slot 4 stays empty. The
    // list is written after the screen opened, hence the second appearance below.
    ASSERT_TRUE(PhotoBook::writeList(
        Screen::kDoneFile, {"positive.jpg", Screen::kDoneFile, "scence", "business.jpg"}));
    screen->viewWillAppear(false);
    EXPECT_TRUE(screen->isTaken(1));
    EXPECT_TRUE(screen->isTaken(3));
    EXPECT_FALSE(screen->isTaken(4));
    ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    EXPECT_TRUE(alertSays("请填写小票名称"));
    // A single space counts as a filled-in name, which lets the check move on to the slots.
    ASSERT_TRUE(driver_.typeText(screen->merchantNameText(), " "));
    screen->dismissKeyboard();  // the keyboard covers the button
    driver_.processEvents();
    ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    // Slots 2 and 4 are both empty; the lower one is reported and nothing is sent.
    EXPECT_TRUE(alertSays(Screen::slot(2).missing));
    EXPECT_TRUE(server_.requests(Screen::kSubmitQuery).empty());
}

}  // namespace
