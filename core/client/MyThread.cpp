#include "core/client/MyThread.h"

#include <mutex>

#include "core/client/HttpClient.h"
#include "core/request/POSApi.h"
#include "platform/foundation/Timer.h"

namespace core {

MyThread* MyThread::Instance() {
    static std::mutex lock;
    static MyThread* shared = nullptr;  // lives for the whole process
    std::lock_guard<std::mutex> guard(lock);
    if (!shared) shared = new MyThread();
    return shared;
}

void MyThread::startNotice() {
    if (isRunning_) return;
    timer_ = ns::Timer::scheduledTimer(5.0, true, [this](ns::Timer&) { timerUpdate(); });
    isRunning_ = true;
}

void MyThread::stopNotice() {
    if (timer_ && isRunning_) {
        timer_->invalidate();
        isRunning_ = false;
    }
}

void MyThread::timerUpdate() {
    const ns::Dictionary envelope = POSApi().req_msgList();
    HttpClient().httpRequest(envelope, nullptr, false, true, nullptr, nullptr, nullptr);
}

}  // namespace core
