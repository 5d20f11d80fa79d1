#include "platform/uikit/WebView.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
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
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

#if defined(__SANITIZE_ADDRESS__)
#define WEB_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEB_UNDER_ASAN 1
#endif
#endif

namespace ui {

namespace {

// The engine shares its GL contexts with the widgets; Qt takes this only before the
// application object exists, so it is set while the program loads.
[[maybe_unused]] const bool contextsShared = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// Asks before handing a number to the phone, as the platform does for "tel:" links.
class CallPrompt : public AlertViewDelegate {
  public:
    explicit CallPrompt(std::string url) : url_(std::move(url)) {}
    void alertView(AlertView*, long index) override {
        if (index == 1) Application::sharedApplication().openURL(url_);
    }

  private:
    std::string url_;
};

// Where a "file:" URL points, and whether that lies inside the bundle.
enum class FilePlace { InBundle, Missing, Outside };

FilePlace placeOf(const QUrl& url) {
    const QString bundle = QDir(QString::fromStdString(detail::bundleDirectory())).canonicalPath();
    if (bundle.isEmpty()) return FilePlace::Outside;
    const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    auto inside = [&](const QString& p) { return p.startsWith(bundle + QLatin1Char('/')); };
    if (!inside(path)) return FilePlace::Outside;
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) return FilePlace::Missing;
    // A link inside the bundle must not lead out of it.
    return inside(real) ? FilePlace::InBundle : FilePlace::Outside;
}

// What may load at all, as a page or as part of one: 0, or the error that refuses it.
int refusalOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") return 0;
    if (scheme == "file") {
        switch (placeOf(url)) {
            case FilePlace::InBundle:
                return 0;
            case FilePlace::Missing:
                return WebError::FileDoesNotExist;
            case FilePlace::Outside:
                return WebError::NoPermissionsToReadFile;
        }
    }
    if (url == QUrl(QStringLiteral("about:blank"))) return 0;
    return WebError::UnsupportedURL;
}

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
    const std::string caFile = ns::Settings::shared().string("serverCAFile");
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
        detail::ensureQt();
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

}  // namespace

class EnginePage;

struct WebView::Impl {
    explicit Impl(WebView* owner) : self(owner) {}
    ~Impl();

    WebView* self;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    QWebEngineView* view = nullptr;  // made with the first page
    EnginePage* page = nullptr;
    QPointer<QWidget> watched;  // the engine's drawing widget
    std::unique_ptr<QObject> watcher;
    QPixmap frame;
    bool frameDirty = true;
    bool grabbing = false;
    std::string title, text;
    std::vector<std::shared_ptr<CallPrompt>> prompts;
    detail::TimerPtr timeout;

    // Navigation bookkeeping. Each navigation the view lets through counts; stopping or a
    // time-out abandons those counted so far, whose later news is then ignored.
    QUrl approvedURL;  // a load the delegate already allowed (loadRequest)
    bool approvedHtml = false;
    unsigned long approvals = 0;
    unsigned long abandoned = 0;
    bool live = false;  // a started load whose end is still to be told
    unsigned long loads = 0;
    Point dragFrom;
    bool dragging = false;

    void ensureEngine();
    void watchDrawing();
    void arm(double seconds);
    void disarm() {
        if (timeout) timeout->cancel();
        timeout.reset();
    }
    void abandon() {
        abandoned = approvals;
        live = false;
        disarm();
    }
    bool acceptNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void finish(const QUrl& url);
    void sendMouse(QEvent::Type type, Point p);
};

class EnginePage : public QWebEnginePage {
  public:
    EnginePage(QWebEngineProfile* profile, WebView::Impl* owner, QObject* parent)
        : QWebEnginePage(profile, parent), owner_(owner) {}
    void forget() { owner_ = nullptr; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool mainFrame) override {
        // A page whose view has gone may only be emptied.
        if (!owner_) return url == QUrl(QStringLiteral("about:blank"));
        return owner_->acceptNavigation(url, type, mainFrame);
    }
    // Page scripts' console output is the page's business.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    WebView::Impl* owner_;
};

