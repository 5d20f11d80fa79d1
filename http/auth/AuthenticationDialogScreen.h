#pragma once
// The credentials dialog drawn with the screen layer: a navigation bar (Cancel, Login) over a
// grouped table of text fields, presented modally over the application's first window.

#include <memory>

#include "http/auth/AuthenticationDialog.h"

namespace http {

class AuthenticationDialogScreen : public AuthenticationDialogView {
  public:
    AuthenticationDialogScreen();
    ~AuthenticationDialogScreen() override;

    // Lets requests show this dialog (call once at start, on the main thread).
    static void installAsDialogView();

    void show(AuthenticationDialog& dialog) override;
    void dismiss(AuthenticationDialog& dialog) override;
    std::string textInField(int row, int section) override;

    class Controller;

  private:
    std::shared_ptr<Controller> controller_;
};

}  // namespace http
