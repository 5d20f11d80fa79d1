#pragma once
// The business forms' typed values, kept per merchant on this machine so that a form comes
// back filled: one dictionary of texts per user number, each form owning keys of its own
// suffix ("faren1" ... of the full licence, "shenfenzheng2" ... after it, "faren3" ... of the
// short licence, "shenfenzheng4" ... after it). A form writes only its own keys.
//
// The values include identity and card numbers: they are kept in a file of the Library folder
// that only this user can read, never under a shared key, and nothing is kept for a session
// without a user number.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace merchant {

class BusinessInfoDefaults {
  public:
    static constexpr const char* kFileName = "BusinessInfoDefaults.plist";

    // This user's dictionary; nullopt when none was kept (or there is no user number).
    static std::optional<ns::Dictionary> load();
    // Sets these keys in this user's dictionary, keeping every other key; false when nothing
    // could be kept.
    static bool save(const std::vector<std::pair<std::string, std::string>>& values);
    static std::string path();
};

}  // namespace merchant