namespace {
// Repaints the view when the engine has drawn a new picture of the page.
class DrawingWatcher : public QObject {
  public:
    explicit DrawingWatcher(WebView::Impl* owner) : owner_(owner) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !owner_->grabbing) {
            owner_->frameDirty = true;
            owner_->self->setNeedsDisplay();
        }
        return false;
    }

  private:
    WebView::Impl* owner_;
};
}  // namespace

WebView::Impl::~Impl() {
    *alive = false;
    disarm();
    if (page) {
        page->forget();
        QObject::disconnect(page, nullptr, nullptr, nullptr);
    }
    if (watched && watcher) watched->removeEventFilter(watcher.get());
    if (!view) return;
#ifdef WEB_UNDER_ASAN
    // The engine's page teardown trips AddressSanitizer (a sized delete of the wrong type
    // inside Chromium): sanitized builds keep the page, emptied and hidden, to the end.
    page->triggerAction(QWebEnginePage::Stop);
    page->setUrl(QUrl(QStringLiteral("about:blank")));
    view->hide();
#else
    // The engine may be inside a call into this view: the widgets go on the next turn.
    view->deleteLater();
#endif
}

void WebView::Impl::ensureEngine() {
    if (view) return;
    QWebEngineProfile* profile = engineProfile();
    view = new QWebEngineView();
    page = new EnginePage(profile, this, view);
    view->setPage(page);
    // Drawn into the window through drawRect, never shown as a window of its own.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    // The engine's drawing surface may still get a window of its own: far off the screen.
    view->move(-100000, -100000);
    const Rect b = self->bounds();
    view->resize(std::max(1, int(std::lround(b.width()))),
                 std::max(1, int(std::lround(b.height()))));
    view->show();
    watcher = std::make_unique<DrawingWatcher>(this);
    QObject::connect(page, &QWebEnginePage::loadingChanged, page,
                     [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
    QObject::connect(page, &QWebEnginePage::certificateError, page,
                     [](const QWebEngineCertificateError& error) {
                         QWebEngineCertificateError e = error;
                         if (e.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                             trustedByAddedRoots(e.certificateChain(), e.url().host()))
                             e.acceptCertificate();
                         else
                             e.rejectCertificate();
                     });
    // No camera, microphone, location or notifications for pages.
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                     [p = page](const QUrl& origin, QWebEnginePage::Feature feature) {
                         p->setFeaturePermission(origin, feature,
                                                 QWebEnginePage::PermissionDeniedByUser);
                     });
}

void WebView::Impl::watchDrawing() {
    if (!view) return;
    QWidget* w = view->focusProxy();
    if (!w || w == watched) return;
    if (watched) watched->removeEventFilter(watcher.get());
    watched = w;
    w->installEventFilter(watcher.get());
}

void WebView::Impl::arm(double seconds) {
    disarm();
    if (!(seconds > 0)) seconds = 60;
    std::weak_ptr<bool> weak = alive;
    timeout = detail::schedule(seconds, false, [this, weak] {
        auto ok = weak.lock();
        if (!ok || !*ok) return;
        timeout.reset();
        abandon();
        if (page) page->triggerAction(QWebEnginePage::Stop);
        self->failed({WebError::TimedOut, "请求超时"});
    });
}

bool WebView::Impl::acceptNavigation(const QUrl& url, QWebEnginePage::NavigationType type,
                                     bool mainFrame) {
    if (!mainFrame) return url.scheme().toLower() == "data" || refusalOf(url) == 0;
    auto keep = self->weak_from_this().lock();
    std::weak_ptr<bool> weak = alive;
    if (type == QWebEnginePage::NavigationTypeTyped) {
        // Loads the application asked for were allowed and counted when asked.
        if (approvedHtml && url.scheme().toLower() == "data") {
            approvedHtml = false;
            return true;
        }
        if (!approvedURL.isEmpty() &&
            url.matches(approvedURL, QUrl::StripTrailingSlash | QUrl::NormalizePathSegments)) {
            approvedURL.clear();
            return true;
        }
    }
    const URLRequest request{url.toString().toStdString()};
    const bool allowed = self->mayStart(request, navigationType(type));
    auto stillHere = weak.lock();
    if (!stillHere || !*stillHere) return false;
    if (!allowed || refusalOf(url) != 0) {
        // The engine still reports a start for what it was refused: that news is dropped.
        if (!live) {
            abandoned = approvals;
            self->loading_ = false;
        }
        return false;
    }
    ++approvals;
    return true;
}

void WebView::Impl::loadingChanged(const QWebEngineLoadingInfo& info) {
    auto keep = self->weak_from_this().lock();
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        watchDrawing();
        if (approvals <= abandoned) return;
        live = true;
        ++loads;
        self->loading_ = true;
        if (!timeout) arm(60);
        if (self->delegate_) self->delegate_->webViewDidStartLoad(self);
        return;
    }
    if (!live) return;
    live = false;
    disarm();
    watchDrawing();
    frameDirty = true;
    self->setNeedsDisplay();
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
        self->loading_ = false;
        return;
    }
    // The engine reports the HTTP status as an error domain even for a page that loaded.
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        if (info.errorCode() >= 400) {
            self->failed({info.errorCode(), info.errorString().toStdString()});
            return;
        }
        finish(info.url());
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        finish(info.url());
        return;
    }
    self->failed({transportCode(info), info.errorString().toStdString()});
}

