#include "platform/bluetooth/sim/SimWorld.h"

#include <algorithm>
#include <map>

#include "platform/bluetooth/Clock.h"

namespace cb::sim {

Device::Device(std::optional<std::string> name, std::string identifier)
    : name_(std::move(name)), identifier_(std::move(identifier)) {}
Device::~Device() = default;

void Device::addService(UUID uuid, std::vector<CharacteristicSpec> characteristics) {
    std::lock_guard<std::mutex> g(m_);
    services_.push_back(ServiceSpec{std::move(uuid), std::move(characteristics)});
}

std::vector<ServiceSpec> Device::services() const {
    std::lock_guard<std::mutex> g(m_);
    return services_;
}

std::optional<CharacteristicSpec> Device::characteristic(const UUID& service,
                                                         const UUID& characteristic) const {
    std::lock_guard<std::mutex> g(m_);
    for (auto& s : services_)
        if (s.uuid == service)
            for (auto& c : s.characteristics)
                if (c.uuid == characteristic) return c;
    return std::nullopt;
}

void Device::attach(std::shared_ptr<Link> link) {
    {
        std::lock_guard<std::mutex> g(m_);
        link_ = std::move(link);
    }
    onAttached();
}

void Device::detach() {
    {
        std::lock_guard<std::mutex> g(m_);
        if (!link_) return;
        link_.reset();
    }
    onDetached();
}

bool Device::attached() const {
    std::lock_guard<std::mutex> g(m_);
    return link_ != nullptr;
}

void Device::written(const UUID&, const ns::Data&) {}

void Device::notify(const UUID& characteristic, const ns::Data& value) {
    std::shared_ptr<Link> l;
    {
        std::lock_guard<std::mutex> g(m_);
        l = link_;
    }
    if (l) l->notify(characteristic, value);
}

void Device::dropLink() {
    std::shared_ptr<Link> l;
    {
        std::lock_guard<std::mutex> g(m_);
        l = link_;
    }
    if (l) l->drop();
}

World& World::shared() {
    static World w;
    return w;
}

void World::setAdapterState(ManagerState s) {
    std::vector<Listener> ls;
    {
        std::lock_guard<std::mutex> g(m_);
        state_ = s;
        for (auto& l : listeners_) ls.push_back(l.second);
    }
    for (auto& l : ls) l(s);
}

ManagerState World::adapterState() const {
    std::lock_guard<std::mutex> g(m_);
    return state_;
}

void World::add(std::shared_ptr<Device> d) {
    std::lock_guard<std::mutex> g(m_);
    touched_ = true;
    devices_.push_back(std::move(d));
}

void World::setDefaultDevices(DefaultDevices f) {
    std::lock_guard<std::mutex> g(m_);
    defaults_ = std::move(f);
}

void World::ensureDefaultDevices() {
    DefaultDevices f;
    {
        std::lock_guard<std::mutex> g(m_);
        if (touched_) return;
        touched_ = true;
        f = defaults_;
    }
    if (!f) return;
    auto made = f();
    std::lock_guard<std::mutex> g(m_);
    for (auto& d : made)
        if (d) devices_.push_back(std::move(d));
}

void World::remove(const std::string& identifier) {
    std::shared_ptr<Device> gone;
    {
        std::lock_guard<std::mutex> g(m_);
        touched_ = true;
        auto it = std::find_if(devices_.begin(), devices_.end(),
                               [&](auto& d) { return d->identifier() == identifier; });
        if (it == devices_.end()) return;
        gone = *it;
        devices_.erase(it);
    }
    gone->dropLink();
}

void World::clear() {
    std::vector<std::shared_ptr<Device>> all;
    {
        std::lock_guard<std::mutex> g(m_);
        touched_ = true;
        all.swap(devices_);
    }
    for (auto& d : all) d->dropLink();
}

void World::reset() {
    clear();
    setAdapterState(ManagerState::PoweredOn);
    std::lock_guard<std::mutex> g(m_);
    touched_ = false;
    defaults_ = nullptr;
}

std::shared_ptr<Device> World::find(const std::string& identifier) const {
    std::lock_guard<std::mutex> g(m_);
    for (auto& d : devices_)
        if (d->identifier() == identifier) return d;
    return nullptr;
}

std::vector<std::shared_ptr<Device>> World::devices() const {
    std::lock_guard<std::mutex> g(m_);
    return devices_;
}

int World::listen(Listener l) {
    std::lock_guard<std::mutex> g(m_);
    listeners_.emplace_back(next_, std::move(l));
    return next_++;
}

void World::unlisten(int token) {
    std::lock_guard<std::mutex> g(m_);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& l) { return l.first == token; }),
                     listeners_.end());
}

// ---- the backend --------------------------------------------------------------------------

namespace {

struct Core {
    std::mutex m;
    CentralManager* manager = nullptr;
    void post(std::function<void(CentralManager&, CentralManagerDelegate&)> fn) {
        std::lock_guard<std::mutex> g(m);
        if (manager) manager->post(std::move(fn));
    }
};

class SimPeripheral;

class SimLink : public Link {
  public:
    SimLink(std::weak_ptr<SimPeripheral> p) : p_(std::move(p)) {}
    void notify(const UUID& characteristic, const ns::Data& value) override;
    void drop() override;

