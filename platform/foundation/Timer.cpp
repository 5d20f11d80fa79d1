#include "platform/foundation/Timer.h"

#include "platform/foundation/RunLoop.h"

namespace ns {

struct Timer::Impl {
    double interval = 0;
    bool repeats = false;
    bool valid = true;
    Callback callback;
};

Timer::Timer() : d_(new Impl) {}
Timer::~Timer() = default;
std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback) {
    return scheduledTimer(RunLoop::current(), interval, repeats, std::move(callback));
}
std::shared_ptr<Timer> Timer::scheduledTimer(RunLoop&, double interval, bool repeats,
                                             Callback callback) {
    std::shared_ptr<Timer> t(new Timer);
    t->d_->interval = interval;
    t->d_->repeats = repeats;
    t->d_->callback = std::move(callback);
    return t;
}
void Timer::invalidate() { d_->valid = false; }
bool Timer::isValid() const { return d_->valid; }
void Timer::fire() {}
double Timer::timeInterval() const { return d_->interval; }
bool Timer::repeats() const { return d_->repeats; }

}  // namespace ns
