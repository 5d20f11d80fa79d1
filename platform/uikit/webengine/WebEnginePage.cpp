// The web view's page engine on Qt WebEngine, built as a plug-in of its own: the browser engine
// and its graphics set-up load with the first web page, not with the application.

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHostAddress>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/uikit/detail/WebEngine.h"

#if defined(__SANITIZE_ADDRESS__)
#define WEB_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEB_UNDER_ASAN 1
#endif
#endif

namespace ui::detail {

namespace {

const WebEngineServices* g_services = nullptr;

int refusalOf(const QUrl& url) { return webRefusalOf(url, g_services->bundleDirectory()); }

// Subresources may also be inline data and script-made blobs.
class ResourceGuard : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme().toLower();
        if (scheme == "data" || scheme == "blob") return;
        if (refusalOf(url) != 0) info.block(true);
    }
};

template <class T, void (*Free)(T*)>
struct OpenSslFree {
    void operator()(T* p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
using StorePtr = std::unique_ptr<X509_STORE, OpenSslFree<X509_STORE, X509_STORE_free>>;
using StoreCtxPtr =
    std::unique_ptr<X509_STORE_CTX, OpenSslFree<X509_STORE_CTX, X509_STORE_CTX_free>>;
void freeChain(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }
using ChainPtr = std::unique_ptr<STACK_OF(X509), OpenSslFree<STACK_OF(X509), freeChain>>;

X509Ptr toX509(const QSslCertificate& c) {
    const QByteArray der = c.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &p, der.size()));
}

// The engine knows only the system's roots; the roots the application adds through
// "serverCAFile" are checked here, with the host name, the dates and the server purpose.
bool trustedByAddedRoots(const QList<QSslCertificate>& chain, const QString& host) {
    const std::string caFile = g_services->setting("serverCAFile");
    if (caFile.empty() || chain.isEmpty()) return false;
    StorePtr store(X509_STORE_new());
    if (!store || X509_STORE_load_file(store.get(), caFile.c_str()) != 1) return false;
    X509Ptr leaf = toX509(chain.first());
    ChainPtr untrusted(sk_X509_new_null());
    if (!leaf || !untrusted) return false;
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (X509Ptr c = toX509(chain[i])) sk_X509_push(untrusted.get(), c.release());
    StoreCtxPtr ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), untrusted.get()) != 1)
        return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const std::string name = host.toStdString();
    const bool named = QHostAddress(host).isNull()
                           ? X509_VERIFY_PARAM_set1_host(param, name.c_str(), 0) == 1
                           : X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str()) == 1;
    return named && X509_verify_cert(ctx.get()) == 1;
}

// The engine's threads keep running until the application object is destroyed; a program that
// ends without destroying it would tear the libraries down under them. Once the engine runs,
// the end of the program is immediate, with the status it ends with.
void endAtOnce(int status, void*) {
    std::fflush(nullptr);
    std::_Exit(status);
}

void prepareEngine() {
    // Chromium's sandbox cannot run as root; the engine then runs without it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ::on_exit(endAtOnce, nullptr);
}

// One profile for the process: off the record (cookies and cache in memory only), no
// downloads, no windows, no clipboard, no plug-ins.
QWebEngineProfile* engineProfile() {
    static QWebEngineProfile* profile = [] {
        prepareEngine();
        auto* p = new QWebEngineProfile();
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setUrlRequestInterceptor(new ResourceGuard(p));
        QObject::connect(p, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* d) { d->cancel(); });
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        // The page scrolls under the finger, without a desktop scroll bar.
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        // A page that does not load stays empty, as on the phone.
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        return p;
    }();
    return profile;
}

WebViewNavigationType navigationType(QWebEnginePage::NavigationType t) {
    switch (t) {
        case QWebEnginePage::NavigationTypeLinkClicked:
            return WebViewNavigationType::LinkClicked;
        case QWebEnginePage::NavigationTypeFormSubmitted:
            return WebViewNavigationType::FormSubmitted;
        case QWebEnginePage::NavigationTypeBackForward:
            return WebViewNavigationType::BackForward;
        case QWebEnginePage::NavigationTypeReload:
            return WebViewNavigationType::Reload;
        default:
            return WebViewNavigationType::Other;
    }
}

// The engine's network error numbers as the phone's.
int transportCode(const QWebEngineLoadingInfo& info) {
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
        return WebError::ServerCertificateUntrusted;
    switch (info.errorCode()) {
        case -3:  // aborted
            return WebError::Cancelled;
        case -7:  // timed out
        case -118:
            return WebError::TimedOut;
        case -105:  // name not resolved
        case -137:
            return WebError::CannotFindHost;
        case -102:  // refused, reset before an answer, unreachable
        case -104:
        case -109:
            return WebError::CannotConnectToHost;
        case -100:  // closed, reset, empty answer
        case -101:
        case -324:
            return WebError::NetworkConnectionLost;
        case -106:
            return WebError::NotConnectedToInternet;
        case -6:
            return WebError::FileDoesNotExist;
        case -10:  // access denied, blocked
        case -20:
            return WebError::NoPermissionsToReadFile;
        case -300:  // invalid or unknown URL
        case -301:
            return WebError::UnsupportedURL;
        default:
            return info.errorCode() >= -299 && info.errorCode() <= -200
                       ? WebError::ServerCertificateUntrusted
                       : WebError::Unknown;
    }
}

