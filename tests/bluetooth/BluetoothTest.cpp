// The Bluetooth stand-in: the simulated clock, UUIDs, the simulated backend end to end, and
// the QtBluetooth backend starting up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/bluetooth/CentralManager.h"
#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimReader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

namespace {

struct Central : cb::CentralManagerDelegate, cb::PeripheralDelegate {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> log;
    std::shared_ptr<cb::Peripheral> found;
    std::shared_ptr<cb::Characteristic> data;
    ns::Data received;
    std::atomic<int> states{0};

    void note(const std::string& s) {
        {
            std::lock_guard<std::mutex> g(m);
            log.push_back(s);
        }
        cv.notify_all();
    }
    bool waitFor(const std::string& s) {
        std::unique_lock<std::mutex> lk(m);
        return cv.wait_for(lk, std::chrono::seconds(20),
                           [&] { return std::find(log.begin(), log.end(), s) != log.end(); });
    }
    void centralManagerDidUpdateState(cb::CentralManager&) override {
        ++states;
        note("state");
    }
    void didDiscoverPeripheral(cb::CentralManager&, const std::shared_ptr<cb::Peripheral>& p,
                               const ns::Dictionary&, int) override {
        found = p;
        note("found");
    }
    void didConnectPeripheral(cb::CentralManager&,
                              const std::shared_ptr<cb::Peripheral>& p) override {
        p->setDelegate(this);
        p->discoverServices({cb::sim::SimReader::serviceUUID()});
        note("connected");
    }
    void didDisconnectPeripheral(cb::CentralManager&, const std::shared_ptr<cb::Peripheral>&,
                                 const std::optional<cb::Error>&) override {
        note("disconnected");
    }
    void didDiscoverServices(const std::shared_ptr<cb::Peripheral>& p,
                             const std::optional<cb::Error>&) override {
        for (auto& s : p->services()) p->discoverCharacteristics({}, s);
    }
    void didDiscoverCharacteristicsForService(const std::shared_ptr<cb::Peripheral>& p,
                                              const std::shared_ptr<cb::Service>& s,
                                              const std::optional<cb::Error>&) override {
        for (auto& c : s->characteristics()) {
            data = c;
            p->setNotifyValue(true, c);
        }
    }
    void didUpdateNotificationStateForCharacteristic(const std::shared_ptr<cb::Peripheral>&,
                                                     const std::shared_ptr<cb::Characteristic>&,
                                                     const std::optional<cb::Error>&) override {
        note("notifying");
    }
    void didUpdateValueForCharacteristic(const std::shared_ptr<cb::Peripheral>&,
                                         const std::shared_ptr<cb::Characteristic>& c,
                                         const std::optional<cb::Error>&) override {
        {
            std::lock_guard<std::mutex> g(m);
            auto v = c->value();
            received.insert(received.end(), v.begin(), v.end());
        }
        note("value");
    }
};

}  // namespace

// First in the file: it needs a world that nothing has set up yet.
TEST(BluetoothSim, UntouchedWorldOffersOneReader) {
    Central central;
    auto queue = cb::SerialQueue::create("default");
    auto manager = cb::CentralManager::create(&central, queue, "sim");
    manager->scanForPeripherals({}, cb::ScanOptions{true});
    ASSERT_TRUE(central.waitFor("found"));
    EXPECT_EQ(central.found->name().value_or(""), "VUDAZ_SIM01");
    queue->close();
}

TEST(BluetoothClock, SleepersWakeInOrderWithoutWaiting) {
    auto clock = cb::SimClock::install();
    std::vector<int> order;
    std::mutex m;
    // Both threads count as taking part from before they start.
    clock->acquireWork();
    clock->acquireWork();
    auto sleeper = [&](double s, int tag) {
        clock->adoptWork();
        cb::sleepFor(s);
        {
            std::lock_guard<std::mutex> g(m);
            order.push_back(tag);
        }
        clock->releaseWork();
    };
    clock->schedule(4, [&] {
        std::lock_guard<std::mutex> g(m);
        order.push_back(4);
    });
    const auto real = std::chrono::steady_clock::now();
    std::thread a(sleeper, 500.0, 500), b(sleeper, 3.0, 3);
    a.join();
    b.join();
    EXPECT_EQ(order, (std::vector<int>{3, 4, 500}));
    EXPECT_DOUBLE_EQ(clock->now(), 500.0);
    EXPECT_LT(std::chrono::steady_clock::now() - real, std::chrono::seconds(5));
    cb::SimClock::uninstall();
}

