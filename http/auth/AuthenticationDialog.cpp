/*
 * Runs one credentials dialog at a time for challenged requests. install() registers a presenter
 * with HTTPRequest; a request arriving while a dialog is current goes to the waiting list. Login
 * or cancel answers the dialog's request and each waiting one that matches it, then dismisses the
 * dialog. Once the view is gone, viewDidDisappear() frees the current slot and queues the
 * presentation of the next request. This shared state has no lock and relies on everything running
 * on the main thread.
 */
#include "http/auth/AuthenticationDialog.h"

#include <algorithm>

#include "http/MainThread.h"
#include "platform/cfnetwork/HTTPAuthentication.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/foundation/Dispatch.h"

namespace http {

namespace {
// current being set is what marks the dialog as busy; waiting holds only requests that have no
// dialog of their own.
struct DialogState {
    AuthenticationDialog::ViewFactory factory;
    std::shared_ptr<AuthenticationDialog> current;
    std::vector<std::shared_ptr<HTTPRequest>> waiting;
};
// Touched on the main thread only.
DialogState& dialogState() {
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static DialogState* s = new DialogState();
    return *s;
}
}  // namespace

void AuthenticationDialog::install(ViewFactory factory) {
    dialogState().factory = std::move(factory);
    HTTPRequest::setAuthenticationDialogPresenter([](std::shared_ptr<HTTPRequest> r) {
        presentAuthenticationDialogForRequest(std::move(r));
    });
}

// The presenter is removed first, then the state is replaced, which drops the current dialog and
// the waiting requests without answering them.
void AuthenticationDialog::uninstall() {
    HTTPRequest::setAuthenticationDialogPresenter(nullptr);
    dialogState() = DialogState{};
}

std::shared_ptr<AuthenticationDialog> AuthenticationDialog::currentDialog() {
    return dialogState().current;
}

void AuthenticationDialog::presentAuthenticationDialogForRequest(
    std::shared_ptr<HTTPRequest> request) {
    auto& s = dialogState();
    if (s.current) {
        s.waiting.push_back(std::move(request));
        return;
    }
    // Anything other than a pending proxy challenge is treated as a server challenge.
    Type type = request->authenticationNeeded() == ProxyAuthenticationNeeded ? Proxy : Server;
    // Stored before show(), so a request presented meanwhile is put in the waiting list.
    s.current = std::make_shared<AuthenticationDialog>(std::move(request), type);
    s.current->show();
}

void AuthenticationDialog::dismissCurrent() {
    // The local copy keeps the dialog alive, since dismissing may clear the shared reference.
    if (auto d = dialogState().current) d->dismiss();
}

AuthenticationDialog::AuthenticationDialog(std::shared_ptr<HTTPRequest> request, Type type)
    : request_(std::move(request)), type_(type) {}

// The view is made once and reused on later calls. With no factory, or one that returns null,
// nothing is drawn.
void AuthenticationDialog::show() {
    if (!view_ && dialogState().factory) view_ = dialogState().factory();
    if (view_) view_->show(*this);
}

std::string AuthenticationDialog::scheme() const {
    return type_ == Proxy ? request_->proxyAuthenticationScheme()
                          : request_->authenticationScheme();
}

// A URL that cannot be parsed gives an empty title.
std::string AuthenticationDialog::title() const {
    if (type_ == Proxy) return request_->proxyHost();
    auto parts = cf::parseURL(request_->url());
    return parts ? parts->host : std::string();
}

std::string AuthenticationDialog::prompt(bool portrait) const {
    if (!portrait) return {};
    return type_ == Proxy ? "Login to this secure proxy server." : "Login to this secure server.";
}

// NTLM needs a domain as well, so it gets a second section with a single row.
int AuthenticationDialog::numberOfSections() const {
    return scheme() == cf::kHTTPAuthenticationSchemeNTLM ? 2 : 1;
}
int AuthenticationDialog::numberOfRows(int section) const { return section == 0 ? 2 : 1; }

std::string AuthenticationDialog::placeholder(int row, int section) const {
    if (section == 1) return "Domain";
    return row == 0 ? "User" : "Password";
}

bool AuthenticationDialog::isSecureEntry(int row, int section) const {
    return section == 0 && row == 1;
}

std::string AuthenticationDialog::titleForHeader(int section) const {
    return section == 0 ? request_->authenticationRealm() : std::string();
}

double AuthenticationDialog::heightForHeader(int section, bool tablet) const {
    if (section != 0) return 0;
    return tablet ? 54 : 30;
}

// Only the last section has a footer: section 1 for NTLM, section 0 otherwise. A URL that cannot
// be parsed counts as not being https.
std::string AuthenticationDialog::titleForFooter(int section) const {
    if (section != numberOfSections() - 1) return {};
    auto parts = cf::parseURL(request_->url());
    bool https = parts && cf::lowercase(parts->scheme) == "https";
    if (request_->authenticationScheme() == cf::kHTTPAuthenticationSchemeBasic && !https)
        return "Password will be sent in the clear.";
    return "Password will be sent securely.";
}

double AuthenticationDialog::heightForFooter(int section) const {
    return section == numberOfSections() - 1 ? 30 : 0;
}

// The view's arguments are row, then section, so the password is (1, 0) and the domain (0, 1).
// Without a view each field reads as empty.
std::string AuthenticationDialog::usernameField() {
    return view_ ? view_->textInField(0, 0) : std::string();
}
std::string AuthenticationDialog::passwordField() {
    return view_ ? view_->textInField(1, 0) : std::string();
}
std::string AuthenticationDialog::domainField() {
    return view_ ? view_->textInField(0, 1) : std::string();
}

// A waiting request matches if it has the same challenge type, URL host, port, scheme and realm;
// one that differs only in port is left waiting. The dialog's own request is added last and
// unconditionally, so the result is not empty even when its URL cannot be parsed.
std::vector<std::shared_ptr<HTTPRequest>>
AuthenticationDialog::requestsRequiringTheseCredentials() {
    std::vector<std::shared_ptr<HTTPRequest>> out;
    auto mine = cf::parseURL(request_->url());
    for (auto& r : dialogState().waiting) {
        Type t = r->authenticationNeeded() == ProxyAuthenticationNeeded ? Proxy : Server;
        if (t != type_) continue;
        auto theirs = cf::parseURL(r->url());
        if (!mine || !theirs) continue;
        if (theirs->host == mine->host && theirs->port == mine->port &&
            theirs->scheme == mine->scheme &&
            r->authenticationRealm() == request_->authenticationRealm())
            out.push_back(r);
    }
    out.push_back(request_);
    return out;
}

void AuthenticationDialog::loginWithCredentialsFromDialog() {
    std::string user = usernameField(), password = passwordField(), domain = domainField();
    bool ntlm = scheme() == cf::kHTTPAuthenticationSchemeNTLM;
    auto& waiting = dialogState().waiting;
    // Loops over a separate list, so erasing from waiting inside the loop is harmless to the
    // iteration.
    for (auto& r : requestsRequiringTheseCredentials()) {
        if (type_ == Proxy) {
            r->setProxyUsername(user);
            r->setProxyPassword(password);
            if (ntlm) r->setProxyDomain(domain);
        } else {
            r->setUsername(user);
            r->setPassword(password);
            if (ntlm) r->setDomain(domain);
        }
        // The credentials must be set before this call, which retries with them.
        r->retryUsingSuppliedCredentials();
        // Removes an answered request so it does not get a dialog of its own later. For the
        // dialog's own request, which is normally not in the list, this changes nothing.
        waiting.erase(std::remove(waiting.begin(), waiting.end(), r), waiting.end());
    }
    dismiss();
}

// Cancelling covers the same group as login, so the user is not asked again for each waiting
// request with the same challenge.
void AuthenticationDialog::cancelAuthenticationFromDialog() {
    auto& waiting = dialogState().waiting;
    for (auto& r : requestsRequiringTheseCredentials()) {
        r->cancelAuthentication();
        waiting.erase(std::remove(waiting.begin(), waiting.end(), r), waiting.end());
    }
    dismiss();
}

// With a view, viewDidDisappear() is left to the view once it has gone; without one it is called
// here, or the current slot would stay taken and block the waiting requests.
void AuthenticationDialog::dismiss() {
    if (view_)
        view_->dismiss(*this);
    else
        viewDidDisappear();
}

void AuthenticationDialog::viewDidDisappear() {
    auto& s = dialogState();
    // Ignores a repeated call or one from a dialog that is no longer current, which would
    // otherwise clear another dialog's slot.
    if (s.current.get() != this) return;
    // Keeps this object alive until the method returns, as the shared state may hold its last
    // reference.
    auto keep = s.current;
    s.current.reset();
    // The next waiting request gets its dialog once this one is gone.
    ns::mainQueue().async([] {
        auto& st = dialogState();
        // Checked again because this runs later: another request may have taken the slot, or the
        // list may have been emptied meanwhile.
        if (st.current || st.waiting.empty()) return;
        auto next = st.waiting.front();
        // Taken off the list before presenting, so the request is not both current and waiting.
        st.waiting.erase(st.waiting.begin());
        presentAuthenticationDialogForRequest(next);
    });
}

}  // namespace http
