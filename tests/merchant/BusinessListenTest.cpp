/*
 * The screen for basic licence data is checked for its layout, the order of its checks, its typing
 * filters and its area picker, and then for how it hands over its result. Pressing next with valid
 * input sends no request: the values go into Global and to a hub screen further down the
 * navigation stack, and a step is marked as done. If that hub is not on the stack, the values are
 * kept but the screen stays and the step is not marked.
 */
#include "merchant/BusinessListenViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Label.h"
#include "records/SJhomeViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;
using Screen = BusinessListenViewController;

// Another class of hub: not the one the screen returns to.
class OtherHub : public records::SJhomeViewController {};

class BusinessListenTest : public MerchantScreenFixture {
  protected:
    std::shared_ptr<Screen> open() {
        auto screen = std::make_shared<Screen>();
        screen->setParamDict(ns::Dictionary{{"functionFlag", "2"}});
        push(screen);
        return screen;
    }
    // Sets the texts directly instead of typing them. The remark is not touched, so a test that
    // needs one sets it separately.
    static void fill(Screen& s, const char* licence, const char* province, const char* city) {
        s.sjmTxt()->setText(licence);
        s.provinceTxt()->setText(province);
        s.cityTxt()->setText(city);
    }
    // The alert "next" gives, "<none>" without one.
    std::string nextSays(Screen& s) {
        s.next();
        // Pending events are run first so that an alert has the chance to appear before the test
        // looks for one.
        driver_.processEvents();
        if (!driver_.currentAlert()) return "<none>";
        EXPECT_EQ(driver_.currentAlert()->title(), "提示");
        return takeAlert();
    }
};

TEST_F(BusinessListenTest, TheFormTopToBottom) {
    auto s = open();
    EXPECT_EQ(s->title(), "基本信息填写");
    driver_.saveScreenshot("merchant-business-listen");
    // The positions are absolute: the fields share the left edge, width and height and differ only
    // in y, so moving one shows up here.
    const struct {
        ui::TextField* field;
        double y;
        const char* placeholder;
        ui::KeyboardType keyboard;
    } fields[] = {
        {s->sjmTxt(), 27, "请输入营业执照注册号", ui::KeyboardType::NumbersAndPunctuation},
        {s->jianyi(), 109, "您可填写提额过程中遇到的问题和困难", ui::KeyboardType::Default},
        {s->provinceTxt(), 245, "请选择您所在的省份", ui::KeyboardType::Default},
        {s->cityTxt(), 295, "请选择您所在的城市", ui::KeyboardType::Default},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.placeholder);
        EXPECT_EQ(f.field->frame(), ui::Rect(10, f.y, 300, 40));
        EXPECT_EQ(f.field->placeholder(), f.placeholder);
        EXPECT_EQ(f.field->keyboardType(), f.keyboard);
        EXPECT_EQ(f.field->returnKeyType(), ui::ReturnKeyType::Done);
    }
    auto* note = dynamic_cast<ui::Label*>(
        driver_.findByText("注:请选择营业执照上载明的经营场所或住所地所在的省市。"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->frame(), ui::Rect(10, 191, 300, 44));
    EXPECT_EQ(note->textColor(), ui::Color::redColor());
    for (const char* caption :
         {"请填写营业执照注册号", "请输入提额说明(非必填)", "请选择您的店铺所在城市"})
        EXPECT_NE(driver_.findByText(caption), nullptr) << caption;
    EXPECT_EQ(s->nextBtn()->frame(), ui::Rect(10, 355, 300, 40));
    EXPECT_EQ(s->nextBtn()->titleForState(ui::ControlStateNormal), "下一步");
}

