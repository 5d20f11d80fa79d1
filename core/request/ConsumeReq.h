#pragma once
// One card transaction request of the plug-in screens; the XML requests take their attributes
// from it. Every field is a text, empty until set. cardpassword holds the PIN block and
// trackinfo the track data: never log them.

#include <string>
#include <utility>

namespace core {

class ConsumeReq {
  public:
    const std::string& appsign() const { return appsign_; }
    void setAppsign(std::string v) { appsign_ = std::move(v); }
    const std::string& pbcclientgid() const { return pbcclientgid_; }
    void setPbcclientgid(std::string v) { pbcclientgid_ = std::move(v); }
    const std::string& apporderid() const { return apporderid_; }
    void setApporderid(std::string v) { apporderid_ = std::move(v); }
    const std::string& eqno() const { return eqno_; }
    void setEqno(std::string v) { eqno_ = std::move(v); }
    const std::string& phoneeqno() const { return phoneeqno_; }
    void setPhoneeqno(std::string v) { phoneeqno_ = std::move(v); }
    const std::string& paymoney() const { return paymoney_; }
    void setPaymoney(std::string v) { paymoney_ = std::move(v); }
    const std::string& displayinfo() const { return displayinfo_; }
    void setDisplayinfo(std::string v) { displayinfo_ = std::move(v); }
    const std::string& addinfo() const { return addinfo_; }
    void setAddinfo(std::string v) { addinfo_ = std::move(v); }
    const std::string& cardno() const { return cardno_; }
    void setCardno(std::string v) { cardno_ = std::move(v); }
    const std::string& cardpassword() const { return cardpassword_; }
    void setCardpassword(std::string v) { cardpassword_ = std::move(v); }
    const std::string& trackinfo() const { return trackinfo_; }
    void setTrackinfo(std::string v) { trackinfo_ = std::move(v); }
    const std::string& loc() const { return loc_; }
    void setLoc(std::string v) { loc_ = std::move(v); }
    const std::string& receivephone() const { return receivephone_; }
    void setReceivephone(std::string v) { receivephone_ = std::move(v); }
    const std::string& payeeno() const { return payeeno_; }
    void setPayeeno(std::string v) { payeeno_ = std::move(v); }
    const std::string& payeename() const { return payeename_; }
    void setPayeename(std::string v) { payeename_ = std::move(v); }
    const std::string& payeephone() const { return payeephone_; }
    void setPayeephone(std::string v) { payeephone_ = std::move(v); }
    const std::string& payeeemail() const { return payeeemail_; }
    void setPayeeemail(std::string v) { payeeemail_ = std::move(v); }
    const std::string& payeesign() const { return payeesign_; }
    void setPayeesign(std::string v) { payeesign_ = std::move(v); }
    const std::string& payerno() const { return payerno_; }
    void setPayerno(std::string v) { payerno_ = std::move(v); }
    const std::string& payername() const { return payername_; }
    void setPayername(std::string v) { payername_ = std::move(v); }
    const std::string& payerphone() const { return payerphone_; }
    void setPayerphone(std::string v) { payerphone_ = std::move(v); }
    const std::string& payeremail() const { return payeremail_; }
    void setPayeremail(std::string v) { payeremail_ = std::move(v); }
    const std::string& payersign() const { return payersign_; }
    void setPayersign(std::string v) { payersign_ = std::move(v); }
    const std::string& drivertype() const { return drivertype_; }
    void setDrivertype(std::string v) { drivertype_ = std::move(v); }
    const std::string& serialnumber() const { return serialnumber_; }
    void setSerialnumber(std::string v) { serialnumber_ = std::move(v); }
    const std::string& phoneos() const { return phoneos_; }
    void setPhoneos(std::string v) { phoneos_ = std::move(v); }
    const std::string& phonetype() const { return phonetype_; }
    void setPhonetype(std::string v) { phonetype_ = std::move(v); }
    const std::string& osversion() const { return osversion_; }
    void setOsversion(std::string v) { osversion_ = std::move(v); }
    const std::string& backurl() const { return backurl_; }
    void setBackurl(std::string v) { backurl_ = std::move(v); }
    const std::string& card_type() const { return card_type_; }
    void setCard_type(std::string v) { card_type_ = std::move(v); }
    const std::string& zysign() const { return zysign_; }
    void setZysign(std::string v) { zysign_ = std::move(v); }
    const std::string& deviceinfo() const { return deviceinfo_; }
    void setDeviceinfo(std::string v) { deviceinfo_ = std::move(v); }
    const std::string& partner() const { return partner_; }
    void setPartner(std::string v) { partner_ = std::move(v); }
    const std::string& ipAddress() const { return ipAddress_; }
    void setIpAddress(std::string v) { ipAddress_ = std::move(v); }

  private:
    std::string appsign_;
    std::string pbcclientgid_;
    std::string apporderid_;
    std::string eqno_;
    std::string phoneeqno_;
    std::string paymoney_;
    std::string displayinfo_;
    std::string addinfo_;
    std::string cardno_;
    std::string cardpassword_;
    std::string trackinfo_;
    std::string loc_;
    std::string receivephone_;
    std::string payeeno_;
    std::string payeename_;
    std::string payeephone_;
    std::string payeeemail_;
    std::string payeesign_;
    std::string payerno_;
    std::string payername_;
    std::string payerphone_;
    std::string payeremail_;
    std::string payersign_;
    std::string drivertype_;
    std::string serialnumber_;
    std::string phoneos_;
    std::string phonetype_;
    std::string osversion_;
    std::string backurl_;
    std::string card_type_;
    std::string zysign_;
    std::string deviceinfo_;
    std::string partner_;
    std::string ipAddress_;
};

}  // namespace core
