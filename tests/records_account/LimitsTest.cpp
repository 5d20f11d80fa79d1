/*
 * Tests the limits screen, the hub that gathers the steps of a limit raise, the business step and
 * the document choice by tapping through them. A test scripts the server and sets the global flags
 * first, then pushes a screen and waits for the answer to show. Screens influence each other
 * through that global state: the limits answer and the home refresh write it, and the hub derives
 * its buttons from it. Two plain screens registered in SetUp stand at the end of the flows and
 * record the parameters they were opened with.
 */
#include "core/screens/ScreenRegistry.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "photos/TakePhotoHomeViewController.h"
#include "records/GRTEViewController.h"
#include "records/LimitRaiseScreens.h"
#include "records/SJfirstViewController.h"
#include "records/SJhomeViewController.h"
#include "records/XSEDViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;
using core::Global;

namespace {

using accounttest::AccountFixture;

// HubTest derives from this class and relies on the review screen registered here.
class LimitsTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The registry is static while the factories capture this, so they are registered anew for
        // the fixture of the running test.
        core::ScreenRegistry::set(core::ScreenName::LimitRaiseReview,
                                  [this](const ns::Dictionary& params) -> ui::ViewControllerPtr {
                                      verifyParams_ = ns::Value(params);
                                      verify_ = std::make_shared<ui::ViewController>();
                                      return verify_;
                                  });
        core::ScreenRegistry::set(core::ScreenName::UpgradeCodeEntry,
                                  [this](const ns::Dictionary& params) -> ui::ViewControllerPtr {
                                      personalParams_ = ns::Value(params);
                                      // Wrapping the dictionary in a Value makes a missing key
                                      // read as an empty string, so the lookup needs no check.
                                      word_ = personalParams_[LimitRaiseScreens::kWordKey].str();
                                      personal_ = std::make_shared<ui::ViewController>();
                                      return personal_;
                                  });
    }
    // One answer row for both product lines: the cycle and rate keys ending in 2 feed djl(), their
    // plain twins feed pos(). The null entries are there to show that null ends up as empty text.
    static ns::Dictionary limitsRow() {
        return ns::Dictionary{{"借记卡单笔最高限额", "20000"},
                              {"信用卡单笔最高限额", "50000"},
                              {"结算周期", "T+1"},
                              {"借记卡费率", "0.5%"},
                              {"信用卡费率", ns::Value::null()},
                              {"提现日限额", "无限制"},
                              {"借记卡月总额度", "无限制"},
                              {"信用卡月总额度", "30000"},
                              {"信用卡月已用限额", "100"},
                              {"结算周期2", "T+0"},
                              {"借记卡费率2", "0.6%"},
                              {"信用卡费率2", "0.78%"},
                              {"有照提额开关", "1"},
                              {"无照提额开关", ns::Value::null()},
                              {"个人提额开关", "0"},
                              {"提升额度标识", "1"},
                              {"提升额度标识2", "0"}};
    }
    // The description is sent with each code, but with "0000" the tests expect no alert from it.
    void answerLimits(ns::Dictionary row, const std::string& code = "0000") {
        server_.on(XSEDViewController::kInterface,
                   ns::Dictionary{{"@请求响应码", code},
                                  {"@请求响应描述", "额度即将用完"},
                                  {"@@结果集1", ns::Array{ns::Value(std::move(row))}}});
    }
    // The n-th limits query was answered.
    bool settled(XSEDViewController& screen, std::size_t n) {
        // The request count alone would be too early, as the screen may still be handling the
        // answer; a missing or hidden HUD marks the end. The count n covers the whole test, popped
        // screens included, so a second screen starts at 2.
        return waitFor([&] {
            return server_.requests(XSEDViewController::kInterface).size() >= n &&
                   (!screen.HUD() || screen.HUD()->isHidden());
        });
    }
    std::shared_ptr<XSEDViewController> openLimits() {
        auto screen = std::make_shared<XSEDViewController>();
        push(screen);
        return screen;
    }

    ns::Value verifyParams_, personalParams_;
    std::string word_;
    ui::ViewControllerPtr verify_, personal_;
};

