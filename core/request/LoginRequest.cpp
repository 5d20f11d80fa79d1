#include "core/request/LoginRequest.h"

namespace core {

ns::Dictionary loginRequest(const std::string& accountName, const std::string& passwordHash,
                            LoginSchemaAt schemaAt) {
    ns::Dictionary dict{{"type", "BPOS_登录"}};
    if (schemaAt == LoginSchemaAt::AfterType) dict.set("schema", "oem_personal");
    dict.set("@账户名", accountName);
    dict.set("@密码", passwordHash);
    dict.set("@姓名", "");
    for (const char* asked : {"@访问凭证", "@返回用户编号", "@返回是否实名认证", "@返回姓名",
                              "@返回手机号", "@返回身份证号", "@@结果集1"})
        dict.set(asked, "?");
    if (schemaAt == LoginSchemaAt::Last) dict.set("schema", "oem_personal");
    return dict;
}

}  // namespace core
