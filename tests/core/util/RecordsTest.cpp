/*
 * Checks two records made of texts: VerifyProblem, which hands back what was set, and
 * CustomRequestParams, which is also turned into the body of a login request. The body is compared
 * as one whole string, with expectedJson building its JSON part, so names, order and separators
 * are all pinned. The settings supply the body's suffix and the device values.
 */
#include <gtest/gtest.h>

#include "core/util/CustomRequestParams.h"
#include "core/util/VerifyProblem.h"
#include "platform/foundation/Settings.h"

using namespace core;

namespace {

TEST(RecordsTest, VerifyProblemHoldsItsTexts) {
    VerifyProblem p;
    p.setProblem_number("1");
    p.setProblem_text("是否本人操作？");
    p.setAnswer_yes_text("是");
    p.setAnswer_no_text("否");
    p.setProblem_type("2");
    p.setIf_cancel("0");
    // All six texts differ, so a getter that returned another's field would show in the joined
    // text.
    EXPECT_EQ(p.problem_number() + p.problem_text() + p.answer_yes_text() + p.answer_no_text() +
                  p.problem_type() + p.if_cancel(),
              "1是否本人操作？是否20");
}

// The JSON text of the record's fields in the builder's order, every value a text.
std::string expectedJson(const std::vector<std::pair<std::string, std::string>>& fields) {
    // Names and values are copied without escaping, so the fields passed in must hold no quotes or
    // backslashes.
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ",";
        out += "\"" + fields[i].first + "\":\"" + fields[i].second + "\"";
    }
    return out + "}";
}

TEST(RecordsTest, RequestParamsBodyIsTheJoinedEnvelope) {
    CustomRequestParams p;
    p.setPartnerNo("46993946433");
    p.setVersionNo("AppStoreCps.0.0.2");
    p.setRemark1("r1");
    p.setRemark2("r2");
    p.setQueryType("login");
    // Fields that were not set appear with an empty text instead of being left out. The four
    // return remarks all repeat remark1, so they read r1 although remark2 is r2.
    const std::string json = expectedJson({
        {"@商户编号", "46993946433"},
        {"@终端类型", ""},
        {"@终端系统", ""},
        {"@手机串号", ""},
        {"@版本号", "AppStoreCps.0.0.2"},
        {"@渠道", ""},
        {"@版本名", ""},
        {"@位置信息", ""},
        {"@经度", ""},
        {"@纬度", ""},
        {"@IP地址", ""},
        {"@备注1", "r1"},
        {"@备注2", "r2"},
        {"@备注3", ""},
        {"@备注4", ""},
        {"@返回接口类型", "login"},
        {"@请求响应码", ""},
        {"@请求响应描述", ""},
        {"@返回备注1", "r1"},
        {"@返回备注2", "r1"},
        {"@返回备注3", "r1"},
        {"@返回备注4", "r1"},
    });
    const std::string suffix = ns::Settings::shared().string("requestParamsSuffix");
    EXPECT_EQ(suffix.size(), 6u);
    // The JSON appears twice, and the suffix follows the second copy directly, without a
    // separator.
    const std::string expected = "req=" + json + "&&encryptData=" + json + suffix +
                                 "&&queryType=login&&merchantNo=46993946433";
    EXPECT_EQ(CustomRequestParams::createRequestLogin(p, 0), expected);
    // For these parameters the second argument, 0 or 1, makes no difference to the body.
    EXPECT_EQ(CustomRequestParams::createRequestLogin(p, 1), expected);
}

TEST(RecordsTest, RequestParamsStartWithTheSystemsNameAndVersion) {
    auto& s = ns::Settings::shared();
    s.set("deviceModel", "iPhone");
    s.set("deviceSystemName", "iOS");
    s.set("deviceSystemVersion", "7.1");
    s.set("systemVersion", "6.0");  // the screens' version, not the device's
    const auto p = CustomRequestParams::initWithInitParams();
    // deviceModel is filled from the setting deviceSystemName, and deviceSystemName from
    // deviceSystemVersion, so the iPhone set above appears in neither.
    EXPECT_EQ(p.deviceModel(), "iOS");
    EXPECT_EQ(p.deviceSystemName(), "7.1");
    for (const char* k :
         {"deviceModel", "deviceSystemName", "deviceSystemVersion", "systemVersion"})
        s.remove(k);
}

TEST(RecordsTest, RequestParamsRefuseAValueThatSplitsTheBody) {
    CustomRequestParams p;
    // && separates the parts of the body, so this value would bring in a second merchantNo. The
    // answer is an empty body, not an escaped one.
    p.setQueryType("a&&merchantNo=evil");
    EXPECT_EQ(CustomRequestParams::createRequestLogin(p, 1), "");
}

}  // namespace
