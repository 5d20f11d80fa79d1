/*
 * Looks up a displayed text in a named strings table, reading a table on its first use and keeping
 * it in a map; one mutex covers both lookup and reset.
 */
#include "widgets/BundleStrings.h"

#include <map>
#include <mutex>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

namespace widgets {

namespace {
std::mutex gMutex;
std::map<std::string, ns::Value>& tables() {
    static auto* t = new std::map<std::string, ns::Value>();  // outlives static destruction
    return *t;
}
}  // namespace

std::string bundleLocalizedString(const std::string& key, const std::string& table) {
    std::string name = table.empty() ? "Localizable" : table;
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = tables().find(name);
    if (it == tables().end()) {
        std::string path = ns::pathForResource(name, "strings");
        // A table that isn't in the bundle is kept as a null value, so later lookups don't search
        // for its file again.
        it = tables().emplace(name, path.empty() ? ns::Value() : ns::Plist::read(path)).first;
    }
    const ns::Value& translated = it->second[key];
    return translated.isString() && !translated.str().empty() ? translated.str() : key;
}

void resetBundleStrings() {
    std::lock_guard<std::mutex> lock(gMutex);
    tables().clear();
}

}  // namespace widgets
