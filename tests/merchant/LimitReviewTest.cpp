/*
 * Drives SJVerifyViewController through a navigation stack while a server double supplies the
 * review answers. row() builds one review record, answer() wraps it as a server reply, and open()
 * registers that reply, pushes the screen and waits until the record has been taken over. The
 * tests then compare the status, texts, alerts and next screen with the flags in the record. The
 * navigation stack, the server's request log and the values in Global outlive a single loop pass,
 * so loops pop back to root_ before the next case and request counts are compared with an earlier
 * count.
 */
#include <typeinfo>

#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "merchant/SJVerifyViewController.h"
#include "merchant/UpgradeCode.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "tests/support/screens/MerchantScreenFixture.h"
#include "widgets/FaildTableViewCell.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;

// Screens the review returns to, told apart by their class.
class HomeScreen : public ui::ViewController {};
// Needs a type of its own because the registry predicates compare typeid, which matches the exact
// dynamic type: a plain ui::ViewController pushed between the screens does not count as a target.
class LimitsScreen : public ui::ViewController {};

ns::Dictionary row(const char* audit, ns::Dictionary extra = {}) {
    ns::Dictionary r{{"审核标识", audit},
                     {"上传必要照片标识", "1"},
                     {"验证拍照类型", "update_improve_saleBusiness"},
                     {"协议拍照_提交时间", "2026-12-29 10:30"},
                     {"协议拍照_审核通过时间", "2026-12-29 11:05"},
                     {"审核天数", "预计1个工作日内完成审核"}};
    // Added last so that a caller's entry replaces the default of the same key: row("-1",
    // {{"审核天数", "x"}}) carries "x" and keeps the other defaults.
    r.addEntriesFrom(extra);
    return r;
}

// The row becomes the single element of the result array. The type names the query being answered,
// and the code "0000" contrasts with the "0009" reply that ends in an error alert further down.
ns::Dictionary answer(const char* type, const ns::Dictionary& r) {
    ns::Dictionary a{{"@返回接口类型", type}, {"@请求响应码", "0000"}};
    a.set("@@结果集1", ns::Array{ns::Value(r)});
    return a;
}

class LimitReviewTest : public MerchantScreenFixture {
  protected:
    LimitReviewTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    void SetUp() override {
        // Runs before the registrations below, which need the base fixture already set up.
        MerchantScreenFixture::SetUp();
        // The home and limits screens the review returns to are this test's stand-ins.
        core::ScreenRegistry::set(
            core::ScreenName::Home, nullptr,
            [](const ui::ViewController& vc) { return typeid(vc) == typeid(HomeScreen); });
        core::ScreenRegistry::set(
            core::ScreenName::LimitsQuery, nullptr,
            [](const ui::ViewController& vc) { return typeid(vc) == typeid(LimitsScreen); });
    }
    // Opens the review over the stack; the platform answers the review query with the row.
    std::shared_ptr<SJVerifyViewController> open(const ns::Dictionary& r,
                                                 ns::Dictionary start = {}) {
        // The reply has to be in place before push(), because the screen sends its query without
        // further prompting once it is shown.
        server_.on(SJVerifyViewController::kQuery, answer(SJVerifyViewController::kQuery, r));
        // The server keeps its log across the passes of a loop. In a second pass the count already
        // starts at 1 or more, so a plain "at least one" would be met by the old request.
        const std::size_t before = server_.requests(SJVerifyViewController::kQuery).size();
        auto screen = std::make_shared<SJVerifyViewController>();
        if (!start.empty()) screen->setParamDict(std::move(start));
        push(screen);
        // A logged request does not mean that its reply has been handled, so the wait also needs
        // the row to show up in paramDict(). It is an EXPECT, so after a timeout the screen is
        // still returned and the caller's own checks run too.
        EXPECT_TRUE(waitFor([&] {
            return server_.requests(SJVerifyViewController::kQuery).size() > before &&
                   screen->paramDict() == answeredRow(r, *screen);
        }));
        driver_.processEvents();
        return screen;
    }
    // The row as the screen keeps it once drawn (a "3" is kept as "1").
    static ns::Dictionary answeredRow(const ns::Dictionary& r, const SJVerifyViewController&) {
        // Works on a copy and leaves the caller's row alone. Without the change from "3" to "1"
        // the comparison in open() could not become true for that case and the wait would run into
        // its time limit.
        ns::Dictionary kept = r;
        if (kept["审核标识"].str() == "3") kept.set("审核标识", "1");
        return kept;
    }
    // Walks the view tree of the top screen depth first and counts visible buttons and labels
    // whose text equals the title exactly. A result above 1 reveals a redraw that left old views
    // behind.
    int count(const std::string& title) {
        int n = 0;
        // Held in a std::function so that the lambda can call itself by name through the reference
        // capture.
        std::function<void(ui::View*)> walk = [&](ui::View* v) {
            if (auto* b = dynamic_cast<ui::Button*>(v)) {
                if (!b->isHidden() && b->titleForState(ui::ControlStateNormal) == title) ++n;
                // Stops at the button, since a title label among its subviews would otherwise
                // count the same text a second time.
                return;
            }
            if (auto* l = dynamic_cast<ui::Label*>(v); l && !l->isHidden() && l->text() == title)
                ++n;
            // Hidden state is tested on the button or label itself, so the children of a hidden
            // container are still visited and can count.
            for (const auto& s : v->subviews()) walk(s.get());
        };
        walk(nav_->topViewController()->view().get());
        return n;
    }
};

