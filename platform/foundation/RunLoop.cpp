#include "platform/foundation/RunLoop.h"

namespace ns {

struct RunLoop::Impl {};

RunLoop::RunLoop(std::shared_ptr<Impl> d) : d_(std::move(d)) {}
RunLoop::~RunLoop() = default;
RunLoop& RunLoop::main() {
    static RunLoop loop(std::make_shared<Impl>());
    return loop;
}
RunLoop& RunLoop::current() { return main(); }
void RunLoop::perform(std::function<void()>) {}
void RunLoop::performAndWait(std::function<void()> fn) { fn(); }
void RunLoop::run() {}
void RunLoop::stop() {}
bool RunLoop::runUntil(const std::function<bool()>& done, double) { return done(); }
void RunLoop::runFor(double) {}
bool RunLoop::isCurrent() const { return true; }
bool RunLoop::isMain() const { return true; }

}  // namespace ns
