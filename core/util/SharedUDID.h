#pragma once
// A device identifier shared between the user's applications through 100 named pasteboard
// slots ("org.SharedUDID.slot.0" ... ".99"), each holding one application's local dictionary.

#include <string>

namespace core {

struct SharedUDIDError {
    std::string domain;  // "org.SharedUDID"
    int code = 0;
    std::string description;  // the user-info "description"
};

class SharedUDID {
  public:
    static std::string value();
    static std::string valueWithError(SharedUDIDError* error);
    static void setOptOut(bool optOut);

    static constexpr int kSlotCount = 100;
    static constexpr const char* kSlotPrefix = "org.SharedUDID.slot.";
    static constexpr const char* kPasteboardType = "org.SharedUDID";

    // 32 hex characters of the MD5 of a fresh UUID, then 8 of a random number.
    static std::string _generateFreshSharedUDID();

    // Forgets the process-wide value, as a new process would.
    static void resetCacheForTests();
};

}  // namespace core
