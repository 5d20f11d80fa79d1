/*
 * Backs the static Global accessors with a single State object that lives as long as the process.
 * Each getter and setter reaches it through state(), which builds it on the first call, so no
 * set-up call is needed. The member initialisers of State are where the starting values are
 * defined; logout() and reset() both build a new State from them and assign it over the live one.
 * logout() carries five fields across, reset() none. The version, serial and partner numbers start
 * from Settings, which therefore has to be readable by the first access.
 */
#include "core/session/Global.h"

#include <utility>

#include "platform/foundation/Settings.h"

namespace core {

namespace {

// Fixed identity values; defaults in resources/settings.plist.
constexpr const char* kPartnerNoKey = "partnerNo";
constexpr const char* kSerialNoKey = "sessionSerialNo";
constexpr const char* kVersionNoKey = "sessionVersionNo";

// Runs for three keys each time a State is constructed, so logout() and reset() look them up again
// too.
std::string setting(const char* key) { return ns::Settings::shared().string(key); }

// A field added here is wiped by logout() without further work; only one that must outlive the
// merchant's session needs a line there. Give each int or bool an initialiser, because the local
// State in logout() would otherwise hold an indeterminate value in it.
struct State {
    std::string loginFlag = "";
    std::string userGid = "";
    std::string loginMobile = "";
    // Starts as one space, so empty() is false until a setter or logout() changes it. shenfenNo
    // and email start the same way, but logout() returns those two to the space.
    std::string loginName = " ";
    std::string shenfenNo = " ";
    int idCardFlag = 0;
    int checkFlag = 0;
    ns::Value userInfoFlagDict;
    int newtieFlag = 0;
    ns::Value needPhotoFlag;
    std::string reTakePhotosStr = "全部";
    // A digit held as text, so it has to be compared with "0" and not with a number;
    // merchant_photoFlag is the same.
    std::string photosURLStr = "0";
    ns::Value tieJinDu;
    ns::Value webAddressArray;
    ns::Value locationInfoArray;
    bool isDisplayTradeListIcon = false;
    ns::Value guide;
    ns::Value tGEDFlagDict;
    std::string checkTakePhotoTypeStr = "";
    std::string orderIdTXStr = "";
    std::string viewDirection = "";
    std::string merchant_photoFlag = "0";
    ns::Value jiajiToHomeView;
    ns::Value businessPhotoFlag;
    ns::Value publicBankCardFlag;
    int pos_tieFlag = 0;
    int djl_tieFlag = 0;
    ns::Value shenheInfo;
    ns::Value apiTypeChild;
    ns::Value takePhotoTypeArray;
    ns::Value businessDic;
    ns::Value tieHavePhoto;
    ns::Value tieNoPhoto;
    ns::Value tiePeople;
    ns::Value tEFlagDict;
    bool displayIndexHelpBtn = false;
    bool payUserIdCard = false;
    ns::Value wECType;
    // Only a starting value: a number set later through setVersionNo() survives logout(), while
    // reset() goes back to the Settings text. serialNo follows the same rule.
    std::string versionNo = setting(kVersionNoKey);
    std::string serialNo = setting(kSerialNoKey);
    std::string secretKey = "";
    ns::Value timeOut;
    ns::Value codeDate;
    int sdNo = 0;
    ns::Value sender_ob;
    ns::Value hDWillAppear;
    int sysInfoNum = 0;
    bool isWillView = false;
    bool isTimeOut = false;
    bool isCustomNav = false;
    std::string email = " ";
    std::string partnerNo = setting(kPartnerNoKey);
    int idCardCount = 0;
    ns::Value basicInfo;
};

// A function-local static is built on first use, so Global also works from static initialisers in
// other source files. logout() and reset() assign into this same object, so the reference stays
// valid until static destruction at exit.
State& state() {
    static State s;
    return s;
}

}  // namespace

std::string Global::getLoginFlag() { return state().loginFlag; }
void Global::setLoginFlag(std::string v) { state().loginFlag = std::move(v); }
std::string Global::getUserGid() { return state().userGid; }
void Global::setUserGid(std::string v) { state().userGid = std::move(v); }
std::string Global::getLoginMobile() { return state().loginMobile; }
void Global::setLoginMobile(std::string v) { state().loginMobile = std::move(v); }
std::string Global::getLoginName() { return state().loginName; }
void Global::setLoginName(std::string v) { state().loginName = std::move(v); }
std::string Global::getShenfenNo() { return state().shenfenNo; }
void Global::setShenfenNo(std::string v) { state().shenfenNo = std::move(v); }
int Global::getIdCardFlag() { return state().idCardFlag; }
void Global::setIdCardFlag(int v) { state().idCardFlag = v; }
int Global::getCheckFlag() { return state().checkFlag; }
void Global::setCheckFlag(int v) { state().checkFlag = v; }
// Refers to the field in the live State, so a change made through it is seen by later callers.
// After a set, logout() or reset() the reference shows the new content; fetch the dictionary
// pointer again then, since the value it came from has been replaced.
ns::Value& Global::getUserInfoFlagDict() { return state().userInfoFlagDict; }
void Global::setUserInfoFlagDict(ns::Value v) { state().userInfoFlagDict = std::move(v); }
int Global::getNewtieFlag() { return state().newtieFlag; }
void Global::setNewtieFlag(int v) { state().newtieFlag = v; }
ns::Value Global::getNeedPhotoFlag() { return state().needPhotoFlag; }
void Global::setNeedPhotoFlag(ns::Value v) { state().needPhotoFlag = std::move(v); }
std::string Global::getReTakePhotosStr() { return state().reTakePhotosStr; }
void Global::setReTakePhotosStr(std::string v) { state().reTakePhotosStr = std::move(v); }
std::string Global::getPhotosURLStr() { return state().photosURLStr; }
void Global::setPhotosURLStr(std::string v) { state().photosURLStr = std::move(v); }
ns::Value Global::getTieJinDu() { return state().tieJinDu; }
void Global::setTieJinDu(ns::Value v) { state().tieJinDu = std::move(v); }
ns::Value Global::getWebAddressArray() { return state().webAddressArray; }
void Global::setWebAddressArray(ns::Value v) { state().webAddressArray = std::move(v); }
ns::Value Global::getLocationInfoArray() { return state().locationInfoArray; }
void Global::setLocationInfoArray(ns::Value v) { state().locationInfoArray = std::move(v); }
bool Global::getIsDisplayTradeListIcon() { return state().isDisplayTradeListIcon; }
void Global::setIsDisplayTradeListIcon(bool v) { state().isDisplayTradeListIcon = v; }
ns::Value& Global::getGuide() { return state().guide; }
void Global::setGuide(ns::Value v) { state().guide = std::move(v); }
ns::Value& Global::getTGEDFlagDict() { return state().tGEDFlagDict; }
void Global::setTGEDFlagDict(ns::Value v) { state().tGEDFlagDict = std::move(v); }
std::string Global::getCheckTakePhotoTypeStr() { return state().checkTakePhotoTypeStr; }
void Global::setCheckTakePhotoTypeStr(std::string v) {
    state().checkTakePhotoTypeStr = std::move(v);
}
std::string Global::getOrderIdTXStr() { return state().orderIdTXStr; }
void Global::setOrderIdTXStr(std::string v) { state().orderIdTXStr = std::move(v); }
std::string Global::getViewDirection() { return state().viewDirection; }
void Global::setViewDirection(std::string v) { state().viewDirection = std::move(v); }
std::string Global::getMerchant_photoFlag() { return state().merchant_photoFlag; }
void Global::setMerchant_photoFlag(std::string v) { state().merchant_photoFlag = std::move(v); }
ns::Value Global::getJiajiToHomeView() { return state().jiajiToHomeView; }
void Global::setJiajiToHomeView(ns::Value v) { state().jiajiToHomeView = std::move(v); }
ns::Value Global::getBusinessPhotoFlag() { return state().businessPhotoFlag; }
void Global::setBusinessPhotoFlag(ns::Value v) { state().businessPhotoFlag = std::move(v); }
ns::Value Global::getPublicBankCardFlag() { return state().publicBankCardFlag; }
// Writes publicBankCardFlag, the field getPublicBankCardFlag() reads, although the two names
// differ.
void Global::setPublicBankFlag(ns::Value v) { state().publicBankCardFlag = std::move(v); }
int Global::getPos_tieFlag() { return state().pos_tieFlag; }
void Global::setPos_tieFlag(int v) { state().pos_tieFlag = v; }
int Global::getDjl_tieFlag() { return state().djl_tieFlag; }
void Global::setDjl_tieFlag(int v) { state().djl_tieFlag = v; }
ns::Value Global::getShenheInfo() { return state().shenheInfo; }
void Global::setShenheInfo(ns::Value v) { state().shenheInfo = std::move(v); }
ns::Value Global::getApiTypeChild() { return state().apiTypeChild; }
void Global::setApiTypeChild(ns::Value v) { state().apiTypeChild = std::move(v); }
ns::Value Global::getTakePhotoTypeArray() { return state().takePhotoTypeArray; }
void Global::setTakePhotoTypeArray(ns::Value v) { state().takePhotoTypeArray = std::move(v); }
ns::Value Global::getbusinessDic() { return state().businessDic; }
void Global::setbusinessDic(ns::Value v) { state().businessDic = std::move(v); }
ns::Value Global::getTieHavePhoto() { return state().tieHavePhoto; }
void Global::setTieHavePhoto(ns::Value v) { state().tieHavePhoto = std::move(v); }
ns::Value Global::getTieNoPhoto() { return state().tieNoPhoto; }
void Global::setTieNoPhoto(ns::Value v) { state().tieNoPhoto = std::move(v); }
ns::Value Global::getTiePeople() { return state().tiePeople; }
void Global::setTiePeople(ns::Value v) { state().tiePeople = std::move(v); }
ns::Value Global::getTEFlagDict() { return state().tEFlagDict; }
void Global::setTEFlagDict(ns::Value v) { state().tEFlagDict = std::move(v); }
bool Global::getDisplayIndexHelpBtn() { return state().displayIndexHelpBtn; }
void Global::setDisplayIndexHelpBtn(bool v) { state().displayIndexHelpBtn = v; }
bool Global::getPayUserIdCard() { return state().payUserIdCard; }
void Global::setPayUserIdCard(bool v) { state().payUserIdCard = v; }
ns::Value Global::getWECType() { return state().wECType; }
void Global::setWECType(ns::Value v) { state().wECType = std::move(v); }
std::string Global::getVersionNo() { return state().versionNo; }
void Global::setVersionNo(std::string v) { state().versionNo = std::move(v); }
std::string Global::getSerialNo() { return state().serialNo; }
void Global::setSerialNo(std::string v) { state().serialNo = std::move(v); }
std::string Global::getSecretKey() { return state().secretKey; }
void Global::setSecretKey(std::string v) { state().secretKey = std::move(v); }
ns::Value Global::getTimeOut() { return state().timeOut; }
void Global::setTimeOut(ns::Value v) { state().timeOut = std::move(v); }
ns::Value Global::getCodeDate() { return state().codeDate; }
void Global::setCodeDate(ns::Value v) { state().codeDate = std::move(v); }
// Widened from an int field on return, so the result stays within int range; getIdCardCount() does
// the same.
long Global::getSdNo() { return state().sdNo; }
void Global::setSdNo(int v) { state().sdNo = v; }
ns::Value Global::getSender_ob() { return state().sender_ob; }
void Global::setSender_ob(ns::Value v) { state().sender_ob = std::move(v); }
ns::Value Global::getHDWillAppear() { return state().hDWillAppear; }
void Global::setHDWillAppear(ns::Value v) { state().hDWillAppear = std::move(v); }
int Global::getSysInfoNum() { return state().sysInfoNum; }
void Global::setSysInfoNum(int v) { state().sysInfoNum = v; }
bool Global::getIsWillView() { return state().isWillView; }
void Global::setIsWillView(bool v) { state().isWillView = v; }
bool Global::getIsTimeOut() { return state().isTimeOut; }
void Global::setIsTimeOut(bool v) { state().isTimeOut = v; }
bool Global::getIsCustomNav() { return state().isCustomNav; }
void Global::setIsCustomNav(bool v) { state().isCustomNav = v; }
std::string Global::getEmail() { return state().email; }
void Global::setEmail(std::string v) { state().email = std::move(v); }
// Has no setter: the value changes only if reset() reads a different text from Settings.
std::string Global::getPartnerNo() { return state().partnerNo; }
long Global::getIdCardCount() { return state().idCardCount; }
void Global::setIdCardCount(int v) { state().idCardCount = v; }
ns::Value Global::getBasicInfo() { return state().basicInfo; }
void Global::setBasicInfo(ns::Value v) { state().basicInfo = std::move(v); }
// Prepares the logged-out state on the side and assigns it in one step. With versionNo set to "2"
// and checkFlag to 5 beforehand, versionNo is still "2" afterwards and checkFlag is 0.
void Global::logout() {
    State& s = state();
    State fresh;
    // The four clears make the result independent of the initialisers in State. For loginName this
    // matters already: without its clear() it would come back as one space.
    fresh.loginFlag.clear();
    fresh.userGid.clear();
    fresh.loginMobile.clear();
    fresh.loginName.clear();
    // The kept fields must be taken out before the final assignment overwrites them. Moving from
    // them is fine because that assignment gives each of them a value again.
    fresh.webAddressArray = std::move(s.webAddressArray);
    fresh.locationInfoArray = std::move(s.locationInfoArray);
    fresh.versionNo = std::move(s.versionNo);
    fresh.serialNo = std::move(s.serialNo);
    fresh.partnerNo = std::move(s.partnerNo);
    // Drops whatever was not carried over above, secretKey and the timeout fields included.
    s = std::move(fresh);
}

// Unlike logout(), this also discards the web-address table, the last location and a version or
// serial number set at run time, and loginName becomes one space again.
void Global::reset() { state() = State(); }

}  // namespace core
