/*
 * Puts one interface in front of two interchangeable Bluetooth backends. create() settles which
 * one to use, and scan and connect requests go straight down to it. Events come back through
 * reportState() and post(), which hop onto the serial queue before they reach the delegate. Both
 * directions share one block of state, which queued tasks hold weakly, so a task that runs after
 * the manager is gone returns without a call.
 */
#include "platform/bluetooth/CentralManager.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#if __has_include("platform/foundation/Settings.h")
#include "platform/foundation/Settings.h"
#define CB_HAVE_SETTINGS 1
#endif

namespace cb {

// Kept apart from the manager so that a queued task can find out whether the manager still exists.
// m guards everything here except scanning, which is atomic.
struct CentralManager::Shared {
    std::mutex m;
    CentralManagerDelegate* delegate = nullptr;
    CentralManager* owner = nullptr;
    ManagerState state = ManagerState::Unknown;
    std::atomic<bool> scanning{false};
};

// Whether the machine has a Bluetooth adapter that BlueZ could drive.
bool hasAdapter() {
    std::error_code ec;
    // With ec passed, a missing directory gives an empty loop rather than an exception, so the
    // answer is false. rfind at position 0 is a prefix test: "hci0" matches.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/bluetooth", ec))
        if (entry.path().filename().string().rfind("hci", 0) == 0) return true;
    return false;
}

// "qt", "sim", or "auto" (the default): the real adapter when there is one, else the
// simulated world, so the application can be tried without hardware.
std::string backendSetting() {
    std::string v;
#ifdef CB_HAVE_SETTINGS
    v = ns::Settings::shared().string("bluetoothBackend");
#endif
    // The environment counts only when the setting is empty; a setting of "auto" already hides it.
    if (v.empty())
        if (const char* e = std::getenv("POS_BLUETOOTHBACKEND")) v = e;
    return resolveBackend(v);
}

std::string resolveBackend(const std::string& requested) {
    if (requested == "qt" || requested == "sim") return requested;
    return hasAdapter() ? "qt" : "sim";
}

std::unique_ptr<CentralManager> CentralManager::create(CentralManagerDelegate* delegate,
                                                       std::shared_ptr<SerialQueue> queue,
                                                       const std::string& backend) {
    // Only an empty name reads the setting; "auto" passed here goes straight to the adapter check.
    const std::string name = backend.empty() ? backendSetting() : resolveBackend(backend);
    std::unique_ptr<Backend> b = name == "sim" ? makeSimBackend() : makeQtBackend();
    if (!queue) queue = SerialQueue::create("cb.central");
    auto m = std::make_unique<CentralManager>(delegate, std::move(queue), std::move(b), name);
    // Started after construction, because the backend may report through the manager reference it
    // gets here.
    m->backend_->start(*m);
    return m;
}

CentralManager::CentralManager(CentralManagerDelegate* d, std::shared_ptr<SerialQueue> q,
                               std::unique_ptr<Backend> b, std::string name)
    : shared_(std::make_shared<Shared>()),
      queue_(std::move(q)),
      backend_(std::move(b)),
      backendName_(std::move(name)) {
    shared_->delegate = d;
    shared_->owner = this;
}

CentralManager::~CentralManager() {
    {
        // Tasks that look up the delegate from here on drop their call. The lock ends before
        // stop(), since a backend that reports while stopping would take m again, and std::mutex
        // is not recursive.
        std::lock_guard<std::mutex> g(shared_->m);
        shared_->delegate = nullptr;
        shared_->owner = nullptr;
    }
    backend_->stop();
}

ManagerState CentralManager::state() const {
    std::lock_guard<std::mutex> g(shared_->m);
    return shared_->state;
}

void CentralManager::scanForPeripherals(const std::vector<UUID>& services,
                                        const ScanOptions& options) {
    // Records what the caller asked for, not whether the backend managed it.
    shared_->scanning = true;
    backend_->scan(services, options);
}

void CentralManager::stopScan() {
    shared_->scanning = false;
    backend_->stopScan();
}

bool CentralManager::isScanning() const { return shared_->scanning; }

std::vector<std::shared_ptr<Peripheral>> CentralManager::retrievePeripherals(
    const std::vector<std::string>& identifiers) {
    return backend_->retrieve(identifiers);
}

void CentralManager::connectPeripheral(const std::shared_ptr<Peripheral>& p,
                                       const ConnectOptions& o) {
    if (p) backend_->connect(p, o);
}

void CentralManager::cancelPeripheralConnection(const std::shared_ptr<Peripheral>& p) {
    if (p) backend_->cancel(p);
}

void CentralManager::setDelegate(CentralManagerDelegate* d) {
    std::lock_guard<std::mutex> g(shared_->m);
    shared_->delegate = d;
}

void CentralManager::reportState(ManagerState s) {
    {
        std::lock_guard<std::mutex> g(shared_->m);
        // Stored before the task is queued, so state() is already current in the callback. Two
        // quick reports give two callbacks, and both may see the second state.
        shared_->state = s;
    }
    std::weak_ptr<Shared> weak = shared_;
    queue_->async([weak] {
        auto sh = weak.lock();
        if (!sh) return;
        CentralManagerDelegate* d;
        CentralManager* owner;
        {
            std::lock_guard<std::mutex> g(sh->m);
            d = sh->delegate;
            owner = sh->owner;
        }
        // Called with m released, because a delegate that calls state() takes it again.
        if (d && owner) d->centralManagerDidUpdateState(*owner);
    });
}

void CentralManager::post(std::function<void(CentralManager&, CentralManagerDelegate&)> fn) {
    std::weak_ptr<Shared> weak = shared_;
    queue_->async([weak, fn = std::move(fn)] {
        auto sh = weak.lock();
        if (!sh) return;
        CentralManagerDelegate* d;
        CentralManager* owner;
        {
            std::lock_guard<std::mutex> g(sh->m);
            // Looked up when the task runs, not when it is posted, so a setDelegate() in between
            // decides who gets the call.
            d = sh->delegate;
            owner = sh->owner;
        }
        if (d && owner) fn(*owner, *d);
    });
}

}  // namespace cb
