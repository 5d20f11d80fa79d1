#include "reader/bt/ReaderProtocol.h"

namespace reader {

const cb::UUID& ReaderGatt::deviceInformation() {
    static const cb::UUID u = cb::UUID::fromString("180A");
    return u;
}
const cb::UUID& ReaderGatt::systemId() {
    static const cb::UUID u = cb::UUID::fromString("2A23");
    return u;
}
const cb::UUID& ReaderGatt::vendorService() {
    static const cb::UUID u = cb::UUID::fromString("E7810A71-73AE-499D-8C15-FAA9AEF0C3F2");
    return u;
}
const cb::UUID& ReaderGatt::vendorCharacteristic() {
    static const cb::UUID u = cb::UUID::fromString("BEF8D6C9-9C21-4C9E-B632-BD58C1009F9F");
    return u;
}

}  // namespace reader
