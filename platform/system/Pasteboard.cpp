#include "platform/system/Pasteboard.h"

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"

namespace sys {

namespace {
constexpr const char* kPersistentKey = "persistent";
constexpr const char* kItemsKey = "items";

bool validName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n[0] == '.') return false;
    for (unsigned char c : n)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

std::string Pasteboard::directory() {
    std::string dir = ns::Settings::shared().string("pasteboardDir");
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base = xdg && *xdg ? xdg : std::string(home ? home : "/tmp") + "/.local/share";
        dir = base + "/tolvane-shared/pasteboards";
    }
    return dir;
}

Pasteboard::Pasteboard(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)) {}

std::shared_ptr<Pasteboard> Pasteboard::withName(const std::string& name, bool create) {
    if (!validName(name)) return nullptr;
    std::string path = ns::appendPathComponent(directory(), name + ".plist");
    std::shared_ptr<Pasteboard> pb(new Pasteboard(name, path));
    if (ns::fileExists(path)) return pb;
    if (!create) return nullptr;
    if (!ns::createDirectories(directory())) return nullptr;
    if (!pb->store(ns::Dictionary{{kPersistentKey, false}, {kItemsKey, ns::Dictionary()}}))
        return nullptr;
    return pb;
}

void Pasteboard::removeWithName(const std::string& name) {
    if (!validName(name)) return;
    ns::removeItem(ns::appendPathComponent(directory(), name + ".plist"));
}

ns::Dictionary Pasteboard::load() const {
    ns::Value v = ns::Plist::read(path_);
    if (const auto* d = v.dictionary()) return *d;
    return {};
}

bool Pasteboard::store(const ns::Dictionary& d) { return ns::Plist::write(path_, ns::Value(d)); }

void Pasteboard::setPersistent(bool persistent) {
    ns::Dictionary d = load();
    d.set(kPersistentKey, persistent);
    store(d);
}

bool Pasteboard::isPersistent() const { return load()[kPersistentKey].boolValue(); }

std::optional<ns::Data> Pasteboard::dataForType(const std::string& type) const {
    ns::Dictionary d = load();
    const ns::Value& v = d[kItemsKey][type];
    if (const auto* data = v.data()) return *data;
    return std::nullopt;
}

bool Pasteboard::setData(const ns::Data& data, const std::string& type) {
    ns::Dictionary d = load();
    ns::Dictionary items;
    if (const auto* cur = d[kItemsKey].dictionary()) items = *cur;
    items.set(type, data);
    d.set(kItemsKey, items);
    return store(d);
}

}  // namespace sys
