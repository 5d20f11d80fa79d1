// BlueZ through QtBluetooth, a plug-in loaded the first time the adapter is asked for (so Qt
// Bluetooth and Qt Network stay out of start-up); it uses the central role's classes of the
// program that loads it. Every Qt object lives on the main run loop's thread; calls from the
// driver are posted there, and Qt's signals are handed to the manager's queue. Kept thin: it
// cannot be exercised here without a Bluetooth adapter and a device.
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QCoreApplication>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>
#include <QUuid>
#include <map>
#include <mutex>

#include "platform/bluetooth/CentralManager.h"
#include "platform/foundation/RunLoop.h"

namespace cb {
namespace {

QBluetoothUuid toQt(const UUID& u) {
    return QBluetoothUuid(QUuid(QString::fromStdString(u.canonical())));
}
UUID fromQt(const QBluetoothUuid& u) {
    return UUID::fromString(u.toString(QUuid::WithoutBraces).toUpper().toStdString());
}
ns::Data bytes(const QByteArray& a) { return ns::Data(a.begin(), a.end()); }

struct Core {
    std::mutex m;
    CentralManager* manager = nullptr;
    void post(std::function<void(CentralManager&, CentralManagerDelegate&)> fn) {
        std::lock_guard<std::mutex> g(m);
        if (manager) manager->post(std::move(fn));
    }
};

void onQt(std::function<void()> fn) { ns::RunLoop::main().perform(std::move(fn)); }

class QtPeripheral : public Peripheral {
  public:
    QtPeripheral(const QBluetoothDeviceInfo& info, std::string id, std::shared_ptr<Core> core)
        : Peripheral(info.name().isEmpty() ? std::nullopt
                                           : std::optional<std::string>(info.name().toStdString()),
                     std::move(id)),
          info_(info),
          core_(std::move(core)) {}

    std::shared_ptr<QtPeripheral> self() {
        return std::static_pointer_cast<QtPeripheral>(shared_from_this());
    }

    void deliver(std::function<void(PeripheralDelegate&, const std::shared_ptr<Peripheral>&)> fn) {
        auto me = self();
        core_->post([me, fn = std::move(fn)](CentralManager&, CentralManagerDelegate&) {
            if (auto* d = me->delegate()) fn(*d, me);
        });
    }

    // Main thread only.
    void connectNow() {
        if (controller_) return;
        controller_ = QLowEnergyController::createCentral(info_);
        auto me = self();
        QObject::connect(controller_, &QLowEnergyController::connected, [me] {
            me->setState(PeripheralState::Connected);
            me->core_->post([me](CentralManager& m, CentralManagerDelegate& d) {
                d.didConnectPeripheral(m, me);
            });
        });
        QObject::connect(controller_, &QLowEnergyController::disconnected,
                         [me] { me->lost(std::nullopt); });
        QObject::connect(
            controller_, &QLowEnergyController::errorOccurred, [me](QLowEnergyController::Error e) {
                if (me->state() == PeripheralState::Connecting) {
                    me->setState(PeripheralState::Disconnected);
                    Error err{static_cast<int>(e), "connection failed"};
                    me->core_->post([me, err](CentralManager& m, CentralManagerDelegate& d) {
                        d.didFailToConnectPeripheral(m, me, err);
                    });
                    me->dropController();
                }
            });
        QObject::connect(controller_, &QLowEnergyController::discoveryFinished,
                         [me] { me->servicesFound(); });
        setState(PeripheralState::Connecting);
        controller_->connectToDevice();
    }

    void cancelNow() {
        if (!controller_) return;
        if (state() == PeripheralState::Connecting) {
            setState(PeripheralState::Disconnected);
            dropController();
            return;
        }
        controller_->disconnectFromDevice();
    }

    void lost(std::optional<Error> e) {
        if (state() == PeripheralState::Disconnected) return;
        setState(PeripheralState::Disconnected);
        auto me = self();
        core_->post([me, e](CentralManager& m, CentralManagerDelegate& d) {
            d.didDisconnectPeripheral(m, me, e);
        });
        dropController();
    }

    void dropController() {
        for (auto& [s, q] : qtServices_)
            if (q) q->deleteLater();
        qtServices_.clear();
        if (controller_) controller_->deleteLater();
        controller_ = nullptr;
    }

    void discoverServices(const std::vector<UUID>& uuids) override {
        auto me = self();
        onQt([me, uuids] {
            me->wanted_ = uuids;
            if (me->controller_) me->controller_->discoverServices();
        });
    }

