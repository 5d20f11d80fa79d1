#include "merchant/BusinessInfoDefaults.h"

#include "core/session/Global.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

using namespace core;

namespace merchant {

std::string BusinessInfoDefaults::path() {
    return ns::appendPathComponent(ns::libraryDirectory(), kFileName);
}

std::optional<ns::Dictionary> BusinessInfoDefaults::load() {
    const std::string user = Global::getUserGid();
    if (user.empty()) return std::nullopt;
    const ns::Value all = ns::Plist::read(path());
    const ns::Value& mine = all[user];
    if (!mine.dictionary()) return std::nullopt;
    return *mine.dictionary();
}

bool BusinessInfoDefaults::save(const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string user = Global::getUserGid();
    if (user.empty()) return false;
    const ns::Value read = ns::Plist::read(path());
    ns::Dictionary all = read.dictionary() ? *read.dictionary() : ns::Dictionary();
    ns::Dictionary mine = all[user].dictionary() ? *all[user].dictionary() : ns::Dictionary();
    for (const auto& [key, value] : values) mine.set(key, value);
    all.set(user, ns::Value(std::move(mine)));
    ns::createDirectories(ns::libraryDirectory());
    return ns::Plist::write(path(), ns::Value(std::move(all)));
}

}  // namespace merchant
