#pragma once
// A headset-jack driver for tests: answers what the test scripted and records every call
// ("start", "setAction 3", "getTrackData", ...). Texts are copied into the caller's buffer
// only as far as its capacity allows (C strings keep their terminator).
//
//     auto script = std::make_shared<testsupport::TVLinkScript>();
//     script->status = 16; script->serial = "1234567890";
//     testsupport::ScriptedTVLink::registerAs("TVLink_T26", script);
//     auto link = TVLinkRegistry::create("TVLink_T26");

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/model/TVLink.h"

namespace testsupport {

struct TVLinkScript {
    int status = 16;
    int electric = 100;
    std::string version = "T26-1.0";
    std::string serial;      // getSID answers 0 when empty
    std::string cardNumber;  // getCardNumber answers 0 when empty
    std::string pinCipher;   // getEncData answers its length
    // getTrackData answers these in turn; an empty queue answers 0 (nothing read). A reply
    // with a code of 1 to 4 answers that code and reads nothing.
    struct TrackReply {
        int code = 0;  // used when data is empty
        std::string data;
    };
    std::deque<TrackReply> tracks;

    std::vector<std::string> calls() const;
    void record(std::string call);
    core::TVLinkDataReceiver* receiver = nullptr;
    std::string selector;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class ScriptedTVLink : public core::TVLink {
  public:
    explicit ScriptedTVLink(std::shared_ptr<TVLinkScript> script);

    // Registers a maker of scripted links sharing the one script.
    static void registerAs(const std::string& className, std::shared_ptr<TVLinkScript> script);

    void setAction(int action) override;
    void setSampleRate(int rate) override;
    void start() override;
    void stop() override;
    void haltAudio() override;
    void resumeAudio() override;
    int getStatus() override;
    int getElectric() override;
    int getVersion(int kind, char* buffer, unsigned length) override;
    int getSID(const unsigned char* track, char* out, int capacity) override;
    int getEncData(const char* pin, int pinLength, const unsigned char* track, const char* key1,
                   const char* key2, char* out, int capacity) override;
    int getCardNumber(const unsigned char* track, int trackLength, const char* keyN,
                      const char* keyC, char* out, int capacity) override;
    int getTrackData(unsigned timeout, unsigned char* buffer, int capacity) override;
    void setOnRecvDataCallback(core::TVLinkDataReceiver* target,
                               const std::string& selector) override;
    void speakerPlay(const ns::Value& sound) override;
    void destroy() override;

    TVLinkScript& script() { return *script_; }

  private:
    std::shared_ptr<TVLinkScript> script_;
};

}  // namespace testsupport
