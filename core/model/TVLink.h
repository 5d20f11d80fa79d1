#pragma once
// The headset-jack reader link as the swipe and PIN screens use it. A concrete driver derives
// from TVLink and replaces the operations; the bare link does nothing (getStatus answers -1,
// the other getters 0). Drivers are found by class name through TVLinkRegistry.
//
// Buffers are the caller's: every operation writing into one is told its capacity and never
// writes past it.

#include <string>

#include "platform/foundation/Value.h"

namespace core {

// Receives what a driver reads while a track read runs.
class TVLinkDataReceiver {
  public:
    virtual ~TVLinkDataReceiver() = default;
    virtual void onAdxRecvDataNotify(const ns::Value& /*data*/) {}
};

class TVLink {
  public:
    TVLink() = default;
    virtual ~TVLink() = default;
    TVLink(const TVLink&) = delete;
    TVLink& operator=(const TVLink&) = delete;

    // Action code, sent before start.
    virtual void setAction(int /*action*/) {}
    virtual void setSampleRate(int /*rate*/) {}
    virtual void start() {}
    virtual void stop() {}
    // An audio interruption begins / ends.
    virtual void haltAudio() {}
    virtual void resumeAudio() {}
    // With bit 0 cleared, 16 means a reader is present.
    virtual int getStatus() { return -1; }
    virtual int getElectric() { return 0; }
    virtual int getVersion(int /*kind*/, char* /*buffer*/, unsigned /*length*/) { return 0; }
    // Above 0: the reader's serial number was written to out as a C string.
    virtual int getSID(const unsigned char* /*track*/, char* /*out*/, int /*capacity*/) {
        return 0;
    }
    // Length of the PIN cipher written to out.
    virtual int getEncData(const char* /*pin*/, int /*pinLength*/, const unsigned char* /*track*/,
                           const char* /*key1*/, const char* /*key2*/, char* /*out*/,
                           int /*capacity*/) {
        return 0;
    }
    // 1 or more: the card number was written to out as a C string.
    virtual int getCardNumber(const unsigned char* /*track*/, int /*trackLength*/,
                              const char* /*keyN*/, const char* /*keyC*/, char* /*out*/,
                              int /*capacity*/) {
        return 0;
    }
    // Length of the track data read into buffer; 1 to 4 are failure codes, below 1 nothing read.
    virtual int getTrackData(unsigned /*timeout*/, unsigned char* /*buffer*/, int /*capacity*/) {
        return 0;
    }
    // Who hears read data, and under which operation name; (nullptr, "") clears it.
    virtual void setOnRecvDataCallback(TVLinkDataReceiver* /*target*/,
                                       const std::string& /*selector*/) {}
    virtual void speakerPlay(const ns::Value& /*sound*/) {}
    // Releases the link's resources before the object goes.
    virtual void destroy() {}

    // The reader-number check digit. Length below 10 or above 12: false. Ten characters: the
    // third is "0" or "1". Eleven or twelve: every character but the last is weighed (its code
    // minus "0", as a signed byte) and the remainder of the sum by 11 picks the digit the last
    // character must be. A null text is refused.
    static bool checkSerialNumber(const char* text, int length);
};

}  // namespace core
