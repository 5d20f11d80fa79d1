#include "reader/sim/ScriptedHeadset.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/foundation/Settings.h"
#include "platform/system/Device.h"
#include "reader/records/TVLinkRegistry.h"

namespace reader {

namespace {

struct State {
    std::mutex m;
    std::condition_variable cv;
    HeadsetScript script;
    std::deque<int> reads;
    std::vector<std::string> calls;
    // Bumped by stop(): a blocked call that sees a new value ends.
    unsigned long stops = 0;
    bool reading = false;
};

State& state() {
    static State s;
    return s;
}

void record(const std::string& call) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    s.calls.push_back(call);
}

// Copies a text into a caller's buffer, ended by a zero byte; answers the length written.
int copyOut(const std::string& text, char* out, int capacity) {
    if (!out || capacity <= 0) return 0;
    const int n = std::min<int>(int(text.size()), capacity - 1);
    std::memcpy(out, text.data(), std::size_t(n));
    out[n] = '\0';
    return n;
}

}  // namespace

ScriptedHeadset::ScriptedHeadset() = default;
ScriptedHeadset::~ScriptedHeadset() = default;

HeadsetScript ScriptedHeadset::script() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    return s.script;
}

void ScriptedHeadset::setScript(const HeadsetScript& script) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    s.script = script;
}

void ScriptedHeadset::queueRead(int answer) {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.m);
        s.reads.push_back(answer);
    }
    s.cv.notify_all();
}

void ScriptedHeadset::reset() {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.m);
        s.script = HeadsetScript{};
        s.reads.clear();
        s.calls.clear();
        ++s.stops;
    }
    s.cv.notify_all();
}

std::vector<std::string> ScriptedHeadset::calls() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    return s.calls;
}

void ScriptedHeadset::clearCalls() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    s.calls.clear();
}

bool ScriptedHeadset::reading() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    return s.reading;
}

void ScriptedHeadset::plug(bool in) {
    sys::setAudioRoute(in ? "Headphone" : "Speaker");
    if (in) sys::setOutputVolume(1.0f);
}

void ScriptedHeadset::registerDriver() {
    for (const char* name : {"TVLink_T26", "TVLink_O13"})
        TVLinkRegistry::registerClass(name, [] { return std::make_unique<ScriptedHeadset>(); });
}

bool ScriptedHeadset::installIfAsked() {
    if (ns::Settings::shared().string("headsetDriver") != "demo") return false;
    if (TVLinkRegistry::isRegistered("TVLink_T26")) return true;
    HeadsetScript demo;
    demo.serialNumber = "2201000001";
    demo.alwaysCard = true;
    setScript(demo);
    registerDriver();
    plug(true);
    return true;
}

void ScriptedHeadset::setAction(int action) { record("setAction:" + std::to_string(action)); }

void ScriptedHeadset::start() { record("start"); }

void ScriptedHeadset::stop() {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.m);
        s.calls.push_back("stop");
        ++s.stops;
    }
    s.cv.notify_all();
}

int ScriptedHeadset::getStatus() {
    record("getStatus");
    return script().status;
}

int ScriptedHeadset::getSID(const unsigned char*, char* out, int capacity) {
    record("getSID");
    const std::string sn = script().serialNumber;
    if (sn.empty()) return 0;
    return copyOut(sn, out, capacity);
}

int ScriptedHeadset::getEncData(const char* pin, int pinLength, const unsigned char*, const char*,
                                const char*, char* out, int capacity) {
    record("getEncData");
    State& s = state();
    std::unique_lock<std::mutex> g(s.m);
    if (s.script.encipherHangs) {
        const unsigned long stops = s.stops;
        s.cv.wait(g, [&] { return s.stops != stops; });
        return 0;
    }
    // A PIN the driver cannot take gives no cipher.
    if (!pin || pinLength <= 0) return 0;
    return copyOut(s.script.pinBlock, out, capacity);
}

int ScriptedHeadset::getCardNumber(const unsigned char*, int trackLength, const char*, const char*,
                                   char* out, int capacity) {
    record("getCardNumber");
    const std::string number = script().cardNumber;
    if (number.empty() || trackLength < 5) return 0;
    return copyOut(number, out, capacity);
}

int ScriptedHeadset::getTrackData(unsigned, unsigned char* buffer, int capacity) {
    record("getTrackData");
    State& s = state();
    std::unique_lock<std::mutex> g(s.m);
    const unsigned long stops = s.stops;
    s.reading = true;
    s.cv.wait(g, [&] { return s.stops != stops || !s.reads.empty() || s.script.alwaysCard; });
    s.reading = false;
    if (s.stops != stops) return kStopped;
    int answer = kCard;
    if (!s.reads.empty()) {
        answer = s.reads.front();
        s.reads.pop_front();
    }
    const HeadsetScript script = s.script;
    core::TVLinkDataReceiver* receiver = receiver_;
    g.unlock();
    if (answer != kCard && (answer < 1 || answer > 4)) return answer;
    if (receiver && script.reportsData)
        receiver->onAdxRecvDataNotify(ns::Value(
            ns::Dictionary{{"STATE", ns::Value(1)}, {"SN", ns::Value(script.serialNumber)}}));
    if (answer != kCard) return answer;
    if (!buffer || capacity <= 0) return 0;
    const int n = std::min<int>(int(script.track.size()), capacity);
    std::memcpy(buffer, script.track.data(), std::size_t(n));
    return n;
}

void ScriptedHeadset::setOnRecvDataCallback(core::TVLinkDataReceiver* target,
                                            const std::string& selector) {
    record(target ? "setOnRecvDataCallback:" + selector : "setOnRecvDataCallback:none");
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    receiver_ = target;
}

void ScriptedHeadset::destroy() { record("destroy"); }

}  // namespace reader
