#pragma once
// The process-wide session store: the access credential and user number that nearly every
// request carries, the merchant's state flags, photo handles and the small hand-overs between
// screens. Memory only; every value starts from its initial value at each launch. Main thread
// only, so there is no lock.
//
// Fields that may be missing are ns::Value (nil until set). The three dictionaries that screens
// extend in place (state flags, guide, limit-raise progress) are handed out by reference; like
// messaging nil, adding to an unset one does nothing:
//     if (auto* d = Global::getGuide().dictionary()) d->set("key3", "guide");

#include <string>

#include "platform/foundation/Value.h"

namespace core {

class Global {
  public:
    Global() = delete;

    static std::string getLoginFlag();
    static void setLoginFlag(std::string v);
    static std::string getUserGid();
    static void setUserGid(std::string v);
    static std::string getLoginMobile();
    static void setLoginMobile(std::string v);
    static std::string getLoginName();
    static void setLoginName(std::string v);
    static std::string getShenfenNo();
    static void setShenfenNo(std::string v);
    static int getIdCardFlag();
    static void setIdCardFlag(int v);
    static int getCheckFlag();
    static void setCheckFlag(int v);
    static ns::Value& getUserInfoFlagDict();  // stored in place: screens add their own keys
    static void setUserInfoFlagDict(ns::Value v);
    static int getNewtieFlag();
    static void setNewtieFlag(int v);
    static ns::Value getNeedPhotoFlag();
    static void setNeedPhotoFlag(ns::Value v);
    static std::string getReTakePhotosStr();
    static void setReTakePhotosStr(std::string v);
    static std::string getPhotosURLStr();
    static void setPhotosURLStr(std::string v);
    static ns::Value getTieJinDu();
    static void setTieJinDu(ns::Value v);
    static ns::Value getWebAddressArray();
    static void setWebAddressArray(ns::Value v);
    static ns::Value getLocationInfoArray();
    static void setLocationInfoArray(ns::Value v);
    static bool getIsDisplayTradeListIcon();
    static void setIsDisplayTradeListIcon(bool v);
    static ns::Value& getGuide();  // stored in place: screens add their own keys
    static void setGuide(ns::Value v);
    static ns::Value& getTGEDFlagDict();  // stored in place: screens add their own keys
    static void setTGEDFlagDict(ns::Value v);
    static std::string getCheckTakePhotoTypeStr();
    static void setCheckTakePhotoTypeStr(std::string v);
    static std::string getOrderIdTXStr();
    static void setOrderIdTXStr(std::string v);
    static std::string getViewDirection();
    static void setViewDirection(std::string v);
    static std::string getMerchant_photoFlag();
    static void setMerchant_photoFlag(std::string v);
    static ns::Value getJiajiToHomeView();
    static void setJiajiToHomeView(ns::Value v);
    static ns::Value getBusinessPhotoFlag();
    static void setBusinessPhotoFlag(ns::Value v);
    static ns::Value getPublicBankCardFlag();
    static void setPublicBankFlag(ns::Value v);
    static int getPos_tieFlag();
    static void setPos_tieFlag(int v);
    static int getDjl_tieFlag();
    static void setDjl_tieFlag(int v);
    static ns::Value getShenheInfo();
    static void setShenheInfo(ns::Value v);
    static ns::Value getApiTypeChild();
    static void setApiTypeChild(ns::Value v);
    static ns::Value getTakePhotoTypeArray();
    static void setTakePhotoTypeArray(ns::Value v);
    static ns::Value getbusinessDic();
    static void setbusinessDic(ns::Value v);
    static ns::Value getTieHavePhoto();
    static void setTieHavePhoto(ns::Value v);
    static ns::Value getTieNoPhoto();
    static void setTieNoPhoto(ns::Value v);
    static ns::Value getTiePeople();
    static void setTiePeople(ns::Value v);
    static ns::Value getTEFlagDict();
    static void setTEFlagDict(ns::Value v);
    static bool getDisplayIndexHelpBtn();
    static void setDisplayIndexHelpBtn(bool v);
    static bool getPayUserIdCard();
    static void setPayUserIdCard(bool v);
    static ns::Value getWECType();
    static void setWECType(ns::Value v);
    static std::string getVersionNo();
    static void setVersionNo(std::string v);
    static std::string getSerialNo();
    static void setSerialNo(std::string v);
    static std::string getSecretKey();
    static void setSecretKey(std::string v);
    static ns::Value getTimeOut();
    static void setTimeOut(ns::Value v);
    static ns::Value getCodeDate();
    static void setCodeDate(ns::Value v);
    static long getSdNo();
    static void setSdNo(int v);
    static ns::Value getSender_ob();
    static void setSender_ob(ns::Value v);
    static ns::Value getHDWillAppear();
    static void setHDWillAppear(ns::Value v);
    static int getSysInfoNum();
    static void setSysInfoNum(int v);
    static bool getIsWillView();
    static void setIsWillView(bool v);
    static bool getIsTimeOut();
    static void setIsTimeOut(bool v);
    static bool getIsCustomNav();
    static void setIsCustomNav(bool v);
    static std::string getEmail();
    static void setEmail(std::string v);
    static std::string getPartnerNo();
    static long getIdCardCount();
    static void setIdCardCount(int v);
    static ns::Value getBasicInfo();
    static void setBasicInfo(ns::Value v);
    // Logout: the mobile, credential, user number and name become "" and every other field of
    // the merchant's session goes back to its initial value, so nothing of this merchant is
    // left for the next login. The web-address table, the last location and the fixed identity
    // values are not the merchant's and stay.
    static void logout();

    // Every field back to its launch value (tests, and a fresh start).
    static void reset();
};

}  // namespace core
