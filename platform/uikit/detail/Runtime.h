#pragma once
// Private to the screen layer: Qt start-up, time, timers, bundle folder, notifications.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace ui::detail {

// Creates the QApplication when none exists yet.
void ensureQt();
// False when a plain QCoreApplication came first: Qt then has no fonts, and text is measured
// by an estimate and not drawn (instead of Qt aborting).
bool textAvailable();

// Monotonic seconds from the injectable clock.
double now();

class TimerHandle {
  public:
    virtual ~TimerHandle() = default;
    virtual void cancel() = 0;
    virtual bool isValid() const = 0;
};
using TimerPtr = std::shared_ptr<TimerHandle>;

// A timer on the main run loop; the handle keeps it; cancel() stops it.
TimerPtr schedule(double seconds, bool repeats, std::function<void()> fn);

std::string bundleDirectory();
void postNotification(const std::string& name, const ns::Value& userInfo);

// A setting read as a number, or the fallback.
double numberSetting(const std::string& key, double fallback);

// Asks the windows to repaint soon.
void requestRepaint();

}  // namespace ui::detail

namespace ui::detail {
// Keeps an object alive until the main run loop's next turn (like an autorelease pool), so a
// screen popped from inside its own button action is not destroyed under that action.
void releaseLater(std::shared_ptr<void> object);
}  // namespace ui::detail
