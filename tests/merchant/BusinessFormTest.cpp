/*
 * Two licence forms, a full and a short one, are filled in, checked and sent to a test server, and
 * each leads through a legal-person screen to its photo screen. Pressing next runs the field
 * checks, then saves the values for the current user, then sends the request, and the next screen
 * opens after an accepted answer. The tests follow this road and look at the alerts, the request
 * keys, the saved values and the screen on top. They also cover the typing filters, the area
 * picker and the screen where the user type is chosen.
 */
#include "core/screens/ScreenRegistry.h"
#include "merchant/BusinessForOtherViewController.h"
#include "merchant/BusinessInfoDefaults.h"
#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "merchant/BussinessForGeTiViewController.h"
#include "photos/TakePhotoForBusinessViewController.h"
#include "photos/TakePhotoForLeasViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace core;
using namespace merchant;

namespace {

using testsupport::MerchantScreenFixture;
using Form = BusinessFormViewController;

// One field of a form with a value that passes its check, so a list of steps can both test the
// order of the checks and fill the form.
struct Step {
    const char* field;
    const char* value;
    const char* message;  // shown while this field is still empty
};

// The full licence form's fields in screen order, with the message each empty one gives.
const std::vector<Step> kFullSteps{
    {"faren", "李某某", "法人姓名不能为空，请输入后进行操作"},
    {Form::kRegistrationNumber, "110105012345678", "注册号不能为空，请输入后进行操作"},
    {"licenceName", "北京美满有限公司", "营业执照名称不能为空，请输入后进行操作"},
    {Form::kProvince, "北京市", "请选省份!"},
    {Form::kCity, "北京市", "请选城市!"},
    {"domicile", "北京市东城区一号", "营业执照住所不能为空，请输入后进行操作"},
    {"validity", "20140216-20240216", "营业执照有效期不能为空，请输入后进行操作"},
    {"orgCode", "12345678-9", "组织机构代码证代码不能为空，请输入后进行操作"},
    {"tax", "无", "税务登记证号不能为空，请输入后进行操作"},
    {"permitBank", "中国银行北京长安支行", "开户许可证号开户行不能为空，请输入后进行操作"},
    {"permitAccount", "1234567890", "开户许可证账号不能为空，请输入后进行操作"},
    {"address", "北京市东城区二号", "请填写店铺的经营地址"},
    {"receiptName", "北京美满超市百货", "请填写商户的名称"},
};
// Compared with the full list, this one has no organisation code and no account permit fields, and
// its address field is named "premises" instead of "domicile". That makes ten checks instead of
// thirteen.
const std::vector<Step> kShortSteps{
    {"faren", "王某", "法人姓名不能为空，请输入后进行操作"},
    {Form::kRegistrationNumber, "ABC12", "注册号不能为空，请输入后进行操作"},
    {"licenceName", "杭州小店", "营业执照名称不能为空，请输入后进行操作"},
    {Form::kProvince, "浙江省", "请选省份!"},
    {Form::kCity, "杭州市", "请选城市!"},
    {"premises", "西湖区三号", "营业执照住所不能为空，请输入后进行操作"},
    {"validity", "长期", "营业执照有效期不能为空，请输入后进行操作"},
    {"tax", "无", "税务登记证号不能为空，请输入后进行操作"},
    {"address", "西湖区四号", "请填写店铺的经营地址"},
    {"receiptName", "杭州小店杂货铺", "请填写商户的名称"},
};

class BusinessFormTest : public MerchantScreenFixture {
  protected:
    // The user number given here is the one expected back in the requests, and saved values belong
    // to it.
    BusinessFormTest() : MerchantScreenFixture({.user = "88", .credential = "CRED-9"}) {}
    template <typename T>
    std::shared_ptr<T> open() {
        // The caller's pointer keeps the screen alive after another one is pushed or it is popped,
        // so it can still be inspected.
        auto screen = std::make_shared<T>();
        push(screen);
        return screen;
    }
    // Empty fields fail in screen order, each with its message; filled, the form passes.
    static void walkChecks(Form& form, const std::vector<Step>& steps) {
        // The fields are emptied first because a form may open with saved values, which would hide
        // a failure.
        for (const auto& s : steps) form.field(s.field)->setText("");
        for (const auto& s : steps) {
            // The fields before this one are already filled and those after it are still empty, so
            // the first failure must be this field's message. After the loop the form is left
            // completely filled, which callers rely on when they go on to press next.
            EXPECT_EQ(form.firstFailure().value_or("passes"), s.message) << s.field;
            form.field(s.field)->setText(s.value);
        }
        // The optional is dereferenced only if the check fails, since gtest evaluates the streamed
        // message just in that case.
        EXPECT_FALSE(form.firstFailure()) << *form.firstFailure();
    }
};

TEST_F(BusinessFormTest, TheFullLicenceFormsThirteenChecksInOrder) {
    auto form = open<BusinessListenNewViewController>();
    EXPECT_EQ(form->title(), "商户信息填写");
    driver_.saveScreenshot("merchant-business-form");
    walkChecks(*form, kFullSteps);
    // Values that are not empty but out of range. Four characters are too few for a registration
    // number, and the shop names have 5 and 19 characters, one below and one above the allowed 6
    // to 18.
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } limits[] = {
        {Form::kRegistrationNumber, "1234", "您输入的注册号有误，请正确输入"},
        {"receiptName", "北京美满超", "商户名称栏请填写6-18个字符"},
        {"receiptName", "一二三四五六七八九十一二三四五六七八九", "商户名称栏请填写6-18个字符"}};
    for (const auto& l : limits) {
        // The good value is put back after each case, so the next one fails for its own field
        // alone.
        const std::string keep = form->text(l.field);
        form->field(l.field)->setText(l.value);
        EXPECT_EQ(form->firstFailure().value_or("passes"), l.message) << l.value;
        form->field(l.field)->setText(keep);
    }
    // Exactly 6 and 18 characters pass. Being Chinese, they take 18 and 54 bytes in UTF-8, so a
    // limit counted in bytes would refuse the longer name.
    for (const char* fits : {"北京美满超市", "一二三四五六七八九十一二三四五六七八"}) {
        form->field("receiptName")->setText(fits);
        EXPECT_FALSE(form->firstFailure()) << fits;
    }
    // Five characters is the shortest registration number accepted.
    form->field(Form::kRegistrationNumber)->setText("12345");
    EXPECT_FALSE(form->firstFailure());
    // The months in business are optional; on screen, a failure is an alert and sends nothing.
    form->field("faren")->setText("");
    form->next();
    EXPECT_EQ(takeAlert(), "法人姓名不能为空，请输入后进行操作");
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(BusinessFormTest, TheFiltersOfTheRegistrationNumberAndTheMonths) {
    auto form = open<BusinessListenNewViewController>();
    auto* number = form->field(Form::kRegistrationNumber);
    // The dash and 号 are dropped, which leaves 23 letters and digits; the first 21 are kept and
    // the final "01" is lost.
    driver_.typeText(number, "AB-12号3456789012345678901");
    EXPECT_EQ(number->text(), "AB1234567890123456789");  // 21 at most
    // typeText reports false when the field refuses the input, here because it is full.
    EXPECT_FALSE(driver_.typeText(number, "9"));
    auto* months = form->field(Form::kMonthsInBusiness);
    driver_.typeText(months, "1a2");
    EXPECT_EQ(months->text(), "12");
}

TEST_F(BusinessFormTest, TheFullFormSavesSendsAndLeadsThroughTheLegalPersonToThePhotos) {
    // Values of other forms are stored beforehand to show that saving merges into the stored set
    // instead of replacing it.
    BusinessInfoDefaults::save({{"shenfenzheng4", "other form"}, {"l_city", "reserved"}});
    // An empty answer carries no response code and counts as accepted, so the form moves on.
    server_.on("商户_经营信息", ns::Dictionary{});
    auto form = open<BusinessListenNewViewController>();
    for (const auto& s : kFullSteps) form->field(s.field)->setText(s.value);
    form->next();
    const ns::Dictionary req = sent("商户_经营信息");
    // Comparing vectors checks the order of the keys as well as their names, so a reordered
    // request fails too.
    const std::vector<std::string> expected{"type",
                                            "@用户编号",
                                            "@访问凭证",
                                            "@商铺名称",
                                            "@商铺地址",
                                            "@经营期限",
                                            "@法人姓名",
                                            "@营业执照编号",
                                            "@营业执照名称",
                                            "@营业执照省份",
                                            "@营业执照城市",
                                            "@营业执照住所",
                                            "@营业执照有效期",
                                            "@组织机构代码证号",
                                            "@税务登记证号",
                                            "@开户许可证开户行",
                                            "@开户许可证号",
                                            "schema",
                                            "@备注1"};
    EXPECT_EQ(keysOf(req, expected.size()), expected);
    EXPECT_EQ(req["@用户编号"].str(), "88");
    EXPECT_EQ(req["@商铺名称"].str(), "北京美满超市百货");
    // The months were left empty, yet the key is sent with an empty string instead of being left
    // out.
    EXPECT_EQ(req["@经营期限"].str(), "");
    // The remark field carries the registration number.
    EXPECT_EQ(req["@备注1"].str(), "110105012345678");
    EXPECT_EQ(req["@开户许可证号"].str(), "1234567890");

    // Saved before sending, the other forms' keys kept.
    const auto saved = BusinessInfoDefaults::load();
    ASSERT_TRUE(saved);
    // The digit at the end of a saved key tells the screens apart: 1 for the full form, 2 for its
    // legal-person screen, 3 for the short form and 4 for its legal-person screen. Without it,
    // fields such as the name would overwrite each other.
    EXPECT_EQ((*saved)["faren1"].str(), "李某某");
    EXPECT_EQ((*saved)["b_openTime1"].str(), "");
    EXPECT_EQ((*saved)["shenfenzheng4"].str(), "other form");
    EXPECT_EQ((*saved)["l_city"].str(), "reserved");

    // The next screen opens only after the answer has come in, so the test has to wait. The
    // assertion ends the test here if it never appears, before the pointer from top is used.
    ASSERT_TRUE(waitForTop<BusinessForOtherViewController>());
    auto* other = top<BusinessForOtherViewController>();
    EXPECT_EQ(other->title(), "其他信息填写");
    // The name typed on the first form is handed over and becomes part of the prompt.
    EXPECT_EQ(other->faren(), "李某某");
    EXPECT_NE(driver_.findByText("请填写营业执照法人李某某的身份证信息:"), nullptr);
    driver_.saveScreenshot("merchant-business-legal-person");
    const std::vector<Step> legal{
        {"idNumber", "11010119900101123X", "法人身份证号不能为空，请输入后进行操作"},
        {"idValidity", "20140216-20340216", "法人身份证有效期不能为空，请输入后进行操作"},
        {"cardNumber", "6288880000123456", "提现卡号不能为空，请输入后进行操作"},
        {"cardBank", "中信银行泰州分行", "提现卡开户行不能为空，请输入后进行操作"}};
    walkChecks(*other, legal);
    other->next();
    // Both screens send under the same request name, so the 2 asks for the second one.
    const ns::Dictionary second = sent("商户_经营信息", 2);
    const std::vector<std::string> expected2{"type",          "@用户编号",     "@访问凭证",
                                             "@商铺名称",     "@商铺地址",     "@经营期限",
                                             "@法人身份证号", "@营业执照编号", "@法人身份证有效期",
                                             "@提现卡号",     "@提现卡开户行", "schema"};
    // The second request repeats the shop's name, its address and the licence number, but not the
    // legal person's name, which went out with the first.
    EXPECT_EQ(keysOf(second, expected2.size()), expected2);
    EXPECT_EQ(second["@商铺地址"].str(), "北京市东城区二号");
    EXPECT_EQ(second["@营业执照编号"].str(), "110105012345678");
    EXPECT_EQ(second["@提现卡号"].str(), "6288880000123456");
    EXPECT_FALSE(second.contains("@法人姓名"));

    ASSERT_TRUE(waitForTop<photos::TakePhotoForBusinessViewController>());
    // The number, province and city were typed two screens earlier, so the legal-person screen has
    // to pass them on.
    const ns::Dictionary info = top<photos::TakePhotoForBusinessViewController>()->infoDict();
    EXPECT_EQ(info.get("businessNumber").str(), "110105012345678");
    EXPECT_EQ(info.get("province").str(), "北京市");
    EXPECT_EQ(info.get("city").str(), "北京市");
    EXPECT_EQ((*BusinessInfoDefaults::load())["kahao2"].str(), "6288880000123456");
    EXPECT_EQ((*BusinessInfoDefaults::load())["shenfenzheng4"].str(), "other form");
}

TEST_F(BusinessFormTest, SavedValuesComeBackPerUserAndPerForm) {
    // A response code with a description makes the answer a refusal: the description is shown as
    // an alert.
    server_.on("商户_经营信息",
               ns::Dictionary{{"@请求响应码", "0007"}, {"@请求响应描述", "信息有误"}});
    auto form = open<BusinessListenNewViewController>();
    for (const auto& s : kFullSteps) form->field(s.field)->setText(s.value);
    form->next();
    EXPECT_EQ(takeAlert(), "信息有误");
    nav_->popViewControllerAnimated(false);

    // This is a new screen object, so its texts can come only from the saved set. They were saved
    // although the server refused the request, because saving comes before sending.
    auto again = open<BusinessListenNewViewController>();
    for (const auto& s : kFullSteps) EXPECT_EQ(again->text(s.field), s.value) << s.field;
    nav_->popViewControllerAnimated(false);
    // The short licence keeps keys of its own.
    auto shortForm = open<BusinessListenForQiYeViewController>();
    EXPECT_EQ(shortForm->text("faren"), "");
    // field gives null for a name the form doesn't have.
    EXPECT_EQ(shortForm->field("orgCode"), nullptr);
    nav_->popViewControllerAnimated(false);
    // Another merchant on this machine sees nothing of it; without a user number nothing is kept.
    Global::setUserGid("99");
    EXPECT_EQ(open<BusinessListenNewViewController>()->text("faren"), "");
    // With no user number there is nothing to file the values under: save returns false and load
    // gives nothing, instead of sharing one set among users.
    Global::setUserGid("");
    EXPECT_FALSE(BusinessInfoDefaults::save({{"faren1", "x"}}));
    EXPECT_FALSE(BusinessInfoDefaults::load());
}

TEST_F(BusinessFormTest, TheShortLicenceFormsTenChecksAndItsRoadToTheLeasePhotos) {
    server_.on("商户_经营信息", ns::Dictionary{});
    auto form = open<BusinessListenForQiYeViewController>();
    // This also leaves the form filled in, so next passes the checks.
    walkChecks(*form, kShortSteps);
    form->next();
    const ns::Dictionary req = sent("商户_经营信息");
    EXPECT_FALSE(req.contains("@组织机构代码证号"));
    EXPECT_FALSE(req.contains("@开户许可证号"));
    EXPECT_EQ(req["@营业执照住所"].str(), "西湖区三号");
    EXPECT_EQ((*BusinessInfoDefaults::load())["zhizhaozhusuo3"].str(), "西湖区三号");
    ASSERT_TRUE(waitForTop<BussinessForGeTiViewController>());
    auto* other = top<BussinessForGeTiViewController>();
    // These four checks ask only for some text; "1" is enough to send the request.
    for (const char* f : {"idNumber", "idValidity", "cardNumber", "cardBank"})
        other->field(f)->setText("1");
    other->next();
    sent("商户_经营信息", 2);
    ASSERT_TRUE(waitForTop<photos::TakePhotoForLeasViewController>());
    EXPECT_EQ((*BusinessInfoDefaults::load())["kaihuhang4"].str(), "1");
    // The bank is stored under this screen's own digit 4, and the key of the full form's
    // counterpart stays unset.
    EXPECT_FALSE((*BusinessInfoDefaults::load()).contains("kaihuhang2"));
}

TEST_F(BusinessFormTest, ThePickerClosesWithoutAChoiceWhenAnotherFieldIsEdited) {
    auto form = open<BusinessListenNewViewController>();
    // The field opens the picker instead of taking the focus, so the tap may report false; the
    // flag then shows that it worked.
    ASSERT_TRUE(driver_.tap(form->field(Form::kProvince)) || form->pickFlag() == 1);
    ASSERT_NE(form->areaPicker(), nullptr);
    // Moving the focus to a text field must remove the picker and reset the flag without writing a
    // province.
    ASSERT_TRUE(form->field("faren")->becomeFirstResponder());
    driver_.processEvents();
    EXPECT_EQ(form->areaPicker(), nullptr);
    EXPECT_EQ(form->pickFlag(), 0);
    EXPECT_EQ(form->text(Form::kProvince), "");
    // Opens the picker directly. Its close button, unlike a change of focus, takes over the
    // current selection, which at the start is 北京市 for both fields.
    form->loadPickerDataSource();
    form->areaPicker()->btnCloseClick();
    driver_.processEvents();
    EXPECT_EQ(form->text(Form::kProvince), "北京市");
    EXPECT_EQ(form->text(Form::kCity), "北京市");
}

TEST_F(BusinessFormTest, TheUserTypeChoiceOpensTheTwoForms) {
    // The choice screen opens the forms by their screen names, so the classes are registered
    // before a choice is made.
    core::ScreenRegistry::setClass<BusinessListenNewViewController>(
        core::ScreenName::LicenceInfoForm);
    core::ScreenRegistry::setClass<BusinessListenForQiYeViewController>(
        core::ScreenName::EnterpriseInfoForm);
    auto choice = open<photos::TakePhotoHomeNewViewController>();
    choice->choose(photos::TakePhotoHomeNewViewController::kLicenceTag);
    ASSERT_TRUE(waitForTop<BusinessListenNewViewController>());
    EXPECT_EQ(top<BusinessListenNewViewController>()->paramDict().get("takeType").str(), "k1");
    // Returns to the choice screen so that the second form is opened from there too.
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    choice->choose(photos::TakePhotoHomeNewViewController::kEnterpriseTag);
    ASSERT_TRUE(waitForTop<BusinessListenForQiYeViewController>());
    EXPECT_EQ(top<BusinessListenForQiYeViewController>()->paramDict().get("takeType").str(), "k2");
}

}  // namespace
