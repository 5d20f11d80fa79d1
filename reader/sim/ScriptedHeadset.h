#pragma once
// A headset-jack reader without hardware: a TVLink driver that answers from a script. It
// answers detection, the reader's serial number, the track data of a test card, the card
// number and an enciphered PIN block, and can be told to fail at each step. Tests script it
// directly; the application registers it under the driver table's class names when the
// setting "headsetDriver" is "demo", with a plugged-in headset.
//
// The script is process-wide (the swipe screen makes its own driver objects by class name).
// A track read takes the next queued answer; with none queued it blocks until an answer is
// queued or the read is stopped. Any thread.

#include <string>
#include <vector>

#include "core/model/TVLink.h"

namespace reader {

struct HeadsetScript {
    // getStatus: 16 a ready reader, anything else a reader that does not answer.
    int status = 16;
    // The reader's serial number; empty: the reader has none.
    std::string serialNumber;
    // Track data text of the test card (written into the caller's buffer).
    std::string track = "9F1F1862220212345678901234D3012201000000000000000";
    // The deciphered card number; empty: deciphering fails.
    std::string cardNumber = "6222021234567890123";
    // The enciphered PIN block; its length is what getEncData answers.
    std::string pinBlock = "8C3A5F0E61D2B7944E0A1C6D";
    // Whether a read reports that card data starts arriving before it answers.
    bool reportsData = true;
    // The PIN encipherment blocks until stop() (a hung driver).
    bool encipherHangs = false;
    // Reads with nothing queued answer the test card at once instead of waiting (the demo).
    bool alwaysCard = false;
};

class ScriptedHeadset : public core::TVLink {
  public:
    static constexpr int kStopped = 0;
    // A queued read answer that returns the script's track data.
    static constexpr int kCard = -1;

    ScriptedHeadset();
    ~ScriptedHeadset() override;

    // ---- the script (any thread) ----
    static HeadsetScript script();
    static void setScript(const HeadsetScript& s);
    // Queues the answer of the next track read: kCard, a failure code 1 to 4, or kStopped.
    static void queueRead(int answer);
    // Back to the default script, with nothing queued and every blocked call released.
    static void reset();
    // Calls made so far, in order ("start", "setAction:1", "getTrackData", "stop", ...).
    static std::vector<std::string> calls();
    static void clearCalls();
    // Whether a track read is blocked waiting for an answer.
    static bool reading();
    // Plugs the headset in or pulls it out: the audio route (and full volume on plugging).
    static void plug(bool in);
    // Registers the driver under the driver table's class names ("TVLink_T26", "TVLink_O13").
    static void registerDriver();
    // The demo: registers the driver when the setting "headsetDriver" is "demo", with a
    // plugged-in headset and every read answered with the test card.
    static bool installIfAsked();

    // ---- TVLink ----
    void setAction(int action) override;
    void start() override;
    void stop() override;
    int getStatus() override;
    int getSID(const unsigned char* track, char* out, int capacity) override;
    int getEncData(const char* pin, int pinLength, const unsigned char* track, const char* key1,
                   const char* key2, char* out, int capacity) override;
    int getCardNumber(const unsigned char* track, int trackLength, const char* keyN,
                      const char* keyC, char* out, int capacity) override;
    int getTrackData(unsigned timeout, unsigned char* buffer, int capacity) override;
    void setOnRecvDataCallback(core::TVLinkDataReceiver* target,
                               const std::string& selector) override;
    void destroy() override;

  private:
    core::TVLinkDataReceiver* receiver_ = nullptr;
};

}  // namespace reader
