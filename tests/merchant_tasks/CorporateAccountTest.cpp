/*
 * Covers adding a corporate account: photographing the licence, uploading it, sending the account
 * request and following its review. The upload answer supplies a photo mark that the account
 * request must repeat, so nothing may be submitted until an upload has been confirmed. After
 * submission the review screen draws itself as under review and then goes by the platform's
 * response code. The fixture scripts the upload and a default review answer; tests override these,
 * or hold the server back to see the screen before the answer arrives.
 */
#include <atomic>

#include "merchant/BusinessPhotoViewController.h"
#include "merchant/PubAccVerifyViewController.h"
#include "photos/PhotoBook.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "tests/merchant_tasks/TaskFixture.h"

using namespace merchant;
using photos::PhotoBook;

namespace {

class CorporateAccountTest : public taskstest::TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // The handler reads uploadType_ when a request comes in, so a test can change it after
        // SetUp. The mark counts up, LIC-1 then LIC-2, which shows later which upload a request
        // refers to.
        server_.on(BusinessPhotoViewController::kUploadQuery,
                   [this](const testsupport::PlatformRequest&) {
                       ns::Dictionary a{{"@请求类型", uploadType_}};
                       a.set("@请求响应码", "0000");
                       a.set("@photoFlag", "LIC-" + std::to_string(++uploads_));
                       return testsupport::PlatformReply::json(ns::Value(a));
                   });
        // Answers the query a review screen sends when it opens, here as still under review, for
        // tests that don't set a code of their own.
        server_.on(PubAccVerifyViewController::kQuery, ns::Dictionary{{"@请求响应码", "0001"}});
    }
    bool shoot() { return MerchantScreenFixture::shoot(ui::Color::greenColor(), {1000, 1400}); }
    std::string buttonTitle(ui::ViewController& vc, int tag) {
        for (const auto& sub : vc.view()->subviews())
            if (auto* b = dynamic_cast<ui::Button*>(sub.get()); b && b->tag() == tag)
                return b->titleForState(ui::ControlStateNormal);
        return "<none>";
    }
    // Gives -1 when the button is missing. Two missing buttons would differ by 0, so the
    // comparison of positions by 10 still fails.
    double buttonTop(ui::ViewController& vc, int tag) {
        for (const auto& sub : vc.view()->subviews())
            if (auto* b = dynamic_cast<ui::Button*>(sub.get()); b && b->tag() == tag)
                return b->frame().y();
        return -1;
    }
    // Atomic because it is counted inside the server's handler, which may run beside the test's
    // thread.
    std::atomic<int> uploads_{0};
    std::string uploadType_ = BusinessPhotoViewController::kUploadQuery;
};

