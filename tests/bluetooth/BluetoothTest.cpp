// The Bluetooth stand-in: the simulated clock, UUIDs, the simulated world end to end with a
// device of the test's own, and the QtBluetooth backend starting up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/bluetooth/CentralManager.h"
#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimWorld.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

namespace {

const cb::UUID kEchoService = cb::UUID::fromString("FFE0");
const cb::UUID kEchoData = cb::UUID::fromString("FFE1");
const cb::UUID kModel = cb::UUID::fromString("2A24");

// A device that answers each write on its data characteristic with the bytes reversed, and has
// a readable model text.
class EchoDevice : public cb::sim::Device {
  public:
    explicit EchoDevice(std::string name = "ECHO-1",
                        std::string id = "7D1A2B3C-0000-4000-8000-00000000E001")
        : Device(std::move(name), std::move(id)) {
        addService(cb::UUID::fromString("180A"), {{kModel, true, false, false, {'M', '1'}}});
        addService(kEchoService, {{kEchoData, false, true, true, {}}});
    }
    void written(const cb::UUID& c, const ns::Data& piece) override {
        {
            std::lock_guard<std::mutex> g(m);
            writes.push_back(piece);
        }
        notify(c, ns::Data(piece.rbegin(), piece.rend()));
    }
    std::vector<ns::Data> seen() {
        std::lock_guard<std::mutex> g(m);
        return writes;
    }

  private:
    std::mutex m;
    std::vector<ns::Data> writes;
};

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
        p->discoverServices({});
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
            if (c->uuid() == kModel) {
                p->readValue(c);
                continue;
            }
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
        auto v = c->value();
        if (c->uuid() == kModel) {
            note("model " + std::string(v.begin(), v.end()));
            return;
        }
        {
            std::lock_guard<std::mutex> g(m);
            received.insert(received.end(), v.begin(), v.end());
        }
        note("value");
    }
};

}  // namespace

TEST(BluetoothSim, UntouchedWorldOffersTheRegisteredDefaults) {
    auto& world = cb::sim::World::shared();
    world.reset();
    world.setDefaultDevices([] {
        return std::vector<std::shared_ptr<cb::sim::Device>>{std::make_shared<EchoDevice>()};
    });
    Central central;
    auto queue = cb::SerialQueue::create("default");
    auto manager = cb::CentralManager::create(&central, queue, "sim");
    manager->scanForPeripherals({}, cb::ScanOptions{true});
    ASSERT_TRUE(central.waitFor("found"));
    EXPECT_EQ(central.found->name().value_or(""), "ECHO-1");
    queue->close();
    // A world someone has set up keeps what they put there.
    world.reset();
    world.add(std::make_shared<EchoDevice>("ECHO-2"));
    world.setDefaultDevices([] {
        return std::vector<std::shared_ptr<cb::sim::Device>>{std::make_shared<EchoDevice>()};
    });
    world.ensureDefaultDevices();
    ASSERT_EQ(world.devices().size(), 1u);
    EXPECT_EQ(world.devices()[0]->name().value_or(""), "ECHO-2");
    world.reset();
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

TEST(BluetoothSim, ScanConnectDiscoverReadNotifyAndWrite) {
    auto clock = cb::SimClock::install();
    auto device = std::make_shared<EchoDevice>();
    cb::sim::World::shared().reset();
    cb::sim::World::shared().add(std::make_shared<cb::sim::Device>(
        "OTHER", "7D1A2B3C-0000-4000-8000-00000000E002"));  // offers no echo service
    cb::sim::World::shared().add(device);
    Central central;
    auto queue = cb::SerialQueue::create("test");
    {
        auto manager = cb::CentralManager::create(&central, queue, "sim");
        ASSERT_TRUE(central.waitFor("state"));
        EXPECT_EQ(manager->state(), cb::ManagerState::PoweredOn);
        manager->scanForPeripherals({kEchoService}, cb::ScanOptions{true});
        ASSERT_TRUE(central.waitFor("found"));
        EXPECT_EQ(central.found->name().value_or(""), "ECHO-1");
        auto known = manager->retrievePeripherals({device->identifier()});
        ASSERT_EQ(known.size(), 1u);
        manager->connectPeripheral(known[0], {});
        ASSERT_TRUE(central.waitFor("model M1"));
        ASSERT_TRUE(central.waitFor("notifying"));
        // Two writes; each answer comes back as a notification.
        known[0]->writeValue({1, 2, 3}, central.data, cb::WriteType::WithResponse);
        known[0]->writeValue({4, 5}, central.data, cb::WriteType::WithResponse);
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard<std::mutex> g(central.m);
                if (central.received.size() >= 5) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(device->seen(), (std::vector<ns::Data>{{1, 2, 3}, {4, 5}}));
        cb::sim::World::shared().remove(device->identifier());
        ASSERT_TRUE(central.waitFor("disconnected"));
        EXPECT_EQ(known[0]->state(), cb::PeripheralState::Disconnected);
        queue->close();
    }
    {
        std::lock_guard<std::mutex> g(central.m);
        EXPECT_EQ(central.received, (ns::Data{3, 2, 1, 5, 4}));
    }
    cb::sim::World::shared().reset();
    cb::SimClock::uninstall();
}

TEST(BluetoothQt, BackendStartsAndReportsAState) {
    Central central;
    auto queue = cb::SerialQueue::create("qt-test");
    auto manager = cb::CentralManager::create(&central, queue, "qt");
    EXPECT_EQ(manager->backendName(), "qt");
    // The adapter's backend is a plug-in, opened by this first use.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
    EXPECT_NE(mapped.find("libtolvane-bluetooth.so"), std::string::npos);
    // Without an adapter it says so; with one it reports the adapter's power state.
    EXPECT_TRUE(ns::RunLoop::main().runUntil([&] { return central.states > 0; }, 20));
    manager->scanForPeripherals({}, cb::ScanOptions{true});
    manager->stopScan();
    queue->close();
    manager.reset();
    ns::RunLoop::main().runFor(0.05);
}

TEST(BluetoothBackend, AutoTakesTheAdapterWhenThereIsOneElseTheSimulatedWorld) {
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

TEST(BluetoothBackend, AutoMeansTheAdapterWhenThereIsOneElseTheSimulatedWorld) {
    bool adapter = false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/sys/class/bluetooth", ec))
        adapter = adapter || e.path().filename().string().rfind("hci", 0) == 0;
    const std::string expected = adapter ? "qt" : "sim";
    EXPECT_EQ(cb::resolveBackend("qt"), "qt");
    EXPECT_EQ(cb::resolveBackend("sim"), "sim");
    EXPECT_EQ(cb::resolveBackend("auto"), expected);
    EXPECT_EQ(cb::resolveBackend(""), expected);
    if (!adapter) {
        auto manager = cb::CentralManager::create(nullptr, nullptr, "auto");
        EXPECT_EQ(manager->backendName(), "sim");
    }
}
