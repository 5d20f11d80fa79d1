#include "platform/uikit/WebView.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QSurfaceFormat>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Plugins.h"
#include "platform/uikit/detail/Responder.h"
#include "platform/uikit/detail/Runtime.h"
#include "platform/uikit/detail/WebEngine.h"

// Qt's own setter of the process-wide shared context (exported, declared in no public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ui {

namespace {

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

int refusalOf(const QUrl& url) { return detail::webRefusalOf(url, detail::bundleDirectory()); }

std::string bundleFolder() { return detail::bundleDirectory(); }
std::string settingOf(const std::string& key) { return ns::Settings::shared().string(key); }
const detail::WebEngineServices kServices{bundleFolder, settingOf};

// The page engine's plug-in, loaded once, on the first page.
detail::WebPageFactory pageFactory() {
    static const detail::WebPageFactory factory = []() -> detail::WebPageFactory {
        // The engine draws through a graphics context shared with the widgets, which Qt makes
        // at start only when asked before the application exists: made here instead, with the
        // first page.
        if (!QOpenGLContext::globalShareContext()) {
            auto* shared = new QOpenGLContext();
            shared->setFormat(QSurfaceFormat::defaultFormat());
            shared->create();
            qt_gl_set_global_share_context(shared);
        }
        return reinterpret_cast<detail::WebPageFactory>(
            detail::pluginEntry("libtolvane-webengine.so", detail::kWebPageFactoryName));
    }();
    return factory;
}

}  // namespace

struct WebView::Impl : detail::WebPageHost {
    explicit Impl(WebView* owner) : self(owner) {}
    ~Impl() override;

    WebView* self;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::unique_ptr<detail::WebPage> page;  // made with the first page
    QPixmap frame;
    bool frameDirty = true;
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

    bool ensureEngine();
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
    bool acceptNavigation(const QUrl& url, WebViewNavigationType type, bool typed,
                          bool mainFrame) override;
    void loadingChanged(const detail::WebLoadNews& news) override;
    void pageDrawn() override {
        frameDirty = true;
        self->setNeedsDisplay();
    }
    void finish(const QUrl& url);
};

WebView::Impl::~Impl() {
    *alive = false;
    disarm();
}

bool WebView::Impl::ensureEngine() {
    if (page) return true;
    detail::ensureQt();
    const detail::WebPageFactory factory = pageFactory();
    if (!factory) return false;
    page.reset(factory(this, &kServices));
    const Rect b = self->bounds();
    page->resize(std::max(1, int(std::lround(b.width()))),
                 std::max(1, int(std::lround(b.height()))));
    return true;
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
        if (page) page->stop();
        self->failed({WebError::TimedOut, "请求超时"});
    });
}

