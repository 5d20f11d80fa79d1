/*
 * Tests the screen where a merchant enters an upgrade code: what the field accepts, what the
 * request carries, which session flags an accepted code raises and where the user lands after the
 * alert. Tests open the screen above a plain middle controller, then submit() scripts the
 * platform's answer and taps the button. Session flags set before a submission decide the landing
 * place, and the remark in the answer decides the product line, so both must be in place before
 * the tap. Table tests return to the root between cases to start from the same stack.
 */
#include "merchant/SJVerifyPersonalViewController.h"
#include "merchant/SJVerifyViewController.h"
#include "merchant/UpgradeCode.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;
using Screen = SJVerifyPersonalViewController;

class UpgradeCodeTest : public MerchantScreenFixture {
  protected:
    UpgradeCodeTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        // An accepted code asks where the review stands.
        server_.on("查询审核状态", ns::Dictionary{});
    }
    // Puts an empty controller under the screen, so that going back one step can be told from
    // going back to the root. The product line is set before the push, while the screen has not
    // been shown yet.
    std::shared_ptr<Screen> open(const std::string& kind = "") {
        middle_ = std::make_shared<ui::ViewController>();
        push(middle_);
        auto s = std::make_shared<Screen>();
        s->setShengjimaType(kind);
        push(s);
        return s;
    }
    // Types the code and taps "确定"; the platform accepts it with this remark (null: none).
    void submit(Screen& s, const std::string& code, const ns::Value& remark) {
        // Registers the answer anew on each call, which lets a loop change the remark. A nil
        // remark leaves the key out, while a null one is sent as an explicit null; the screen has
        // to cope with both.
        ns::Dictionary a{{"@返回接口类型", Screen::kQuery}, {"@请求响应码", "0000"}};
        if (!remark.isNil()) a.set("@返回备注1", remark);
        server_.on(Screen::kQuery, a);
        ASSERT_TRUE(driver_.typeText(s.sjmTxt(), code));
        ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    }
    std::shared_ptr<ui::ViewController> middle_;
};

// Calls the field's delegate directly. It answers whether the edit may go ahead and does not
// insert the text, so allowed rows keep their old content. The limit counts the result: 19
// characters plus 1 gives 20 and passes, 20 plus 1 is refused. The 24 characters pasted in the
// last row are refused as an edit, yet the field is filled with the first 20.
TEST_F(UpgradeCodeTest, TheCodeFieldTakesAtMostTwentyDigitsAndLetters) {
    auto s = open();
    driver_.saveScreenshot("merchant-upgrade-code");
    ui::TextField* field = s->sjmTxt();
    const struct {
        const char *before, *typed;
        bool allowed;
        const char* after;
    } cases[] = {
        {"", "A1b2", true, ""},
        {"1234567890123456789", "0", true, "1234567890123456789"},
        {"12345678901234567890", "1", false, "12345678901234567890"},
        {"", "升级", false, ""},
        {"AB", "-", false, "AB"},
        {"AB", ".", false, "AB"},
        {"", "123456789012345678901234", false, "12345678901234567890"},
    };
    for (const auto& c : cases) {
        field->setText(c.before);
        // An empty range at the end of the text means inserting there. Text ranges count UTF-16
        // units, hence the length helper.
        const ns::Range at{ns::utf16Length(c.before), 0};
        EXPECT_EQ(s->textField(field, at, c.typed), c.allowed) << c.before << "+" << c.typed;
        EXPECT_EQ(field->text(), c.after) << c.before << "+" << c.typed;
    }
}

