#pragma once
// Finding a screen by the exact name of its class, for screens of folders this one may not
// include (the home screen in the application shell).

#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"

namespace merchant {

// The first screen of exactly the named class ("app::ViewController") in the stack, from the
// bottom; none: null.
ui::ViewController* firstScreenOfClass(ui::NavigationController* nav, const char* className);
// The first home screen.
ui::ViewController* firstHomeScreen(ui::NavigationController* nav);

}  // namespace merchant
