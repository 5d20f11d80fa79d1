#pragma once
// The system-message poll: every 5 seconds, while running, asks for the first page of the
// system messages (the answer reaches JsonParse only).

#include <memory>

#include "platform/uikit/View.h"

namespace ns {
class Timer;
}

namespace core {

class MyThread {
  public:
    static MyThread* Instance();

    void startNotice();
    void stopNotice();
    void timerUpdate();
    bool isRunning() const { return isRunning_; }

    std::shared_ptr<ui::View> mainView() const { return mainView_; }
    void setMainView(std::shared_ptr<ui::View> v) { mainView_ = std::move(v); }

  private:
    MyThread() = default;
    std::shared_ptr<ns::Timer> timer_;
    bool isRunning_ = false;
    std::shared_ptr<ui::View> mainView_;
};

}  // namespace core
