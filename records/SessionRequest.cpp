#include "records/SessionRequest.h"

#include "core/session/Global.h"

using namespace core;

namespace records {

ns::Dictionary sessionRequest(const std::string& type) {
    return ns::Dictionary{{"type", type},
                          {"schema", "oem_personal"},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()}};
}

}  // namespace records