class EnginePage;

// Repaints the view when the engine has drawn a new picture of the page.
class DrawingWatcher : public QObject {
  public:
    DrawingWatcher(WebPageHost* host, const bool* grabbing) : host_(host), grabbing_(grabbing) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !*grabbing_) host_->pageDrawn();
        return false;
    }

  private:
    WebPageHost* host_;
    const bool* grabbing_;
};

class Page : public WebPage {
  public:
    explicit Page(WebPageHost* host);
    ~Page() override;

    void resize(int width, int height) override { view_->resize(width, height); }
    void load(const QUrl& url, URLRequestCachePolicy policy) override;
    void setHtml(const QString& html, const QUrl& baseURL) override;
    void stop() override;
    void reload() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void readPage(std::function<void(QString title, QString text)> done) override;
    QPixmap grab() override;
    void mouse(bool press, QPointF at) override;
    void wheel(QPointF at, QPoint pixels, QPoint angle) override;
    void typeText(const QString& text) override;
    void key(int qtKey) override;
    void readFocus(std::function<void(bool editable)> done) override;

    bool acceptNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame) {
        return host_->acceptNavigation(url, navigationType(type),
                                       type == QWebEnginePage::NavigationTypeTyped, mainFrame);
    }

  private:
    void watchDrawing();
    // The engine takes input only while its surface has the focus.
    void focus();
    void loadingChanged(const QWebEngineLoadingInfo& info);

    WebPageHost* host_;
    QWebEngineView* view_ = nullptr;
    EnginePage* page_ = nullptr;
    QPointer<QWidget> watched_;  // the engine's drawing widget
    std::unique_ptr<DrawingWatcher> watcher_;
    bool grabbing_ = false;
};

class EnginePage : public QWebEnginePage {
  public:
    EnginePage(QWebEngineProfile* profile, Page* owner, QObject* parent)
        : QWebEnginePage(profile, parent), owner_(owner) {}
    void forget() { owner_ = nullptr; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool mainFrame) override {
        // A page whose view has gone may only be emptied.
        if (!owner_) return url == QUrl(QStringLiteral("about:blank"));
        return owner_->acceptNavigation(url, type, mainFrame);
    }
    // There is no second window: a link or script that opens one goes on in this page.
    QWebEnginePage* createWindow(WebWindowType) override { return owner_ ? this : nullptr; }
    // Page scripts' console output is the page's business.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    Page* owner_;
};

Page::Page(WebPageHost* host) : host_(host) {
    QWebEngineProfile* profile = engineProfile();
    view_ = new QWebEngineView();
    page_ = new EnginePage(profile, this, view_);
    view_->setPage(page_);
    // Drawn into the window through the view's drawing, never shown as a window of its own.
    view_->setAttribute(Qt::WA_DontShowOnScreen);
    // The engine's drawing surface may still get a window of its own: far off the screen.
    view_->move(-100000, -100000);
    view_->show();
    watcher_ = std::make_unique<DrawingWatcher>(host_, &grabbing_);
    QObject::connect(page_, &QWebEnginePage::loadingChanged, page_,
                     [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
    QObject::connect(page_, &QWebEnginePage::certificateError, page_,
                     [](const QWebEngineCertificateError& error) {
                         QWebEngineCertificateError e = error;
                         if (e.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                             trustedByAddedRoots(e.certificateChain(), e.url().host()))
                             e.acceptCertificate();
                         else
                             e.rejectCertificate();
                     });
    // No camera, microphone, location or notifications for pages.
    QObject::connect(page_, &QWebEnginePage::featurePermissionRequested, page_,
                     [p = page_](const QUrl& origin, QWebEnginePage::Feature feature) {
                         p->setFeaturePermission(origin, feature,
                                                 QWebEnginePage::PermissionDeniedByUser);
                     });
}

Page::~Page() {
    page_->forget();
    QObject::disconnect(page_, nullptr, nullptr, nullptr);
    if (watched_ && watcher_) watched_->removeEventFilter(watcher_.get());
#ifdef WEB_UNDER_ASAN
    // The engine's page teardown trips AddressSanitizer (a sized delete of the wrong type
    // inside Chromium): sanitized builds keep the page, emptied and hidden, to the end.
    page_->triggerAction(QWebEnginePage::Stop);
    page_->setUrl(QUrl(QStringLiteral("about:blank")));
    view_->hide();
#else
    // The engine may be inside a call into this page: the widgets go on the next turn.
    view_->deleteLater();
#endif
}

void Page::watchDrawing() {
    QWidget* w = view_->focusProxy();
    if (!w || w == watched_) return;
    if (watched_) watched_->removeEventFilter(watcher_.get());
    watched_ = w;
    w->installEventFilter(watcher_.get());
}

void Page::loadingChanged(const QWebEngineLoadingInfo& info) {
    watchDrawing();
    WebLoadNews news;
    news.url = info.url();
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            news.status = WebLoadNews::Status::Started;
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            news.status = WebLoadNews::Status::Stopped;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            news.status = WebLoadNews::Status::Succeeded;
            break;
        default:
            news.status = WebLoadNews::Status::Failed;
            break;
    }
    // The engine reports the HTTP status as an error domain even for a page that loaded.
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        news.httpStatus = true;
        news.code = info.errorCode();
    } else if (news.status == WebLoadNews::Status::Failed) {
        news.code = transportCode(info);
    }
    news.message = info.errorString().toStdString();
    host_->loadingChanged(news);
}

