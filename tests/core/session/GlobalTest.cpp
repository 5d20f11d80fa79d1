/*
 * Pins down the values of the static Global session store: what it holds at launch, how its
 * setters treat nil and repeated values, and what logout clears or keeps. State is shared by the
 * whole process, so each test is bracketed by Global::reset. Launch values and values after logout
 * aren't the same set, which is why the two are checked separately.
 */
#include <gtest/gtest.h>

#include "core/session/Global.h"
#include "platform/foundation/Settings.h"

using namespace core;

namespace {

class GlobalTest : public ::testing::Test {
  protected:
    void SetUp() override { Global::reset(); }
    void TearDown() override { Global::reset(); }
};

TEST_F(GlobalTest, LaunchValues) {
    struct Case {
        const char* name;
        std::string value;
        std::string expected;
    };
    // The getters run while this array is built, so the rows hold values from right after the
    // reset. Some texts start as a single blank and others as empty, so code testing for "not set"
    // can't treat them alike.
    const Case strings[] = {
        {"loginFlag", Global::getLoginFlag(), ""},
        {"userGid", Global::getUserGid(), ""},
        {"loginMobile", Global::getLoginMobile(), ""},
        {"loginName", Global::getLoginName(), " "},
        {"shenfenNo", Global::getShenfenNo(), " "},
        {"reTakePhotos", Global::getReTakePhotosStr(), "全部"},
        {"photosURL", Global::getPhotosURLStr(), "0"},
        {"merchantPhoto", Global::getMerchant_photoFlag(), "0"},
        {"checkTakePhotoType", Global::getCheckTakePhotoTypeStr(), ""},
        {"orderIdTX", Global::getOrderIdTXStr(), ""},
        {"viewDirection", Global::getViewDirection(), ""},
        {"email", Global::getEmail(), " "},
        {"secretKey", Global::getSecretKey(), ""},
        {"partnerNo", Global::getPartnerNo(), "46993946433"},
    };
    for (const auto& c : strings) EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(Global::getSerialNo().size(), 36u);
    EXPECT_FALSE(Global::getVersionNo().empty());

    // These start as nil, not as empty containers; a caller has to tell the two apart before using
    // one.
    const ns::Value nils[] = {
        Global::getUserInfoFlagDict(),   Global::getNeedPhotoFlag(),
        Global::getTieJinDu(),           Global::getWebAddressArray(),
        Global::getLocationInfoArray(),  Global::getGuide(),
        Global::getTGEDFlagDict(),       Global::getJiajiToHomeView(),
        Global::getBusinessPhotoFlag(),  Global::getPublicBankCardFlag(),
        Global::getShenheInfo(),         Global::getApiTypeChild(),
        Global::getTakePhotoTypeArray(), Global::getbusinessDic(),
        Global::getBasicInfo(),
    };
    for (const auto& v : nils) EXPECT_TRUE(v.isNil());

    EXPECT_EQ(Global::getIdCardFlag() + Global::getCheckFlag() + Global::getNewtieFlag() +
                  Global::getPos_tieFlag() + Global::getDjl_tieFlag() + Global::getSysInfoNum(),
              0);
    EXPECT_EQ(Global::getSdNo(), 0L);
    EXPECT_EQ(Global::getIdCardCount(), 0L);
    EXPECT_FALSE(Global::getIsDisplayTradeListIcon() || Global::getIsWillView() ||
                 Global::getIsTimeOut() || Global::getIsCustomNav() ||
                 Global::getDisplayIndexHelpBtn() || Global::getPayUserIdCard());
}

TEST_F(GlobalTest, NilGuideAnswersLikeNil) {
    // The home screen tests "key3" on a guide that may never have been set.
    EXPECT_EQ(Global::getGuide()["key3"].str(), "");
    if (auto* d = Global::getGuide().dictionary()) d->set("key3", "guide");  // no-op on nil
    EXPECT_TRUE(Global::getGuide().isNil());

    Global::setGuide(ns::Dictionary{});
    // Once a dictionary is set, even an empty one, a change made through the getter's result
    // reaches the stored guide, as the next read shows.
    Global::getGuide().dictionary()->set("key3", "guide");
    EXPECT_EQ(Global::getGuide()["key3"].str(), "guide");
}

TEST_F(GlobalTest, SettingTheHeldValueAgainKeepsIt) {
    Global::setUserInfoFlagDict(ns::Dictionary{{"a", "1"}});
    // The new value is the one already held, so the setter must not drop the old value before it
    // has taken the new one. The text case below checks the same for strings.
    Global::setUserInfoFlagDict(Global::getUserInfoFlagDict());
    EXPECT_EQ(Global::getUserInfoFlagDict()["a"].str(), "1");
    Global::setLoginFlag("token");
    Global::setLoginFlag(Global::getLoginFlag());
    EXPECT_EQ(Global::getLoginFlag(), "token");
}

TEST_F(GlobalTest, SetterNamesAndWidening) {
    // The setter's name lacks the "Card" of its getter, yet both work on the same value.
    Global::setPublicBankFlag("corp");
    EXPECT_EQ(Global::getPublicBankCardFlag().str(), "corp");
    // Widening to long must keep the sign, so a negative number is used.
    Global::setSdNo(-7);
    EXPECT_EQ(Global::getSdNo(), -7L);
}

TEST_F(GlobalTest, LogoutClearsTheMerchantsSession) {
    // Every value is moved away from its launch value first, so the checks after logout can tell a
    // cleared field from one that was never set.
    Global::setLoginMobile("13800138000");
    Global::setLoginFlag("token");
    Global::setUserGid("1001");
    Global::setLoginName("张三");
    Global::setShenfenNo("110101199001011234");
    Global::setCheckFlag(1);
    Global::setUserInfoFlagDict(ns::Dictionary{{"审核标识", "10"}});
    Global::setPhotosURLStr("batch-7");
    Global::setGuide(ns::Dictionary{{"key3", "guide"}});
    Global::setIsDisplayTradeListIcon(true);
    Global::setWebAddressArray(ns::Dictionary{{"常见问题地址3", "https://example.invalid/faq"}});
    Global::setLocationInfoArray(ns::Array{"altitude:0,longitude:1,latitude:2", "1", "2"});

    Global::logout();

    // These four become empty text. For the login name that differs from launch, where it is a
    // single blank.
    EXPECT_EQ(Global::getLoginMobile(), "");
    EXPECT_EQ(Global::getLoginFlag(), "");
    EXPECT_EQ(Global::getUserGid(), "");
    EXPECT_EQ(Global::getLoginName(), "");  // not back to its single blank
    // Nothing of the previous merchant survives for the next login.
    EXPECT_EQ(Global::getShenfenNo(), " ");
    EXPECT_EQ(Global::getCheckFlag(), 0);
    EXPECT_TRUE(Global::getUserInfoFlagDict().isNil());
    EXPECT_EQ(Global::getPhotosURLStr(), "0");
    EXPECT_TRUE(Global::getGuide().isNil());
    EXPECT_FALSE(Global::getIsDisplayTradeListIcon());
    // Not the merchant's: the address table and the device's location stay.
    EXPECT_EQ(Global::getWebAddressArray()["常见问题地址3"].str(), "https://example.invalid/faq");
    EXPECT_EQ(Global::getLocationInfoArray()[1].str(), "1");
    EXPECT_EQ(Global::getPartnerNo(), "46993946433");
}

TEST_F(GlobalTest, IdentityValuesComeFromSettings) {
    ns::Settings::shared().set("partnerNo", "123");
    // Settings are read again on reset, so the new number shows only after this call.
    Global::reset();
    EXPECT_EQ(Global::getPartnerNo(), "123");
    // Has to go before TearDown, whose reset would otherwise load "123" again and leave it for
    // later tests.
    ns::Settings::shared().remove("partnerNo");
}

}  // namespace
