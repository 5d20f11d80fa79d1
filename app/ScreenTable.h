#pragma once
// Fills the screen registry: the one place that names which class each registered screen is.

namespace app {

void registerScreens();

}  // namespace app