TEST_F(LimitsTest, LimitsAnswerFillsBothLines) {
    Global::setUserInfoFlagDict(ns::Dictionary{{"审核标识", "3"}});
    answerLimits(limitsRow());
    // Holding the answers keeps the screen in its state before the answer. It must come before the
    // push, because appearing sends the query.
    server_.hold();
    auto screen = openLimits();
    // Before the answer the flag 3 still reads as a raise.
    ASSERT_NE(screen->blueBtn(), nullptr);
    EXPECT_EQ(screen->blueBtn()->currentTitle(), XSEDViewController::kRaiseTitle);
    server_.release();
    // The first label stands for the whole answer: once it is filled, the checks below can run
    // without waiting.
    ASSERT_TRUE(waitFor([&] { return screen->pos().jjkdanbi->text() == "20000元"; }));
    const auto r = server_.requests(XSEDViewController::kInterface)[0].req;
    EXPECT_EQ(r["@用户编号"].str(), "7");
    EXPECT_EQ(r["@访问凭证"].str(), "CRED-1");
    EXPECT_EQ(r["@@结果集1"].str(), "?");
    EXPECT_EQ(r["schema"].str(), "oem_personal");

    EXPECT_EQ(screen->pos().xykdanbi->text(), "50000元");
    EXPECT_EQ(screen->pos().settleCycle->text(), "T+1");
    EXPECT_EQ(screen->pos().jjkrate->text(), "0.5%");
    EXPECT_EQ(screen->pos().xykrate->text(), "");
    // Each line knows one word for "no limit" and adds the unit to anything else. pos() leaves 无限制
    // bare while djl() turns it into 无限制元; with 无限额 further down it is the other way round.
    EXPECT_EQ(screen->pos().ritixian->text(), "无限制");
    EXPECT_EQ(screen->djl().ritixian->text(), "无限制元");
    // The row has no used amount for the debit card. With an unlimited total the text still ends
    // in 0元, whereas the credit line shows total and used amount, 30000 and 100.
    EXPECT_EQ(screen->djl().jjkdanbi->text(), "无限制/0元");
    EXPECT_EQ(screen->djl().xykdanbi->text(), "30000元/100元");
    EXPECT_EQ(screen->djl().settleCycle->text(), "结算周期:T+0");
    EXPECT_EQ(screen->djl().xykrate->text(), "0.78%");
    EXPECT_EQ(Global::getTieHavePhoto().stringValue(), "1");
    EXPECT_EQ(Global::getTieNoPhoto().stringValue(), "");
    // The flag "1" marks the code of the first line as used and hides its button; "0" on the
    // second line keeps that button visible.
    EXPECT_EQ(Global::getPos_tieFlag(), 1);
    EXPECT_EQ(Global::getDjl_tieFlag(), 0);
    EXPECT_TRUE(screen->pos().sjm->isHidden());
    EXPECT_FALSE(screen->djl().sjm->isHidden());
    EXPECT_EQ(screen->blueBtn()->currentTitle(), XSEDViewController::kResultTitle);
    // The tag changes along with the title, and it is the tag that decides what a tap does, as the
    // next test shows.
    EXPECT_EQ(screen->blueBtn()->tag(), XSEDViewController::kResultTag);
    driver_.saveScreenshot("records-limits");

    // The other daily limit word, and a credit line without its used amount.
    ns::Dictionary row = limitsRow();
    row.set("提现日限额", "无限额");
    // Without the used amount the unit stays behind with no number: 30000元/元.
    row.remove("信用卡月已用限额");
    answerLimits(row);
    screen->navBarRightBtnForTVPAction();
    ASSERT_TRUE(waitFor([&] { return screen->djl().ritixian->text() == "无限额"; }));
    EXPECT_EQ(screen->pos().ritixian->text(), "无限额元");
    EXPECT_EQ(screen->djl().xykdanbi->text(), "30000元/元");
}

