#include "platform/foundation/Clock.h"

namespace ns {

Clock::~Clock() = default;

namespace {
class RealClock final : public Clock {
public:
    double now() const override { return 0; }
    Date wallTime() const override { return Date::now(); }
};
}  // namespace

Clock& clock() {
    static RealClock real;
    return real;
}

struct VirtualClock::Impl {
    double now = 0;
    Date wall;
};

VirtualClock::VirtualClock(double start, Date wallStart) : d_(new Impl{start, wallStart}) {}
VirtualClock::~VirtualClock() = default;
void VirtualClock::install() {}
void VirtualClock::uninstall() {}
bool VirtualClock::isInstalled() const { return false; }
VirtualClock* VirtualClock::installed() { return nullptr; }
double VirtualClock::now() const { return d_->now; }
Date VirtualClock::wallTime() const { return d_->wall; }
void VirtualClock::advance(double seconds) { d_->now += seconds; }
std::size_t VirtualClock::pendingTimers() const { return 0; }

void sleepFor(double) {}

}  // namespace ns
