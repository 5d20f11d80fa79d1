#pragma once
// Finding a screen in the navigation stack by the exact name of its class, for screens of
// folders the searching one may not include (the home screen in the application shell).

#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"

namespace core {

// The first screen of exactly the named class ("app::ViewController") in the stack, from the
// bottom; none: null.
ui::ViewController* firstScreenOfClass(ui::NavigationController* nav, const char* className);
// The first home screen.
ui::ViewController* firstHomeScreen(ui::NavigationController* nav);

}  // namespace core
