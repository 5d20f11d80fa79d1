// The PIN screen's card transaction requests, built without a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payment/CardTransactionRequest.h"

using core::PluginOperation;
using payment::CardRequestInput;
using payment::CardTransactionRequest;
using Family = CardTransactionRequest::Family;

namespace {

CardRequestInput input() {
    CardRequestInput in;
    in.facts = sys::DeviceFacts{"phone-7", "Linux", "6.1"};
    in.location = core::Location{12.5, 116.25, 39.75};
    in.params = ns::Dictionary{
        {"appSign", "SIGN"},        {"payeeNo", "E-NO"},          {"payeeName", "E-NAME"},
        {"payeePhone", "E-PHONE"},  {"payeeEmail", "E-MAIL"},     {"payeeSign", "E-SIGN"},
        {"payerNo", "R-NO"},        {"payerName", "R-NAME"},      {"payerPhone", "R-PHONE"},
        {"payerEmail", "R-MAIL"},   {"payerSign", "R-SIGN"},      {"addInfo", "ADD"},
        {"backUrl", "http://back"}, {"appOrderid", "HOST-ORDER"}, {"card_type", "1"},
        {"partner", "PARTNER-9"},   {"partnerName", "小店"}};
    core::Transfer t;
    t.setOrderId(std::string("T-ORDER"));
    t.setTranstype(std::string("transfer"));
    t.setTotalAmount(12.25);
    in.transfer = t;
    in.ipAddress = "10.0.0.9";
    in.userGid = "GID-1";
    in.loginFlag = "CRED-1";
    in.pbcclientgid = "PBC";
    in.eqno = "SN-77";
    in.driverType = "TVLink";
    in.phoneEqno = "UUID-5";
    in.cardNo = "6222020000000000001";
    in.trackInfo = "TRACK";
    in.cipher = "CIPHER";
    in.phoneNumber = "13800000000";
    in.payOrderId = "SCREEN-ORDER";
    in.payMoney = 8.5;
    return in;
}

// The fields the server fills in are asked for with "?"; the rest must be as expected, in order.
void expectFields(const ns::Dictionary& d,
                  const std::vector<std::pair<std::string, std::string>>& given,
                  const std::vector<std::string>& asked) {
    ASSERT_EQ(d.size(), given.size() + asked.size());
    const std::vector<std::string> keys = d.keys();
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(keys[i], given[i].first);
        EXPECT_EQ(d.get(given[i].first).stringValue(), given[i].second) << given[i].first;
    }
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(keys[given.size() + i], asked[i]);
        EXPECT_EQ(d.get(asked[i]).stringValue(), "?") << asked[i];
    }
}

}  // namespace