TEST_F(BusinessListenTest, TheChecksInOrder) {
    auto s = open();
    // The first failing field decides the message. The licence number is checked before the
    // region: empty and too short give different texts, and five characters is the least accepted.
    // With both region fields empty, the province is asked for first.
    const struct {
        const char *licence, *province, *city, *message;
    } cases[] = {
        {"", "北京市", "北京市", "注册号不能为空，请输入后进行操作"},
        {"1", "北京市", "北京市", "您输入的注册号有误，请正确输入"},
        {"1234", "北京市", "北京市", "您输入的注册号有误，请正确输入"},
        {"12345", "", "", "请选省份!"},
        {"12345", "北京市", "", "请选城市!"},
    };
    for (const auto& c : cases) {
        fill(*s, c.licence, c.province, c.city);
        EXPECT_EQ(nextSays(*s), c.message) << c.licence << "/" << c.province;
    }
    // None of the five refused attempts may have left a set behind.
    EXPECT_TRUE(Global::getbusinessDic().isNilOrNull());
    fill(*s, "12345", "北京市", "北京市");
    EXPECT_EQ(nextSays(*s), "<none>");
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(BusinessListenTest, TheFieldFilters) {
    auto s = open();
    // Of the 23 letters and digits in this text, the first 21 are kept; the dash and 号 are
    // filtered out.
    driver_.typeText(s->sjmTxt(), "AB-12号3456789012345678901");
    EXPECT_EQ(s->sjmTxt()->text(), "AB1234567890123456789");  // 21 at most
    EXPECT_FALSE(driver_.typeText(s->sjmTxt(), "9"));         // a 22nd character
    driver_.typeText(s->jianyi(), "审核太慢12");
    EXPECT_EQ(s->jianyi()->text(), "审核太慢12");
    // 99 characters leave room for exactly one more, so 八 is taken and 九 refused.
    s->jianyi()->setText(std::string(99, '7'));
    EXPECT_TRUE(driver_.typeText(s->jianyi(), "八"));
    EXPECT_FALSE(driver_.typeText(s->jianyi(), "九"));
    // The limit counts UTF-16 units. In UTF-8 the same text has 102 bytes, because 八 takes three.
    EXPECT_EQ(ns::utf16Length(s->jianyi()->text()), 100u);
}

TEST_F(BusinessListenTest, ThePickerFillsProvinceAndCity) {
    auto s = open();
    // Typing here gives this field the focus, so the check below shows that opening the picker
    // takes it away.
    ASSERT_TRUE(driver_.typeText(s->sjmTxt(), "12"));
    ASSERT_TRUE(driver_.tap(s->provinceTxt()) || s->pickFlag() == 1);
    ASSERT_NE(s->areaPicker(), nullptr);
    EXPECT_FALSE(s->provinceTxt()->isFirstResponder());
    EXPECT_FALSE(s->sjmTxt()->isFirstResponder());
    // Editing another field closes the picker without a choice.
    ASSERT_TRUE(s->jianyi()->becomeFirstResponder());
    driver_.processEvents();
    EXPECT_EQ(s->areaPicker(), nullptr);
    EXPECT_EQ(s->pickFlag(), 0);
    EXPECT_EQ(s->provinceTxt()->text(), "");
    // Once the picker is closed, the remark field must accept typing again.
    EXPECT_TRUE(driver_.typeText(s->jianyi(), "难"));
    s->dismissKeyboard();
    driver_.processEvents();
    EXPECT_FALSE(s->jianyi()->isFirstResponder());
    // The city field opens the same picker, and closing it by its button fills both the province
    // and the city.
    ASSERT_TRUE(driver_.tap(s->cityTxt()) || s->pickFlag() == 1);
    ASSERT_NE(s->areaPicker(), nullptr);
    s->areaPicker()->btnCloseClick();
    driver_.processEvents();
    EXPECT_EQ(s->areaPicker(), nullptr);
    EXPECT_EQ(s->provinceTxt()->text(), "北京市");
    EXPECT_EQ(s->cityTxt()->text(), "北京市");
}

TEST_F(BusinessListenTest, NextHandsTheSetToTheHubAndMarksTheStep) {
    const struct {
        bool progress;  // a progress set is there before
        const char* remark;
    } cases[] = {{true, "审核太慢"}, {false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remark);
        // Clears what the previous case left in the shared Global state, so the case without a
        // progress set really starts without one.
        Global::reset();
        if (c.progress) Global::setTGEDFlagDict(ns::Dictionary{{"item1", "已完成"}});
        auto hub = std::make_shared<records::SJhomeViewController>();
        push(hub);
        // OtherHub lies between the hub and the screen. It derives from the hub's class, so a
        // search by dynamic_cast would stop at it; the screen has to compare the exact class and
        // go past it.
        push(std::make_shared<OtherHub>());
        auto s = open();
        fill(*s, "110105012345678", "浙江省", "杭州市");
        s->jianyi()->setText(c.remark);
        ASSERT_EQ(nextSays(*s), "<none>");
        // An empty remark is still part of the set, as an empty string.
        const ns::Dictionary expected{{"businessNumber", "110105012345678"},
                                      {"province", "浙江省"},
                                      {"city", "杭州市"},
                                      {"takeType", "k1"},
                                      {"jianyi", c.remark}};
        EXPECT_EQ(Global::getbusinessDic(), ns::Value(expected));
        // Comparing the address makes sure that it is this very hub on top, not another screen of
        // a related class.
        ASSERT_TRUE(waitFor([&] { return top<records::SJhomeViewController>() == hub.get(); }));
        ASSERT_TRUE(hub->paramDictionary());
        EXPECT_EQ(*hub->paramDictionary(), expected);
        EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "已完成");
        // Marking item3 must keep the entries already there; with no set before, a new one is made
        // and item1 stays empty.
        EXPECT_EQ(Global::getTGEDFlagDict()["item1"].str(), c.progress ? "已完成" : "");
        // Clears the stack so that the next case doesn't find this case's hub.
        nav_->popToRootViewControllerAnimated(false);
        driver_.processEvents();
    }
}

TEST_F(BusinessListenTest, WithoutTheHubTheSetIsKeptAndTheScreenStays) {
    // Only the derived class is on the stack, which doesn't count as the hub.
    push(std::make_shared<OtherHub>());
    auto s = open();
    fill(*s, "12345", "北京市", "北京市");
    ASSERT_EQ(nextSays(*s), "<none>");
    EXPECT_EQ(Global::getbusinessDic()["businessNumber"].str(), "12345");
    EXPECT_EQ(Global::getbusinessDic()["jianyi"].str(), "");
    EXPECT_EQ(top<Screen>(), s.get());
    // The step is marked only together with the return to the hub, so here it stays unset although
    // the values were stored.
    EXPECT_TRUE(Global::getTGEDFlagDict()["item3"].isNilOrNull());
}

}  // namespace
