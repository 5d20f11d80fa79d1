/*
 * Plays a card reader driver from a script: a driver call first logs itself in the shared
 * TVLinkScript, then answers from that script's fields. registerAs ties a class name to one
 * script, so a test keeps hold of the script while other code creates the link by name. Track
 * replies are used up one by one; the other answers stay the same until the test changes them.
 */
#include "tests/support/tvlink/ScriptedTVLink.h"

#include <algorithm>
#include <cstring>

#include "reader/records/TVLinkRegistry.h"

using namespace core;
using namespace reader;

namespace testsupport {

namespace {

// Writes the text as a C string; 0 when it does not fit with its terminator.
int copyText(const std::string& text, char* out, long capacity) {
    // The terminator counts towards the capacity but not the result: "1234567890" needs 11 bytes
    // and answers 10. Nothing is written when 0 is returned, so there are no half texts.
    if (text.empty() || !out || capacity <= 0 || long(text.size()) + 1 > capacity) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return int(text.size());
}

}  // namespace

std::vector<std::string> TVLinkScript::calls() const {
    // The list is copied under the lock, so a test can look at it while another thread is still
    // recording.
    std::lock_guard lock(mutex_);
    return calls_;
}

void TVLinkScript::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// A null script is replaced by a default one, so the methods use script_ without checking it.
ScriptedTVLink::ScriptedTVLink(std::shared_ptr<TVLinkScript> script)
    : script_(script ? std::move(script) : std::make_shared<TVLinkScript>()) {}

void ScriptedTVLink::registerAs(const std::string& className,
                                std::shared_ptr<TVLinkScript> script) {
    // The maker holds its own reference to the script, which keeps it alive between links; links
    // made later append to the same call list.
    TVLinkRegistry::registerClass(className,
                                  [script] { return std::make_unique<ScriptedTVLink>(script); });
}

void ScriptedTVLink::setAction(int action) {
    script_->record("setAction " + std::to_string(action));
}
void ScriptedTVLink::setSampleRate(int rate) {
    script_->record("setSampleRate " + std::to_string(rate));
}
void ScriptedTVLink::start() { script_->record("start"); }
void ScriptedTVLink::stop() { script_->record("stop"); }
void ScriptedTVLink::haltAudio() { script_->record("haltAudio"); }
void ScriptedTVLink::resumeAudio() { script_->record("resumeAudio"); }

int ScriptedTVLink::getStatus() {
    script_->record("getStatus");
    return script_->status;
}

int ScriptedTVLink::getElectric() {
    script_->record("getElectric");
    return script_->electric;
}

int ScriptedTVLink::getVersion(int, char* buffer, unsigned length) {
    script_->record("getVersion");
    return copyText(script_->version, buffer, long(length));
}

int ScriptedTVLink::getSID(const unsigned char*, char* out, int capacity) {
    script_->record("getSID");
    return copyText(script_->serial, out, capacity);
}

int ScriptedTVLink::getEncData(const char*, int, const unsigned char*, const char*, const char*,
                               char* out, int capacity) {
    script_->record("getEncData");
    const std::string& c = script_->pinCipher;
    // The cipher is raw bytes with no terminator, so one exactly as long as the capacity still
    // fits.
    if (!out || capacity <= 0 || c.size() > std::size_t(capacity)) return 0;
    std::memcpy(out, c.data(), c.size());
    return int(c.size());
}

int ScriptedTVLink::getCardNumber(const unsigned char*, int, const char*, const char*, char* out,
                                  int capacity) {
    script_->record("getCardNumber");
    // Answers 1 for success, not the length as getSID does.
    return copyText(script_->cardNumber, out, capacity) > 0 ? 1 : 0;
}

int ScriptedTVLink::getTrackData(unsigned, unsigned char* buffer, int capacity) {
    script_->record("getTrackData");
    if (script_->tracks.empty()) return 0;
    // The reply leaves the queue before the buffer is looked at, so a call with no buffer uses it
    // up too.
    TVLinkScript::TrackReply reply = script_->tracks.front();
    script_->tracks.pop_front();
    if (reply.data.empty()) return reply.code;
    if (!buffer || capacity <= 0) return 0;
    // A long reply is cut to the buffer, while the receiver below gets all of its data.
    const std::size_t n = std::min(reply.data.size(), std::size_t(capacity));
    std::memcpy(buffer, reply.data.data(), n);
    if (script_->receiver) script_->receiver->onAdxRecvDataNotify(ns::Value(reply.data));
    return int(n);
}

void ScriptedTVLink::setOnRecvDataCallback(TVLinkDataReceiver* target,
                                           const std::string& selector) {
    script_->record("setOnRecvDataCallback " + selector);
    // A plain pointer, not owned: the target must outlive the track reads that notify it, or be
    // replaced by null. The selector is only kept for the test to read.
    script_->receiver = target;
    script_->selector = selector;
}

void ScriptedTVLink::speakerPlay(const ns::Value&) { script_->record("speakerPlay"); }
void ScriptedTVLink::destroy() { script_->record("destroy"); }

}  // namespace testsupport
