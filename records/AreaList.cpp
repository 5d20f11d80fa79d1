/*
 * Turns the nested area dictionary into ordered rows. The constructor sorts the provinces once,
 * while cities and districts sort the level below on each call with the same ordered method, so a
 * city row means the same entry in both.
 */
#include "records/AreaList.h"

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

namespace records {

AreaList::AreaList(ns::Value root) : provinces_(ordered(root)) {}

AreaList AreaList::load() {
    const std::string path = ns::pathForResource("area", "plist");
    return AreaList(path.empty() ? ns::Value() : ns::Plist::read(path));
}

std::vector<AreaList::Entry> AreaList::ordered(const ns::Value& value) {
    std::vector<std::pair<long, Entry>> keyed;
    const ns::Dictionary* dict = value.dictionary();
    if (!dict) return {};
    for (const auto& [key, inner] : *dict) {
        // Plain digits only: a key such as "-1" or "1a" is skipped, so the conversion below can't
        // meet other text.
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
        const ns::Dictionary* one = inner.dictionary();
        if (!one || one->size() != 1) continue;
        const auto& [name, below] = *one->begin();
        keyed.push_back({std::strtol(key.c_str(), nullptr, 10), Entry{name, below}});
    }
    // Sorting by number puts "2" before "10", which the text order of the keys would reverse.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> out;
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
}

std::vector<std::string> AreaList::provinces() const {
    std::vector<std::string> names;
    for (const auto& p : provinces_) names.push_back(p.name);
    return names;
}

std::vector<std::string> AreaList::cities(std::size_t provinceRow) const {
    std::vector<std::string> names;
    // A row past the end gives an empty list, so a picker with no provinces can ask for row 0.
    if (provinceRow >= provinces_.size()) return names;
    for (const auto& c : ordered(provinces_[provinceRow].value)) names.push_back(c.name);
    return names;
}

ns::Value AreaList::districts(std::size_t provinceRow, std::size_t cityRow) const {
    if (provinceRow >= provinces_.size()) return {};
    const auto list = ordered(provinces_[provinceRow].value);
    return cityRow < list.size() ? list[cityRow].value : ns::Value();
}

}  // namespace records