void WebView::Impl::finish(const QUrl& url) {
    // The title and text are read in a world of our own, out of the page scripts' reach.
    const unsigned long load = loads;
    std::weak_ptr<bool> weak = alive;
    page->runJavaScript(
        QStringLiteral("[document.title, document.body ? document.body.innerText : '']"),
        QWebEngineScript::ApplicationWorld, [this, weak, load, url](const QVariant& v) {
            auto ok = weak.lock();
            if (!ok || !*ok || load != loads || live) return;
            const QVariantList parts = v.toList();
            title = parts.value(0).toString().toStdString();
            text = parts.value(1).toString().toStdString();
            auto keep = self->weak_from_this().lock();
            self->current_ = url.toString().toStdString();
            self->loading_ = false;
            frameDirty = true;
            self->setNeedsDisplay();
            if (self->delegate_) self->delegate_->webViewDidFinishLoad(self);
        });
}

void WebView::Impl::sendMouse(QEvent::Type type, Point p) {
    watchDrawing();
    if (!watched) return;
    const QPointF local(p.x, p.y);
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, local, watched->mapToGlobal(local), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &e);
}

WebView::WebView(const Rect& frame) : ScrollView(frame), impl_(std::make_unique<Impl>(this)) {
    detail::ensureQt();
    setBackgroundColor(Color::whiteColor());
    setContentSize(bounds().size);
}

WebView::~WebView() = default;

void WebView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    setContentSize(bounds().size);
    if (impl_->view)
        impl_->view->resize(std::max(1, int(std::lround(frame.width()))),
                            std::max(1, int(std::lround(frame.height()))));
    impl_->frameDirty = true;
    setNeedsDisplay();
}

bool WebView::mayStart(const URLRequest& request, WebViewNavigationType type) {
    auto keep = weak_from_this().lock();
    std::weak_ptr<bool> weak = impl_->alive;
    if (delegate_ && !delegate_->webView(this, request, type)) return false;
    if (!weak.lock()) return false;
    QUrl url(QString::fromStdString(request.url));
    if (url.scheme().toLower() == "tel") {
        auto prompt = std::make_shared<CallPrompt>(request.url);
        impl_->prompts.push_back(prompt);
        auto alert = std::make_shared<AlertView>(url.path().toStdString(), "", prompt.get(), "取消",
                                                 std::vector<std::string>{"呼叫"});
        alert->show();
        return false;
    }
    return true;
}

void WebView::loadRequest(const URLRequest& request) {
    start(request, WebViewNavigationType::Other);
}

