#include "app/ViewController.h"
#include "merchant/RegistInputViewController.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "tests/app/LoginFixture.h"

using namespace app;
using namespace core;
using namespace merchant;
using namespace photos;

namespace {

using apptest::LoginFixture;

class RouterTest : public LoginFixture {
  protected:
    // Where the router went, as a short text.
    std::string destination() {
        ui::ViewController* top = driver_.topViewController();
        if (top == login_.get()) return "login";
        if (auto* home = dynamic_cast<ViewController*>(top)) return "home " + home->posCount();
        if (auto* form = dynamic_cast<RegistInputViewController*>(top))
            return "form " + std::to_string(form->gDrawViewType());
        if (auto* verify = dynamic_cast<VerifyViewController*>(top))
            return "review " + verify->paramDict().get("@验证类型").str();
        if (dynamic_cast<RegistSignViewController*>(top)) return "sign";
        if (dynamic_cast<UploadImageViewController*>(top)) return "photos";
        return "?";
    }
};

TEST_F(RouterTest, EveryRuleInOrder) {
    haveWebAddresses();
    const struct {
        ns::Value i, r, s, p;
        const char* expected;
    } cases[] = {
        {1, 1, 1, 1, "home 2"},                         // 1
        {0, 0, 1, 1, "form 4"},                         // 2
        {0, 1, 1, 1, "form 2"},                         // 3
        {1, 0, 1, 1, "form 4"},                         // 4
        {1, 1, -1, 1, "review register_sign"},          // 5
        {1, 1, 10, 0, "review register_sign"},          // 5: photos only once signed
        {1, 1, 0, 1, "sign"},                           // 6
        {1, 1, 7, 1, "form 4"},                         // 7
        {10, 1, 1, 1, "form 4"},                        // 8: I neither 0 nor 1
        {1, 1, 1, -1, "review pandu_improve"},          // 9
        {1, 1, 1, 10, "review pandu_improve"},          // 9
        {1, 1, 1, 0, "photos"},                         // 10
        {1, 1, 1, 3, "form 4"},                         // 11
        {"1", "1", "10", "0", "review register_sign"},  // texts route like numbers
        {"1", "1", "1", "1", "home 2"},
        {ns::Value(), 1, 1, 1, "form 2"},  // a missing flag counts as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i.stringValue() + "," + c.r.stringValue() + "," + c.s.stringValue() + "," +
                     c.p.stringValue());
        open();
        login_->loginToView(loginAnswer({ns::Value(row(c.i, c.r, c.s, c.p))}),
                            ns::Dictionary{{"@密码", "HASH"}});
        EXPECT_EQ(destination(), c.expected);
        EXPECT_EQ(nav_->viewControllers().size(), 2u);
    }
}

TEST_F(RouterTest, PhotoStepGetsItsThreeSlots) {
    haveWebAddresses();
    open();
    login_->loginToView(loginAnswer({ns::Value(row(1, 1, 1, 0))}), {});
    auto* upload = front<UploadImageViewController>();
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(ns::Value(upload->infoTakeTypeArray()),
              ns::Value(ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)}));
    EXPECT_EQ(ns::Value(upload->infoLeftArray()),
              ns::Value(ns::Array{ns::Value("uploadIdcard"), ns::Value("uploadIdcard"),
                                  ns::Value("uploadPhoto")}));
    EXPECT_EQ(upload->infoTitleArray()[1].str(), "点击拍摄二代身份证反面");
    EXPECT_EQ(upload->infoErrorArray()[2].str(), "请先拍摄真实头像");
    const ns::Dictionary& params = upload->paramDict();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params.get("@验证类型").str(), "pandu_improve");
    for (const char* key : {"@验证付款卡号", "@商户名称", "@商铺地址", "@经营期限"})
        EXPECT_EQ(params.get(key), ns::Value("")) << key;
}

TEST_F(RouterTest, StoresTheSessionAndTheRowsFlags) {
    haveWebAddresses();
    open();
    ns::Dictionary r = row(1, 1, 1, 1);
    r.set("提升额度标识", 1);
    r.set("上传必要照片标识", "2");
    r.set("重拍照片", ns::Value::null());
    r.set("照片中间URL", "");
    r.set("验证拍照类型", "idcard");
    login_->loginToView(loginAnswer({ns::Value(r)}), {});
    EXPECT_EQ(Global::getCheckFlag(), 1);
    EXPECT_EQ(Global::getLoginMobile(), "13800138000");
    EXPECT_EQ(Global::getUserGid(), "10001");
    EXPECT_EQ(Global::getLoginFlag(), "credential-1");
    EXPECT_EQ(Global::getShenfenNo(), "110101199001011234");
    EXPECT_EQ(Global::getLoginName(), "张三");
    EXPECT_EQ(Global::getIdCardFlag(), 1);
    EXPECT_EQ(Global::getNewtieFlag(), 1);
    EXPECT_EQ(Global::getNeedPhotoFlag().stringValue(), "2");
    EXPECT_EQ(Global::getReTakePhotosStr(), "全部");
    EXPECT_EQ(Global::getPhotosURLStr(), "0");
    EXPECT_EQ(Global::getCheckTakePhotoTypeStr(), "idcard");
    EXPECT_EQ(Global::getUserInfoFlagDict()["绑定个数"].str(), "2");
}

TEST_F(RouterTest, AnAnswerWithoutRowsStoresTheSessionAndStays) {
    haveWebAddresses();
    open();
    ASSERT_TRUE(driver_.tap(driver_.findByText("记住密码")));
    ns::Dictionary answer = loginAnswer({});
    answer.set("@审核标识", "");
    login_->loginToView(answer, ns::Dictionary{{"@密码", "HASH"}});
    EXPECT_EQ(destination(), "login");
    EXPECT_EQ(Global::getCheckFlag(), 0);
    EXPECT_EQ(Global::getUserGid(), "10001");
    EXPECT_TRUE(Global::getUserInfoFlagDict().isNil());
    EXPECT_EQ(app::rememberedLogin().userName, "13800138000");
    EXPECT_EQ(app::rememberedLogin().passwordHash, "HASH");
}

}  // namespace