// Walks the whole path: refusal without a photo, two shots, the submission and the review that
// opens after it.
TEST_F(CorporateAccountTest, PhotoUploadThenTheAccountRequest) {
    server_.on(BusinessPhotoViewController::kSubmitQuery,
               ns::Dictionary{{"@请求响应描述", "已提交"}});
    auto screen = std::make_shared<BusinessPhotoViewController>();
    push(screen);
    // Refused without a photo.
    ASSERT_TRUE(driver_.tapTag(BusinessPhotoViewController::kSubmitTag));
    EXPECT_TRUE(alertSays(BusinessPhotoViewController::kNoPhoto));
    EXPECT_TRUE(server_.requests(BusinessPhotoViewController::kSubmitQuery).empty());

    // A retake overwrites the file and keeps one list entry.
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(driver_.tapTag(BusinessPhotoViewController::kPhotoTag));
        ASSERT_TRUE(shoot());
        ASSERT_TRUE(waitFor([&] { return screen->uploadConfirmed(); }));
    }
    EXPECT_EQ(PhotoBook::readList(BusinessPhotoViewController::kListFile),
              std::vector<std::string>{"business.jpg"});
    // Index 1 is the retake's upload. at() throws if there was just one, which fails the test
    // instead of reading past the end.
    const auto up = server_.requests(BusinessPhotoViewController::kUploadQuery).at(1);
    EXPECT_EQ(up.req["@photoType"].str(), "add_corporate_account");
    EXPECT_EQ(up.req["@photoFlag"].str(), "0");
    EXPECT_EQ(up.req["@userNo"].str(), "7");
    ASSERT_EQ(up.files.size(), 1u);
    EXPECT_EQ(up.files[0].filename, "business.jpg");
    driver_.saveScreenshot("merchant-business-photo");

    ASSERT_TRUE(driver_.tapTag(BusinessPhotoViewController::kSubmitTag));
    ASSERT_TRUE(waitForRequests(BusinessPhotoViewController::kSubmitQuery, 1));
    const auto req = server_.requests(BusinessPhotoViewController::kSubmitQuery)[0];
    auto keys = req.req.dictionary()->keys();
    // Compares the leading sixteen keys and their order. Were there fewer, resize would pad with
    // empty strings and the comparison would fail.
    keys.resize(16);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"@备注1", "@备注2", "type", "@用户编号", "@访问凭证",
                                        "@银行卡号", "schema", "@返回银行卡号", "@返回银行卡类型",
                                        "@返回银行卡开户行名", "@返回银行卡用户名", "@返回优先级",
                                        "@对公标识", "@对公户名", "@对公账户开户行名称", "@渠道"}));
    EXPECT_EQ(req.req["@备注1"].str(), "add_corporate_account2");
    // The mark of the second upload: the request must refer to the retake and not to the first
    // shot.
    EXPECT_EQ(req.req["@备注2"].str(), "LIC-2");
    EXPECT_TRUE(req.req["@对公标识"].isNumber());
    // The body is percent-encoded, so this looks for "@对公标识":1 with the digit right after the
    // colon (%3A1). Sent as a string, it would have a quote (%22) in between.
    EXPECT_NE(req.body.find("%22%40%E5%AF%B9%E5%85%AC%E6%A0%87%E8%AF%86%22%3A1"),
              std::string::npos);
    EXPECT_EQ(req.req["@渠道"].str(), "CPOS");
    // The review opens under review, the list emptied.
    ASSERT_TRUE(waitForTop<PubAccVerifyViewController>());
    EXPECT_TRUE(PhotoBook::readList(BusinessPhotoViewController::kListFile).empty());
    auto* review = top<PubAccVerifyViewController>();
    // State 1 fits the "0001" from SetUp, so it holds both before and after the review query is
    // answered.
    EXPECT_EQ(review->vStatus(), 1);
    EXPECT_EQ(review->headLblTop()->text(), "您提交的信息正在审核中...");
}

// The upload answer has the success code "0000" but names another request type, and that alone
// must keep the photo unconfirmed.
TEST_F(CorporateAccountTest, AnUnconfirmedPhotoIsNotSubmitted) {
    uploadType_ = "other";  // an answer for another request confirms nothing
    auto screen = std::make_shared<BusinessPhotoViewController>();
    push(screen);
    ASSERT_TRUE(driver_.tapTag(BusinessPhotoViewController::kPhotoTag));
    ASSERT_TRUE(shoot());
    ASSERT_TRUE(waitForRequests(BusinessPhotoViewController::kUploadQuery, 1));
    // The check below expects nothing to happen, so there is no event to wait for; the time lets
    // the answer arrive and be handled first.
    driver_.advance(0.5);
    EXPECT_FALSE(screen->uploadConfirmed());
    EXPECT_TRUE(core::Global::getBusinessPhotoFlag().isNilOrNull());
    ASSERT_TRUE(driver_.tapTag(BusinessPhotoViewController::kSubmitTag));
    EXPECT_TRUE(alertSays(BusinessPhotoViewController::kNotUploaded));
    EXPECT_TRUE(server_.requests(BusinessPhotoViewController::kSubmitQuery).empty());
}