void WebView::start(const URLRequest& request, WebViewNavigationType type) {
    auto keep = weak_from_this().lock();
    if (!mayStart(request, type)) return;
    const QUrl url = request.url.empty() ? QUrl(QStringLiteral("about:blank"))
                                         : QUrl(QString::fromStdString(request.url));
    stopLoading();
    if (const int refusal = refusalOf(url)) {
        loading_ = true;
        if (delegate_) delegate_->webViewDidStartLoad(this);
        failed({refusal, refusal == WebError::UnsupportedURL ? "不支持的网址" : "无法打开文件"});
        return;
    }
    impl_->ensureEngine();
    loading_ = true;
    impl_->approvedURL = url;
    ++impl_->approvals;
    impl_->arm(request.timeoutInterval);
    QWebEngineHttpRequest r(url);
    // The engine's cache honours these request headers.
    switch (request.cachePolicy) {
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
    impl_->page->load(r);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    impl_->ensureEngine();
    stopLoading();
    loading_ = true;
    impl_->approvedHtml = true;
    ++impl_->approvals;
    impl_->page->setHtml(QString::fromStdString(html), QUrl(QString::fromStdString(baseURL)));
}

void WebView::reload() {
    if (!impl_->page || current_.empty()) return;
    stopLoading();
    loading_ = true;
    impl_->page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading() {
    if (impl_->page && loading_) {
        impl_->abandon();
        impl_->page->triggerAction(QWebEnginePage::Stop);
    }
    impl_->approvedURL.clear();
    impl_->approvedHtml = false;
    loading_ = false;
}

bool WebView::canGoBack() const { return impl_->page && impl_->page->history()->canGoBack(); }

bool WebView::canGoForward() const { return impl_->page && impl_->page->history()->canGoForward(); }

void WebView::goBack() {
    if (!canGoBack()) return;
    stopLoading();
    loading_ = true;
    impl_->page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    stopLoading();
    loading_ = true;
    impl_->page->triggerAction(QWebEnginePage::Forward);
}

void WebView::clickLink(const std::string& href) {
    const QUrl target =
        QUrl(QString::fromStdString(current_)).resolved(QUrl(QString::fromStdString(href)));
    start({target.toString().toStdString()}, WebViewNavigationType::LinkClicked);
}

void WebView::failed(const WebError& e) {
    auto keep = weak_from_this().lock();
    loading_ = false;
    if (delegate_) delegate_->webView(this, e);
}

std::string WebView::pageTitle() const { return impl_->title; }

std::string WebView::pageText() const { return impl_->text; }

void WebView::drawRect(GraphicsContext& ctx, const Rect&) {
    if (!impl_->view) return;
    impl_->watchDrawing();
    if (impl_->frameDirty) {
        impl_->grabbing = true;
        impl_->frame = impl_->view->grab();
        impl_->grabbing = false;
        impl_->frameDirty = false;
    }
    if (impl_->frame.isNull()) return;
    const Rect b = bounds();
    ctx.impl().painter->drawPixmap(QRectF(b.x(), b.y(), b.width(), b.height()), impl_->frame,
                                   QRectF(impl_->frame.rect()));
}

// A finger on the page: a tap clicks where it lands, a drag scrolls the page.
void WebView::touchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    impl_->dragFrom = touches[0].locationInView(this);
    impl_->dragging = false;
}

void WebView::touchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty() || !impl_->view) return;
    const Point p = touches[0].locationInView(this);
    const double dx = p.x - impl_->dragFrom.x, dy = p.y - impl_->dragFrom.y;
    if (!impl_->dragging && std::hypot(dx, dy) < 6) return;
    impl_->dragging = true;
    impl_->watchDrawing();
    if (!impl_->watched) return;
    const QPointF local(p.x, p.y);
    // The engine scrolls about half a pixel per wheel unit: the page follows the finger.
    QWheelEvent wheel(local, impl_->watched->mapToGlobal(local), QPoint(int(dx), int(dy)),
                      QPoint(int(dx * 2), int(dy * 2)), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(impl_->watched, &wheel);
    impl_->dragFrom = p;
}

void WebView::touchesEnded(const std::vector<Touch>& touches) {
    if (touches.empty() || impl_->dragging) {
        impl_->dragging = false;
        return;
    }
    const Point p = touches[0].locationInView(this);
    impl_->sendMouse(QEvent::MouseButtonPress, p);
    impl_->sendMouse(QEvent::MouseButtonRelease, p);
}

void WebView::touchesCancelled(const std::vector<Touch>&) { impl_->dragging = false; }

}  // namespace ui
