// Answers from the reader: frame checks, the element walk, the state machine in every step and
// sub-state, the card data block and the issuer-data scan.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Paths.h"
#include "reader/bt/BTDevice.h"

using namespace reader;

namespace {

std::string gHome;

BTDevice& driver() {
    static BTDevice* d = [] {
        char tmpl[] = "/tmp/reader-fuzz-XXXXXX";
        gHome = mkdtemp(tmpl) ? tmpl : "/tmp";
        ns::setAppHome(gHome);
        // Sleeps inside the state machine return at once.
        cb::SimClock::install();
        std::atexit([] {
            std::error_code ec;
            if (gHome != "/tmp") std::filesystem::remove_all(gHome, ec);
        });
        return BTDevice::make("sim").release();
    }();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BTDevice& dev = driver();
    ns::Data in(data, data + size);
    (void)BTDevice::parseAnswer(in);
    (void)BTDevice::issuerBlock(in);
    if (size >= 1)
        (void)BTDevice::rebuildCardData(ns::Data(in.begin() + 1, in.end()), data[0] % 6, "261208");
    if (size < 2) return 0;
    // The rest as the payload of a well-formed frame, so that the walk and the steps are reached.
    DEVICEINFO r;
    r.setStep(static_cast<Step>(data[0] % 10));  // 9 is no step
    r.setStatusFlag(data[1] % 12);
    r.setTrackType(data[1] / 12 % 6);
    r.setWaitFlag(1);
    ns::Data payload(in.begin() + 2,
                     in.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 257)));
    ns::Data frame = {0x5A, 0x5A, static_cast<std::uint8_t>(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::int32_t crc = BTDevice::CRC16(frame.data(), 0, static_cast<std::int32_t>(frame.size()));
    frame.push_back(static_cast<std::uint8_t>((crc >> 8) & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    (void)dev.ResolveData(&r, frame);
    (void)dev.ResolveData(&r, in);
    return 0;
}
