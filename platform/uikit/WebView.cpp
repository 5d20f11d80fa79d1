#include "platform/uikit/WebView.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocument>
#include <QUrl>

#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/detail/Painting.h"
#include "platform/uikit/detail/Runtime.h"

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
}  // namespace

struct WebView::Impl {
    QNetworkAccessManager* network = nullptr;
    QNetworkReply* reply = nullptr;
    QTextDocument doc;
    std::string html;
    std::vector<std::shared_ptr<CallPrompt>> prompts;
    ~Impl() {
        if (reply) {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
        delete network;
    }
};

WebView::WebView(const Rect& frame) : ScrollView(frame), impl_(std::make_unique<Impl>()) {
    detail::ensureQt();
    setBackgroundColor(Color::whiteColor());
    impl_->doc.setDefaultFont(detail::toQFont(Font::systemFontOfSize(15)));
    impl_->doc.setDocumentMargin(8);
}

WebView::~WebView() = default;

void WebView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    relayout();
}

void WebView::relayout() {
    impl_->doc.setTextWidth(bounds().width());
    setContentSize({bounds().width(), impl_->doc.size().height()});
    setNeedsDisplay();
}

void WebView::loadRequest(const URLRequest& request) {
    start(request, WebViewNavigationType::Other, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    stopLoading();
    loading_ = true;
    if (delegate_) delegate_->webViewDidStartLoad(this);
    finished(baseURL, html);
}

void WebView::reload() {
    if (!current_.empty()) start({current_}, WebViewNavigationType::Reload, false);
}

void WebView::stopLoading() {
    if (impl_->reply) {
        impl_->reply->disconnect();
        impl_->reply->abort();
        impl_->reply->deleteLater();
        impl_->reply = nullptr;
    }
    loading_ = false;
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --index_;
    start({history_[std::size_t(index_)]}, WebViewNavigationType::BackForward, false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++index_;
    start({history_[std::size_t(index_)]}, WebViewNavigationType::BackForward, false);
}

void WebView::clickLink(const std::string& href) {
    QUrl base(QString::fromStdString(current_));
    QUrl target = base.resolved(QUrl(QString::fromStdString(href)));
    start({target.toString().toStdString()}, WebViewNavigationType::LinkClicked, true);
}

void WebView::start(const URLRequest& request, WebViewNavigationType type, bool record) {
    auto keep = weak_from_this().lock();
    if (delegate_ && !delegate_->webView(this, request, type)) return;
    QUrl url(QString::fromStdString(request.url));
    QString scheme = url.scheme().toLower();
    if (scheme == "tel") {
        auto prompt = std::make_shared<CallPrompt>(request.url);
        impl_->prompts.push_back(prompt);
        auto alert = std::make_shared<AlertView>(url.path().toStdString(), "", prompt.get(), "取消",
                                                 std::vector<std::string>{"呼叫"});
        alert->show();
        return;
    }
    stopLoading();
    if (record) {
        if (index_ + 1 < long(history_.size())) history_.resize(std::size_t(index_ + 1));
        history_.push_back(request.url);
        index_ = long(history_.size()) - 1;
    }
    loading_ = true;
    if (delegate_) delegate_->webViewDidStartLoad(this);
    if (scheme == "file" || scheme.isEmpty()) {
        QFile f(url.isLocalFile() ? url.toLocalFile() : QString::fromStdString(request.url));
        if (!f.open(QIODevice::ReadOnly)) {
            failed({-1100, "文件不存在"});
            return;
        }
        finished(request.url, f.readAll().toStdString());
        return;
    }
    if (scheme != "http" && scheme != "https") {
        failed({-1002, "不支持的网址"});
        return;
    }
    if (!impl_->network) impl_->network = new QNetworkAccessManager();
    // The machine's own pages never go through a proxy.
    QString host = url.host();
    bool loopback = host == "localhost" || host.startsWith("127.") || host == "::1";
    impl_->network->setProxy(loopback ? QNetworkProxy(QNetworkProxy::NoProxy)
                                      : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest req(url);
    req.setTransferTimeout(int(request.timeoutInterval * 1000));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = impl_->network->get(req);
    impl_->reply = reply;
    std::weak_ptr<View> weak = weak_from_this();
    QObject::connect(reply, &QNetworkReply::finished, [weak, reply] {
        reply->deleteLater();
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->impl_->reply != reply) return;
        self->impl_->reply = nullptr;
        int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError && status == 0) {
            self->failed({-1000 - int(reply->error()), reply->errorString().toStdString()});
            return;
        }
        if (status >= 400) {
            self->failed({status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                                      .toString()
                                      .toStdString()});
            return;
        }
        self->finished(reply->url().toString().toStdString(), reply->readAll().toStdString());
    });
}

void WebView::finished(const std::string& url, const std::string& html) {
    auto keep = weak_from_this().lock();
    current_ = url;
    impl_->html = html;
    impl_->doc.setHtml(QString::fromStdString(html));
    setContentOffset({0, 0});
    relayout();
    loading_ = false;
    if (delegate_) delegate_->webViewDidFinishLoad(this);
}

void WebView::failed(const WebError& e) {
    auto keep = weak_from_this().lock();
    loading_ = false;
    if (delegate_) delegate_->webView(this, e);
}

std::string WebView::pageTitle() const {
    return impl_->doc.metaInformation(QTextDocument::DocumentTitle).toStdString();
}

std::string WebView::pageText() const { return impl_->doc.toPlainText().toStdString(); }

void WebView::drawRect(GraphicsContext& ctx, const Rect&) {
    QPainter* p = ctx.impl().painter;
    p->save();
    impl_->doc.drawContents(p);
    p->restore();
}

void WebView::touchesEnded(const std::vector<Touch>& touches) {
    bool dragged = isDragging();
    ScrollView::touchesEnded(touches);
    if (dragged || touches.empty()) return;
    Point pt = touches[0].locationInView(this);
    QString href = impl_->doc.documentLayout()->anchorAt(QPointF(pt.x, pt.y));
    if (!href.isEmpty()) clickLink(href.toStdString());
}

}  // namespace ui