// In the first five rows the state equals the code read as a binary number, as in "0011" for 3 and
// "0100" for 4. Null and the unknown "9999" fall back to under review, not to passed.
TEST_F(CorporateAccountTest, ReviewCodesToStates) {
    const struct {
        ns::Value code;
        int state;
        const char* first;
        // Null means that the heading is not checked, as for the passed state.
        const char* top;
    } cases[] = {
        {ns::Value("0000"), 0, "<none>", nullptr},
        {ns::Value("0001"), 1, "刷新审核结果", "您提交的信息正在审核中..."},
        {ns::Value("0010"), 2, "重新填写", "您的资料未通过审核!"},
        {ns::Value("0011"), 3, "去拍照", "您的资料未通过审核!"},
        {ns::Value("0100"), 4, "重新填写", "您的资料未通过审核!"},
        {ns::Value::null(), 1, "刷新审核结果", "您提交的信息正在审核中..."},
        {ns::Value("9999"), 1, "刷新审核结果", "您提交的信息正在审核中..."},
    };
    // Kept outside the loop because the two positions come from different cases and are compared
    // after it.
    double top2 = 0, top4 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.stringValue());
        server_.on(PubAccVerifyViewController::kQuery,
                   ns::Dictionary{{"@请求响应码", c.code}, {"@请求响应描述", "账户名不符"}});
        auto review = std::make_shared<PubAccVerifyViewController>();
        // Holding the answers back makes the first drawing observable; otherwise the reply could
        // change the state before it is checked.
        server_.hold();
        push(review);
        EXPECT_EQ(review->vStatus(), 1);  // drawn from no input at once
        server_.release();
        ASSERT_TRUE(
            waitFor([&] { return review->vStatus() == c.state && server_.requestCount() > 0; }));
        // For a row that expects state 1 the wait can end as soon as the query is sent, since the
        // screen starts in that state. The extra time lets the answer take effect before the state
        // is checked again.
        driver_.advance(0.3);
        EXPECT_EQ(review->vStatus(), c.state);
        EXPECT_EQ(buttonTitle(*review, PubAccVerifyViewController::kFirstTag), c.first);
        EXPECT_EQ(buttonTitle(*review, PubAccVerifyViewController::kHomeTag), "返回首页");
        if (c.top) {
            EXPECT_EQ(review->headLblTop()->text(), c.top);
        }
        if (c.state >= 2) {
            EXPECT_EQ(review->headLblBottom()->text(), "失败原因:账户名不符");
            if (c.state == 3) driver_.saveScreenshot("merchant-corporate-review");
        }
        // An unknown code shows the platform's text in the body and not as a failure reason,
        // because the state is under review.
        if (c.code.stringValue() == "9999") {
            EXPECT_EQ(review->bodyLbl2()->text(), "账户名不符");
        }
        if (c.state == 2) top2 = buttonTop(*review, PubAccVerifyViewController::kFirstTag);
        if (c.state == 4) top4 = buttonTop(*review, PubAccVerifyViewController::kFirstTag);
        if (c.state == 3) {
            ASSERT_TRUE(driver_.tapText("去拍照"));
            ASSERT_TRUE(waitForTop<BusinessPhotoViewController>());
        }
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
        // The wait above needs a request count that starts from zero for the next case.
        server_.clearRequests();
    }
    // The first button sits 10 lower in state 4 than in state 2, although both carry the same
    // title.
    EXPECT_EQ(top4 - top2, 10);
}

// The parameters contain "0000", which would otherwise mean passed, but the "NO" mark makes the
// first drawing show waiting with the submitted time.
TEST_F(CorporateAccountTest, JustSubmittedMarkDrawsUnderReviewOnce) {
    auto review = std::make_shared<PubAccVerifyViewController>();
    review->setParamDict(ns::Dictionary{{"@请求响应码", "0000"},
                                        {"isReadUserInfoFlagDict", "NO"},
                                        {"item2_submit", "2026-12-29 09:00"}});
    // Held until the end, so that the review query's answer can't redraw the screen while the
    // marked state is checked.
    server_.hold();
    push(review);
    EXPECT_EQ(review->vStatus(), 1);
    EXPECT_EQ(review->bodyLbl1()->text(), "提交时间：2026-12-29 09:00");
    // Drawing uses up the mark by removing it from the parameters, so it works for one drawing.
    EXPECT_FALSE(review->paramDict().contains("isReadUserInfoFlagDict"));
    // "重新填写" with no withdrawal-card screen in the stack does nothing.
    review->refAction();
    EXPECT_EQ(nav_->topViewController(), review);
    server_.release();
}

}  // namespace
