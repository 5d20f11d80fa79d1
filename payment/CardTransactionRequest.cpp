#include "payment/CardTransactionRequest.h"

#include <cstdio>
#include <initializer_list>

namespace payment {

using core::PluginOperation;

namespace {

std::string f6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

std::string money2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string param(const CardRequestInput& in, const char* key) {
    return in.params.get(key).stringValue();
}

std::string longitude(const CardRequestInput& in) {
    return f6(in.location ? in.location->longitude : 0);
}

std::string latitude(const CardRequestInput& in) {
    return f6(in.location ? in.location->latitude : 0);
}

// The answer fields the server fills in, asked for with "?".
void ask(ns::Dictionary& d, std::initializer_list<const char*> keys) {
    for (const char* k : keys) d.set(k, "?");
}

}  // namespace

CardTransactionRequest::Family CardTransactionRequest::familyFor(PluginOperation op) {
    switch (op) {
        case PluginOperation::Pay:
        case PluginOperation::ConfirmedPay:
        case PluginOperation::ConfirmedPayWithInfo:
            return Family::Payment;
        case PluginOperation::Balance:
            return Family::Balance;
        case PluginOperation::Transfer:
        case PluginOperation::Repay:
            return Family::Transfer;
        default:
            return Family::None;
    }
}

std::string CardTransactionRequest::locationText(const std::optional<core::Location>& location) {
    if (!location) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, "altitude:%f,longitude:%f,latitude:%f", location->altitude,
                  location->longitude, location->latitude);
    return buf;
}

core::ConsumeReq CardTransactionRequest::consumeReq(const CardRequestInput& in) {
    core::ConsumeReq req;
    req.setAppsign(param(in, "appSign"));
    req.setPayeeno(param(in, "payeeNo"));
    req.setPayeename(param(in, "payeeName"));
    req.setPayeephone(param(in, "payeePhone"));
    req.setPayeeemail(param(in, "payeeEmail"));
    req.setPayeesign(param(in, "payeeSign"));
    req.setPayerno(param(in, "payerNo"));
    req.setPayername(param(in, "payerName"));
    req.setPayerphone(param(in, "payerPhone"));
    req.setPayeremail(param(in, "payerEmail"));
    req.setPayersign(param(in, "payerSign"));
    req.setPbcclientgid(in.pbcclientgid);
    req.setEqno(in.eqno);
    req.setDrivertype(in.driverType);
    req.setPhoneeqno(in.phoneEqno);
    req.setPaymoney(money2(in.payMoney));
    req.setCardno(in.cardNo);
    req.setTrackinfo(in.trackInfo);
    req.setCardpassword(in.cipher);
    req.setLoc(locationText(in.location));
    req.setAddinfo(param(in, "addInfo"));
    req.setPhonetype(in.facts.model);
    req.setOsversion(in.facts.systemVersion);
    req.setBackurl(param(in, "backUrl"));
    // The host's own order number wins over the one the screen was given.
    const std::string appOrder = param(in, "appOrderid");
    req.setApporderid(appOrder.empty() ? in.payOrderId : appOrder);
    req.setCard_type(param(in, "card_type"));
    req.setPartner(param(in, "partner"));
    req.setIpAddress(in.ipAddress);
    return req;
}

ns::Dictionary CardTransactionRequest::payment(const core::ConsumeReq& req,
                                               const CardRequestInput& in) {
    ns::Dictionary d{{"type", "KPOS_小蜂鸟_收款"},
                     {"schema", "oem_personal"},
                     {"@用户编号", in.userGid},
                     {"@访问凭证", in.loginFlag},
                     {"@订单号", req.apporderid()},
                     {"@磁道信息", req.trackinfo()},
                     {"@密码密文", req.cardpassword()},
                     {"@付款人手机号", in.phoneNumber},
                     {"@加密类型", req.drivertype()},
                     {"@渠道", "ZoriziZAD"},
                     {"@位置信息", req.loc()},
                     {"@经度", longitude(in)},
                     {"@纬度", latitude(in)},
                     {"@备注1", ""},
                     {"@备注2", ""},
                     {"@备注3", ""},
                     {"@备注4", ""}};
    ask(d, {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回备注1", "@返回备注2",
            "@返回备注3", "@返回备注4", "@返回订单号", "@返回银行卡号", "@银行卡类型",
            "@开户行名称", "@修改时间", "@返回消费金额"});
    return d;
}

ns::Dictionary CardTransactionRequest::balance(const core::ConsumeReq& req,
                                               const CardRequestInput& in) {
    ns::Dictionary d{{"type", "KPOS_查询余额"},
                     {"schema", "oem_personal"},
                     {"@用户编号", in.userGid},
                     {"@访问凭证", in.loginFlag},
                     {"@订单号", in.payOrderId},
                     {"@磁道信息", req.trackinfo()},
                     {"@密码密文", req.cardpassword()},
                     {"@加密类型", req.drivertype()},
                     {"@商户编号", req.partner()},
                     {"@终端类型", in.facts.systemName},
                     {"@终端系统", in.facts.systemVersion},
                     {"@手机串号", ""},
                     {"@版本名", ""},
                     {"@版本号", req.osversion()},
                     {"@渠道", "ZoriziZAD"},
                     {"@位置信息", req.loc()},
                     {"@经度", longitude(in)},
                     {"@纬度", latitude(in)},
                     {"@IP地址", req.ipAddress()},
                     {"@备注1", in.payOrderId},
                     {"@备注2", ""},
                     {"@备注3", ""},
                     {"@备注4", ""}};
    ask(d, {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回银行卡号", "@银行卡余额",
            "@银行卡类型", "@查询时间", "@开户行名称", "@请求类型"});
    return d;
}

ns::Dictionary CardTransactionRequest::transfer(const core::ConsumeReq& req,
                                                const CardRequestInput& in) {
    const auto& t = in.transfer;
    ns::Dictionary d{{"type", "转账还款_转账还款"},
                     {"schema", "oem_personal"},
                     {"prefix", "interface"},
                     {"@用户编号", in.userGid},
                     {"@访问凭证", in.loginFlag},
                     {"@订单号", t ? t->orderId().value_or("") : ""},
                     {"@订单号类型", t ? t->transtype().value_or("") : ""},
                     {"@商户编号", req.partner()},
                     {"@商户名称", param(in, "partnerName")},
                     {"@支付金额", money2(t ? t->totalAmount() : 0)},
                     {"@小蜂鸟编号", req.eqno()},
                     {"@付款卡号", req.cardno()},
                     {"@磁道信息", req.trackinfo()},
                     {"@密码密文", req.cardpassword()},
                     {"@加密类型", req.drivertype()},
                     {"@位置信息", req.loc()},
                     {"@经度", longitude(in)},
                     {"@纬度", latitude(in)},
                     {"@IP地址", req.ipAddress()},
                     {"@手机设备编号", req.phoneeqno()},
                     {"@手机类型", req.phonetype()},
                     {"@手机系统版本号", req.osversion()},
                     {"@插件版本号", "0.0.1"},
                     {"@商户流水号", req.apporderid()}};
    ask(d, {"@请求类型", "@请求响应码", "@请求响应描述", "@订单状态", "@订单描述",
            "@日剩余付款额度", "@月剩余付款额度", "@交易时间"});
    return d;
}

}  // namespace payment