TEST_F(LimitsTest, ActionButtonByFlagsAndCodes) {
    // Progress "1": no action button at all.
    Global::setTieJinDu(ns::Value("1"));
    answerLimits(limitsRow());
    auto screen = openLimits();
    ASSERT_TRUE(waitForRequests(XSEDViewController::kInterface, 1));
    // Waiting for a filled label makes the null check below meaningful; before the answer the
    // button could be missing merely because it is too early.
    ASSERT_TRUE(waitFor([&] { return screen->pos().jjkdanbi->text() == "20000元"; }));
    EXPECT_EQ(screen->blueBtn(), nullptr);
    nav_->popViewControllerAnimated(false);
    // Lets the pop finish before the next screen is pushed.
    driver_.processEvents();

    // Raise with the ZoriziZAD code used: the user-type chooser opens.
    Global::setTieJinDu(ns::Value(""));
    Global::setUserInfoFlagDict(ns::Dictionary{{"审核标识", "0"}});
    screen = openLimits();
    // This is query 2 of the test, because the popped screen already sent the first one.
    ASSERT_TRUE(settled(*screen, 2));
    EXPECT_TRUE(screen->pos().sjm->isHidden());
    // The row marks the code of the first line as used, which is enough for the raise to go ahead
    // without an alert.
    ASSERT_TRUE(driver_.tap(screen->blueBtn()));
    EXPECT_TRUE(top<photos::TakePhotoHomeNewViewController>());
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    // Every appearance asks again.
    ASSERT_TRUE(settled(*screen, 3));

    // No code used on either line: the two alerts.
    ns::Dictionary none = limitsRow();
    // The second line's flag is already "0" in limitsRow, so this one change leaves both codes
    // unused.
    none.set("提升额度标识", "0");
    answerLimits(none);
    screen->navBarRightBtnForTVPAction();
    ASSERT_TRUE(settled(*screen, 4));
    EXPECT_EQ(Global::getPos_tieFlag(), 0);
    EXPECT_FALSE(screen->pos().sjm->isHidden());
    ASSERT_TRUE(driver_.tap(screen->blueBtn()));
    EXPECT_EQ(takeAlert(), "请至少使用一种升级码");
    // Sets the tag by hand to reach the result branch without another answer. Both branches refuse
    // when no code was used, but the wording differs: 使用 for the raise, 输入 for the result.
    screen->blueBtn()->setTag(XSEDViewController::kResultTag);
    ASSERT_TRUE(driver_.tap(screen->blueBtn()));
    EXPECT_EQ(takeAlert(), "请至少输入一种升级码");

    // The upgrade-code buttons name their product line.
    ASSERT_TRUE(driver_.tap(screen->djl().sjm.get()));
    EXPECT_EQ(word_, "Zephra刷");
    EXPECT_EQ(personalParams_["审核标识"].str(), "0");
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    // Coming back from the code screen sent query 5; it has to be finished before the scripted
    // answer is changed.
    ASSERT_TRUE(settled(*screen, 5));

    // A "10" code is shown and then asks whether to go on; "取消" leaves the screen.
    answerLimits(limitsRow(), "1002");
    screen->navBarRightBtnForTVPAction();
    EXPECT_EQ(alertMessage(), "额度即将用完");
    EXPECT_EQ(screen->pos().jjkdanbi->text(), "20000元");
    ASSERT_TRUE(driver_.tapAlertButton("取消"));
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

TEST_F(LimitsTest, RefusedLimitsKeepTheLabels) {
    // This answer carries no result row, so the labels have nothing to take and stay empty.
    server_.on(XSEDViewController::kInterface,
               ns::Dictionary{{"@请求响应码", "2001"}, {"@请求响应描述", "查询失败"}});
    auto screen = openLimits();
    EXPECT_EQ(takeAlert(), "查询失败");
    EXPECT_EQ(screen->pos().jjkdanbi->text(), "");
}

TEST_F(LimitsTest, RefreshFeedsTheStateAndOpensTheHub) {
    answerLimits(limitsRow());
    // The refresh answer has no response code, and its row is used all the same.
    server_.on(
        LimitRaiseScreens::kHomeRefresh,
        ns::Dictionary{
            {"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"重拍照片", ""},
                                                             {"照片中间URL", ns::Value::null()},
                                                             {"验证拍照类型", "k1"},
                                                             {"上传必要照片标识", "2"},
                                                             {"经营信息填写标识", "1"},
                                                             {"审核标识", "0"}})}}});
    auto screen = openLimits();
    ASSERT_TRUE(settled(*screen, 1));
    ASSERT_TRUE(driver_.tapTag(XSEDViewController::kProgressTag));
    ASSERT_TRUE(waitFor([&] { return top<SJhomeViewController>() != nullptr; }));
    // An empty list of photos to retake is stored as 全部, and a null photo URL as "0".
    EXPECT_EQ(Global::getReTakePhotosStr(), "全部");
    EXPECT_EQ(Global::getPhotosURLStr(), "0");
    EXPECT_EQ(Global::getCheckTakePhotoTypeStr(), "k1");
    EXPECT_EQ(Global::getNeedPhotoFlag().stringValue(), "2");
    EXPECT_EQ(Global::getUserInfoFlagDict()["审核标识"].str(), "0");
    auto* hub = top<SJhomeViewController>();
    // The business flag "1" alone would mean done, but the review flag "0" reopens the step for
    // changes.
    EXPECT_EQ(hub->btn1()->currentTitle(), "去修改");
    EXPECT_TRUE(hub->btn1()->isEnabled());
    EXPECT_EQ(hub->btn3()->currentTitle(), "立即拍摄");
    // The photo step is still open, so there is nothing to commit yet.
    EXPECT_TRUE(hub->nextBtn()->isHidden());
}

