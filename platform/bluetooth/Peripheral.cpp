/*
 * Keeps the last known state of a remote device, with one mutex per object. Getters return by
 * value under the lock, and setters replace a field without calling the delegate, so announcing a
 * change is left to the caller. No method here holds two of these locks at once.
 */
#include "platform/bluetooth/Peripheral.h"

namespace cb {

Characteristic::Characteristic(UUID uuid, std::weak_ptr<Service> service)
    : uuid_(std::move(uuid)), service_(std::move(service)) {}

ns::Data Characteristic::value() const {
    std::lock_guard<std::mutex> g(m_);
    return value_;
}
bool Characteristic::isNotifying() const {
    std::lock_guard<std::mutex> g(m_);
    return notifying_;
}
void Characteristic::setValue(ns::Data v) {
    std::lock_guard<std::mutex> g(m_);
    value_ = std::move(v);
}
void Characteristic::setNotifying(bool on) {
    std::lock_guard<std::mutex> g(m_);
    notifying_ = on;
}

Service::Service(UUID uuid, std::weak_ptr<Peripheral> peripheral)
    : uuid_(std::move(uuid)), peripheral_(std::move(peripheral)) {}

std::vector<std::shared_ptr<Characteristic>> Service::characteristics() const {
    std::lock_guard<std::mutex> g(m_);
    // Copies the list but shares the characteristics, so a caller can loop over it while
    // setCharacteristics() swaps in another list.
    return characteristics_;
}
void Service::setCharacteristics(std::vector<std::shared_ptr<Characteristic>> c) {
    std::lock_guard<std::mutex> g(m_);
    characteristics_ = std::move(c);
}

Peripheral::Peripheral(std::optional<std::string> name, std::string identifier)
    : name_(std::move(name)), identifier_(std::move(identifier)) {}
Peripheral::~Peripheral() = default;

std::optional<std::string> Peripheral::name() const {
    std::lock_guard<std::mutex> g(m_);
    return name_;
}
PeripheralState Peripheral::state() const {
    std::lock_guard<std::mutex> g(m_);
    return state_;
}
std::vector<std::shared_ptr<Service>> Peripheral::services() const {
    std::lock_guard<std::mutex> g(m_);
    return services_;
}
void Peripheral::setDelegate(PeripheralDelegate* d) {
    // The lock covers the pointer alone; it does not keep the delegate object alive.
    std::lock_guard<std::mutex> g(m_);
    delegate_ = d;
}
PeripheralDelegate* Peripheral::delegate() const {
    std::lock_guard<std::mutex> g(m_);
    return delegate_;
}
void Peripheral::setState(PeripheralState s) {
    std::lock_guard<std::mutex> g(m_);
    // Stored as given, with no check on which state came before.
    state_ = s;
}
void Peripheral::setName(std::optional<std::string> n) {
    std::lock_guard<std::mutex> g(m_);
    name_ = std::move(n);
}
void Peripheral::setServices(std::vector<std::shared_ptr<Service>> s) {
    std::lock_guard<std::mutex> g(m_);
    // Replaces the whole list. A dropped service that nobody else holds is destroyed, and
    // service() on its characteristics then gives null.
    services_ = std::move(s);
}

}  // namespace cb