    void servicesFound() {
        std::vector<std::shared_ptr<Service>> list;
        for (const QBluetoothUuid& q : controller_->services()) {
            UUID u = fromQt(q);
            if (!wanted_.empty() && std::find(wanted_.begin(), wanted_.end(), u) == wanted_.end())
                continue;
            auto s = std::make_shared<Service>(u, weak_from_this());
            qtServices_[s.get()] = controller_->createServiceObject(q);
            list.push_back(s);
        }
        setServices(list);
        deliver([](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
            d.didDiscoverServices(p, std::nullopt);
        });
    }

    void discoverCharacteristics(const std::vector<UUID>& uuids,
                                 const std::shared_ptr<Service>& s) override {
        auto me = self();
        onQt([me, uuids, s] {
            QLowEnergyService* q = me->qtServices_[s.get()];
            if (!q) return;
            auto finish = [me, uuids, s, q] {
                std::vector<std::shared_ptr<Characteristic>> list;
                for (const QLowEnergyCharacteristic& c : q->characteristics()) {
                    UUID u = fromQt(c.uuid());
                    if (!uuids.empty() && std::find(uuids.begin(), uuids.end(), u) == uuids.end())
                        continue;
                    list.push_back(std::make_shared<Characteristic>(u, s));
                }
                s->setCharacteristics(list);
                me->deliver([s](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
                    d.didDiscoverCharacteristicsForService(p, s, std::nullopt);
                });
            };
            if (q->state() == QLowEnergyService::RemoteServiceDiscovered) {
                finish();
                return;
            }
            QObject::connect(q, &QLowEnergyService::stateChanged, q,
                             [finish](QLowEnergyService::ServiceState st) {
                                 if (st == QLowEnergyService::RemoteServiceDiscovered) finish();
                             });
            QObject::connect(q, &QLowEnergyService::characteristicChanged, q,
                             [me, s](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                                 me->valueArrived(s, fromQt(c.uuid()), bytes(v));
                             });
            QObject::connect(q, &QLowEnergyService::characteristicRead, q,
                             [me, s](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                                 me->valueArrived(s, fromQt(c.uuid()), bytes(v));
                             });
            q->discoverDetails();
        });
    }

    void valueArrived(const std::shared_ptr<Service>& s, const UUID& u, ns::Data v) {
        for (auto& c : s->characteristics())
            if (c->uuid() == u)
                deliver([c, v](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
                    c->setValue(v);
                    d.didUpdateValueForCharacteristic(p, c, std::nullopt);
                });
    }

    QLowEnergyService* serviceOf(const std::shared_ptr<Characteristic>& c) {
        auto s = c->service();
        if (!s) return nullptr;
        auto it = qtServices_.find(s.get());
        return it == qtServices_.end() ? nullptr : it->second.data();
    }

    void readValue(const std::shared_ptr<Characteristic>& c) override {
        auto me = self();
        onQt([me, c] {
            if (auto* q = me->serviceOf(c))
                q->readCharacteristic(q->characteristic(toQt(c->uuid())));
        });
    }

    void setNotifyValue(bool on, const std::shared_ptr<Characteristic>& c) override {
        auto me = self();
        onQt([me, on, c] {
            auto* q = me->serviceOf(c);
            if (!q) return;
            QLowEnergyCharacteristic qc = q->characteristic(toQt(c->uuid()));
            QLowEnergyDescriptor cccd =
                qc.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
            if (!cccd.isValid()) return;
            q->writeDescriptor(cccd, on ? QLowEnergyCharacteristic::CCCDEnableNotification
                                        : QLowEnergyCharacteristic::CCCDDisable);
            c->setNotifying(on);
            me->deliver([c](PeripheralDelegate& d, const std::shared_ptr<Peripheral>& p) {
                d.didUpdateNotificationStateForCharacteristic(p, c, std::nullopt);
            });
        });
    }

    void writeValue(const ns::Data& value, const std::shared_ptr<Characteristic>& c,
                    WriteType type) override {
        auto me = self();
        onQt([me, value, c, type] {
            auto* q = me->serviceOf(c);
            if (!q) return;
            q->writeCharacteristic(q->characteristic(toQt(c->uuid())),
                                   QByteArray(reinterpret_cast<const char*>(value.data()),
                                              static_cast<qsizetype>(value.size())),
                                   type == WriteType::WithResponse
                                       ? QLowEnergyService::WriteWithResponse
                                       : QLowEnergyService::WriteWithoutResponse);
        });
    }

    QBluetoothDeviceInfo info_;
    std::shared_ptr<Core> core_;

  private:
    QLowEnergyController* controller_ = nullptr;
    std::vector<UUID> wanted_;
    std::map<Service*, QPointer<QLowEnergyService>> qtServices_;
};

class QtBackend : public Backend {
  public:
    QtBackend() : core_(std::make_shared<Core>()), shared_(std::make_shared<Shared>()) {}
    ~QtBackend() override { stop(); }

