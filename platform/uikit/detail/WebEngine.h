#pragma once
// Private to the screen layer: the web view's page engine, a plug-in loaded on the first page so
// that the browser engine (and its graphics set-up) costs nothing before then. The plug-in links
// none of our libraries: everything it needs from the view comes through these interfaces.

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

#include "platform/uikit/WebView.h"

namespace ui::detail {

// What the engine reports of a load.
struct WebLoadNews {
    enum class Status { Started, Stopped, Succeeded, Failed };
    Status status = Status::Started;
    QUrl url;
    bool httpStatus = false;  // code is the HTTP status of a page that came back
    int code = 0;             // otherwise a WebError constant
    std::string message;
};

// The view's side, called by the engine on the main thread.
class WebPageHost {
  public:
    virtual ~WebPageHost() = default;
    // Whether the engine may go to a page; typed: a load the application asked for.
    virtual bool acceptNavigation(const QUrl& url, WebViewNavigationType type, bool typed,
                                  bool mainFrame) = 0;
    virtual void loadingChanged(const WebLoadNews& news) = 0;
    // The engine drew a new picture of the page.
    virtual void pageDrawn() = 0;
};

// Process-wide services the plug-in reads (plain functions: they outlive every page).
struct WebEngineServices {
    std::string (*bundleDirectory)();
    std::string (*setting)(const std::string& key);
};

// One page and its engine view.
class WebPage {
  public:
    virtual ~WebPage() = default;
    virtual void resize(int width, int height) = 0;
    virtual void load(const QUrl& url, URLRequestCachePolicy policy) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseURL) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Reads the title and the text, out of the page scripts' reach.
    virtual void readPage(std::function<void(QString title, QString text)> done) = 0;
    virtual QPixmap grab() = 0;
    // Press (true) or release of the left button, at a point of the page.
    virtual void mouse(bool press, QPointF at) = 0;
    virtual void wheel(QPointF at, QPoint pixels, QPoint angle) = 0;
    // Typing into the page's focused field: a text, and a key pressed and released.
    virtual void typeText(const QString& text) = 0;
    virtual void key(int qtKey) = 0;
    // Whether the page's focus is on something that takes typing (told later).
    virtual void readFocus(std::function<void(bool editable)> done) = 0;
};

// The plug-in's one entry point.
using WebPageFactory = WebPage* (*)(WebPageHost* host, const WebEngineServices* services);
inline constexpr const char* kWebPageFactoryName = "pos_web_page_create";

// What may load at all, as a page or as part of one: 0, or the WebError that refuses it. Files
// load only from inside the bundle, and a link inside the bundle must not lead out of it.
inline int webRefusalOf(const QUrl& url, const std::string& bundleDirectory) {
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") return 0;
    if (scheme == "file") {
        const QString bundle = QDir(QString::fromStdString(bundleDirectory)).canonicalPath();
        if (bundle.isEmpty()) return WebError::NoPermissionsToReadFile;
        const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
        auto inside = [&](const QString& p) { return p.startsWith(bundle + QLatin1Char('/')); };
        if (!inside(path)) return WebError::NoPermissionsToReadFile;
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty()) return WebError::FileDoesNotExist;
        return inside(real) ? 0 : WebError::NoPermissionsToReadFile;
    }
    if (url == QUrl(QStringLiteral("about:blank"))) return 0;
    return WebError::UnsupportedURL;
}

}  // namespace ui::detail
