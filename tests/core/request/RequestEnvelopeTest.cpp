#include <gtest/gtest.h>

#include <string>

#include "core/json/JSONParser.h"
#include "core/request/POSApi.h"
#include "core/request/RequestEnvelope.h"
#include "core/session/Global.h"
#include "platform/foundation/Settings.h"

using namespace core;

namespace {

using Variant = RequestEnvelope::Variant;

class RequestEnvelopeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = ns::Settings::shared();
        s.set("deviceModel", "iPhone");
        s.set("deviceSystemName", "iPhone OS");
        s.set("deviceSystemVersion", "7.1");
        // The screens' phone version is not the requests' device.
        s.set("systemVersion", "6.0");
        Global::reset();
    }
    void TearDown() override {
        auto& s = ns::Settings::shared();
        for (const char* k : {"deviceModel", "deviceSystemName", "deviceSystemVersion",
                              "systemVersion", "signingKey"})
            s.remove(k);
        Global::reset();
    }
};

ns::Dictionary loginRequest() {
    return ns::Dictionary{
        {"type", "BPOS_登录"}, {"schema", "oem_personal"}, {"@手机号", "13800138000"}};
}

TEST_F(RequestEnvelopeTest, LoginRequestGivesTheExactTextAndSignature) {
    ns::Dictionary dict = loginRequest();
    const ns::Dictionary env = RequestEnvelope::build(dict, "BPOS_登录", Variant::MerchantScreen);
    const std::string expected =
        "{\"type\":\"BPOS_登录\",\"schema\":\"oem_personal\",\"@手机号\":\"13800138000\","
        "\"@商户编号\":\"64531471774\",\"@终端类型\":\"iPhone-7.1\",\"@终端系统\":\"iPhone OS\","
        "\"@手机串号\":\"\",\"@版本号\":\"AppStoreCps.0.0.2\",\"@渠道\":\"CPOS\","
        "\"@版本名\":\"ios商户版\",\"@位置信息\":\"\",\"@经度\":\"\",\"@纬度\":\"\","
        "\"@IP地址\":\"\",\"@备注1\":\"\",\"@备注2\":\"\",\"@备注3\":\"\",\"@备注4\":\"\","
        "\"@返回接口类型\":\"?\",\"@请求响应码\":\"?\",\"@请求响应描述\":\"?\","
        "\"@返回备注1\":\"?\",\"@返回备注2\":\"?\",\"@返回备注3\":\"?\",\"@返回备注4\":\"?\"}";
    ASSERT_EQ(env.keys(),
              (std::vector<std::string>{"req", "encryptData", "queryType", "merchantNo"}));
    EXPECT_EQ(env["req"].str(), expected);
    EXPECT_EQ(env["encryptData"].str(), "F26753171FFF0588C4EF5D2D8D9486AA");
    EXPECT_EQ(env["queryType"].str(), "BPOS_登录");
    EXPECT_EQ(env["merchantNo"].str(), "64531471774");
    // The dictionary itself was completed in place.
    EXPECT_EQ(dict["@版本号"].str(), "AppStoreCps.0.0.2");
}

TEST_F(RequestEnvelopeTest, SignatureFollowsTheKeySettingAndEveryByte) {
    const std::string a = RequestEnvelope::sign("{\"a\":\"1\"}");
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(a, RequestEnvelope::sign("{\"a\": \"1\"}"));
    ns::Settings::shared().set("signingKey", "00000000000000000000000000000000");
    EXPECT_NE(a, RequestEnvelope::sign("{\"a\":\"1\"}"));
}

TEST_F(RequestEnvelopeTest, KeptAndOverwrittenSenderFields) {
    Global::setLocationInfoArray(
        ns::Array{"altitude:1.0,longitude:2.0,latitude:3.0", "2.000000", "3.000000"});
    struct Case {
        Variant variant;
        const char* versionName;
        const char* remark2;  // what a sender's "x" in "@备注2" becomes
    };
    for (const Case& c :
         {Case{Variant::MerchantScreen, "ios商户版", "x"}, Case{Variant::POSApi, "ios_cpos", ""}}) {
        ns::Dictionary d{{"type", "T"},      {"@渠道", ""},          {"@位置信息", "here"},
                         {"@经度", ""},      {"@IP地址", "1.2.3.4"}, {"@手机串号", "IMEI"},
                         {"@版本号", "old"}, {"@版本名", "old"},     {"@备注1", "r1"},
                         {"@备注2", "x"},    {"@备注3", ""},         {"@请求响应码", "0000"}};
        RequestEnvelope::completeCommonFields(d, c.variant);
        EXPECT_EQ(d["@渠道"].str(), "");  // present, so kept even empty
        EXPECT_EQ(d["@位置信息"].str(), "here");
        EXPECT_EQ(d["@经度"].str(), "2.000000");
        EXPECT_EQ(d["@纬度"].str(), "3.000000");
        EXPECT_EQ(d["@IP地址"].str(), "");
        EXPECT_EQ(d["@手机串号"].str(), "");
        EXPECT_EQ(d["@版本号"].str(), "AppStoreCps.0.0.2");
        EXPECT_EQ(d["@版本名"].str(), c.versionName);
        EXPECT_EQ(d["@备注1"].str(), "r1");
        EXPECT_EQ(d["@备注2"].str(), c.remark2);
        EXPECT_EQ(d["@备注3"].str(), "");
        EXPECT_EQ(d["@请求响应码"].str(), "?");
        EXPECT_EQ(d["type"].str(), "T");  // the query type is never copied in
    }
}

TEST_F(RequestEnvelopeTest, POSApiBuildsTheSameEnvelopeShape) {
    POSApi api;
    ns::Dictionary d{{"type", "初始化"}, {"schema", "oem_personal"}};
    EXPECT_EQ(&api.getReqParams(d, "ignored"), &d);
    ns::Dictionary d2{{"type", "初始化"}, {"schema", "oem_personal"}};
    const ns::Dictionary env = api.requestConnForReturnDict(d2, "初始化");
    EXPECT_EQ(JSONValue(env["req"].str())["@版本名"].str(), "ios_cpos");
    EXPECT_EQ(env["encryptData"].str(), RequestEnvelope::sign(env["req"].str()));
}

TEST_F(RequestEnvelopeTest, KeyValueTextSignsAndRefusesSplittingValues) {
    const ns::Dictionary env{{"req", "{\"a\":\"x&y\"}"},
                             {"encryptData", "{\"a\":\"x&y\"}"},
                             {"queryType", "Q"},
                             {"merchantNo", "1"}};
    EXPECT_EQ(RequestEnvelope::keyValueText(env, true),
              "req={\"a\":\"x&y\"}&&encryptData=" + RequestEnvelope::sign("{\"a\":\"x&y\"}") +
                  "&&queryType=Q&&merchantNo=1");
    EXPECT_EQ(RequestEnvelope::keyValueText({}, true), "");
    for (const char* bad : {"a&&b", "&a", "a&"}) {
        EXPECT_EQ(RequestEnvelope::keyValueText(ns::Dictionary{{"req", bad}}, false), std::nullopt)
            << bad;
    }
    EXPECT_EQ(RequestEnvelope::keyValueText(ns::Dictionary{{"k=", "v"}}, false), std::nullopt);
}

}  // namespace
