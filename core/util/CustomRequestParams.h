/*
 * Holds the values of one request as plain strings and offers one static method that turns them
 * into a body. A caller starts from the device-filled record or an empty one, sets what it knows,
 * and passes the record by const reference, so building a body leaves it unchanged. No setter
 * checks its value; the only refusals happen while the body is built.
 */
#pragma once
// A request-parameter record and the key-value body built from it (nothing sends it yet).

#include <string>
#include <utility>

#include "platform/foundation/Value.h"

namespace core {

// A copyable value type without locking; two copies share nothing.
class CustomRequestParams {
  public:
    // A record with deviceModel = the device's system name and deviceSystemName = its version
    // (sys::Device::facts()).
    static CustomRequestParams initWithInitParams();

    // The getters return references into the record: they last as long as it does and show later
    // changes. This value is written twice, as a key of the JSON text and as the envelope's
    // "merchantNo".
    const std::string& partnerNo() const { return partnerNo_; }
    // The setters take their argument by value and move it in, so a temporary or a moved string is
    // stored without a further copy.
    void setPartnerNo(std::string v) { partnerNo_ = std::move(v); }
    // Goes out under the terminal-type key, and the next field under the terminal-system key.
    // initWithInitParams fills just these two.
    const std::string& deviceModel() const { return deviceModel_; }
    void setDeviceModel(std::string v) { deviceModel_ = std::move(v); }
    const std::string& deviceSystemName() const { return deviceSystemName_; }
    void setDeviceSystemName(std::string v) { deviceSystemName_ = std::move(v); }
    const std::string& UUID() const { return UUID_; }
    void setUUID(std::string v) { UUID_ = std::move(v); }
    // Used in several places: it fills its own remark key and all four return-remark keys, so
    // changing it changes five entries of the JSON text. The other three remarks fill one key
    // each.
    const std::string& remark1() const { return remark1_; }
    void setRemark1(std::string v) { remark1_ = std::move(v); }
    const std::string& remark2() const { return remark2_; }
    void setRemark2(std::string v) { remark2_ = std::move(v); }
    const std::string& remark3() const { return remark3_; }
    void setRemark3(std::string v) { remark3_ = std::move(v); }
    const std::string& remark4() const { return remark4_; }
    void setRemark4(std::string v) { remark4_ = std::move(v); }
    // Also written twice: inside the JSON text and as the envelope's "queryType".
    const std::string& queryType() const { return queryType_; }
    void setQueryType(std::string v) { queryType_ = std::move(v); }
    const std::string& returnCode() const { return returnCode_; }
    void setReturnCode(std::string v) { returnCode_ = std::move(v); }
    const std::string& returnMsg() const { return returnMsg_; }
    void setReturnMsg(std::string v) { returnMsg_ = std::move(v); }
    const std::string& Ip() const { return Ip_; }
    void setIp(std::string v) { Ip_ = std::move(v); }
    // Coordinates are kept as text and passed on unparsed, so their format is up to whoever sets
    // them.
    const std::string& latitude() const { return latitude_; }
    void setLatitude(std::string v) { latitude_ = std::move(v); }
    const std::string& longitude() const { return longitude_; }
    void setLongitude(std::string v) { longitude_ = std::move(v); }
    const std::string& locationInfo() const { return locationInfo_; }
    void setLocationInfo(std::string v) { locationInfo_ = std::move(v); }
    const std::string& versionName() const { return versionName_; }
    void setVersionName(std::string v) { versionName_ = std::move(v); }
    const std::string& chanel() const { return chanel_; }
    void setChanel(std::string v) { chanel_ = std::move(v); }
    const std::string& versionNo() const { return versionNo_; }
    void setVersionNo(std::string v) { versionNo_ = std::move(v); }
    // This field and the two SMS fields after it stay in the record; createRequestLogin does not
    // write them into the body.
    const std::string& mobileNumber() const { return mobileNumber_; }
    void setMobileNumber(std::string v) { mobileNumber_ = std::move(v); }
    const std::string& smsCode() const { return smsCode_; }
    void setSmsCode(std::string v) { smsCode_ = std::move(v); }
    const std::string& smsCodeType() const { return smsCodeType_; }
    void setSmsCodeType(std::string v) { smsCodeType_ = std::move(v); }

    // The body of a plug-in-road request: the record's fields as a JSON text, wrapped in the
    // four-field envelope and joined as "key=value" pairs separated by "&&". Kind 0 is a login.
    // Answers "" when the JSON text cannot be written or a value would split the body ("&&").
    static std::string createRequestLogin(const CustomRequestParams& params, int requestType);

  private:
    // Takes the dictionary by value and returns it, so the caller moves it through instead of
    // sharing it.
    static ns::Dictionary reqLogin(ns::Dictionary dict, const CustomRequestParams& params);

    // The fields start as empty strings. createRequestLogin sets its keys whether or not a field
    // was filled, so an unset value does not remove its key.
    std::string partnerNo_;
    std::string deviceModel_;
    std::string deviceSystemName_;
    std::string UUID_;
    std::string remark1_;
    std::string remark2_;
    std::string remark3_;
    std::string remark4_;
    std::string queryType_;
    std::string returnCode_;
    std::string returnMsg_;
    std::string Ip_;
    std::string latitude_;
    std::string longitude_;
    std::string locationInfo_;
    std::string versionName_;
    std::string chanel_;
    std::string versionNo_;
    std::string mobileNumber_;
    std::string smsCode_;
    std::string smsCodeType_;
};

}  // namespace core
