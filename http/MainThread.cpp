#include "http/MainThread.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace http {

bool isMainThread() { return ns::isMainThread(); }

void performOnMainThread(std::function<void()> fn) {
    if (ns::isMainThread()) {
        fn();
        return;
    }
    ns::RunLoop::main().perform(std::move(fn));
}

bool runMainThreadUntil(const std::function<bool()>& done, double seconds) {
    return ns::RunLoop::main().runUntil(done, seconds);
}

}  // namespace http
