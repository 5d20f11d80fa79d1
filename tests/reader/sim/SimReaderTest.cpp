// The simulated reader on the simulated Bluetooth world: offered when nobody set the world up,
// and answering a command frame written in pieces with an answer frame in notifications.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/bluetooth/Clock.h"
#include "reader/sim/SimReader.h"

using namespace reader;

namespace {

// A central that connects to the first reader found and subscribes to its vendor data.
struct Central : cb::CentralManagerDelegate, cb::PeripheralDelegate {
    std::mutex m;
    std::condition_variable cv;
    std::shared_ptr<cb::Peripheral> found;
    std::shared_ptr<cb::Characteristic> data;
    ns::Data received;

    template <class P>
    bool waitFor(P pred) {
        std::unique_lock<std::mutex> lk(m);
        return cv.wait_for(lk, std::chrono::seconds(20), pred);
    }
    void didDiscoverPeripheral(cb::CentralManager&, const std::shared_ptr<cb::Peripheral>& p,
                               const ns::Dictionary&, int) override {
        std::lock_guard<std::mutex> g(m);
        found = p;
        cv.notify_all();
    }
    void didConnectPeripheral(cb::CentralManager&,
                              const std::shared_ptr<cb::Peripheral>& p) override {
        p->setDelegate(this);
        p->discoverServices({SimReader::serviceUUID()});
    }
    void didDiscoverServices(const std::shared_ptr<cb::Peripheral>& p,
                             const std::optional<cb::Error>&) override {
        for (auto& s : p->services()) p->discoverCharacteristics({}, s);
    }
    void didDiscoverCharacteristicsForService(const std::shared_ptr<cb::Peripheral>& p,
                                              const std::shared_ptr<cb::Service>& s,
                                              const std::optional<cb::Error>&) override {
        for (auto& c : s->characteristics()) p->setNotifyValue(true, c);
    }
    void didUpdateNotificationStateForCharacteristic(const std::shared_ptr<cb::Peripheral>&,
                                                     const std::shared_ptr<cb::Characteristic>& c,
                                                     const std::optional<cb::Error>&) override {
        std::lock_guard<std::mutex> g(m);
        data = c;
        cv.notify_all();
    }
    void didUpdateValueForCharacteristic(const std::shared_ptr<cb::Peripheral>&,
                                         const std::shared_ptr<cb::Characteristic>& c,
                                         const std::optional<cb::Error>&) override {
        auto v = c->value();
        std::lock_guard<std::mutex> g(m);
        received.insert(received.end(), v.begin(), v.end());
        cv.notify_all();
    }
};

}  // namespace

TEST(SimReader, OfferedInAWorldNobodySetUp) {
    cb::sim::World::shared().reset();
    SimReader::offerAsDefault();
    Central central;
    auto queue = cb::SerialQueue::create("default");
    auto manager = cb::CentralManager::create(&central, queue, "sim");
    manager->scanForPeripherals({}, cb::ScanOptions{true});
    ASSERT_TRUE(central.waitFor([&] { return central.found != nullptr; }));
    EXPECT_EQ(central.found->name().value_or(""), "VUDAZ_12345");
    queue->close();
    cb::sim::World::shared().reset();
}

TEST(SimReader, AnswersAVersionRequestWrittenInPieces) {
    auto clock = cb::SimClock::install();
    auto reader = std::make_shared<SimReader>();
    cb::sim::World::shared().reset();
    cb::sim::World::shared().add(reader);
    Central central;
    auto queue = cb::SerialQueue::create("test");
    {
        auto manager = cb::CentralManager::create(&central, queue, "sim");
        auto known = manager->retrievePeripherals({reader->identifier()});
        ASSERT_EQ(known.size(), 1u);
        manager->connectPeripheral(known[0], {});
        ASSERT_TRUE(central.waitFor([&] { return central.data != nullptr; }));
        ns::Data frame = {0xA4, 0xA4, 0x03, 0x03, 0x01, 0x09};
        auto crc = SimReader::crc(frame.data(), frame.size());
        frame.push_back(static_cast<std::uint8_t>(crc >> 8));
        frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        std::shared_ptr<cb::Characteristic> data;
        {
            std::lock_guard<std::mutex> g(central.m);
            data = central.data;
        }
        known[0]->writeValue(ns::Data(frame.begin(), frame.begin() + 4), data,
                             cb::WriteType::WithResponse);
        known[0]->writeValue(ns::Data(frame.begin() + 4, frame.end()), data,
                             cb::WriteType::WithResponse);
        // The answer: 5A 5A LEN, echo of command 9, the version text, CRC.
        ASSERT_TRUE(central.waitFor([&] {
            return central.received.size() >= 3 &&
                   central.received.size() >= central.received[2] + 5u;
        }));
        EXPECT_EQ(reader->frames(), (std::vector<ns::Data>{frame}));
        EXPECT_EQ(reader->writeSizes(), (std::vector<std::size_t>{4, 4}));
        queue->close();
    }
    std::lock_guard<std::mutex> g(central.m);
    EXPECT_EQ(central.received[0], 0x5A);
    EXPECT_EQ(ns::Data(central.received.begin() + 3, central.received.begin() + 6),
              (ns::Data{0x03, 0x01, 0x09}));
    const std::size_t n = central.received.size();
    auto c = SimReader::crc(central.received.data(), n - 2);
    EXPECT_EQ(central.received[n - 2], c >> 8);
    EXPECT_EQ(central.received[n - 1], c & 0xFF);
    cb::sim::World::shared().reset();
    cb::SimClock::uninstall();
}
