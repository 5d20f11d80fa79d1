#pragma once
// The merchant's bound counter terminals as the home and More screens ask for them: with none
// bound the binding screen opens, with any the management screen, and a refusal is told.

#include "platform/foundation/Value.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/NavigationController.h"

namespace app {

class TerminalBinding {
  public:
    // Tag of the refusal's alert, which only closes.
    static constexpr int kRefusedAlertTag = 4;

    // The dictionary with the outputs the list asks for ("?") added.
    static ns::Dictionary request(ns::Dictionary dict);
    // Pushes the screen the answer calls for, or shows the refusal with the delegate.
    static void answer(const ns::Value& answer, ui::NavigationController* nav,
                       ui::AlertViewDelegate* delegate);
};

}  // namespace app
