#pragma once
// The plug-in road: turns a request into a text body and posts it with a new HttpConn whose
// delegate is this object's httpConnDelegate. Either the signed envelope written as
// "key=value" pairs joined by "&&", or an XML request text
// ("req=<request type=\"...\" ...></request>"). Attribute values are XML-escaped; a value that
// would change how an "&&" text splits is refused.

#include <memory>
#include <string>

#include "core/model/Transfer.h"
#include "core/request/ConsumeReq.h"
#include "core/request/HttpConnDelegate.h"
#include "platform/foundation/Value.h"

namespace core {

class TolvaneApi {
  public:
    const std::shared_ptr<HttpConnDelegate>& httpConnDelegate() const { return httpConnDelegate_; }
    void setHttpConnDelegate(std::shared_ptr<HttpConnDelegate> d) {
        httpConnDelegate_ = std::move(d);
    }

    // The envelope ("req", "encryptData" = the JSON text, "queryType", "merchantNo") as an "&&"
    // text with "encryptData" replaced by the signature, posted to the OEM entry. False for an
    // empty envelope (nothing sent, no callback), and, after didHttpFail, when a value would
    // change how the text splits or the post could not start.
    bool requestConn(const ns::Dictionary& envelope);

    // XML requests; "drivers" and "downloadkey" go to the POS centre, the rest to the OEM entry.
    bool bindcard(const ConsumeReq& req);
    bool drivers(const std::string& appsign);
    bool downloadkey(const std::string& appsign, const std::string& usereqno,
                     const std::string& trackinfo, const std::string& addinfo,
                     const std::string& drivertype);
    bool uploadphone(const std::string& pbcclientgid, const std::string& receivephone,
                     const std::string& payeeno);
    void usersign(const std::string& appsign, const std::string& pbcclientgid,
                  const std::string& usersignature);
    bool querycardinfo(const std::string& appsign, const std::string& payeeno,
                       const std::string& payeesign, const std::string& bankcardno,
                       const std::string& tradetype, const std::string& transfermoney);
    bool consume_activity(const ConsumeReq& req);
    bool query(const ConsumeReq& req);
    bool transaction_verify(const ConsumeReq& req, const std::string& answer_data);
    bool transaction_verify_balance(const ConsumeReq& req, const std::string& answer_data);
    bool creditrepayment(const ConsumeReq& req, const Transfer& transfer);

    // Texts the caller built, posted unchanged to the OEM entry.
    bool consume(const std::string& text);
    bool query_new(const std::string& text);
    bool checkorderstate(const std::string& text);
    bool validateCodeSign(const std::string& text);
    bool querycardinfo(const std::string& text);
    bool checktransferstate(const std::string& text);
    bool bankcardtransfer(const std::string& text, const Transfer& transfer);
    bool transaction_verify_transferpayments(const std::string& text, const Transfer& transfer,
                                             const std::string& answer_data);
    // Posts the text to the given URL.
    bool createOrder(const std::string& text, const std::string& url);

    // Upper-case hex MD5 of the text's UTF-8 bytes.
    std::string createMD5(const std::string& text) const;

  private:
    bool post(const std::string& text);
    bool postTo(const std::string& text);

    std::shared_ptr<HttpConnDelegate> httpConnDelegate_;
};

}  // namespace core
