#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/request/LoginRequest.h"

using namespace core;

namespace {

// The fields after "type" (and a second "schema"), in the order both senders keep.
const std::vector<std::string> kMiddle{
    "@账户名",           "@密码",     "@姓名",       "@访问凭证",     "@返回用户编号",
    "@返回是否实名认证", "@返回姓名", "@返回手机号", "@返回身份证号", "@@结果集1"};

std::vector<std::string> with(std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), kMiddle.begin(), kMiddle.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(LoginRequest, EachSenderKeepsItsFieldOrder) {
    struct Case {
        LoginSchemaAt at;
        std::vector<std::string> keys;
    };
    for (const Case& c : {Case{LoginSchemaAt::AfterType, with({"type", "schema"}, {})},
                          Case{LoginSchemaAt::Last, with({"type"}, {"schema"})}}) {
        const ns::Dictionary d = loginRequest("13800138000", "HASH", c.at);
        EXPECT_EQ(d.keys(), c.keys);
        const ns::Value v(d);
        EXPECT_EQ(v["type"].str(), "BPOS_登录");
        EXPECT_EQ(v["schema"].str(), "oem_personal");
        EXPECT_EQ(v["@账户名"].str(), "13800138000");
        EXPECT_EQ(v["@密码"].str(), "HASH");
        EXPECT_EQ(v["@姓名"].str(), "");
        for (std::size_t i = 3; i < kMiddle.size(); ++i) EXPECT_EQ(v[kMiddle[i]].str(), "?");
    }
}

}  // namespace
