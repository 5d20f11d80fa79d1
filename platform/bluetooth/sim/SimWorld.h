#pragma once
// The simulated Bluetooth world behind the "sim" backend: one adapter and the devices in range.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/CentralManager.h"

namespace cb::sim {

// The device side of a live connection.
class Link {
  public:
    virtual ~Link() = default;
    // Sends a notification from the device's data characteristic.
    virtual void notify(const ns::Data& value) = 0;
    // The device goes away (out of range, switched off).
    virtual void drop() = 0;
};

// A simulated peripheral. Subclasses answer what is written to their data characteristic.
class Device : public std::enable_shared_from_this<Device> {
  public:
    Device(std::optional<std::string> name, std::string identifier);
    virtual ~Device();

    const std::optional<std::string>& name() const { return name_; }
    const std::string& identifier() const { return identifier_; }

    // GATT layout: Device Information (System ID) and one vendor service with one
    // characteristic for writes and notifications; empty UUIDs leave a part out.
    UUID vendorService;
    UUID vendorCharacteristic;
    bool deviceInformation = true;
    ns::Data systemId = {0x11, 0x22, 0x33, 0xFE, 0xFF, 0x44, 0x55, 0x66};
    // Connection behaviour.
    bool connectable = true;   // false: a connect request never completes
    bool failConnect = false;  // true: a connect request fails at once

    // Backend side.
    void attach(std::shared_ptr<Link> link);
    void detach();
    bool attached() const;
    virtual void received(const ns::Data& piece);
    // Sends a notification on the live connection, if any.
    void send(const ns::Data& value);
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
};

class World {
  public:
    static World& shared();

    void setAdapterState(ManagerState s);
    ManagerState adapterState() const;
    void add(std::shared_ptr<Device> d);
    void remove(const std::string& identifier);
    void clear();
    std::shared_ptr<Device> find(const std::string& identifier) const;
    std::vector<std::shared_ptr<Device>> devices() const;

    // Backend side: a world nobody has set up yet gets one simulated reader, so that the
    // application can be tried without hardware.
    void ensureDefaultReader();

    // Backend side: told about adapter changes.
    using Listener = std::function<void(ManagerState)>;
    int listen(Listener l);
    void unlisten(int token);

  private:
    World() = default;
    mutable std::mutex m_;
    ManagerState state_ = ManagerState::PoweredOn;
    bool touched_ = false;
    std::vector<std::shared_ptr<Device>> devices_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace cb::sim
