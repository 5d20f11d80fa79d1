#pragma once
// The Bluetooth LE central role: adapter state, scanning, connecting. The delegate is called
// on the manager's serial queue. A setting ("bluetoothBackend": "qt" or "sim") picks what is
// behind it: BlueZ through QtBluetooth, or the simulated world of cb::sim.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bluetooth/Peripheral.h"
#include "platform/bluetooth/SerialQueue.h"

namespace cb {

enum class ManagerState { Unknown, Resetting, Unsupported, Unauthorized, PoweredOff, PoweredOn };

struct ScanOptions {
    bool allowDuplicates = false;
};
struct ConnectOptions {
    bool notifyOnDisconnection = false;
};

class CentralManager;

class CentralManagerDelegate {
  public:
    virtual ~CentralManagerDelegate() = default;
    virtual void centralManagerDidUpdateState(CentralManager&) {}
    virtual void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                       const ns::Dictionary& /*advertisementData*/, int /*rssi*/) {}
    virtual void didConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&) {}
    virtual void didFailToConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                            const std::optional<Error>&) {}
    virtual void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                         const std::optional<Error>&) {}
};

// What a backend offers the manager.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual void start(CentralManager& manager) = 0;
    virtual void stop() = 0;
    virtual void scan(const std::vector<UUID>& services, const ScanOptions& options) = 0;
    virtual void stopScan() = 0;
    virtual std::vector<std::shared_ptr<Peripheral>> retrieve(
        const std::vector<std::string>& identifiers) = 0;
    virtual void connect(const std::shared_ptr<Peripheral>& p, const ConnectOptions& o) = 0;
    virtual void cancel(const std::shared_ptr<Peripheral>& p) = 0;
};

std::unique_ptr<Backend> makeSimBackend();
std::unique_ptr<Backend> makeQtBackend();

class CentralManager {
  public:
    // backend: "sim", "qt", or empty for the "bluetoothBackend" setting (default "qt").
    static std::unique_ptr<CentralManager> create(CentralManagerDelegate* delegate,
                                                  std::shared_ptr<SerialQueue> queue,
                                                  const std::string& backend = "");
    ~CentralManager();
    CentralManager(const CentralManager&) = delete;
    CentralManager& operator=(const CentralManager&) = delete;

    ManagerState state() const;
    void scanForPeripherals(const std::vector<UUID>& services, const ScanOptions& options);
    void stopScan();
    bool isScanning() const;
    std::vector<std::shared_ptr<Peripheral>> retrievePeripherals(
        const std::vector<std::string>& identifiers);
    void connectPeripheral(const std::shared_ptr<Peripheral>& p, const ConnectOptions& o);
    void cancelPeripheralConnection(const std::shared_ptr<Peripheral>& p);

    // Not owned; cleared by the owner before it goes away.
    void setDelegate(CentralManagerDelegate* d);
    const std::shared_ptr<SerialQueue>& queue() const { return queue_; }
    const std::string& backendName() const { return backendName_; }

    // Backend side: records a state and reports it on the queue.
    void reportState(ManagerState s);
    // Backend side: runs fn with the delegate on the queue (dropped when there is none). The
    // owner closes the queue before it destroys the manager, so fn never outlives it.
    void post(std::function<void(CentralManager&, CentralManagerDelegate&)> fn);

    CentralManager(CentralManagerDelegate* d, std::shared_ptr<SerialQueue> q,
                   std::unique_ptr<Backend> b, std::string name);

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<SerialQueue> queue_;
    std::unique_ptr<Backend> backend_;
    std::string backendName_;
};

// The "bluetoothBackend" setting.
std::string backendSetting();
// The backend a request names: "qt" and "sim" as they are; anything else ("auto", empty) the
// adapter when the machine has one, else the simulated world.
std::string resolveBackend(const std::string& requested);

}  // namespace cb
