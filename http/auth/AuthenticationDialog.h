#pragma once
// The credentials dialog's logic: one dialog at a time for requests that a server or proxy
// challenged, the others waiting in arrival order; Login hands the entered credentials to
// every waiting request that needs the same ones. The screen itself is drawn by a view that
// the screen layer provides (AuthenticationDialogView); without one no dialog is offered.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "http/HTTPRequest.h"

namespace http {

class AuthenticationDialog;

class AuthenticationDialogView {
  public:
    virtual ~AuthenticationDialogView() = default;
    // Builds and presents the screen from the dialog's texts; the user-name field takes focus.
    virtual void show(AuthenticationDialog& dialog) = 0;
    // Dismisses it; calls dialog.viewDidDisappear() once it is gone.
    virtual void dismiss(AuthenticationDialog& dialog) = 0;
    // The text typed in a field (section 0: rows 0 user, 1 password; section 1: domain).
    virtual std::string textInField(int row, int section) = 0;
};

class AuthenticationDialog : public std::enable_shared_from_this<AuthenticationDialog> {
  public:
    enum Type { Server = 0, Proxy = 1 };
    using ViewFactory = std::function<std::unique_ptr<AuthenticationDialogView>()>;

    // Lets requests show the dialog, drawing it with views from the factory (main thread).
    static void install(ViewFactory factory);
    static void uninstall();
    static void presentAuthenticationDialogForRequest(std::shared_ptr<HTTPRequest> request);
    static std::shared_ptr<AuthenticationDialog> currentDialog();
    static void dismissCurrent();

    AuthenticationDialog(std::shared_ptr<HTTPRequest> request, Type type);
    void show();
    void loginWithCredentialsFromDialog();
    void cancelAuthenticationFromDialog();
    void dismiss();
    void viewDidDisappear();
    std::vector<std::shared_ptr<HTTPRequest>> requestsRequiringTheseCredentials();

    // What the screen shows.
    std::string title() const;                // proxy host or URL host
    std::string prompt(bool portrait) const;  // empty in landscape
    int numberOfSections() const;             // 2 for NTLM (domain), else 1
    int numberOfRows(int section) const;
    std::string placeholder(int row, int section) const;
    bool isSecureEntry(int row, int section) const;
    std::string titleForHeader(int section) const;
    double heightForHeader(int section, bool tablet) const;
    std::string titleForFooter(int section) const;
    double heightForFooter(int section) const;

    std::string usernameField();
    std::string passwordField();
    std::string domainField();
    std::shared_ptr<HTTPRequest> request() const { return request_; }
    Type type() const { return type_; }

  private:
    std::string scheme() const;
    std::shared_ptr<HTTPRequest> request_;
    Type type_;
    std::unique_ptr<AuthenticationDialogView> view_;
};

}  // namespace http
