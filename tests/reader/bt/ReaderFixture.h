#pragma once
// A driver on the simulated reader, with a simulated clock and a fresh app home.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Paths.h"
#include "reader/bt/BTDevice.h"
#include "reader/sim/SimReader.h"

namespace readertest {

// The screen: records every event and may answer it at once, on the driver's thread.
struct Screen : BTReceiveDelegate {
    using Handler = std::function<void(const std::shared_ptr<Message>&)>;
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::shared_ptr<Message>> events;
    std::vector<std::tuple<int, int, int>> seen;  // what, arg1, arg2 at delivery
    Handler onEvent;

    // The driver's threads copy the handler under the lock: set it under the lock too.
    void setOnEvent(Handler h) {
        std::lock_guard<std::mutex> g(m);
        onEvent = std::move(h);
    }
    std::vector<std::shared_ptr<Message>> allEvents() {
        std::lock_guard<std::mutex> g(m);
        return events;
    }

    void BTReceiveMessage(const std::shared_ptr<Message>& msg) override {
        std::function<void(const std::shared_ptr<Message>&)> f;
        {
            std::lock_guard<std::mutex> g(m);
            events.push_back(msg);
            seen.emplace_back(msg->what(), msg->arg1(), msg->arg2());
            f = onEvent;
        }
        cv.notify_all();
        if (f) f(msg);
    }
    void reset() {
        std::lock_guard<std::mutex> g(m);
        events.clear();
        seen.clear();
        onEvent = nullptr;
    }
    int count(int what, int arg1 = -1) {
        std::lock_guard<std::mutex> g(m);
        int n = 0;
        for (auto& [w, a1, a2] : seen)
            if (w == what && (arg1 < 0 || a1 == arg1)) ++n;
        return n;
    }
    std::shared_ptr<Message> last(int what) {
        std::lock_guard<std::mutex> g(m);
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->what() == what) return *it;
        return nullptr;
    }
    bool waitFor(int what, int n = 1, int arg1 = -1, double seconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::unique_lock<std::mutex> lk(m);
        return cv.wait_until(lk, deadline, [&] {
            int c = 0;
            for (auto& [w, a1, a2] : seen)
                if (w == what && (arg1 < 0 || a1 == arg1)) ++c;
            return c >= n;
        });
    }
    std::vector<int> whats() {
        std::lock_guard<std::mutex> g(m);
        std::vector<int> out;
        for (auto& [w, a1, a2] : seen) out.push_back(w);
        return out;
    }
};

inline std::shared_ptr<Message> command(int what, int arg1 = 0, int arg2 = 0, ns::Value obj = {}) {
    return Message::make(what, arg1, arg2, std::move(obj));
}

// Runs fn as a thread taking part in the simulated time.
inline void participate(const std::function<void()>& fn) {
    cb::SimClock::Participant p;
    fn();
}

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = std::filesystem::temp_directory_path() /
               ("reader-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ns::setAppHome(home.string());
        clock = cb::SimClock::install(wallStart());
        cb::sim::World::shared().clear();
        cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
        screen.reset();
        reader = std::make_shared<SimReader>();
        cb::sim::World::shared().add(reader);
        dev = BTDevice::make("sim");
        dev->setDelegate(&screen);
        for (int i = 0; i < 2000 && !BTDevice::bluetoothOn(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(BTDevice::bluetoothOn());
    }

    void TearDown() override {
        stop();
        screen.reset();
        dev.reset();
        cb::sim::World::shared().clear();
        cb::SimClock::uninstall();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    virtual double wallStart() { return 1798804800.0; }  // a Friday noon

    // Connects on a participating thread and waits for the version answer.
    void connect() {
        connectThread = std::thread([this] {
            participate([this] { connectResult = dev->BTconnect(reader->identifier()); });
        });
        ASSERT_TRUE(screen.waitFor(BTReceiveVersion));
    }

    void stop() {
        if (dev) dev->BTstop();
        if (connectThread.joinable()) connectThread.join();
    }

    // Frames the reader received with a given command byte.
    std::vector<ns::Data> framesWith(std::uint8_t cmd) {
        std::vector<ns::Data> out;
        for (auto& f : reader->frames())
            if (f.size() > 5 && f[5] == cmd) out.push_back(f);
        return out;
    }
    bool waitFrames(std::uint8_t cmd, std::size_t n, double seconds = 30) {
        return reader->waitFor(
            [&](const std::vector<ns::Data>& fs) {
                std::size_t c = 0;
                for (auto& f : fs)
                    if (f.size() > 5 && f[5] == cmd) ++c;
                return c >= n;
            },
            seconds);
    }
    std::string log() {
        std::string all;
        for (auto& e : std::filesystem::directory_iterator(ns::documentsDirectory()))
            if (e.path().extension() == ".BTlog") {
                std::ifstream f(e.path());
                all += std::string(std::istreambuf_iterator<char>(f), {});
            }
        return all;
    }

    std::filesystem::path home;
    std::shared_ptr<cb::SimClock> clock;
    std::shared_ptr<SimReader> reader;
    Screen screen;
    std::unique_ptr<BTDevice> dev;
    std::thread connectThread;
    bool connectResult = false;
};

}  // namespace readertest