TEST(CardTransactionRequestTest, EachOperationPicksItsRequestOrNone) {
    const struct {
        PluginOperation op;
        Family family;
    } cases[] = {
        {PluginOperation::Pay, Family::Payment},
        {PluginOperation::Balance, Family::Balance},
        {PluginOperation::BindCard, Family::None},
        {PluginOperation::Transfer, Family::Transfer},
        {PluginOperation::Repay, Family::Transfer},
        {PluginOperation::ReadCardNo, Family::None},
        {PluginOperation::ReadReaderNo, Family::None},
        {PluginOperation::ConfirmedPay, Family::Payment},
        {PluginOperation::IdentityAuth, Family::None},
        {PluginOperation::TradeRecords, Family::None},
        {PluginOperation::ConfirmedPayWithInfo, Family::Payment},
        {static_cast<PluginOperation>(-1), Family::None},
        {static_cast<PluginOperation>(11), Family::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_EQ(CardTransactionRequest::familyFor(c.op), c.family);
    }
}

TEST(CardTransactionRequestTest, TheRecordTakesTheHostsPartiesTheCardAndThePhone) {
    const core::ConsumeReq req = CardTransactionRequest::consumeReq(input());
    const std::vector<std::pair<std::string, std::string>> fields = {
        {req.appsign(), "SIGN"},
        {req.payeeno(), "E-NO"},
        {req.payeename(), "E-NAME"},
        {req.payeephone(), "E-PHONE"},
        {req.payeeemail(), "E-MAIL"},
        {req.payeesign(), "E-SIGN"},
        {req.payerno(), "R-NO"},
        {req.payername(), "R-NAME"},
        {req.payerphone(), "R-PHONE"},
        {req.payeremail(), "R-MAIL"},
        {req.payersign(), "R-SIGN"},
        {req.pbcclientgid(), "PBC"},
        {req.eqno(), "SN-77"},
        {req.drivertype(), "TVLink"},
        {req.phoneeqno(), "UUID-5"},
        {req.paymoney(), "8.50"},
        {req.cardno(), "6222020000000000001"},
        {req.trackinfo(), "TRACK"},
        {req.cardpassword(), "CIPHER"},
        {req.loc(), "altitude:12.500000,longitude:116.250000,latitude:39.750000"},
        {req.addinfo(), "ADD"},
        {req.phonetype(), "phone-7"},
        {req.osversion(), "6.1"},
        {req.backurl(), "http://back"},
        {req.apporderid(), "HOST-ORDER"},
        {req.card_type(), "1"},
        {req.partner(), "PARTNER-9"},
        {req.ipAddress(), "10.0.0.9"},
    };
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
}

TEST(CardTransactionRequestTest, WithoutAHostOrderOrAFixTheScreensOrderAndNoPlaceAreSent) {
    CardRequestInput in = input();
    in.params.remove("appOrderid");
    in.location.reset();
    const core::ConsumeReq req = CardTransactionRequest::consumeReq(in);
    EXPECT_EQ(req.apporderid(), "SCREEN-ORDER");
    EXPECT_EQ(req.loc(), "");
    const ns::Dictionary d = CardTransactionRequest::payment(req, in);
    EXPECT_EQ(d.get("@订单号").stringValue(), "SCREEN-ORDER");
    EXPECT_EQ(d.get("@经度").stringValue(), "0.000000");
    EXPECT_EQ(d.get("@纬度").stringValue(), "0.000000");
    EXPECT_EQ(d.get("@位置信息").stringValue(), "");
}

TEST(CardTransactionRequestTest, APaymentSendsTheCardThePinAndThePayersPhone) {
    const CardRequestInput in = input();
    const ns::Dictionary d =
        CardTransactionRequest::payment(CardTransactionRequest::consumeReq(in), in);
    expectFields(d,
                 {{"type", "KPOS_小蜂鸟_收款"},
                  {"schema", "oem_personal"},
                  {"@用户编号", "GID-1"},
                  {"@访问凭证", "CRED-1"},
                  {"@订单号", "HOST-ORDER"},
                  {"@磁道信息", "TRACK"},
                  {"@密码密文", "CIPHER"},
                  {"@付款人手机号", "13800000000"},
                  {"@加密类型", "TVLink"},
                  {"@渠道", "ZoriziZAD"},
                  {"@位置信息", "altitude:12.500000,longitude:116.250000,latitude:39.750000"},
                  {"@经度", "116.250000"},
                  {"@纬度", "39.750000"},
                  {"@备注1", ""},
                  {"@备注2", ""},
                  {"@备注3", ""},
                  {"@备注4", ""}},
                 {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回备注1", "@返回备注2",
                  "@返回备注3", "@返回备注4", "@返回订单号", "@返回银行卡号", "@银行卡类型",
                  "@开户行名称", "@修改时间", "@返回消费金额"});
}

TEST(CardTransactionRequestTest, ABalanceQuerySendsTheScreensOrderAndThePhonesSystem) {
    const CardRequestInput in = input();
    const ns::Dictionary d =
        CardTransactionRequest::balance(CardTransactionRequest::consumeReq(in), in);
    expectFields(d,
                 {{"type", "KPOS_查询余额"},
                  {"schema", "oem_personal"},
                  {"@用户编号", "GID-1"},
                  {"@访问凭证", "CRED-1"},
                  {"@订单号", "SCREEN-ORDER"},
                  {"@磁道信息", "TRACK"},
                  {"@密码密文", "CIPHER"},
                  {"@加密类型", "TVLink"},
                  {"@商户编号", "PARTNER-9"},
                  {"@终端类型", "Linux"},
                  {"@终端系统", "6.1"},
                  {"@手机串号", ""},
                  {"@版本名", ""},
                  {"@版本号", "6.1"},
                  {"@渠道", "ZoriziZAD"},
                  {"@位置信息", "altitude:12.500000,longitude:116.250000,latitude:39.750000"},
                  {"@经度", "116.250000"},
                  {"@纬度", "39.750000"},
                  {"@IP地址", "10.0.0.9"},
                  {"@备注1", "SCREEN-ORDER"},
                  {"@备注2", ""},
                  {"@备注3", ""},
                  {"@备注4", ""}},
                 {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回银行卡号", "@银行卡余额",
                  "@银行卡类型", "@查询时间", "@开户行名称", "@请求类型"});
}

TEST(CardTransactionRequestTest, ATransferSendsTheOrderOfTheCurrentTransfer) {
    const CardRequestInput in = input();
    const ns::Dictionary d =
        CardTransactionRequest::transfer(CardTransactionRequest::consumeReq(in), in);
    expectFields(d,
                 {{"type", "转账还款_转账还款"},
                  {"schema", "oem_personal"},
                  {"prefix", "interface"},
                  {"@用户编号", "GID-1"},
                  {"@访问凭证", "CRED-1"},
                  {"@订单号", "T-ORDER"},
                  {"@订单号类型", "transfer"},
                  {"@商户编号", "PARTNER-9"},
                  {"@商户名称", "小店"},
                  {"@支付金额", "12.25"},
                  {"@小蜂鸟编号", "SN-77"},
                  {"@付款卡号", "6222020000000000001"},
                  {"@磁道信息", "TRACK"},
                  {"@密码密文", "CIPHER"},
                  {"@加密类型", "TVLink"},
                  {"@位置信息", "altitude:12.500000,longitude:116.250000,latitude:39.750000"},
                  {"@经度", "116.250000"},
                  {"@纬度", "39.750000"},
                  {"@IP地址", "10.0.0.9"},
                  {"@手机设备编号", "UUID-5"},
                  {"@手机类型", "phone-7"},
                  {"@手机系统版本号", "6.1"},
                  {"@插件版本号", "0.0.1"},
                  {"@商户流水号", "HOST-ORDER"}},
                 {"@请求类型", "@请求响应码", "@请求响应描述", "@订单状态", "@订单描述",
                  "@日剩余付款额度", "@月剩余付款额度", "@交易时间"});
}

TEST(CardTransactionRequestTest, ATransferWithoutACurrentTransferSendsNoOrderAndNoAmount) {
    CardRequestInput in = input();
    in.transfer.reset();
    const ns::Dictionary d =
        CardTransactionRequest::transfer(CardTransactionRequest::consumeReq(in), in);
    EXPECT_EQ(d.get("@订单号").stringValue(), "");
    EXPECT_EQ(d.get("@订单号类型").stringValue(), "");
    EXPECT_EQ(d.get("@支付金额").stringValue(), "0.00");
}
