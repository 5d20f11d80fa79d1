#pragma once
// Finding a screen by the exact name of its class, for screens of folders this one may not link.

#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"

namespace transfer::funds {

// The first screen from the bottom whose class is exactly the named one ("app::ViewController"):
// the screens searched for live in folders this one may not link.
ui::ViewController* firstScreenOfClass(ui::NavigationController* nav, const char* className);
bool isOfClass(const ui::ViewController* vc, const char* className);

}  // namespace transfer::funds
