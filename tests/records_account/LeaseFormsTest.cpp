/*
 * Runs the lease forms and the province list behind their picker by simulated taps and typing,
 * then reads fields, alerts, recorded requests and shared state. The first form hands its entries
 * to the hub beneath it in the navigation stack, so the hub is pushed before it. The business form
 * sends its entries to the server, keeps them in the user defaults under a key per user and passes
 * the rest to the photo screen. Scripted answers and saved defaults have to be in place before the
 * form is pushed or submitted.
 */
#include "photos/TakePhotoForLeasViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "records/AreaList.h"
#include "records/LeasNewViewController.h"
#include "records/LeasViewController.h"
#include "records/SJhomeViewController.h"
#include "tests/records_account/AccountFixture.h"

using namespace records;
using core::Global;

namespace {

using accounttest::AccountFixture;

class LeaseFormsTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The business form fills itself from the standard defaults, so entries left by an earlier
        // test would show up in its fields.
        ns::UserDefaults::resetStandardForTests();
    }
    // Opens the picker from the province field, picks the rows and confirms.
    void pick(AreaFormViewController& form, long provinceRow, long cityRow) {
        // A failed ASSERT returns from this helper only; the calling test goes on, so its later
        // checks may fail as well.
        ASSERT_TRUE(driver_.tap(form.provinceTxt()));
        ASSERT_EQ(form.pickFlag(), 1);
        ASSERT_NE(form.picker(), nullptr);
        // Row 0 is left untouched, so pick(form, 0, 0) confirms with no column moved. selectRow
        // turns the wheel and the delegate call then tells the form about it.
        if (provinceRow > 0) {
            form.picker()->selectRow(provinceRow, 0, false);
            form.pickerViewDidSelectRow(form.picker(), provinceRow, 0);
        }
        // The city comes second because a new province reloads the city column and puts it back on
        // row 0.
        if (cityRow > 0) {
            form.picker()->selectRow(cityRow, 1, false);
            form.pickerViewDidSelectRow(form.picker(), cityRow, 1);
        }
        form.btnCloseClick();
        EXPECT_EQ(form.pickFlag(), 0);
        EXPECT_EQ(form.picker(), nullptr);
    }
};

TEST(AreaListTest, RowsFollowTheIntegerOrderOfTheKeys) {
    auto city = [](const char* name) {
        return ns::Value(ns::Dictionary{{name, ns::Value(ns::Array{ns::Value("区")})}});
    };
    // Sorted as text, "10" would come before "2"; as integers, key 2 gives row 0 and key 10 gives
    // row 1. The "x" entry and the "3" entry, whose value is a string, yield no row.
    const ns::Value root(ns::Dictionary{
        {"10", ns::Value(ns::Dictionary{{"乙省", ns::Value(ns::Dictionary{{"0", city("乙一")}})}})},
        {"2", ns::Value(ns::Dictionary{
                  {"甲省", ns::Value(ns::Dictionary{{"1", city("甲二")}, {"0", city("甲一")}})}})},
        {"x", ns::Value(ns::Dictionary{{"坏", ns::Value()}})},
        {"3", ns::Value("不是字典")}});
    const AreaList list(root);
    EXPECT_EQ(list.provinces(), (std::vector<std::string>{"甲省", "乙省"}));
    EXPECT_EQ(list.cities(0), (std::vector<std::string>{"甲一", "甲二"}));
    EXPECT_EQ(list.districts(0, 1)[std::size_t(0)].str(), "区");
    EXPECT_TRUE(list.cities(5).empty());
    // The bundle's list.
    const AreaList bundle = AreaList::load();
    // This has to be an ASSERT, since row 10 is read right after it.
    ASSERT_GT(bundle.provinces().size(), 30u);
    EXPECT_EQ(bundle.provinces()[10], "江苏省");
    EXPECT_EQ(bundle.cities(10)[0], "南京市");
}