    void start(CentralManager& manager) override {
        {
            std::lock_guard<std::mutex> g(core_->m);
            core_->manager = &manager;
        }
        ns::RunLoop::main();  // the Qt application the objects below need
        if (QBluetoothLocalDevice::allDevices().isEmpty()) {
            manager.reportState(ManagerState::Unsupported);
            return;
        }
        auto core = core_;
        auto sh = shared_;
        CentralManager* mp = &manager;
        onQt([core, sh, mp] {
            sh->local = new QBluetoothLocalDevice();
            auto report = [core, mp](QBluetoothLocalDevice::HostMode mode) {
                std::lock_guard<std::mutex> g(core->m);
                if (core->manager == mp)
                    mp->reportState(mode == QBluetoothLocalDevice::HostPoweredOff
                                        ? ManagerState::PoweredOff
                                        : ManagerState::PoweredOn);
            };
            QObject::connect(sh->local, &QBluetoothLocalDevice::hostModeStateChanged, report);
            report(sh->local->hostMode());
            sh->agent = new QBluetoothDeviceDiscoveryAgent();
            sh->agent->setLowEnergyDiscoveryTimeout(0);
            auto found = [core, sh](const QBluetoothDeviceInfo& info) {
                if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
                    return;
                auto p = sh->peripheralFor(info, core);
                core->post([p](CentralManager& m, CentralManagerDelegate& d) {
                    d.didDiscoverPeripheral(m, p, ns::Dictionary{}, 0);
                });
            };
            QObject::connect(sh->agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, found);
            QObject::connect(sh->agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated,
                             [found](const QBluetoothDeviceInfo& info,
                                     QBluetoothDeviceInfo::Fields) { found(info); });
        });
    }

    void stop() override {
        {
            std::lock_guard<std::mutex> g(core_->m);
            if (!core_->manager) return;
            core_->manager = nullptr;
        }
        auto sh = shared_;
        onQt([sh] {
            if (sh->agent) sh->agent->deleteLater();
            if (sh->local) sh->local->deleteLater();
            sh->agent = nullptr;
            sh->local = nullptr;
        });
    }

    void scan(const std::vector<UUID>&, const ScanOptions&) override {
        auto sh = shared_;
        onQt([sh] {
            if (sh->agent && !sh->agent->isActive())
                sh->agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
        });
    }

    void stopScan() override {
        auto sh = shared_;
        onQt([sh] {
            if (sh->agent && sh->agent->isActive()) sh->agent->stop();
        });
    }

    std::vector<std::shared_ptr<Peripheral>> retrieve(
        const std::vector<std::string>& ids) override {
        std::vector<std::shared_ptr<Peripheral>> out;
        std::lock_guard<std::mutex> g(shared_->m);
        for (auto& id : ids) {
            auto it = shared_->peripherals.find(UUID::fromString(id).canonical());
            if (it != shared_->peripherals.end()) out.push_back(it->second);
        }
        return out;
    }

    void connect(const std::shared_ptr<Peripheral>& p, const ConnectOptions&) override {
        if (auto qp = std::dynamic_pointer_cast<QtPeripheral>(p)) onQt([qp] { qp->connectNow(); });
    }

    void cancel(const std::shared_ptr<Peripheral>& p) override {
        if (auto qp = std::dynamic_pointer_cast<QtPeripheral>(p)) onQt([qp] { qp->cancelNow(); });
    }

  private:
    struct Shared {
        std::mutex m;
        QBluetoothLocalDevice* local = nullptr;
        QBluetoothDeviceDiscoveryAgent* agent = nullptr;
        std::map<std::string, std::shared_ptr<QtPeripheral>> peripherals;

        // BlueZ names devices by address: a name-based UUID keeps the identifier stable.
        std::shared_ptr<QtPeripheral> peripheralFor(const QBluetoothDeviceInfo& info,
                                                    const std::shared_ptr<Core>& core) {
            static const QUuid ns = QUuid(QStringLiteral("{6f0b6d2e-2d55-4a6b-9d55-0b1e8a7c4b10}"));
            QUuid id = info.deviceUuid().isNull()
                           ? QUuid::createUuidV5(ns, info.address().toString())
                           : QUuid(info.deviceUuid());
            std::string key = id.toString(QUuid::WithoutBraces).toUpper().toStdString();
            std::lock_guard<std::mutex> g(m);
            auto& slot = peripherals[key];
            if (!slot) slot = std::make_shared<QtPeripheral>(info, key, core);
            return slot;
        }
    };
    std::shared_ptr<Core> core_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace

}  // namespace cb

extern "C" __attribute__((visibility("default"))) cb::Backend* tolvane_bluetooth_qt_backend() {
    return new cb::QtBackend();
}
