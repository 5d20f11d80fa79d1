#pragma once
// A driver on the simulated reader, with a simulated clock and a fresh app home. The test's
// own thread takes part in the simulated time from set-up to tear-down, and every wait is on
// that clock: time moves only while each thread that takes part is asleep, so a busy machine
// changes nothing that a test sees.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Paths.h"
#include "reader/bt/BTDevice.h"
#include "reader/sim/SimReader.h"
#include "tests/support/home/TempHome.h"

namespace readertest {

// Polls on the simulated clock until pred holds, at most the given simulated seconds.
inline bool waitUntil(const std::function<bool()>& pred, double seconds = 600) {
    const double end = cb::now() + seconds;
    while (!pred()) {
        if (cb::now() >= end) return false;
        cb::sleepFor(0.01);
    }
    return true;
}

// The screen: records every event and may answer it at once, on the driver's thread.
struct Screen : reader::BTReceiveDelegate {
    using Handler = std::function<void(const std::shared_ptr<reader::Message>&)>;
    std::mutex m;
    std::vector<std::shared_ptr<reader::Message>> events;
    std::vector<std::tuple<int, int, int>> seen;  // what, arg1, arg2 at delivery
    Handler onEvent;

    // The driver's threads copy the handler under the lock: set it under the lock too.
    void setOnEvent(Handler h) {
        std::lock_guard<std::mutex> g(m);
        onEvent = std::move(h);
    }
    std::vector<std::shared_ptr<reader::Message>> allEvents() {
        std::lock_guard<std::mutex> g(m);
        return events;
    }

    void BTReceiveMessage(const std::shared_ptr<reader::Message>& msg) override {
        std::function<void(const std::shared_ptr<reader::Message>&)> f;
        {
            std::lock_guard<std::mutex> g(m);
            events.push_back(msg);
            seen.emplace_back(msg->what(), msg->arg1(), msg->arg2());
            f = onEvent;
        }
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
    std::shared_ptr<reader::Message> last(int what) {
        std::lock_guard<std::mutex> g(m);
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->what() == what) return *it;
        return nullptr;
    }
    // Waits on the simulated clock, at most the given simulated seconds.
    bool waitFor(int what, int n = 1, int arg1 = -1, double seconds = 600) {
        return waitUntil([&] { return count(what, arg1) >= n; }, seconds);
    }
    std::vector<int> whats() {
        std::lock_guard<std::mutex> g(m);
        std::vector<int> out;
        for (auto& [w, a1, a2] : seen) out.push_back(w);
        return out;
    }
};

// A thread that takes part in the simulated time from before it starts until it ends, so that
// the clock cannot move between its start and its first sleep.
class SimThread {
  public:
    SimThread() = default;
    explicit SimThread(std::function<void()> fn) : done_(std::make_shared<std::atomic<bool>>()) {
        auto c = cb::SimClock::active();
        c->acquireWork();
        t_ = std::thread([c, fn = std::move(fn), done = done_] {
            c->adoptWork();
            fn();
            done->store(true);
            c->releaseWork();
        });
    }
    SimThread(SimThread&&) = default;
    SimThread& operator=(SimThread&&) = default;
    ~SimThread() { join(); }
    bool joinable() const { return t_.joinable(); }
    // Waits on the simulated clock, so that time moves on while the thread finishes.
    void join() {
        if (!t_.joinable()) return;
        while (!done_->load()) cb::sleepFor(0.01);
        t_.join();
    }

  private:
    std::shared_ptr<std::atomic<bool>> done_;
    std::thread t_;
};

inline std::shared_ptr<reader::Message> command(int what, int arg1 = 0, int arg2 = 0,
                                                ns::Value obj = {}) {
    return reader::Message::make(what, arg1, arg2, std::move(obj));
}

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        clock = cb::SimClock::install(wallStart());
        cb::sim::World::shared().clear();
        cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
        screen.reset();
        reader = std::make_shared<reader::SimReader>();
        cb::sim::World::shared().add(reader);
        dev = reader::BTDevice::make("sim");
        dev->setDelegate(&screen);
        self = std::make_unique<cb::SimClock::Participant>();
        ASSERT_TRUE(waitUntil([] { return reader::BTDevice::bluetoothOn(); }, 10));
    }

    void TearDown() override {
        stop();
        screen.reset();
        dev.reset();
        self.reset();
        cb::sim::World::shared().clear();
        cb::SimClock::uninstall();
    }

    virtual double wallStart() { return 1798804800.0; }  // a Friday noon

    // Starts the connect loop on a thread of its own.
    void startConnect() {
        connectThread = SimThread([this] { connectResult = dev->BTconnect(reader->identifier()); });
    }
    // Connects and waits for the version answer.
    void connect() {
        startConnect();
        ASSERT_TRUE(screen.waitFor(reader::BTReceiveVersion));
    }

    void stop() {
        if (dev) dev->BTstop();
        connectThread.join();
    }

    // Runs fn with the test's thread out of the simulated time, for a test of real concurrency:
    // meanwhile the clock moves by the other threads alone.
    void outsideTheClock(const std::function<void()>& fn) {
        self.reset();
        fn();
        self = std::make_unique<cb::SimClock::Participant>();
    }

    // Frames the reader received with a given command byte.
    std::vector<ns::Data> framesWith(std::uint8_t cmd) {
        std::vector<ns::Data> out;
        for (auto& f : reader->frames())
            if (f.size() > 5 && f[5] == cmd) out.push_back(f);
        return out;
    }
    bool waitFrames(std::uint8_t cmd, std::size_t n, double seconds = 600) {
        return waitUntil([&] { return framesWith(cmd).size() >= n; }, seconds);
    }
    bool waitLog(const std::string& line) {
        return waitUntil([&] { return log().find(line) != std::string::npos; });
    }
    bool waitDisplay(const std::string& text) {
        return waitUntil([&] {
            for (auto& [t, s] : reader->displays())
                if (t == text) return true;
            return false;
        });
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

    testsupport::TempHome appHome_{"reader"};
    std::filesystem::path home = appHome_.path();
    std::shared_ptr<cb::SimClock> clock;
    std::shared_ptr<reader::SimReader> reader;
    Screen screen;
    std::unique_ptr<reader::BTDevice> dev;
    std::unique_ptr<cb::SimClock::Participant> self;  // the test's own thread
    SimThread connectThread;
    bool connectResult = false;
};

}  // namespace readertest