class HubTest : public LimitsTest {
  protected:
    // Flags and progress are set before the push because the hub reads them when it appears.
    // Passing an empty progress also wipes what an earlier hub in the same test left behind.
    std::shared_ptr<SJhomeViewController> openHub(ns::Dictionary flags, ns::Dictionary progress) {
        Global::setUserInfoFlagDict(std::move(flags));
        Global::setTGEDFlagDict(std::move(progress));
        auto hub = std::make_shared<SJhomeViewController>();
        push(hub);
        return hub;
    }
};

TEST_F(HubTest, StepButtonsFromTheFlags) {
    // The b fields are the button titles, the e fields tell whether the buttons are enabled, and
    // commit tells whether the next button is visible.
    struct Case {
        ns::Dictionary flags;
        std::string b1, b2, b3;
        bool e1, e2, e3, commit;
    };
    // No flags leave all three steps open. "10" shows a step as under review and "1" as done, both
    // locked, and the commit button appears. In the last case the review flag "0" turns the
    // business step's "1" into 去修改, while "-1" for signing and "2" for photos leave those steps
    // open, so the commit button stays hidden.
    const std::vector<Case> cases = {
        {{}, "立即填写", "立即签订", "立即拍摄", true, true, true, false},
        {{{"经营信息填写标识", "10"}, {"提升额度签字标识", "10"}, {"上传必要照片标识", "10"}},
         "审核中",
         "审核中",
         "审核中",
         false,
         false,
         false,
         true},
        {{{"经营信息填写标识", "1"},
          {"提升额度签字标识", "1"},
          {"上传必要照片标识", "1"},
          {"审核标识", "1"}},
         "已完成",
         "已完成",
         "已完成",
         false,
         false,
         false,
         true},
        {{{"经营信息填写标识", "1"},
          {"审核标识", "0"},
          {"提升额度签字标识", "-1"},
          {"上传必要照片标识", "2"}},
         "去修改",
         "立即签订",
         "立即拍摄",
         true,
         true,
         true,
         false},
    };
    // Each case gets a hub of its own, so no title can carry over from the case before.
    for (const auto& c : cases) {
        auto hub = openHub(c.flags, {});
        EXPECT_EQ(hub->btn1()->currentTitle(), c.b1);
        EXPECT_EQ(hub->btn2()->currentTitle(), c.b2);
        EXPECT_EQ(hub->btn3()->currentTitle(), c.b3);
        EXPECT_EQ(hub->btn1()->isEnabled(), c.e1);
        EXPECT_EQ(hub->btn2()->isEnabled(), c.e2);
        EXPECT_EQ(hub->btn3()->isEnabled(), c.e3);
        EXPECT_EQ(!hub->nextBtn()->isHidden(), c.commit);
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    // The progress the step screens wrote shows on the next appearance.
    auto hub = openHub({{"经营信息填写标识", "-1"}},
                       {{"item1", "去修改"}, {"item2", "已完成"}, {"item3", "已完成"}});
    driver_.saveScreenshot("records-limit-raise-hub");
    EXPECT_EQ(hub->btn1()->currentTitle(), "去修改");
    EXPECT_FALSE(hub->btn2()->isEnabled());
    // A first step reading 去修改 counts as filled in: together with two finished steps it is enough
    // to show the commit button.
    EXPECT_FALSE(hub->nextBtn()->isHidden());
}

TEST_F(HubTest, CommitSendsTheSetAndOpensTheReview) {
    server_.on(SJhomeViewController::kInterface,
               ns::Dictionary{{"@请求响应码", "0000"}, {"@返回备注1", "2026-12-29"}});
    // A pending photo batch, which should go out with the first commit and not again.
    Global::setPhotosURLStr("BATCH-9");
    // All three steps are marked done because the commit button is hidden otherwise.
    auto hub = openHub({}, {{"item1", "已完成"}, {"item2", "已完成"}, {"item3", "已完成"}});
    ASSERT_FALSE(hub->nextBtn()->isHidden());
    struct Case {
        ns::Dictionary set;
        std::string kind;  // "-" for none
    };
    // The takeType picks the kind sent to the server: k1 gives upgrade_improve_sale, k2 gives
    // upgrade_improve_address, and without one the key is left out of the request.
    const std::vector<Case> cases = {
        {{{"businessNumber", "B1"}, {"province", "江苏"}, {"city", "南京"}, {"takeType", "k1"}},
         "upgrade_improve_sale"},
        {{{"takeType", "k2"}, {"jianyi", "无"}}, "upgrade_improve_address"},
        {{{"province", "江苏"}}, "-"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A commit uses up the set, so each round has to supply a new one.
        hub->setParamDictionary(cases[i].set);
        ASSERT_TRUE(driver_.tap(hub->nextBtn()));
        // verify_ may still hold the screen popped in the round before, but that one is no longer
        // on top, so the wait ends only when this commit has opened a new one.
        ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == verify_; }));
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
        // Each round sends one request, so round i finds its own at index i.
        const auto r = server_.requests(SJhomeViewController::kInterface)[i].req;
        const ns::Value set(cases[i].set);
        if (cases[i].kind == "-") {
            EXPECT_TRUE(r["@验证类型"].isNil());
        } else {
            EXPECT_EQ(r["@验证类型"].str(), cases[i].kind);
        }
        // Keys missing from the set read as empty strings on both sides; the third case therefore
        // expects empty remarks 1, 3 and 4.
        EXPECT_EQ(r["@备注1"].str(), set["businessNumber"].str());
        EXPECT_EQ(r["@备注2"].str(), set["province"].str());
        EXPECT_EQ(r["@备注3"].str(), set["city"].str());
        EXPECT_EQ(r["@备注4"].str(), set["jianyi"].str());
        // Round 0 sends the batch and resets the stored value to "0", which the later rounds then
        // send.
        EXPECT_EQ(r["@照片URL"].str(), i == 0 ? "BATCH-9" : "0");
        EXPECT_EQ(r["@用户编号"].str(), "7");
    }
    EXPECT_EQ(Global::getPhotosURLStr(), "0");
    // The first remark of the server's answer reaches the review screen as item2_submit.
    EXPECT_EQ(verifyParams_["item2_submit"].str(), "2026-12-29");
    // The parameter is the text "NO", not a boolean.
    EXPECT_EQ(verifyParams_["isReadUserInfoFlagDict"].str(), "NO");

    // The set went with the commit: another commit asks for the photos again.
    ASSERT_TRUE(driver_.tap(hub->nextBtn()));
    EXPECT_EQ(takeAlert(), "请重新拍照上传并填写基本信息后再提交审核!");
    EXPECT_EQ(hub->btn3()->currentTitle(), "立即拍摄");
    EXPECT_TRUE(hub->nextBtn()->isHidden());
    // Three requests for the three rounds: the refused fourth tap sent nothing.
    EXPECT_EQ(server_.requests(SJhomeViewController::kInterface).size(), 3u);
}

