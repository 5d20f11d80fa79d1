/*
 * Models a device as a tree: a Peripheral holds its services and a Service its characteristics by
 * shared_ptr, while the links back up are weak. Requests such as readValue() return nothing; a
 * backend subclass carries them out, stores results through the backend-side setters and reports
 * to the PeripheralDelegate. The getters therefore give the last stored result, not a fresh read
 * from the device.
 */
#pragma once
// A remote Bluetooth LE device in the central role, with its services and characteristics.
// Backends subclass Peripheral; its delegate is called on the owning manager's queue.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/UUID.h"
#include "platform/foundation/Value.h"

namespace cb {

struct Error {
    int code = 0;
    std::string message;
};

enum class PeripheralState { Disconnected, Connecting, Connected, Disconnecting };
// WithResponse asks the device to acknowledge the write; WithoutResponse is sent with no
// acknowledgement from it.
enum class WriteType { WithResponse, WithoutResponse };

// Declared ahead because the classes below refer to their parents, which are defined later.
class Peripheral;
class Service;

class Characteristic {
  public:
    Characteristic(UUID uuid, std::weak_ptr<Service> service);
    const UUID& uuid() const { return uuid_; }
    // Null once the service is gone, so holding a characteristic alone does not keep its service
    // alive; check before use.
    std::shared_ptr<Service> service() const { return service_.lock(); }
    ns::Data value() const;
    bool isNotifying() const;

    // Backend side.
    void setValue(ns::Data v);
    void setNotifying(bool on);

  private:
    UUID uuid_;
    // Weak because the service owns this object through a shared_ptr; a strong link back would
    // form a cycle that is never freed.
    std::weak_ptr<Service> service_;
    // mutable so that the const getters can lock it. It guards value_ and notifying_; uuid_ has no
    // setter and is read without it.
    mutable std::mutex m_;
    ns::Data value_;
    bool notifying_ = false;
};

class Service {
  public:
    Service(UUID uuid, std::weak_ptr<Peripheral> peripheral);
    const UUID& uuid() const { return uuid_; }
    // Null once the device object has been destroyed, even if the service is still held.
    std::shared_ptr<Peripheral> peripheral() const { return peripheral_.lock(); }
    std::vector<std::shared_ptr<Characteristic>> characteristics() const;

    // Backend side.
    void setCharacteristics(std::vector<std::shared_ptr<Characteristic>> c);

  private:
    UUID uuid_;
    std::weak_ptr<Peripheral> peripheral_;
    mutable std::mutex m_;
    std::vector<std::shared_ptr<Characteristic>> characteristics_;
};

// The bodies are empty so that a delegate overrides just the events it needs. An override must
// match the signature exactly; mark it override, or a mismatch silently leaves the empty version
// in use.
class PeripheralDelegate {
  public:
    virtual ~PeripheralDelegate() = default;
    virtual void didDiscoverServices(const std::shared_ptr<Peripheral>&,
                                     const std::optional<Error>&) {}
    virtual void didDiscoverCharacteristicsForService(const std::shared_ptr<Peripheral>&,
                                                      const std::shared_ptr<Service>&,
                                                      const std::optional<Error>&) {}
    virtual void didUpdateValueForCharacteristic(const std::shared_ptr<Peripheral>&,
                                                 const std::shared_ptr<Characteristic>&,
                                                 const std::optional<Error>&) {}
    virtual void didUpdateNotificationStateForCharacteristic(const std::shared_ptr<Peripheral>&,
                                                             const std::shared_ptr<Characteristic>&,
                                                             const std::optional<Error>&) {}
    virtual void didWriteValueForCharacteristic(const std::shared_ptr<Peripheral>&,
                                                const std::shared_ptr<Characteristic>&,
                                                const std::optional<Error>&) {}
};

// A backend can pass itself to the delegate with shared_from_this(). That needs an object already
// owned by a shared_ptr, so it cannot be used in a constructor.
class Peripheral : public std::enable_shared_from_this<Peripheral> {
  public:
    Peripheral(std::optional<std::string> name, std::string identifier);
    virtual ~Peripheral();

    // nullopt when the device advertised no name.
    std::optional<std::string> name() const;
    // Upper-case UUID text, stable for the device.
    const std::string& identifier() const { return identifier_; }
    PeripheralState state() const;
    std::vector<std::shared_ptr<Service>> services() const;

    // Not owned; the owner clears it before it goes away.
    void setDelegate(PeripheralDelegate* d);
    // May be null, which is also the initial value, so test the result before calling through it.
    PeripheralDelegate* delegate() const;

    virtual void discoverServices(const std::vector<UUID>& uuids) = 0;
    // Takes the service as well, because characteristics are stored per Service and not on the
    // Peripheral.
    virtual void discoverCharacteristics(const std::vector<UUID>& uuids,
                                         const std::shared_ptr<Service>& service) = 0;
    virtual void readValue(const std::shared_ptr<Characteristic>& c) = 0;
    virtual void setNotifyValue(bool on, const std::shared_ptr<Characteristic>& c) = 0;
    virtual void writeValue(const ns::Data& value, const std::shared_ptr<Characteristic>& c,
                            WriteType type) = 0;

    // Backend side.
    void setState(PeripheralState s);
    void setName(std::optional<std::string> n);
    void setServices(std::vector<std::shared_ptr<Service>> s);

  private:
    mutable std::mutex m_;
    std::optional<std::string> name_;
    // Has no setter, which is why identifier() can return a reference without taking m_.
    std::string identifier_;
    PeripheralState state_ = PeripheralState::Disconnected;
    std::vector<std::shared_ptr<Service>> services_;
    PeripheralDelegate* delegate_ = nullptr;
};

}  // namespace cb
