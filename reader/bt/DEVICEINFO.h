#pragma once
// The driver's record of one connection: where the dialogue with the reader stands, the texts
// and amounts to show on it, and the handles of the connected reader.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/bluetooth/Peripheral.h"
#include "reader/bt/ReaderProtocol.h"

namespace reader {

class DEVICEINFO {
  public:
    Step step() const { return step_; }
    void setStep(Step v) { step_ = v; }
    // One field, two readings: a card transaction's status, or an update session's stage.
    std::int32_t statusFlag() const { return statusFlag_; }
    void setStatusFlag(std::int32_t v) { statusFlag_ = v; }
    TradeStatus tradeStatus() const { return static_cast<TradeStatus>(statusFlag_); }
    void setTradeStatus(TradeStatus v) { statusFlag_ = static_cast<std::int32_t>(v); }
    UpdateStage updateStage() const { return static_cast<UpdateStage>(statusFlag_); }
    void setUpdateStage(UpdateStage v) { statusFlag_ = static_cast<std::int32_t>(v); }
    bool runFlag() const { return runFlag_; }
    void setRunFlag(bool v) { runFlag_ = v; }
    std::int32_t waitFlag() const { return waitFlag_; }
    void setWaitFlag(std::int32_t v) { waitFlag_ = v; }
    std::int32_t TrackType() const { return TrackType_; }
    void setTrackType(std::int32_t v) { TrackType_ = v; }
    std::int32_t displayType() const { return displayType_; }
    void setDisplayType(std::int32_t v) { displayType_ = v; }

    // Texts are nil (nullopt) until set.
    const std::optional<std::string>& mTransAmount() const { return mTransAmount_; }
    void setMTransAmount(std::optional<std::string> v) { mTransAmount_ = std::move(v); }
    const std::optional<std::string>& mTransAmountBackup() const { return mTransAmountBackup_; }
    void setMTransAmountBackup(std::optional<std::string> v) { mTransAmountBackup_ = std::move(v); }
    const std::optional<std::string>& mTitle() const { return mTitle_; }
    void setMTitle(std::optional<std::string> v) { mTitle_ = std::move(v); }
    const std::optional<std::string>& mDisplayData() const { return mDisplayData_; }
    void setMDisplayData(std::optional<std::string> v) { mDisplayData_ = std::move(v); }
    const std::optional<std::string>& mResponse() const { return mResponse_; }
    void setMResponse(std::optional<std::string> v) { mResponse_ = std::move(v); }

    const std::shared_ptr<cb::Peripheral>& mPeripheral() const { return mPeripheral_; }
    void setMPeripheral(std::shared_ptr<cb::Peripheral> v) { mPeripheral_ = std::move(v); }
    const std::shared_ptr<cb::Characteristic>& mCharacter() const { return mCharacter_; }
    void setMCharacter(std::shared_ptr<cb::Characteristic> v) { mCharacter_ = std::move(v); }
    // nullopt until the System ID was read.
    const std::optional<ns::Data>& mMac() const { return mMac_; }
    void setMMac(std::optional<ns::Data> v) { mMac_ = std::move(v); }

    // Back to the start: integers 0, every object field nil.
    void clear();

  private:
    Step step_ = Step::Version;
    std::int32_t statusFlag_ = 0;
    bool runFlag_ = false;
    std::int32_t waitFlag_ = 0;
    std::int32_t TrackType_ = 0;
    std::int32_t displayType_ = 0;
    std::optional<std::string> mTransAmount_, mTransAmountBackup_, mTitle_, mDisplayData_,
        mResponse_;
    std::shared_ptr<cb::Peripheral> mPeripheral_;
    std::shared_ptr<cb::Characteristic> mCharacter_;
    std::optional<ns::Data> mMac_;
};

}  // namespace reader
