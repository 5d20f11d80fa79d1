#pragma once
// The provinces and cities of the bundle's "area.plist": root keys "0".."n-1", each holding one
// province name over its cities keyed "0".., each holding one city name over its districts.
// Rows follow the integer order of the keys; anything malformed is skipped.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace records {

class AreaList {
  public:
    AreaList() = default;
    explicit AreaList(ns::Value root);
    // From the bundle (empty when the file is missing or not a dictionary).
    static AreaList load();

    std::vector<std::string> provinces() const;
    std::vector<std::string> cities(std::size_t provinceRow) const;
    ns::Value districts(std::size_t provinceRow, std::size_t cityRow) const;

  private:
    struct Entry {
        std::string name;
        ns::Value value;
    };
    // The single-key dictionaries under a dictionary's decimal keys, in key order.
    static std::vector<Entry> ordered(const ns::Value& dict);
    std::vector<Entry> provinces_;
};

}  // namespace records
