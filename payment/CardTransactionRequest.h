#pragma once
// The PIN screen's three card transaction requests, built from plain inputs so each can be
// checked without a screen: the transaction record every one starts from, and one field set
// per operation family (payment, balance query, transfer or repayment).

#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "core/request/ConsumeReq.h"
#include "core/screens/LocationManager.h"
#include "core/screens/PluginState.h"
#include "platform/foundation/Value.h"
#include "platform/system/Device.h"

namespace payment {

// What the requests are made of: the card and reader data the PIN screen holds, the plug-in's
// shared state and the session.
struct CardRequestInput {
    sys::DeviceFacts facts;
    std::optional<core::Location> location;
    ns::Dictionary params;  // the host's request (pluginParamDict)
    std::optional<core::Transfer> transfer;
    std::string ipAddress;
    std::string userGid, loginFlag;
    std::string pbcclientgid, eqno, driverType, phoneEqno;
    std::string cardNo, trackInfo, cipher, phoneNumber, payOrderId;
    double payMoney = 0;
};

struct CardTransactionRequest {
    CardTransactionRequest() = delete;

    enum class Family { None, Payment, Balance, Transfer };
    // Pay and both confirmed pays are payments; other operations send nothing.
    static Family familyFor(core::PluginOperation op);

    // The transaction record: the host's payer and payee, the card, the reader and the phone.
    static core::ConsumeReq consumeReq(const CardRequestInput& in);
    // "altitude:%f,longitude:%f,latitude:%f", or "" without a fix.
    static std::string locationText(const std::optional<core::Location>& location);

    // "KPOS_小蜂鸟_收款" on the OEM road.
    static ns::Dictionary payment(const core::ConsumeReq& req, const CardRequestInput& in);
    // "KPOS_查询余额" on the plug-in road.
    static ns::Dictionary balance(const core::ConsumeReq& req, const CardRequestInput& in);
    // "转账还款_转账还款" on the plug-in road, for the current transfer.
    static ns::Dictionary transfer(const core::ConsumeReq& req, const CardRequestInput& in);
};

}  // namespace payment
