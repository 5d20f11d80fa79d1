/*
 * Keeps one process-wide map from class name to maker, reached through a single accessor and
 * guarded by one mutex that each operation takes for itself. Creation holds the lock only for the
 * lookup and runs a copy of the maker afterwards.
 */
#include "reader/records/TVLinkRegistry.h"

#include <map>
#include <mutex>

using namespace core;

namespace reader {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, TVLinkRegistry::Factory> makers;
};

Registry& registry() {
    // Built on first use, so a driver may register from a static initialiser in another source
    // file.
    static Registry r;
    return r;
}

}  // namespace

bool TVLinkRegistry::registerClass(const std::string& className, Factory factory) {
    if (className.empty() || !factory) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.makers[className] = std::move(factory);
    return true;
}

void TVLinkRegistry::unregisterClass(const std::string& className) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.makers.erase(className);
}

bool TVLinkRegistry::isRegistered(const std::string& className) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.makers.count(className) != 0;
}

std::vector<std::string> TVLinkRegistry::registeredClasses() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    // The map is ordered, so names come out sorted.
    for (const auto& [name, maker] : r.makers) names.push_back(name);
    return names;
}

std::unique_ptr<TVLink> TVLinkRegistry::create(const std::string& className) {
    Factory maker;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.makers.find(className);
        if (it == r.makers.end()) return nullptr;
        // The copy stays callable even if another thread unregisters the name before it runs.
        maker = it->second;
    }
    return maker();  // outside the lock: a maker may look up another class
}

}  // namespace reader
