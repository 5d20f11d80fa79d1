#pragma once
// The login request "BPOS_登录": the account name, the password's hash and the session fields
// asked for. The login screen (and the plug-in host, which logs in as it does) sends "schema"
// after "type"; the sign-up's joint-account login sends it last.

#include <string>

#include "platform/foundation/Value.h"

namespace core {

enum class LoginSchemaAt { AfterType, Last };

// accountName: the mobile number's digits; passwordHash: the upper-case hex MD5 of the password
// (or the remembered hash).
ns::Dictionary loginRequest(const std::string& accountName, const std::string& passwordHash,
                            LoginSchemaAt schemaAt);

}  // namespace core
