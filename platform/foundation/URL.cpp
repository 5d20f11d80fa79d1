/*
 * Wraps QUrl and keeps beside it the text that absoluteString() and comparison use. The factories
 * return an empty, invalid URL on failure instead of throwing, and the accessors check isValid()
 * first, so an invalid URL answers with empty strings and port -1.
 */
#include "platform/foundation/URL.h"

#include <QString>
#include <QUrl>

namespace ns {

struct URL::Impl {
    QUrl url;
    std::string text;  // as given, for absoluteString of an unresolved URL
};

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

URL::URL() : d_(new Impl) {}
URL::~URL() = default;
URL::URL(const URL& o) : d_(new Impl(*o.d_)) {}
// Leaves the source without an Impl; isValid() tests d_ for this, so a moved-from URL reads as
// invalid.
URL::URL(URL&& o) noexcept : d_(std::move(o.d_)) {}
URL& URL::operator=(const URL& o) {
    if (this != &o) d_.reset(new Impl(*o.d_));
    return *this;
}
URL& URL::operator=(URL&& o) noexcept {
    d_ = std::move(o.d_);
    return *this;
}

URL URL::URLWithString(std::string_view text) {
    URL u;
    if (text.empty()) return u;
    // Strict mode rejects malformed text instead of repairing it. A relative reference still
    // parses, which the overload with a base relies on.
    QUrl q(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    if (!q.isValid()) return u;
    u.d_->url = q;
    u.d_->text = std::string(text);
    return u;
}

URL URL::URLWithString(std::string_view text, const URL& base) {
    URL rel = URLWithString(text);
    // With an invalid base the reference comes back unresolved; empty text gives an invalid URL,
    // not the base.
    if (!rel.isValid() || !base.isValid()) return rel;
    URL u;
    // The last segment of the base path is replaced: "c" against a path of "/a/b" gives "/a/c".
    u.d_->url = base.d_->url.resolved(rel.d_->url);
    if (!u.d_->url.isValid()) return URL();
    u.d_->text = utf8(u.d_->url.toString(QUrl::FullyEncoded));
    return u;
}

URL URL::fileURLWithPath(std::string_view path) {
    URL u;
    if (path.empty()) return u;
    u.d_->url =
        QUrl::fromLocalFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    u.d_->text = utf8(u.d_->url.toString(QUrl::FullyEncoded));
    return u;
}

bool URL::isValid() const { return d_ && !d_->url.isEmpty() && d_->url.isValid(); }
bool URL::isFileURL() const { return isValid() && d_->url.isLocalFile(); }
std::string URL::scheme() const { return isValid() ? utf8(d_->url.scheme()) : std::string(); }
std::string URL::host() const { return isValid() ? utf8(d_->url.host()) : std::string(); }
// A scheme's default port is not filled in.
int URL::port() const { return isValid() ? d_->url.port(-1) : -1; }

std::string URL::path() const {
    if (!isValid()) return {};
    // Percent escapes are decoded here, while query() and fragment() keep them, so an escaped "&"
    // in a query stays distinct from a separator.
    std::string p = utf8(d_->url.path(QUrl::FullyDecoded));
    // Like the platform, the path has no trailing slash (except the root itself).
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string URL::query() const {
    return isValid() ? utf8(d_->url.query(QUrl::FullyEncoded)) : std::string();
}
std::string URL::fragment() const {
    return isValid() ? utf8(d_->url.fragment(QUrl::FullyEncoded)) : std::string();
}
std::string URL::user() const { return isValid() ? utf8(d_->url.userName()) : std::string(); }
std::string URL::password() const { return isValid() ? utf8(d_->url.password()) : std::string(); }
std::string URL::absoluteString() const { return isValid() ? d_->text : std::string(); }

std::string URL::lastPathComponent() const {
    std::string p = path();
    auto slash = p.rfind('/');
    // The root "/" is returned whole; "/a/b/" gives "b", since path() has already dropped the
    // slash.
    if (slash == std::string::npos || p.size() == 1) return p;
    return p.substr(slash + 1);
}

// Compares the stored text, so two spellings of one address, such as a scheme in capitals, are
// unequal. All invalid URLs are equal.
bool URL::operator==(const URL& o) const {
    return isValid() == o.isValid() && absoluteString() == o.absoluteString();
}

}  // namespace ns