bool WebView::Impl::acceptNavigation(const QUrl& url, WebViewNavigationType type, bool typed,
                                     bool mainFrame) {
    if (!mainFrame) return url.scheme().toLower() == "data" || refusalOf(url) == 0;
    auto keep = self->weak_from_this().lock();
    std::weak_ptr<bool> weak = alive;
    if (typed) {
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
    const bool allowed = self->mayStart(request, type);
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

void WebView::Impl::loadingChanged(const detail::WebLoadNews& news) {
    using Status = detail::WebLoadNews::Status;
    auto keep = self->weak_from_this().lock();
    if (news.status == Status::Started) {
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
    frameDirty = true;
    self->setNeedsDisplay();
    if (news.status == Status::Stopped) {
        self->loading_ = false;
        return;
    }
    if (news.httpStatus) {
        if (news.code >= 400) {
            self->failed({news.code, news.message});
            return;
        }
        finish(news.url);
        return;
    }
    if (news.status == Status::Succeeded) {
        finish(news.url);
        return;
    }
    self->failed({news.code, news.message});
}

void WebView::Impl::finish(const QUrl& url) {
    const unsigned long load = loads;
    std::weak_ptr<bool> weak = alive;
    page->readPage([this, weak, load, url](const QString& pageTitle, const QString& pageText) {
        auto ok = weak.lock();
        if (!ok || !*ok || load != loads || live) return;
        title = pageTitle.toStdString();
        text = pageText.toStdString();
        auto keep = self->weak_from_this().lock();
        self->current_ = url.toString().toStdString();
        self->loading_ = false;
        frameDirty = true;
        self->setNeedsDisplay();
        if (self->delegate_) self->delegate_->webViewDidFinishLoad(self);
    });
}

WebView::WebView(const Rect& frame) : ScrollView(frame), impl_(std::make_unique<Impl>(this)) {
    detail::ensureQt();
    setBackgroundColor(Color::whiteColor());
    setContentSize(bounds().size);
}

WebView::~WebView() {
    if (isFirstResponder()) detail::forgetResponder(this);
}

void WebView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    setContentSize(bounds().size);
    if (impl_->page)
        impl_->page->resize(std::max(1, int(std::lround(frame.width()))),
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
    if (!impl_->ensureEngine()) {
        loading_ = true;
        if (delegate_) delegate_->webViewDidStartLoad(this);
        failed({WebError::Unknown, "无法显示网页"});
        return;
    }
    loading_ = true;
    impl_->approvedURL = url;
    ++impl_->approvals;
    impl_->arm(request.timeoutInterval);
    impl_->page->load(url, request.cachePolicy);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    if (!impl_->ensureEngine()) {
        loading_ = true;
        if (delegate_) delegate_->webViewDidStartLoad(this);
        failed({WebError::Unknown, "无法显示网页"});
        return;
    }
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
    impl_->page->reload();
}

void WebView::stopLoading() {
    if (impl_->page && loading_) {
        impl_->abandon();
        impl_->page->stop();
    }
    impl_->approvedURL.clear();
    impl_->approvedHtml = false;
    loading_ = false;
}

bool WebView::canGoBack() const { return impl_->page && impl_->page->canGoBack(); }

bool WebView::canGoForward() const { return impl_->page && impl_->page->canGoForward(); }

void WebView::goBack() {
    if (!canGoBack()) return;
    stopLoading();
    loading_ = true;
    impl_->page->goBack();
}

void WebView::goForward() {
    if (!canGoForward()) return;
    stopLoading();
    loading_ = true;
    impl_->page->goForward();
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
    if (!impl_->page) return;
    if (impl_->frameDirty) {
        impl_->frame = impl_->page->grab();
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
    if (touches.empty() || !impl_->page) return;
    const Point p = touches[0].locationInView(this);
    const double dx = p.x - impl_->dragFrom.x, dy = p.y - impl_->dragFrom.y;
    if (!impl_->dragging && std::hypot(dx, dy) < 6) return;
    impl_->dragging = true;
    // The engine scrolls about half a pixel per wheel unit: the page follows the finger.
    impl_->page->wheel(QPointF(p.x, p.y), QPoint(int(dx), int(dy)),
                       QPoint(int(dx * 2), int(dy * 2)));
    impl_->dragFrom = p;
}

void WebView::touchesEnded(const std::vector<Touch>& touches) {
    if (touches.empty() || impl_->dragging) {
        impl_->dragging = false;
        return;
    }
    const Point p = touches[0].locationInView(this);
    if (!impl_->page) return;
    impl_->page->mouse(true, QPointF(p.x, p.y));
    impl_->page->mouse(false, QPointF(p.x, p.y));
    // A field that took the focus brings up the keyboard; a tap elsewhere puts it away.
    std::weak_ptr<bool> alive = impl_->alive;
    impl_->page->readFocus([alive, this](bool editable) {
        if (alive.expired()) return;
        if (editable)
            becomeFirstResponder();
        else if (isFirstResponder())
            resignFirstResponder();
    });
}

bool WebView::canBecomeFirstResponder() const { return impl_->page != nullptr; }

bool WebView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !detail::makeFirstResponder(this)) return false;
    detail::showKeyboard();
    return true;
}

bool WebView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    detail::clearFirstResponder();
    if (!detail::responderSwitching()) detail::hideKeyboard();
    return true;
}

bool WebView::insertText(const std::string& text) {
    if (!impl_->page || !isFirstResponder()) return false;
    impl_->page->typeText(QString::fromStdString(text));
    return true;
}

bool WebView::deleteBackward() {
    if (!impl_->page || !isFirstResponder()) return false;
    impl_->page->key(Qt::Key_Backspace);
    return true;
}

bool WebView::returnKey() {
    if (!impl_->page || !isFirstResponder()) return false;
    impl_->page->key(Qt::Key_Return);
    return true;
}

void WebView::touchesCancelled(const std::vector<Touch>&) { impl_->dragging = false; }

}  // namespace ui
