#include "core/request/POSApi.h"

#include "core/request/RequestEnvelope.h"
#include "core/session/Global.h"

namespace core {

ns::Dictionary& POSApi::getReqParams(ns::Dictionary& dict, std::string_view) {
    return RequestEnvelope::completeCommonFields(dict, RequestEnvelope::Variant::POSApi);
}

ns::Dictionary POSApi::requestConnForReturnDict(ns::Dictionary& dict, std::string_view queryType) {
    return RequestEnvelope::build(dict, queryType, RequestEnvelope::Variant::POSApi);
}

ns::Dictionary POSApi::req_init() {
    ns::Dictionary dict{{"type", "初始化"},   {"schema", "oem_personal"},
                        {"@是否新版本", "?"}, {"@是否强制更新", "?"},
                        {"@描述", "?"},       {"@返回版本名", "?"},
                        {"@下载地址", "?"},   {"@@结果集1", "?"}};
    return requestConnForReturnDict(dict, "初始化");
}

ns::Dictionary POSApi::req_msgList() {
    ns::Dictionary dict{{"type", "NPOS更多_系统消息列表"},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@页数", "1"},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@总记录数", "?"},
                        {"@@结果集1", "?"}};
    return requestConnForReturnDict(dict, "NPOS更多_系统消息列表");
}

ns::Dictionary POSApi::req_search_szmx_detail(const std::string& gid, const std::string& opType) {
    ns::Dictionary dict{{"type", "BPOS_商户_账户收支明细详情"},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@Gid", gid},
                        {"@操作类型", opType},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"}};
    return requestConnForReturnDict(dict, "BPOS_商户_账户收支明细详情");
}

}  // namespace core