// Requests pile up over the cases, so n picks the one that belongs to the current pass.
TEST_F(UpgradeCodeTest, TheCheckSendsTheCodeWithItsProductLine) {
    std::size_t n = 0;
    for (const char* kind : {"ZoriziZAD", "Zephra刷", ""}) {
        auto s = open(kind);
        submit(*s, "ZX9000", ns::Value());
        const ns::Dictionary req = sent(Screen::kQuery, ++n);
        // The comparison covers the order of the keys as well as their names.
        EXPECT_EQ(keysOf(req, 7),
                  (std::vector<std::string>{"type", "@@结果集1", "@用户编号", "@访问凭证", "schema",
                                            "@升级码", "@备注1"}));
        EXPECT_EQ(req["type"].str(), Screen::kQuery);
        EXPECT_EQ(req["@用户编号"].str(), "88");
        EXPECT_EQ(req["@访问凭证"].str(), "CRED-9");
        EXPECT_EQ(req["@升级码"].str(), "ZX9000");
        EXPECT_EQ(req["@备注1"].str(), kind);
        takeAlert();
        driver_.advance(1);  // the review query an accepted code sends, before the next case
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

// The remark is matched to the letter: "Zorizizad" raises the pos flag, but "ZoriziZAD", the
// spelling sent as product line in the test above, raises none.
TEST_F(UpgradeCodeTest, AnAcceptedCodeRaisesTheFlagsOfItsProductLine) {
    const struct {
        ns::Value remark;
        int pos, djl;
    } cases[] = {
        {ns::Value("Zorizizad"), 1, 0}, {ns::Value("Zephra刷"), 0, 1},  {ns::Value(), 0, 0},
        {ns::Value::null(), 0, 0},      {ns::Value("ZoriziZAD"), 0, 0},
    };
    for (const auto& c : cases) {
        // Without the reset, the newtie flag left at 1 by the case before would end the wait below
        // at once, and old product flags would leak into the next row.
        Global::reset();
        Global::setUserInfoFlagDict(ns::Dictionary{{"上传必要照片标识", "0"}});
        auto s = open();
        submit(*s, "ZX9000", c.remark);
        ASSERT_TRUE(waitFor([&] { return Global::getNewtieFlag() == 1; }));
        EXPECT_EQ(Global::getPos_tieFlag(), c.pos) << c.remark.stringValue();
        EXPECT_EQ(Global::getDjl_tieFlag(), c.djl) << c.remark.stringValue();
        // This flag goes up for each remark in the table, even when no product line is recognised.
        EXPECT_EQ(Global::getUserInfoFlagDict()["提升额度标识"].str(), "1");
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title(), "系统提示");
        EXPECT_EQ(takeAlert(), Screen::kAccepted);
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

// The review opens unless photosDue is "0" or needPhoto is "2" in these rows; a photosDue flag
// that is absent counts as due.
TEST_F(UpgradeCodeTest, AfterTheAlertTheReviewOpensOnlyWhilePhotosAreDue) {
    const struct {
        const char* photosDue;  // null: no such flag
        const char* needPhoto;
        bool review;
    } cases[] = {
        {"1", "1", true},
        {nullptr, "", true},
        {"0", "1", false},
        {"1", "2", false},
    };
    for (const auto& c : cases) {
        ns::Dictionary flags;
        if (c.photosDue) flags.set("上传必要照片标识", c.photosDue);
        Global::setUserInfoFlagDict(flags);
        Global::setNeedPhotoFlag(ns::Value(c.needPhoto));
        auto s = open();
        submit(*s, "ZX9000", ns::Value());
        ASSERT_NE(alert(), nullptr);
        ASSERT_TRUE(driver_.tapAlertButton("确定"));
        if (c.review) {
            ASSERT_TRUE(waitForTop<SJVerifyViewController>());
            // The review screen gets the raised flag through its parameters, so it can tell that
            // it was opened for an upgrade.
            EXPECT_EQ(top<SJVerifyViewController>()->paramDict()["提升额度标识"].str(), "1");
        } else {
            // One step back from the code screen, not the whole way to the root.
            ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == middle_; }));
        }
        nav_->popToViewController(root_.get(), false);
        driver_.processEvents();
    }
}

TEST_F(UpgradeCodeTest, AnEmptyOrRefusedCodeChangesNothing) {
    auto s = open("ZoriziZAD");
    ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    EXPECT_EQ(takeAlert(), UpgradeCode::kEmptyMessage);
    // An empty code is turned down on the device, before a request is sent.
    EXPECT_TRUE(server_.requests(Screen::kQuery).empty());

    server_.on(Screen::kQuery,
               ns::Dictionary{{"@请求响应码", "0005"}, {"@请求响应描述", "升级码无效"}});
    ASSERT_TRUE(driver_.typeText(s->sjmTxt(), "BAD1"));
    ASSERT_TRUE(driver_.tapTag(Screen::kSubmitTag));
    EXPECT_EQ(takeAlert(), "升级码无效");
    EXPECT_EQ(Global::getNewtieFlag(), 0);
    // The dictionary is checked first, since there may be none in the session; in that case the
    // flag is absent too and the check passes.
    EXPECT_FALSE(Global::getUserInfoFlagDict().dictionary() &&
                 Global::getUserInfoFlagDict().dictionary()->contains("提升额度标识"));
    // After the refusal the user stays on the code screen and can try again.
    EXPECT_EQ(top<Screen>(), s.get());
}

}  // namespace
