#include "payment/HeadsetRoad.h"

#include <algorithm>

#include "core/screens/PluginState.h"
#include "payment/PluginShared.h"
#include "reader/records/TVLinkRegistry.h"

namespace payment {

namespace {

struct Shared {
    std::mutex m;
    std::shared_ptr<core::TVLink> driver;
    int index = -1;
    std::vector<unsigned char> track;
    int trackLen = 0;
};

Shared& shared() {
    static Shared s;
    return s;
}

void stopQuietly(core::TVLink& link) {
    try {
        link.stop();
    } catch (...) {
        // A driver that raises on stop has nothing left to stop.
    }
}

}  // namespace

const std::vector<HeadsetDriverRow>& HeadsetRoad::driverTable() {
    static const std::vector<HeadsetDriverRow> table{{"T", 26, "TVLink_T26"},
                                                     {"O", 13, "TVLink_O13"}};
    return table;
}

std::shared_ptr<core::TVLink> HeadsetRoad::getCurrentDriver(const std::string& type, int version) {
    const auto& table = driverTable();
    int row = -1;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (type == table[i].type && version == table[i].version) {
            row = int(i);
            break;
        }
    if (row < 0) return nullptr;
    Shared& s = shared();
    std::unique_lock<std::mutex> g(s.m);
    if (s.driver && s.index == row) return s.driver;
    if (!reader::TVLinkRegistry::isRegistered(table[std::size_t(row)].className)) return nullptr;
    std::shared_ptr<core::TVLink> old = std::move(s.driver);
    s.index = -1;
    g.unlock();
    if (old) {
        stopQuietly(*old);
        old->destroy();
    }
    std::shared_ptr<core::TVLink> made =
        reader::TVLinkRegistry::create(table[std::size_t(row)].className);
    if (!made) return nullptr;
    g.lock();
    s.driver = made;
    s.index = row;
    return made;
}

std::shared_ptr<core::TVLink> HeadsetRoad::currentDriver() {
    std::lock_guard<std::mutex> g(shared().m);
    return shared().driver;
}

int HeadsetRoad::currentDriverIndex() {
    std::lock_guard<std::mutex> g(shared().m);
    return shared().index;
}

void HeadsetRoad::stopAdxThread() {
    if (currentDriverIndex() < 0) return;
    if (auto d = currentDriver()) stopQuietly(*d);
}

void HeadsetRoad::dropDriver() {
    Shared& s = shared();
    std::shared_ptr<core::TVLink> old;
    {
        std::lock_guard<std::mutex> g(s.m);
        old = std::move(s.driver);
        s.index = -1;
    }
    if (old) {
        stopQuietly(*old);
        old->destroy();
    }
}

void HeadsetRoad::setTrack(const unsigned char* data, int length) {
    Shared& s = shared();
    std::lock_guard<std::mutex> g(s.m);
    std::fill(s.track.begin(), s.track.end(), 0);
    s.track.assign(std::size_t(kTrackCapacity), 0);
    if (data && length > 0)
        std::copy(data, data + std::min(length, kTrackCapacity), s.track.begin());
    s.trackLen = length;
}

std::vector<unsigned char> HeadsetRoad::track() {
    Shared& s = shared();
    std::lock_guard<std::mutex> g(s.m);
    if (s.trackLen <= 0) return {};
    return std::vector<unsigned char>(
        s.track.begin(),
        s.track.begin() + std::min<std::ptrdiff_t>(s.trackLen, long(s.track.size())));
}

int HeadsetRoad::trackDataLen() {
    std::lock_guard<std::mutex> g(shared().m);
    return shared().trackLen;
}

void HeadsetRoad::wipeTrack() {
    Shared& s = shared();
    std::lock_guard<std::mutex> g(s.m);
    std::fill(s.track.begin(), s.track.end(), 0);
    s.trackLen = 0;
}

int& HeadsetRoad::pendingResultType() {
    static int v = 0;
    return v;
}
void HeadsetRoad::clearPending() {
    pendingResultType() = 0;
    core::PluginState::receiptItems().clear();
    core::PluginState::receiptKeys().clear();
    core::PluginState::receiptValues().clear();
    PluginShared::shared().currOrderNo.clear();
}

}  // namespace payment