TEST_F(HubTest, StepsOpenTheirScreensAndBackGoesHome) {
    // Home gets no factory, only a test that recognises the root, so going home means finding that
    // screen in the stack.
    core::ScreenRegistry::set(core::ScreenName::Home, nullptr,
                              [this](const ui::ViewController& vc) { return &vc == root_.get(); });
    auto hub = openHub({}, {});
    ASSERT_TRUE(driver_.tap(hub->btn3()));
    EXPECT_TRUE(top<photos::TakePhotoHomeViewController>());
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    ASSERT_TRUE(driver_.tap(hub->btn1()));
    ASSERT_TRUE(top<SJfirstViewController>());
    // Covering the business form with a plain screen and popping it makes the form appear a second
    // time; the next pop returns to the hub.
    push(std::make_shared<ui::ViewController>());
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    // The stack is now root, hub, this plain screen and then the second hub. Back has to skip the
    // two in between and land on the root, not just one screen lower.
    push(std::make_shared<ui::ViewController>());
    auto again = std::make_shared<SJhomeViewController>();
    push(again);
    again->navBarLeftBtnForTVPAction();
    EXPECT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
}

TEST_F(HubTest, BusinessStepChecksSendsAndMarksTheStep) {
    server_.on(SJfirstViewController::kInterface, ns::Dictionary{{"@请求响应码", "0000"}});
    // The hub lies beneath the form because a successful submit returns to it.
    auto hub = openHub({}, {});
    auto form = std::make_shared<SJfirstViewController>();
    push(form);
    driver_.saveScreenshot("records-business-step");
    // The form is checked in the order name, address, time, and each alert names the first empty
    // field.
    ASSERT_TRUE(driver_.tapTag(SJfirstViewController::kSubmitTag));
    EXPECT_EQ(takeAlert(), "经营名称不能为空，请填写后再进行操作");
    type(form->infoTxt1(), "张记小吃");
    form->dismissKeyboard();
    ASSERT_TRUE(driver_.tapTag(SJfirstViewController::kSubmitTag));
    EXPECT_EQ(takeAlert(), "实际经营地址不能为空，请填写后再进行操作");
    type(form->infoTxt2(), "中山路1号");
    form->dismissKeyboard();
    ASSERT_TRUE(driver_.tapTag(SJfirstViewController::kSubmitTag));
    EXPECT_EQ(takeAlert(), "经营时间不能为空，请填写后再进行操作");
    // The time field refuses letters and holds six digits, so the 7 of 1234567 is dropped.
    EXPECT_FALSE(driver_.typeText(form->infoTxt3(), "a"));
    type(form->infoTxt3(), "1234567");
    EXPECT_EQ(form->infoTxt3()->text(), "123456");
    type(form->infoTxt1(), std::string(21, 'a'));
    EXPECT_EQ(form->infoTxt1()->text().size(), 20u);
    // type replaces the field's text, as the request below carries this name without the letters
    // typed before it.
    type(form->infoTxt1(), "张记小吃");
    form->dismissKeyboard();
    ASSERT_TRUE(driver_.tapTag(SJfirstViewController::kSubmitTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == hub; }));
    const auto r = server_.requests(SJfirstViewController::kInterface)[0].req;
    EXPECT_EQ(r["@商铺名称"].str(), "张记小吃");
    EXPECT_EQ(r["@商铺地址"].str(), "中山路1号");
    EXPECT_EQ(r["@经营期限"].str(), "123456");
    // A sent business step is stored as 去修改 rather than 已完成, so it can still be opened and
    // changed. The hub takes its title from the same entry.
    EXPECT_EQ(Global::getTGEDFlagDict()["item1"].str(), "去修改");
    EXPECT_EQ(hub->btn1()->currentTitle(), "去修改");
}

