#include "platform/foundation/Thread.h"

#include "platform/foundation/RunLoop.h"

namespace ns {

struct Thread::Impl {
    std::string name;
};

Thread::Thread() : d_(new Impl) {}
Thread::~Thread() = default;
std::shared_ptr<Thread> Thread::start(std::string name) {
    std::shared_ptr<Thread> t(new Thread);
    t->d_->name = std::move(name);
    return t;
}
RunLoop& Thread::runLoop() { return RunLoop::main(); }
const std::string& Thread::name() const { return d_->name; }
void Thread::quit() {}
void Thread::join() {}
bool Thread::isCurrent() const { return false; }
bool Thread::isRunning() const { return false; }

}  // namespace ns
