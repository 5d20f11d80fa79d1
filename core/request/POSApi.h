#pragma once
// Builds OEM-road request envelopes outside the screens (version check, message list, statement
// detail). Sending goes through the HTTP engine's client.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

class POSApi {
  public:
    // The same dictionary, completed in place with the common fields (queryType is not used).
    ns::Dictionary& getReqParams(ns::Dictionary& dict, std::string_view queryType);
    // Completes, writes and signs the dictionary: a new four-field envelope (empty when the
    // dictionary cannot be written). Sends nothing.
    ns::Dictionary requestConnForReturnDict(ns::Dictionary& dict, std::string_view queryType);

    // Ready envelopes of the requests sent from outside the screens. User number and access
    // credential come from the session.
    // Version check "初始化".
    ns::Dictionary req_init();
    // First page of the system messages "NPOS更多_系统消息列表".
    ns::Dictionary req_msgList();
    // One statement line "BPOS_商户_账户收支明细详情".
    ns::Dictionary req_search_szmx_detail(const std::string& gid, const std::string& opType);
};

}  // namespace core