// The audit flag picks the status, and 提升额度标识 matters for a pass: "1" with "0" gives kPassed, "1"
// with "1" gives kPassedWithCode. Both passes raise the same alert text, so the status is what
// tells them apart.
TEST_F(LimitReviewTest, TheStateFollowsTheReviewFlags) {
    const struct {
        const char *audit, *raised;
        int status;
        bool alert;
    } cases[] = {
        {"10", "0", SJVerifyViewController::kUnderReview, false},
        {"-1", "0", SJVerifyViewController::kRejected, false},
        {"3", "0", SJVerifyViewController::kRejected, false},
        {"1", "0", SJVerifyViewController::kPassed, true},
        {"1", "1", SJVerifyViewController::kPassedWithCode, true},
        // A flag the screen does not know is never shown as a pass.
        {"0", "0", SJVerifyViewController::kUnderReview, false},
        {"", "0", SJVerifyViewController::kUnderReview, false},
    };
    for (const auto& c : cases) {
        auto s = open(row(c.audit, {{"提升额度标识", c.raised}}));
        const std::string at = std::string(c.audit) + "/" + c.raised;
        EXPECT_EQ(s->gVerifyStatus(), c.status) << at;
        EXPECT_EQ(driver_.currentAlert() != nullptr, c.alert) << at;
        if (c.alert) {
            EXPECT_EQ(takeAlert(), SJVerifyViewController::kPassedText) << at;
        }
        // The two buttons exclude each other: waiting offers the refresh, a rejection offers new
        // photos, and a pass shows neither of them.
        EXPECT_EQ(count("刷新审核结果"), c.status == SJVerifyViewController::kUnderReview ? 1 : 0)
            << at;
        EXPECT_EQ(count("重新拍摄"), c.status == SJVerifyViewController::kRejected ? 1 : 0) << at;
        // The kept row now reads "1" although the status is kRejected, so code that needs the
        // outcome has to ask gVerifyStatus() and not this flag.
        if (std::string(c.audit) == "3") {
            EXPECT_EQ(s->paramDict()["审核标识"].str(), "1");
        }
        // Leaves the stack as it was at the start, so the next case does not open on top of this
        // screen.
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
    const ns::Dictionary req = sent(SJVerifyViewController::kQuery);
    // Comparing vectors fixes the order of the keys as well as their names.
    EXPECT_EQ(keysOf(req, 6), (std::vector<std::string>{"type", "@验证类型", "@用户编号",
                                                        "@访问凭证", "@@结果集1", "schema"}));
    EXPECT_EQ(req["@验证类型"].str(), "y");
    EXPECT_EQ(req["@用户编号"].str(), "88");
    EXPECT_EQ(req["@访问凭证"].str(), "CRED-9");
    EXPECT_EQ(req["schema"].str(), "oem_personal");
}

// The submit time comes from item2_submit when the row has it (09:00) and otherwise from 协议拍照_提交时间
// (10:30). Audit "0" is under review as well but leaves the line empty, even though row() supplies
// a time.
TEST_F(LimitReviewTest, UnderReviewShowsTheDurationAndTheSubmitTime) {
    const struct {
        const char* audit;
        const char* submitted;  // "item2_submit" of the row, null: absent
        const char* line;
    } cases[] = {
        {"10", "2026-12-29 09:00", "提交时间：2026-12-29 09:00"},
        {"10", nullptr, "提交时间：2026-12-29 10:30"},
        {"0", nullptr, ""},
    };
    for (const auto& c : cases) {
        ns::Dictionary extra;
        // The key is left out for null, not set to an empty string, because the fallback is tested
        // with an absent key.
        if (c.submitted) extra.set("item2_submit", c.submitted);
        auto s = open(row(c.audit, extra));
        EXPECT_EQ(s->bodyLbl2()->text(), c.line) << c.audit;
        EXPECT_EQ(s->bodyLbl1()->text(), "预计1个工作日内完成审核");
        EXPECT_EQ(s->bodyLbl1()->font().pointSize, 12);
        EXPECT_FALSE(s->sjmTxt()->isHidden());
        auto* refresh = s->scrollview()->viewWithTag(SJVerifyViewController::kRefreshTag);
        ASSERT_NE(refresh, nullptr);
        // The expected place is computed from the screen's own MarginTop, 120 points below it, so
        // a changed margin moves both sides together.
        EXPECT_EQ(refresh->frame().y(), s->MarginTop + 100 + 20);
        if (c.submitted) {
            driver_.saveScreenshot("merchant-limit-review-waiting");
        }
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

// Covers the whole rejection page in one go: what it stores in Global, the table of reasons, the
// hotline call and a second query that redraws the page in place.
TEST_F(LimitReviewTest, TheRejectionPageListsReasonsAndAdviceAndAsksAgain) {
    // Set before the screen opens, which shows this number in bottomLable2 and dials it after the
    // confirmation.
    ns::Settings::shared().set("serviceHotline", "4008008000");
    auto s = open(row("-1", {{"用户提示", "门头模糊|占位符|缺少执照"},
                             {"客户端显示", "请在光线充足处拍摄"},
                             {"重拍照片", ns::Value::null()},
                             {"照片中间URL", ""}}));
    ASSERT_EQ(s->gVerifyStatus(), SJVerifyViewController::kRejected);
    // Values without content are replaced on the way into Global: the null 重拍照片 becomes "全部" and
    // the empty 照片中间URL becomes "0".
    EXPECT_EQ(Global::getReTakePhotosStr(), "全部");
    EXPECT_EQ(Global::getPhotosURLStr(), "0");
    EXPECT_EQ(Global::getCheckTakePhotoTypeStr(), "update_improve_saleBusiness");
    EXPECT_EQ(Global::getShenheInfo()["用户提示"].str(), "门头模糊|占位符|缺少执照");
    EXPECT_EQ(count("提交时间：2026-12-29 10:30"), 1);
    EXPECT_EQ(count("审核时间：2026-12-29 11:05"), 1);
    EXPECT_TRUE(s->bodyLbl1()->isHidden());
    EXPECT_TRUE(s->sjmTxt()->isHidden());

    ui::TableView* table = s->tabelview();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(s->tableViewNumberOfRowsInSection(table, 0), 3);
    // The reasons are split at "|", which gives three rows. 占位符 keeps its row but is drawn as
    // blanks, and the one piece of advice belongs to the first row, so the other two show padding
    // alone. The leading blanks are part of the compared text.
    const char* expected[][2] = {{"        门头模糊", "       请在光线充足处拍摄"},
                                 {"        ", "       "},
                                 {"        缺少执照", "       "}};
    for (long r = 0; r < 3; ++r) {
        auto cell = std::dynamic_pointer_cast<widgets::FaildTableViewCell>(
            s->tableViewCellForRowAtIndexPath(table, ui::IndexPath{0, r}));
        // Fatal on purpose, as the next lines dereference the cell and a cell of another class
        // yields null here.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lab_jujueMsg()->text(), expected[r][0]) << r;
        EXPECT_EQ(cell->lab_jianyiMsg()->text(), expected[r][1]) << r;
        EXPECT_EQ(s->tableViewHeightForRowAtIndexPath(table, ui::IndexPath{0, r}), 73.0);
    }
    // The 640 x 1136 screen: the note sits 50 points lower, the hotline block under it.
    auto* note = dynamic_cast<ui::Label*>(driver_.findByText("注：您只需补拍失败的照片"));
    ASSERT_NE(note, nullptr);
    // The sum is 345 + 50 = 395. The bottom image is then checked against the lower edge of the
    // note, so the two have to move together.
    EXPECT_EQ(note->frame().y(), 110 + 40 + 155 + 40 + 50);
    EXPECT_EQ(s->bottomImageView()->frame().y(), note->frame().maxY());
    EXPECT_FALSE(s->bottomBtn()->isHidden());
    EXPECT_EQ(s->bottomBtn()->tag(), SJVerifyViewController::kBottomBtnTag);
    driver_.saveScreenshot("merchant-limit-review-rejected");
    EXPECT_EQ(s->bottomLable2()->text(), "4008008000");
    ASSERT_TRUE(driver_.tap(s->bottomBtn()));
    ASSERT_NE(alert(), nullptr);
    // Tapping the button does not dial yet: it raises an alert first, and its button at index 1
    // leads to the tel: address.
    ASSERT_TRUE(driver_.tapAlertButtonAtIndex(1));
    const auto& opened = ui::Application::sharedApplication().openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "tel:4008008000");

    // The right bar item asks again; the redraw neither stacks views nor forgets old reasons.
    auto item = s->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    // Replaces the earlier reply before the tap. This row has no 用户提示, which is what shows that
    // the three old reasons survive a redraw.
    server_.on(SJVerifyViewController::kQuery,
               answer(SJVerifyViewController::kQuery, row("-1", {{"审核天数", "x"}})));
    ASSERT_TRUE(driver_.tap(item->customView().get()));
    // "x" differs from the text of the first answer, so this cannot be met before the second one
    // has been taken over.
    ASSERT_TRUE(waitFor([&] { return s->paramDict()["审核天数"].str() == "x"; }));
    driver_.processEvents();
    EXPECT_EQ(count("重新拍摄"), 1);
    EXPECT_EQ(count("审核时间：2026-12-29 11:05"), 1);
    EXPECT_EQ(s->jujueMsgArray().size(), 3u);
    // One query from opening and one from the bar item: the redraw itself must not send another.
    EXPECT_EQ(server_.requests(SJVerifyViewController::kQuery).size(), 2u);
}

// The set name alone picks the screen. personal_improve_4 and personal_improve_7 share a class and
// differ in takePhotoType(), while personal_improve_8 and an empty name both end at
// TakePhotoHomeNewViewController. A kind of 0 means that no photo type is checked.
TEST_F(LimitReviewTest, ReShootingOpensThePhotoScreenOfTheSetUnderReview) {
    const struct {
        const char* set;
        // A reference, because std::type_info cannot be copied. The objects that typeid yields
        // last until the program ends, so it stays valid.
        const std::type_info& screen;
        int kind;
    } cases[] = {
        {"update_improve_saleBusiness", typeid(BusinessListenNewViewController), 0},
        {"update_improve_salePersonal", typeid(BusinessListenForQiYeViewController), 0},
        {"personal_improve_4", typeid(photos::TakePhotoForPersonalViewController), 4},
        {"personal_improve_7", typeid(photos::TakePhotoForPersonalViewController), 7},
        {"personal_improve_8", typeid(photos::TakePhotoHomeNewViewController), 0},
        {"", typeid(photos::TakePhotoHomeNewViewController), 0},
    };
    for (const auto& c : cases) {
        open(row("-1", {{"验证拍照类型", c.set}}));
        ASSERT_TRUE(driver_.tapText("重新拍摄")) << c.set;
        ASSERT_TRUE(waitFor([&] { return typeid(*nav_->topViewController()) == c.screen; }))
            << c.set;
        if (c.kind) {
            EXPECT_EQ(top<photos::TakePhotoForPersonalViewController>()->takePhotoType(), c.kind);
        }
        EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "未完成");
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
    // The default set of row() would lead to BusinessListenNewViewController through 重新拍摄.
    // Choosing the limit again goes to the photo home screen instead.
    open(row("-1"));
    ASSERT_TRUE(driver_.tapText("重新选择额度"));
    ASSERT_TRUE(waitForTop<photos::TakePhotoHomeNewViewController>());
    EXPECT_EQ(top<photos::TakePhotoHomeNewViewController>()->myPopViewController(), "审核结果");
}

TEST_F(LimitReviewTest, APassGoesBackToTheLimitsScreenAndMarksTheAgreementDone) {
    core::ScreenRegistry::set(
        core::ScreenName::LimitsQuery, nullptr,
        [](const ui::ViewController& vc) { return typeid(vc) == typeid(LimitsScreen); });
    // With the limits screen the stack is root, limits, middle, review, and confirming skips
    // middle. Without it the review goes back one level, to middle.
    for (bool limitsInStack : {true, false}) {
        auto limits = std::make_shared<LimitsScreen>();
        auto middle = std::make_shared<ui::ViewController>();
        if (limitsInStack) push(limits);
        push(middle);
        // Empties the flags left by the previous pass, so the checks below cannot be met by old
        // values.
        Global::setTGEDFlagDict(ns::Value());
        open(row("1", {{"上传必要照片标识", "2"}}));
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        const ui::ViewController* expected =
            limitsInStack ? static_cast<ui::ViewController*>(limits.get()) : middle.get();
        // Compares addresses, so a newly created screen of the right class would not be accepted
        // in place of the one already on the stack.
        ASSERT_TRUE(waitFor([&] { return nav_->topViewController().get() == expected; }))
            << limitsInStack;
        EXPECT_EQ(Global::getTGEDFlagDict()["item2"].str(), "已完成");
        EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "立即拍照");
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

TEST_F(LimitReviewTest, BackGoesToTheHomeScreenOrOneLevel) {
    core::ScreenRegistry::set(core::ScreenName::Home, nullptr, [](const ui::ViewController& vc) {
        return typeid(vc) == typeid(HomeScreen);
    });
    // First pass: root, home, middle, review goes back to home. Second pass: without a home
    // screen, back ends at middle.
    for (bool homeInStack : {true, false}) {
        auto home = std::make_shared<HomeScreen>();
        auto middle = std::make_shared<ui::ViewController>();
        if (homeInStack) push(home);
        push(middle);
        auto s = open(row("10"));
        s->navBarLeftBtnForTVPAction();
        const ui::ViewController* expected =
            homeInStack ? static_cast<ui::ViewController*>(home.get()) : middle.get();
        ASSERT_TRUE(waitFor([&] { return nav_->topViewController().get() == expected; }));
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

// A row with audit "1" passes at once in the other tests. Here the entry isReadUserInfoFlagDict =
// "NO" holds it under review for one more drawing, and that drawing removes the entry.
TEST_F(LimitReviewTest, AnUpgradeCodeBeforeTheFirstAnswerSpendsTheJustSubmittedMark) {
    // The failed query leaves the start row in force. open() does not fit here, since it registers
    // a good answer and waits for its row.
    server_.on(SJVerifyViewController::kQuery,
               ns::Dictionary{{"@请求响应码", "0009"}, {"@请求响应描述", "系统繁忙"}});
    auto s = std::make_shared<SJVerifyViewController>();
    s->setParamDict(ns::Dictionary{
        {"审核标识", "1"}, {"isReadUserInfoFlagDict", "NO"}, {"item2_submit", "2026-12-29 10:30"}});
    push(s);
    EXPECT_EQ(takeAlert(), "系统繁忙");

    s->validateSJMAction();
    EXPECT_EQ(takeAlert(), UpgradeCode::kEmptyMessage);
    // The reply holds nothing but an unrelated key, so the 提升额度标识 of "1" awaited below is set by
    // the screen itself when the code is accepted.
    server_.on(SJVerifyViewController::kUpgradeQuery,
               answer(SJVerifyViewController::kUpgradeQuery, ns::Dictionary{{"x", "1"}}));
    ASSERT_TRUE(driver_.typeText(s->sjmTxt(), "AB12cd"));
    ASSERT_TRUE(s->textFieldShouldReturn(s->sjmTxt()));
    ASSERT_TRUE(driver_.tapText("验证升级码"));
    const ns::Dictionary req = sent(SJVerifyViewController::kUpgradeQuery);
    EXPECT_EQ(keysOf(req, 6), (std::vector<std::string>{"type", "@@结果集1", "@用户编号",
                                                        "@访问凭证", "schema", "@升级码"}));
    EXPECT_EQ(req["@升级码"].str(), "AB12cd");
    ASSERT_TRUE(waitFor([&] { return s->paramDict()["提升额度标识"].str() == "1"; }));
    EXPECT_EQ(s->gVerifyStatus(), SJVerifyViewController::kUnderReview);
    EXPECT_FALSE(s->paramDict().contains("isReadUserInfoFlagDict"));
    EXPECT_EQ(s->bodyLbl2()->text(), "提交时间：2026-12-29 10:30");

    // Drawn again from the same row, now without the mark, the accepted code shows the pass.
    s->drawView();
    // The row now has audit "1" and 提升额度标识 "1" and no mark, the same pair that gives
    // kPassedWithCode in the table of the first test.
    EXPECT_EQ(s->gVerifyStatus(), SJVerifyViewController::kPassedWithCode);
    EXPECT_EQ(takeAlert(), SJVerifyViewController::kPassedText);
}

// Opening the page on a rejected row rewrites the upload list on disk: entry "2" goes from
// uploaded "1" to "0", and entry "1" loses its former image name.
TEST_F(LimitReviewTest, ARejectedSetHasItsBookkeepingReset) {
    const std::string file =
        ns::appendPathComponent(ns::documentsDirectory(), "uploadedListBusiness.plist");
    ns::createDirectories(ns::documentsDirectory());
    // Written before open(), as the screen works on this file while it handles the answer. Fatal,
    // because the later checks mean nothing without the starting values.
    ASSERT_TRUE(ns::Plist::write(
        file, ns::Value(ns::Dictionary{
                  {"1", ns::Value(ns::Dictionary{{"imageName", "businessLicence_scence.jpg"},
                                                 {"uploadFlag", "1"}})},
                  {"2", ns::Value(ns::Dictionary{{"imageName", "businessLicence_merchandise.jpg"},
                                                 {"uploadFlag", "1"}})}})));
    open(row("-1", {{"上传必要照片标识", "-1"}, {"重拍照片", "场所"}}));
    const ns::Value book = ns::Plist::read(file);
    EXPECT_EQ(book["2"]["uploadFlag"].str(), "0");
    EXPECT_NE(book["1"]["imageName"].str(), "businessLicence_scence.jpg");
    EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "立即拍摄");
}

}  // namespace
