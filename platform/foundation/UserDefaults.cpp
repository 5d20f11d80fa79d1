/*
 * Keeps the settings in memory and writes the whole dictionary to a plist after each change. Reads
 * are answered from values_ under mutex_, and changes go through save(), which either writes at
 * once or, while the main loop is held, queues one write for later. The destructor writes what is
 * still waiting.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

namespace ns {

namespace {

std::mutex gStandardMutex;
std::unique_ptr<UserDefaults> gStandard;  // guarded by gStandardMutex

}  // namespace

UserDefaults& UserDefaults::standard() {
    std::lock_guard lock(gStandardMutex);
    if (!gStandard) {
        std::string id = Settings::shared().string("bundleIdentifier", "com.tolvane.pos");
        // The identifier names a file: keep it to one plain path component.
        if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos)
            id = "com.tolvane.pos";
        std::string dir = appendPathComponent(libraryDirectory(), "Preferences");
        createDirectories(dir);
        gStandard.reset(new UserDefaults(appendPathComponent(dir, id + ".plist")));
    }
    return *gStandard;
}

// References obtained earlier from standard() must not be used after this. A write still pending
// goes to the old file as the instance is destroyed.
void UserDefaults::resetStandardForTests() {
    std::lock_guard lock(gStandardMutex);
    gStandard.reset();
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {
    Value v = Plist::read(path_);
    // A file whose root is not a dictionary leaves the values empty.
    if (const Dictionary* d = v.dictionary()) values_ = *d;
}

UserDefaults::~UserDefaults() {
    std::lock_guard lock(mutex_);
    // The queued write finds self_ expired once this object is gone, so pending changes must reach
    // the disk here.
    if (deferred_ && !path_.empty()) Plist::write(path_, Value(values_));
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.get(key);
}

void UserDefaults::setObject(Value value, std::string_view key) {
    if (value.isNil()) {
        // Called before mutex_ is taken: removeObjectForKey locks it too, and the mutex is not
        // recursive.
        removeObjectForKey(key);
        return;
    }
    // Like the platform, only property-list values are taken (no null, no decimal).
    if (!Plist::toXML(value)) return;
    std::lock_guard lock(mutex_);
    values_.set(std::string(key), std::move(value));
    save();
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Removing an absent key causes no write.
    if (values_.remove(key)) save();
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    Value v = objectForKey(key);
    return v.isString() ? v.str() : v.stringValue();
}

long long UserDefaults::integerForKey(std::string_view key) const {
    return objectForKey(key).longLongValue();
}

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
void UserDefaults::setInteger(long long value, std::string_view key) { setObject(value, key); }
void UserDefaults::setBool(bool value, std::string_view key) { setObject(value, key); }

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    return save();
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

// Caller holds mutex_.
bool UserDefaults::save() {
    // Without a path the values live in memory only, and synchronize() answers false.
    if (path_.empty()) return false;
    // Launching: the disk's flush would hold the first frame. One write after it holds every
    // change until then.
    if (RunLoop::isMainHeld()) {
        // One queued write is enough, because it saves the whole dictionary as it stands when it
        // runs.
        if (!deferred_) {
            deferred_ = true;
            std::weak_ptr<UserDefaults*> self = self_;
            RunLoop::main().perform([self] {
                if (auto alive = self.lock()) (*alive)->saveDeferred();
            });
        }
        // Here true means the write is queued, not that it has reached the disk; synchronize()
        // passes the same answer on.
        return true;
    }
    deferred_ = false;
    return Plist::write(path_, Value(values_));
}

void UserDefaults::saveDeferred() {
    std::lock_guard lock(mutex_);
    // A later change may have written everything after the hold ended and cleared the flag; a
    // second write is then skipped.
    if (deferred_) save();
}

}  // namespace ns