  private:
    std::weak_ptr<SimPeripheral> p_;
};

bool wanted(const std::vector<UUID>& uuids, const UUID& u) {
    return uuids.empty() || std::find(uuids.begin(), uuids.end(), u) != uuids.end();
}

class SimPeripheral : public Peripheral {
  public:
    SimPeripheral(std::shared_ptr<Device> d, std::shared_ptr<Core> core)
        : Peripheral(d->name(), d->identifier()), device_(d), core_(std::move(core)) {}

    std::shared_ptr<SimPeripheral> self() {
        return std::static_pointer_cast<SimPeripheral>(shared_from_this());
    }

    void postPeripheral(
        std::function<void(PeripheralDelegate&, const std::shared_ptr<Peripheral>&)> fn) {
        auto me = self();
        core_->post([me, fn = std::move(fn)](CentralManager&, CentralManagerDelegate&) {
            if (auto* d = me->delegate()) fn(*d, me);
        });
    }

    void discoverServices(const std::vector<UUID>& uuids) override {
        auto dev = device_.lock();
        if (!dev || state() != PeripheralState::Connected) return;
        std::vector<std::shared_ptr<Service>> list;
        for (auto& s : dev->services())
            if (wanted(uuids, s.uuid))
                list.push_back(std::make_shared<Service>(s.uuid, weak_from_this()));
        setServices(list);
        postPeripheral([](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
            d.didDiscoverServices(p, std::nullopt);
        });
    }

    void discoverCharacteristics(const std::vector<UUID>& uuids,
                                 const std::shared_ptr<Service>& service) override {
        auto dev = device_.lock();
        if (!dev || !service || state() != PeripheralState::Connected) return;
        std::vector<std::shared_ptr<Characteristic>> list;
        for (auto& s : dev->services()) {
            if (s.uuid != service->uuid()) continue;
            for (auto& spec : s.characteristics) {
                if (!wanted(uuids, spec.uuid)) continue;
                auto c = std::make_shared<Characteristic>(spec.uuid, service);
                list.push_back(c);
                std::lock_guard<std::mutex> g(m_);
                live_[spec.uuid.canonical()] = c;
            }
        }
        service->setCharacteristics(list);
        postPeripheral([service](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
            d.didDiscoverCharacteristicsForService(p, service, std::nullopt);
        });
    }

    std::optional<CharacteristicSpec> specOf(const std::shared_ptr<Device>& dev,
                                             const std::shared_ptr<Characteristic>& c) {
        auto s = c->service();
        if (!s) return std::nullopt;
        return dev->characteristic(s->uuid(), c->uuid());
    }

    void readValue(const std::shared_ptr<Characteristic>& c) override {
        auto dev = device_.lock();
        if (!dev || !c || state() != PeripheralState::Connected) return;
        auto spec = specOf(dev, c);
        if (!spec || !spec->readable) return;
        ns::Data v = spec->value;
        postPeripheral([c, v](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
            c->setValue(v);
            d.didUpdateValueForCharacteristic(p, c, std::nullopt);
        });
    }

    void setNotifyValue(bool on, const std::shared_ptr<Characteristic>& c) override {
        if (!c || state() != PeripheralState::Connected) return;
        // The state changes when the device confirms it, after what was asked before.
        auto me = self();
        core_->post([me, c, on](CentralManager&, CentralManagerDelegate&) {
            c->setNotifying(on);
            if (auto* d = me->delegate())
                d->didUpdateNotificationStateForCharacteristic(me, c, std::nullopt);
        });
    }

    void writeValue(const ns::Data& value, const std::shared_ptr<Characteristic>& c,
                    WriteType type) override {
        auto dev = device_.lock();
        if (!dev || !c || state() != PeripheralState::Connected) return;
        auto spec = specOf(dev, c);
        if (!spec || !spec->writable) return;
        dev->written(c->uuid(), value);
        if (type == WriteType::WithResponse)
            postPeripheral([c](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
                d.didWriteValueForCharacteristic(p, c, std::nullopt);
            });
    }

    // Link side.
    void deliver(const UUID& characteristic, const ns::Data& value) {
        std::shared_ptr<Characteristic> c;
        {
            std::lock_guard<std::mutex> g(m_);
            auto it = live_.find(characteristic.canonical());
            if (it != live_.end()) c = it->second;
        }
        if (!c || !c->isNotifying() || state() != PeripheralState::Connected) return;
        postPeripheral([c, value](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
            c->setValue(value);
            d.didUpdateValueForCharacteristic(p, c, std::nullopt);
        });
    }

    void lost(std::optional<Error> err) {
        if (state() == PeripheralState::Disconnected) return;
        setState(PeripheralState::Disconnected);
        if (auto dev = device_.lock()) dev->detach();
        {
            std::lock_guard<std::mutex> g(m_);
            live_.clear();
        }
        auto me = self();
        core_->post([me, err](CentralManager& m, CentralManagerDelegate& d) {
            d.didDisconnectPeripheral(m, me, err);
        });
    }

