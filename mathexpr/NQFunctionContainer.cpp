/*
 * Folds ASCII capitals to lower case wherever an alias is stored, removed or looked up, so the set
 * holds one spelling per name. The identifier table is separate and shared by the process, and
 * expects names already normalized.
 */
#include "mathexpr/NQFunctionContainer.h"

#include <mutex>
#include <unordered_map>

namespace mathexpr {

NQFunctionContainer::NQFunctionContainer(NQMathFunction function, std::string_view name)
    : function_(std::move(function)) {
    addAlias(name);
}

std::string NQFunctionContainer::normalizedAlias(std::string_view alias) {
    std::string out(alias);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void NQFunctionContainer::addAlias(std::string_view alias) {
    aliases_.insert(normalizedAlias(alias));
}

void NQFunctionContainer::removeAlias(std::string_view alias) {
    auto it = aliases_.find(normalizedAlias(alias));
    if (it != aliases_.end()) aliases_.erase(it);
}

bool NQFunctionContainer::containsAlias(std::string_view alias) const {
    return aliases_.count(normalizedAlias(alias)) > 0;
}

std::uint32_t NQFunctionContainer::identifierForNormalizedName(std::string_view normalizedName) {
    // Bounded, so that texts full of made-up names cannot make it grow without end.
    constexpr std::size_t kMaximumNames = 4096;
    static std::mutex mutex;
    // Allocated once and not deleted, so the table stays usable while other static objects are
    // destroyed at exit.
    static auto* names = new std::unordered_map<std::string, std::uint32_t>;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = names->find(std::string(normalizedName));
    if (it != names->end()) return it->second;
    // A full table still answers for names it already holds, since the lookup comes first.
    if (names->size() >= kMaximumNames) return kNoIdentifier;
    // Nothing is erased, so the current size is the next unused number: 0, 1, 2 and so on.
    auto id = static_cast<std::uint32_t>(names->size());
    names->emplace(std::string(normalizedName), id);
    return id;
}

}  // namespace mathexpr
