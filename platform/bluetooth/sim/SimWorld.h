#pragma once
// The simulated Bluetooth world behind the "sim" backend: one adapter and the devices in range.
// A device is a GATT table (services, characteristics, values) with an advertised name and
// scriptable behaviour: subclasses answer what is written to them. Time is cb's clock.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/CentralManager.h"

namespace cb::sim {

// One characteristic of a simulated device's GATT table.
struct CharacteristicSpec {
    UUID uuid;
    bool readable = false;  // a read answers `value`
    bool notifies = false;  // the central may subscribe to notifications
    bool writable = false;  // writes reach Device::written
    ns::Data value;
};

struct ServiceSpec {
    UUID uuid;
    std::vector<CharacteristicSpec> characteristics;
};

// The device side of a live connection.
class Link {
  public:
    virtual ~Link() = default;
    // Sends a notification from one of the device's characteristics.
    virtual void notify(const UUID& characteristic, const ns::Data& value) = 0;
    // The device goes away (out of range, switched off).
    virtual void drop() = 0;
};

// A simulated peripheral. Set the table and the behaviour before the device is added.
class Device : public std::enable_shared_from_this<Device> {
  public:
    Device(std::optional<std::string> name, std::string identifier);
    virtual ~Device();

    const std::optional<std::string>& name() const { return name_; }
    const std::string& identifier() const { return identifier_; }

    // GATT table, in discovery order.
    void addService(UUID uuid, std::vector<CharacteristicSpec> characteristics);
    std::vector<ServiceSpec> services() const;
    // The spec of a characteristic, if the device has it.
    std::optional<CharacteristicSpec> characteristic(const UUID& service,
                                                     const UUID& characteristic) const;

    // Advertising: the data and signal strength a scan reports.
    ns::Dictionary advertisement;
    int rssi = -50;
    // Connection behaviour.
    bool connectable = true;     // false: a connect request never completes
    bool failConnect = false;    // true: a connect request fails at once
    double connectDelay = 0.05;  // seconds from request to connection

    // Backend side.
    void attach(std::shared_ptr<Link> link);
    void detach();
    bool attached() const;
    // A write from the central to a writable characteristic.
    virtual void written(const UUID& characteristic, const ns::Data& piece);
    // Sends a notification on the live connection, if any.
    void notify(const UUID& characteristic, const ns::Data& value);
    // Goes out of range: the live connection, if any, is lost.
    void dropLink();

  protected:
    virtual void onAttached() {}
    virtual void onDetached() {}

  private:
    std::optional<std::string> name_;
    std::string identifier_;
    mutable std::mutex m_;
    std::shared_ptr<Link> link_;
    std::vector<ServiceSpec> services_;
};

class World {
  public:
    static World& shared();

    void setAdapterState(ManagerState s);
    ManagerState adapterState() const;
    void add(std::shared_ptr<Device> d);
    void remove(const std::string& identifier);
    void clear();
    // Back to a world nobody has set up: no devices, the adapter on, no defaults.
    void reset();
    std::shared_ptr<Device> find(const std::string& identifier) const;
    std::vector<std::shared_ptr<Device>> devices() const;

    // What a world nobody has set up offers once a backend starts, so that an application can
    // be tried without hardware. Whoever owns a simulated device kind registers it.
    using DefaultDevices = std::function<std::vector<std::shared_ptr<Device>>()>;
    void setDefaultDevices(DefaultDevices f);
    // Backend side: fills an untouched world from the registered defaults.
    void ensureDefaultDevices();

    // Backend side: told about adapter changes.
    using Listener = std::function<void(ManagerState)>;
    int listen(Listener l);
    void unlisten(int token);

  private:
    World() = default;
    mutable std::mutex m_;
    ManagerState state_ = ManagerState::PoweredOn;
    bool touched_ = false;
    DefaultDevices defaults_;
    std::vector<std::shared_ptr<Device>> devices_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace cb::sim