TEST_F(LimitsTest, DocumentChoiceByProgress) {
    // A bottomY of -1 means that the position is not checked.
    struct Case {
        std::string progress;
        bool top, bottom;
        double bottomY;
    };
    // Empty progress offers both documents. With "4" only the lower one remains and moves up to y
    // 0, and with "3" neither is shown.
    for (const Case& c :
         {Case{"", true, true, -1}, Case{"4", false, true, 0}, Case{"3", false, false, -1}}) {
        Global::setTieJinDu(ns::Value(c.progress));
        auto screen = std::make_shared<GRTEViewController>();
        push(screen);
        if (c.progress.empty()) driver_.saveScreenshot("records-document-choice");
        EXPECT_EQ(!screen->topView()->isHidden(), c.top);
        EXPECT_EQ(!screen->buttomView()->isHidden(), c.bottom);
        if (c.bottomY >= 0) {
            EXPECT_EQ(screen->buttomView()->frame().y(), c.bottomY);
        }
        if (c.bottom) {
            // The tag of the tapped choice is handed on as the photo type, hence 5 on both sides.
            ASSERT_TRUE(driver_.tapTag(5));
            auto* photo = top<photos::TakePhotoForPersonalViewController>();
            ASSERT_NE(photo, nullptr);
            EXPECT_EQ(photo->takePhotoType(), 5);
            nav_->popViewControllerAnimated(false);
            driver_.processEvents();
        }
        // Going back to the root gives the next case the same starting stack.
        screen->navBarLeftBtnForTVPAction();
        ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == root_; }));
    }
}

}  // namespace
