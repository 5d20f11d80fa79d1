#include "reader/bt/DEVICEINFO.h"

namespace reader {

void DEVICEINFO::clear() {
    step_ = Step::Version;
    statusFlag_ = waitFlag_ = TrackType_ = displayType_ = 0;
    runFlag_ = false;
    mTransAmount_.reset();
    mTransAmountBackup_.reset();
    mTitle_.reset();
    mDisplayData_.reset();
    mResponse_.reset();
    mPeripheral_.reset();
    mCharacter_.reset();
    mMac_.reset();
}

}  // namespace reader
