/*
 * Keeps one random identifier in the user defaults: identifier() reads the stored text, accepts it
 * if it is long enough, and otherwise makes, stores and returns a new one. The single instance
 * only holds the last text read or made; the defaults decide what each call returns.
 */
#include "core/util/NewUUID.h"

#include <cstdio>
#include <random>

#include "platform/foundation/UserDefaults.h"

namespace core {

namespace {
constexpr const char* kKey = "uuid_created_by_developer";
}

NewUUID& NewUUID::_instance() {
    static NewUUID instance;
    return instance;
}

std::string NewUUID::makeUUIDString() {
    std::random_device rd;
    unsigned char b[16];
    // Four draws of 32 bits each fill the 16 bytes, low byte first.
    for (int i = 0; i < 16; i += 4) {
        unsigned int r = rd();
        for (int j = 0; j < 4; ++j) b[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::string NewUUID::identifier() {
    NewUUID& self = _instance();
    auto& defaults = ns::UserDefaults::standard();
    ns::Value stored = defaults.objectForKey(kKey);
    // A missing value reads as a short placeholder, so it is replaced below.
    self.setUuid(stored.isNil() ? "(null)" : stored.stringValue());
    // A UUID text has 36 characters and passes; the placeholder has 6 and does not. Only the
    // length is checked.
    if (self.uuid().size() > 35) return self.uuid();
    self.setUuid(makeUUIDString());
    defaults.setObject(self.uuid(), kKey);
    defaults.synchronize();
    return self.uuid();
}

}  // namespace core
