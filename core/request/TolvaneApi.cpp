#include "core/request/TolvaneApi.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/request/HttpConn.h"
#include "core/request/RequestEnvelope.h"
#include "core/util/CommonUtil.h"
#include "core/util/StringUtil.h"

namespace core {

namespace {

struct Attr {
    const char* name;
    std::string value;
    bool singleQuoted = false;
    bool twoBlanks = false;  // two blanks before this attribute instead of one
};

Attr single(const char* name, std::string value) {
    return Attr{name, std::move(value), true, false};
}
Attr wide(const char* name, std::string value) { return Attr{name, std::move(value), false, true}; }

// Values come from screens and card data: escape them so that none can end an attribute.
std::string xmlEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string xmlRequest(const char* type, bool twoBlanksAfterElement,
                       const std::vector<Attr>& attrs) {
    std::string text = "req=<request";
    text += twoBlanksAfterElement ? "  " : " ";
    text += "type=\"";
    text += type;
    text += '"';
    for (const Attr& a : attrs) {
        text += a.twoBlanks ? "  " : " ";
        text += a.name;
        text += '=';
        const char q = a.singleQuoted ? '\'' : '"';
        text += q;
        text += xmlEscape(a.value);
        text += q;
    }
    text += "></request>";
    return text;
}

// Amounts go out as "%.2f" through the one money formatter.
std::string money(double amount) { return StringUtil::stringMoneyFormat2(ns::Value(amount)); }

std::string text(const Transfer::Text& t) { return t.value_or(""); }

// The fields the card requests share, in groups that keep each request's own order.
using Attrs = std::vector<Attr>;

Attrs join(std::initializer_list<Attrs> groups) {
    Attrs all;
    for (const Attrs& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

// Who asks and from which device; withOrder puts the order number between the two.
Attrs opening(const ConsumeReq& r, bool withOrder = false) {
    Attrs a = {{"appsign", r.appsign()}, {"pbcclientgid", r.pbcclientgid()}};
    if (withOrder) a.push_back({"apporderid", r.apporderid()});
    a.push_back({"eqno", r.eqno()});
    a.push_back({"phoneeqno", r.phoneeqno()});
    return a;
}

// The card as read.
Attrs card(const ConsumeReq& r) {
    return {{"cardno", r.cardno()},
            wide("trackinfo", r.trackinfo()),
            {"cardpassword", r.cardpassword()}};
}

Attrs payee(const ConsumeReq& r, bool contacts, bool wideSign) {
    Attrs a = {{"payeeno", r.payeeno()}, {"payeename", r.payeename()}};
    if (contacts) {
        a.push_back({"payeephone", r.payeephone()});
        a.push_back({"payeeemail", r.payeeemail()});
    }
    a.push_back(wideSign ? wide("payeesign", r.payeesign()) : Attr{"payeesign", r.payeesign()});
    return a;
}

// What the reader shows and adds beside the card.
Attrs readerTexts(const ConsumeReq& r) {
    return {{"displayinfo", r.displayinfo()}, {"addinfo", r.addinfo()}};
}

// What the reader said beside the card.
Attrs reading(const ConsumeReq& r) {
    return join({{{"drivertype", r.drivertype()}}, readerTexts(r)});
}

Attrs payer(const ConsumeReq& r, bool wideSign) {
    return {{"payerno", r.payerno()},
            {"payername", r.payername()},
            {"payerphone", r.payerphone()},
            {"payeremail", r.payeremail()},
            wideSign ? wide("payersign", r.payersign()) : Attr{"payersign", r.payersign()}};
}

Attrs phone(const ConsumeReq& r) {
    return {{"phonetype", r.phonetype()}, {"osversion", r.osversion()}};
}

std::string consumeActivity(const char* type, const ConsumeReq& r, bool verify,
                            const std::string& answerData) {
    Attrs attrs = join({opening(r),
                        {{"paymoney", r.paymoney()}},
                        card(r),
                        payee(r, true, true),
                        payer(r, true),
                        reading(r),
                        {{"receivephone", r.receivephone()}, single("loc", r.loc())},
                        phone(r),
                        {{"backurl", r.backurl()}, {"apporderid", r.apporderid()}}});
    if (verify) {
        attrs.push_back({"allowcardtype", r.card_type()});
        attrs.push_back({"answer_data", answerData});
    }
    return xmlRequest(type, true, attrs);
}

}  // namespace

bool TolvaneApi::post(const std::string& body) {
    auto conn = HttpConn::create();
    conn->setDelegate(httpConnDelegate_);
    return conn->post(body);
}

bool TolvaneApi::postTo(const std::string& body) {
    auto conn = HttpConn::create();
    conn->setDelegate(httpConnDelegate_);
    return conn->postTo(body);
}

bool TolvaneApi::requestConn(const ns::Dictionary& envelope) {
    if (envelope.empty()) return false;
    const std::optional<std::string> body = RequestEnvelope::keyValueText(envelope, true);
    if (!body) {
        // The server would split this text differently from what was meant: never send it.
        if (httpConnDelegate_) httpConnDelegate_->didHttpFail("");
        return false;
    }
    return post(*body);
}

bool TolvaneApi::bindcard(const ConsumeReq& r) {
    return post(xmlRequest("bindcard", true,
                           join({opening(r),
                                 card(r),
                                 payee(r, false, false),
                                 reading(r),
                                 {single("loc", r.loc()), {"serialnumber", r.serialnumber()}},
                                 phone(r)})));
}

bool TolvaneApi::drivers(const std::string& appsign) {
    return postTo(xmlRequest("drivers", false, {{"appsign", appsign}}));
}

bool TolvaneApi::downloadkey(const std::string& appsign, const std::string& usereqno,
                             const std::string& trackinfo, const std::string& addinfo,
                             const std::string& drivertype) {
    return postTo(xmlRequest("downloadkey", false,
                             {{"appsign", appsign},
                              {"usereqno", usereqno},
                              {"trackinfo", trackinfo},
                              {"addinfo", addinfo},
                              {"drivertype", drivertype}}));
}

bool TolvaneApi::uploadphone(const std::string& pbcclientgid, const std::string& receivephone,
                             const std::string& payeeno) {
    return post(xmlRequest(
        "uploadphone", false,
        {{"pbcclientgid", pbcclientgid}, {"receivephone", receivephone}, {"payeeno", payeeno}}));
}

void TolvaneApi::usersign(const std::string& appsign, const std::string& pbcclientgid,
                          const std::string& usersignature) {
    post(xmlRequest("usersign", false,
                    {{"appsign", appsign},
                     {"pbcclientgid", pbcclientgid},
                     single("usersignature", usersignature)}));
}

bool TolvaneApi::querycardinfo(const std::string& appsign, const std::string& payeeno,
                               const std::string& payeesign, const std::string& bankcardno,
                               const std::string& tradetype, const std::string& transfermoney) {
    return post(xmlRequest("querycardinfo", false,
                           {{"appsign", appsign},
                            {"payeeno", payeeno},
                            {"payeesign", payeesign},
                            {"cardno", bankcardno},
                            {"tradetype", tradetype},
                            {"transfermoney", transfermoney}}));
}

bool TolvaneApi::consume_activity(const ConsumeReq& r) {
    return post(consumeActivity("consumenew_activity", r, false, ""));
}

bool TolvaneApi::query(const ConsumeReq& r) {
    return post(xmlRequest("query", true,
                           join({opening(r),
                                 card(r),
                                 payee(r, true, false),
                                 reading(r),
                                 {single("loc", r.loc())},
                                 phone(r)})));
}

bool TolvaneApi::transaction_verify(const ConsumeReq& r, const std::string& answer_data) {
    return post(consumeActivity("transaction_verify", r, true, answer_data));
}

bool TolvaneApi::transaction_verify_balance(const ConsumeReq& r, const std::string& answer_data) {
    return post(xmlRequest(
        "transaction_verify_balance", false,
        join({opening(r, true),
              readerTexts(r),
              {{"cardno", r.cardno()}, {"trackinfo", r.trackinfo()}, single("loc", r.loc())},
              payee(r, true, false),
              payer(r, false),
              {{"drivertype", r.drivertype()},
               {"phonetype", r.phonetype()},
               {"phoneos", r.phoneos()},
               {"osversion", r.osversion()},
               {"zysign", r.zysign()},
               {"deviceinfo", r.deviceinfo()},
               {"answer_data", answer_data}}})));
}

// The card request's payee goes out as the agent; the payee is the transfer's.
bool TolvaneApi::creditrepayment(const ConsumeReq& r, const Transfer& t) {
    return post(xmlRequest(
        "creditrepayment", false,
        join({opening(r, true),
              {{"transfermoney", money(t.amount())}, {"paymoney", money(t.totalAmount())}},
              readerTexts(r),
              {{"cardno", r.cardno()},
               {"cardpassword", r.cardpassword()},
               {"trackinfo", r.trackinfo()},
               single("loc", r.loc()),
               {"payeephone", text(t.payeePhone())},
               {"payername", text(t.payerName())},
               {"payerphone", text(t.payerPhone())},
               {"agentno", r.payeeno()},
               {"agentname", r.payeename()},
               {"agentsign", r.payeesign()},
               {"payeename", text(t.payeeName())},
               {"payeecardno", text(t.payeeAccount())},
               {"payeebankname", text(t.payeeOpenBank())},
               {"drivertype", r.drivertype()},
               {"backurl", r.backurl()}},
              phone(r),
              {{"transferspeed", text(t.transferSpeed())}}})));
}

bool TolvaneApi::consume(const std::string& t) { return post(t); }
bool TolvaneApi::query_new(const std::string& t) { return post(t); }
bool TolvaneApi::checkorderstate(const std::string& t) { return post(t); }
bool TolvaneApi::validateCodeSign(const std::string& t) { return post(t); }
bool TolvaneApi::querycardinfo(const std::string& t) { return post(t); }
bool TolvaneApi::checktransferstate(const std::string& t) { return post(t); }
bool TolvaneApi::bankcardtransfer(const std::string& t, const Transfer&) { return post(t); }
bool TolvaneApi::transaction_verify_transferpayments(const std::string& t, const Transfer&,
                                                     const std::string&) {
    return post(t);
}

bool TolvaneApi::createOrder(const std::string& t, const std::string& url) {
    auto conn = HttpConn::create();
    conn->setDelegate(httpConnDelegate_);
    return conn->postWithUrl(t, url);
}

std::string TolvaneApi::createMD5(const std::string& t) const { return CommonUtil::md5_sign(t); }

}  // namespace core