    std::weak_ptr<Device> device_;
    std::shared_ptr<Core> core_;

  private:
    std::mutex m_;
    // Discovered characteristics by UUID, for notifications.
    std::map<std::string, std::shared_ptr<Characteristic>> live_;
};

void SimLink::notify(const UUID& characteristic, const ns::Data& value) {
    if (auto p = p_.lock()) p->deliver(characteristic, value);
}
void SimLink::drop() {
    if (auto p = p_.lock()) p->lost(Error{7, "The specified device has disconnected from us."});
}

class SimBackend : public Backend {
  public:
    SimBackend() : core_(std::make_shared<Core>()) {}
    ~SimBackend() override { stop(); }

    void start(CentralManager& manager) override {
        {
            std::lock_guard<std::mutex> g(core_->m);
            core_->manager = &manager;
        }
        CentralManager* mp = &manager;
        std::weak_ptr<Core> weak = core_;
        token_ = World::shared().listen([weak, mp](ManagerState s) {
            auto c = weak.lock();
            if (!c) return;
            std::lock_guard<std::mutex> g(c->m);
            if (c->manager == mp) mp->reportState(s);
        });
        World::shared().ensureDefaultDevices();
        manager.reportState(World::shared().adapterState());
    }

    void stop() override {
        if (token_) World::shared().unlisten(token_);
        token_ = 0;
        std::lock_guard<std::mutex> g(core_->m);
        core_->manager = nullptr;
    }

    void scan(const std::vector<UUID>& services, const ScanOptions&) override {
        if (World::shared().adapterState() != ManagerState::PoweredOn) return;
        for (auto& d : World::shared().devices()) {
            if (!offers(*d, services)) continue;
            auto p = peripheralFor(d);
            ns::Dictionary adv = d->advertisement;
            const int rssi = d->rssi;
            core_->post([p, adv, rssi](CentralManager& m, CentralManagerDelegate& del) {
                del.didDiscoverPeripheral(m, p, adv, rssi);
            });
        }
    }

    void stopScan() override {}

    std::vector<std::shared_ptr<Peripheral>> retrieve(
        const std::vector<std::string>& identifiers) override {
        std::vector<std::shared_ptr<Peripheral>> out;
        for (auto& id : identifiers) {
            std::string up = UUID::fromString(id).canonical();
            if (up.empty()) continue;
            if (auto d = World::shared().find(up)) out.push_back(peripheralFor(d));
        }
        return out;
    }

    void connect(const std::shared_ptr<Peripheral>& p, const ConnectOptions&) override {
        auto sp = std::dynamic_pointer_cast<SimPeripheral>(p);
        if (!sp || World::shared().adapterState() != ManagerState::PoweredOn) return;
        auto dev = sp->device_.lock();
        if (!dev || !dev->connectable || sp->state() == PeripheralState::Connected) return;
        if (dev->failConnect) {
            core_->post([sp](CentralManager& m, CentralManagerDelegate& d) {
                d.didFailToConnectPeripheral(m, sp, Error{14, "Peer removed pairing information"});
            });
            return;
        }
        sp->setState(PeripheralState::Connecting);
        std::weak_ptr<Core> weak = core_;
        auto finish = [sp, dev, weak]() {
            auto core = weak.lock();
            if (!core || sp->state() != PeripheralState::Connecting) return;
            if (dev->attached()) return;  // someone else holds it
            sp->setState(PeripheralState::Connected);
            dev->attach(std::make_shared<SimLink>(sp->self()));
            core->post([sp](CentralManager& m, CentralManagerDelegate& d) {
                d.didConnectPeripheral(m, sp);
            });
        };
        if (auto clock = SimClock::active())
            clock->schedule(dev->connectDelay, finish);
        else
            finish();
    }

    void cancel(const std::shared_ptr<Peripheral>& p) override {
        auto sp = std::dynamic_pointer_cast<SimPeripheral>(p);
        if (!sp) return;
        if (sp->state() == PeripheralState::Connecting) {
            sp->setState(PeripheralState::Disconnected);
            return;
        }
        sp->lost(std::nullopt);
    }

  private:
    // A scan for some services finds the devices that have one of them.
    static bool offers(const Device& d, const std::vector<UUID>& services) {
        if (services.empty()) return true;
        for (auto& s : d.services())
            if (wanted(services, s.uuid)) return true;
        return false;
    }

    std::shared_ptr<SimPeripheral> peripheralFor(const std::shared_ptr<Device>& d) {
        std::lock_guard<std::mutex> g(m_);
        auto& slot = peripherals_[d->identifier()];
        if (!slot || slot->device_.lock() != d) slot = std::make_shared<SimPeripheral>(d, core_);
        return slot;
    }

    std::shared_ptr<Core> core_;
    int token_ = 0;
    std::mutex m_;
    std::map<std::string, std::shared_ptr<SimPeripheral>> peripherals_;
};

}  // namespace

}  // namespace cb::sim

namespace cb {
std::unique_ptr<Backend> makeSimBackend() { return std::make_unique<sim::SimBackend>(); }
}  // namespace cb