TEST_F(LeaseFormsTest, LeaseSetGoesToTheHubWithThePhotoStepDone) {
    auto hub = std::make_shared<SJhomeViewController>();
    push(hub);
    auto form = std::make_shared<LeasViewController>();
    push(form);
    ASSERT_TRUE(driver_.tapTag(LeasViewController::kNextTag));
    EXPECT_EQ(takeAlert(), "请选省份!");

    // "确定" without touching the columns: the first province and its first city.
    pick(*form, 0, 0);
    EXPECT_EQ(form->provinceTxt()->text(), "北京市");
    EXPECT_EQ(form->cityTxt()->text(), "北京市");
    ASSERT_TRUE(driver_.tap(form->provinceTxt()));
    form->picker()->selectRow(10, 0, false);
    form->pickerViewDidSelectRow(form->picker(), 10, 0);
    EXPECT_EQ(form->city().front(), "南京市");
    EXPECT_EQ(form->picker()->selectedRowInComponent(1), 0);
    driver_.saveScreenshot("records-lease-picker");
    // The delegate is not told about this row, yet the confirm yields 无锡市: closing reads the
    // selected rows from the picker itself.
    form->picker()->selectRow(1, 1, false);
    form->btnCloseClick();
    EXPECT_EQ(form->provinceTxt()->text(), "江苏省");
    EXPECT_EQ(form->cityTxt()->text(), "无锡市");

    // Typing into the remark closes nothing it should not, and stops at 100 characters.
    type(form->jianyi(), std::string(101, 'a'));
    EXPECT_EQ(form->jianyi()->text().size(), 100u);
    // The province field takes no typed text; its value comes from the picker.
    EXPECT_FALSE(driver_.typeText(form->provinceTxt(), "x"));
    type(form->jianyi(), "无营业执照");
    form->dismissKeyboard();
    ASSERT_TRUE(driver_.tapTag(LeasViewController::kNextTag));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == hub; }));
    ASSERT_TRUE(hub->paramDictionary().has_value());
    const ns::Value set(*hub->paramDictionary());
    // Nothing in this test entered a takeType or a businessNumber; the form adds the first as "k2"
    // and leaves the second empty.
    EXPECT_EQ(set["takeType"].str(), "k2");
    EXPECT_EQ(set["businessNumber"].str(), "");
    EXPECT_EQ(set["province"].str(), "江苏省");
    EXPECT_EQ(set["city"].str(), "无锡市");
    EXPECT_EQ(set["jianyi"].str(), "无营业执照");
    EXPECT_EQ(Global::getTGEDFlagDict()["item3"].str(), "已完成");
    EXPECT_EQ(hub->btn3()->currentTitle(), "已完成");
}

TEST_F(LeaseFormsTest, BusinessFormKeepsItsEntriesSendsAndOpensTheLeasePhotos) {
    server_.on(LeasNewViewController::kInterface, ns::Dictionary{{"@请求响应码", "0000"}});
    auto& defaults = ns::UserDefaults::standard();
    defaults.setObject(ns::Value(ns::Dictionary{
                           {"other", "kept"}, {"l_city", "南京市"}, {"l_province", "江苏省"}}),
                       "7");
    auto form = std::make_shared<LeasNewViewController>();
    push(form);
    driver_.saveScreenshot("records-lease-business-form");
    EXPECT_EQ(form->provinceTxt()->text(), "江苏省");
    EXPECT_EQ(form->cityTxt()->text(), "南京市");
    EXPECT_EQ(form->addressTxt()->text(), "");

    struct Step {
        std::function<void()> fill;
        std::string message;
    };
    // Clears the province loaded from the defaults, so the first step, which fills nothing, meets
    // the province alert.
    form->provinceTxt()->setText("");
    const std::vector<Step> steps = {
        {[] {}, "请选省份!"},
        {[&] {
             // pick fills in the city too, so it is emptied again to reach the city check.
             pick(*form, 10, 0);
             form->cityTxt()->setText("");
         },
         "请选城市!"},
        {[&] { form->cityTxt()->setText("南京市"); }, "请填写店铺的经营地址"},
        {[&] { type(form->addressTxt(), "中山路1号"); }, "请填写商户的名称"},
    };
    // Each step supplies what the alert before it asked for, which pins the order of the checks:
    // province, city, address, name.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        s.fill();
        form->next1();
        EXPECT_EQ(takeAlert(), s.message);
    }
    // The address was typed before the fourth refusal, so its absence here shows that a refused
    // attempt saves nothing.
    EXPECT_EQ(defaults.objectForKey("7")["l_address"].str(), "");
    type(form->merchantTxt(), "张记超市");
    type(form->businessPeriod(), "1234567a");
    EXPECT_EQ(form->businessPeriod()->text(), "123456");
    form->next1();
    ASSERT_TRUE(waitFor([&] { return top<photos::TakePhotoForLeasViewController>() != nullptr; }));
    // Index 0 holds the complete entries, so the refused attempts sent nothing before it.
    const auto r = server_.requests(LeasNewViewController::kInterface)[0].req;
    EXPECT_EQ(r["@商铺名称"].str(), "张记超市");
    EXPECT_EQ(r["@商铺地址"].str(), "中山路1号");
    EXPECT_EQ(r["@经营期限"].str(), "123456");
    // The province is not part of this request; it travels to the photo screen in infoDict.
    EXPECT_TRUE(r["@省"].isNil());
    const ns::Value info(top<photos::TakePhotoForLeasViewController>()->infoDict());
    EXPECT_EQ(info["province"].str(), "江苏省");
    EXPECT_EQ(info["city"].str(), "南京市");
    EXPECT_EQ(info["businessNumber"].str(), "");
    // Saving merges into the user's dictionary, so the unrelated "other" entry survives.
    const ns::Value saved = defaults.objectForKey("7");
    EXPECT_EQ(saved["other"].str(), "kept");
    EXPECT_EQ(saved["l_merchantName"].str(), "张记超市");
    EXPECT_EQ(saved["l_openTime"].str(), "123456");

    // Another user, and no user at all, see empty fields.
    nav_->popToViewController(root_.get(), false);
    Global::setUserGid("");
    auto fresh = std::make_shared<LeasNewViewController>();
    push(fresh);
    EXPECT_EQ(fresh->provinceTxt()->text(), "");
    // An empty user id falls back to the key "123", which holds no entries here.
    EXPECT_EQ(LeasNewViewController::userKey(), "123");
}

}  // namespace
