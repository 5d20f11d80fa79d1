#pragma once
// The Bluetooth stand-in's simulated world for the reader tests: the simulated clock, an
// adapter that is on, no device yet, and the setting that makes the reader driver use it. All
// of it goes again with this object.
#include <memory>

#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/sim/SimWorld.h"
#include "platform/foundation/Settings.h"

namespace paymenttest {

class SimReaderWorld {
  public:
    SimReaderWorld() : clock_(cb::SimClock::install(1798804800.0)) {
        cb::sim::World::shared().clear();
        cb::sim::World::shared().setAdapterState(cb::ManagerState::PoweredOn);
        ns::Settings::shared().set("bluetoothBackend", ns::Value("sim"));
    }
    ~SimReaderWorld() {
        ns::Settings::shared().remove("bluetoothBackend");
        cb::sim::World::shared().clear();
        cb::SimClock::uninstall();
    }
    SimReaderWorld(const SimReaderWorld&) = delete;
    SimReaderWorld& operator=(const SimReaderWorld&) = delete;

  private:
    std::shared_ptr<cb::SimClock> clock_;
};

}  // namespace paymenttest