void Page::load(const QUrl& url, URLRequestCachePolicy policy) {
    QWebEngineHttpRequest r(url);
    // The engine's cache honours these request headers.
    switch (policy) {
        case URLRequestCachePolicy::ReloadIgnoringLocalCacheData:
        case URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData:
            r.setHeader("Cache-Control", "no-cache");
            r.setHeader("Pragma", "no-cache");
            break;
        case URLRequestCachePolicy::ReloadRevalidatingCacheData:
            r.setHeader("Cache-Control", "max-age=0");
            break;
        default:
            break;
    }
    page_->load(r);
}

void Page::setHtml(const QString& html, const QUrl& baseURL) { page_->setHtml(html, baseURL); }

void Page::stop() { page_->triggerAction(QWebEnginePage::Stop); }

void Page::reload() { page_->triggerAction(QWebEnginePage::Reload); }

bool Page::canGoBack() const { return page_->history()->canGoBack(); }

bool Page::canGoForward() const { return page_->history()->canGoForward(); }

void Page::goBack() { page_->triggerAction(QWebEnginePage::Back); }

void Page::goForward() { page_->triggerAction(QWebEnginePage::Forward); }

void Page::readPage(std::function<void(QString title, QString text)> done) {
    // Run in a world of our own, out of the page scripts' reach.
    page_->runJavaScript(
        QStringLiteral("[document.title, document.body ? document.body.innerText : '']"),
        QWebEngineScript::ApplicationWorld, [done = std::move(done)](const QVariant& v) {
            const QVariantList parts = v.toList();
            done(parts.value(0).toString(), parts.value(1).toString());
        });
}

QPixmap Page::grab() {
    watchDrawing();
    grabbing_ = true;
    QPixmap frame = view_->grab();
    grabbing_ = false;
    return frame;
}

void Page::mouse(bool press, QPointF at) {
    watchDrawing();
    if (!watched_) return;
    const QEvent::Type type = press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    const Qt::MouseButtons buttons = press ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    if (press) focus();
    QMouseEvent e(type, at, watched_->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(watched_, &e);
}

void Page::focus() {
    watchDrawing();
    if (!watched_ || watched_->hasFocus()) return;
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(watched_, &in);
}

void Page::typeText(const QString& text) {
    focus();
    if (!watched_ || text.isEmpty()) return;
    // Committed text, as an input method gives it: any script, one event.
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(watched_, &e);
}

void Page::key(int qtKey) {
    focus();
    if (!watched_) return;
    const QString text = qtKey == Qt::Key_Return      ? QStringLiteral("\r")
                         : qtKey == Qt::Key_Backspace ? QStringLiteral("\b")
                                                      : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(watched_, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(watched_, &release);
}

void Page::readFocus(std::function<void(bool editable)> done) {
    page_->runJavaScript(
        QStringLiteral("(function(){var e=document.activeElement;if(!e)return false;"
                       "if(e.isContentEditable)return true;var t=e.tagName;"
                       "if(t==='TEXTAREA')return !e.readOnly&&!e.disabled;"
                       "if(t!=='INPUT')return false;"
                       "var k=(e.type||'text').toLowerCase();"
                       "return ['button','submit','reset','checkbox','radio','file','image',"
                       "'hidden','range','color'].indexOf(k)<0&&!e.readOnly&&!e.disabled;})()"),
        QWebEngineScript::ApplicationWorld,
        [done = std::move(done)](const QVariant& v) { done(v.toBool()); });
}

void Page::wheel(QPointF at, QPoint pixels, QPoint angle) {
    watchDrawing();
    if (!watched_) return;
    QWheelEvent e(at, watched_->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(watched_, &e);
}

}  // namespace

}  // namespace ui::detail

extern "C" __attribute__((visibility("default"))) ui::detail::WebPage* pos_web_page_create(
    ui::detail::WebPageHost* host, const ui::detail::WebEngineServices* services) {
    if (!ui::detail::g_services) ui::detail::g_services = services;
    return new ui::detail::Page(host);
}