TEST(BluetoothUuid, ShortAndLongFormsCompareEqual) {
    auto s = cb::UUID::fromString("180a");
    EXPECT_EQ(s, cb::UUID::fromString("0000180A-0000-1000-8000-00805F9B34FB"));
    EXPECT_EQ(s.str(), "180A");
    EXPECT_NE(s, cb::UUID::fromString("2A23"));
    EXPECT_TRUE(cb::UUID::fromString("xyz").isEmpty());
    EXPECT_EQ(cb::UUID::fromString("e7810a71-73ae-499d-8c15-faa9aef0c3f2").str(),
              "E7810A71-73AE-499D-8C15-FAA9AEF0C3F2");
}

TEST(BluetoothSim, ScanConnectDiscoverNotifyAndWrite) {
    auto clock = cb::SimClock::install();
    auto reader = std::make_shared<cb::sim::SimReader>();
    cb::sim::World::shared().clear();
    cb::sim::World::shared().add(reader);
    Central central;
    auto queue = cb::SerialQueue::create("test");
    {
        auto manager = cb::CentralManager::create(&central, queue, "sim");
        ASSERT_TRUE(central.waitFor("state"));
        EXPECT_EQ(manager->state(), cb::ManagerState::PoweredOn);
        manager->scanForPeripherals({}, cb::ScanOptions{true});
        ASSERT_TRUE(central.waitFor("found"));
        EXPECT_EQ(central.found->name().value_or(""), "VUDAZ_SIM01");
        auto known = manager->retrievePeripherals({reader->identifier()});
        ASSERT_EQ(known.size(), 1u);
        manager->connectPeripheral(known[0], {});
        ASSERT_TRUE(central.waitFor("notifying"));
        // A version request in two pieces; the answer comes back as notifications.
        ns::Data frame = {0xA4, 0xA4, 0x03, 0x03, 0x01, 0x09};
        auto crc = cb::sim::SimReader::crc(frame.data(), frame.size());
        frame.push_back(static_cast<std::uint8_t>(crc >> 8));
        frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        known[0]->writeValue(ns::Data(frame.begin(), frame.begin() + 4), central.data,
                             cb::WriteType::WithResponse);
        known[0]->writeValue(ns::Data(frame.begin() + 4, frame.end()), central.data,
                             cb::WriteType::WithResponse);
        ASSERT_TRUE(central.waitFor("value"));
        EXPECT_EQ(reader->frames().size(), 1u);
        EXPECT_EQ(reader->writeSizes(), (std::vector<std::size_t>{4, 4}));
        cb::sim::World::shared().remove(reader->identifier());
        ASSERT_TRUE(central.waitFor("disconnected"));
        EXPECT_EQ(known[0]->state(), cb::PeripheralState::Disconnected);
        queue->close();
    }
    std::lock_guard<std::mutex> g(central.m);
    ASSERT_GE(central.received.size(), 5u);
    EXPECT_EQ(central.received[0], 0x5A);
    cb::SimClock::uninstall();
}

TEST(BluetoothQt, BackendStartsAndReportsAState) {
    Central central;
    auto queue = cb::SerialQueue::create("qt-test");
    auto manager = cb::CentralManager::create(&central, queue, "qt");
    EXPECT_EQ(manager->backendName(), "qt");
    // Without an adapter it says so; with one it reports the adapter's power state.
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return central.states > 0; }, 20));
    manager->scanForPeripherals({}, cb::ScanOptions{true});
    manager->stopScan();
    queue->close();
    manager.reset();
    ns::RunLoop::main().runFor(0.05);
}

TEST(BluetoothBackend, AutoTakesTheAdapterWhenThereIsOneElseTheSimulatedReader) {
    std::error_code ec;
    bool adapter = false;
    for (const auto& e : std::filesystem::directory_iterator("/sys/class/bluetooth", ec))
        adapter = adapter || e.path().filename().string().rfind("hci", 0) == 0;
    ns::Settings::shared().set("bluetoothBackend", "auto");
    Central central;
    auto queue = cb::SerialQueue::create("auto-test");
    auto manager = cb::CentralManager::create(&central, queue, "");
    EXPECT_EQ(manager->backendName(), adapter ? "qt" : "sim");
    queue->close();
    manager.reset();
    ns::Settings::shared().remove("bluetoothBackend");
}
