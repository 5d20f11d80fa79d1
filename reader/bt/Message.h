#pragma once
// The one record the reader driver and its screen exchange: an event (driver to screen) or a
// command (screen to driver), with two integer arguments and an optional object.

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"

namespace reader {

// Events, driver to screen.
enum BTReceiveWhat : std::int32_t {
    BTReceiveVersion = 0xAA00,
    BTReceiveTrackData = 0xAA01,
    BTReceiveSecondCipher = 0xAA02,
    BTReceiveTradeEnd = 0xAA03,
    BTReceiveTimeOut = 0xAA04,
    BTReceiveWriteResultFail = 0xAA05,
    BTReceiveScanState = 0xAA06,
    BTReceiveConnectFail = 0xAA07,
    BTReceiveSign = 0xAA08,
    BTReceiveBindConfirm = 0xAA09,
    BTReceivePin = 0xAA0A,
    BTReceiveTrackTypeChanged = 0xAA0B,
    BTReceiveSessionEnd = 0xAA0C,
    BTReceiveBTState = 0xAA0D,
    BTReceiveProtocolError = 0xAA0E,
};

// Commands, screen to driver.
enum BTSendWhat : std::int32_t {
    BTSendTradeResult = 0xBB01,
    BTSendIssuerData = 0xBB02,
    BTSendVerifyResult = 0xBB03,
    BTSendSignResult = 0xBB04,
    BTSendTelResult = 0xBB05,
    BTSendChangeTrack = 0xBB06,
    BTSendChangeTimes = 0xBB07,
    BTSendClearG2 = 0xBB08,
};

class Message {
  public:
    std::int32_t what() const { return what_; }
    void setWhat(std::int32_t v) { what_ = v; }
    std::int32_t arg1() const { return arg1_; }
    void setArg1(std::int32_t v) { arg1_ = v; }
    std::int32_t arg2() const { return arg2_; }
    void setArg2(std::int32_t v) { arg2_ = v; }
    // Dictionary, text or byte block by code; nil when there is none.
    const ns::Value& obj() const { return obj_; }
    void setObj(ns::Value v) { obj_ = std::move(v); }

    static std::shared_ptr<Message> make(std::int32_t what, std::int32_t arg1 = 0,
                                         std::int32_t arg2 = 0, ns::Value obj = {});

  private:
    std::int32_t what_ = 0;
    std::int32_t arg1_ = 0;
    std::int32_t arg2_ = 0;
    ns::Value obj_;
};

// Receives every event of the driver, synchronously, on the thread of the driver activity that
// produced it; a screen moves interface work to the main thread itself.
class BTReceiveDelegate {
  public:
    virtual ~BTReceiveDelegate() = default;
    virtual void BTReceiveMessage(const std::shared_ptr<Message>& message) = 0;
};

}  // namespace reader
