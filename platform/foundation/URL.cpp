#include "platform/foundation/URL.h"

namespace ns {

struct URL::Impl {
    std::string text;
};

URL::URL() : d_(new Impl) {}
URL::~URL() = default;
URL::URL(const URL& o) : d_(new Impl(*o.d_)) {}
URL::URL(URL&& o) noexcept : d_(std::move(o.d_)) {}
URL& URL::operator=(const URL& o) {
    d_.reset(new Impl(*o.d_));
    return *this;
}
URL& URL::operator=(URL&& o) noexcept {
    d_ = std::move(o.d_);
    return *this;
}
URL URL::URLWithString(std::string_view) { return URL(); }
URL URL::URLWithString(std::string_view, const URL&) { return URL(); }
URL URL::fileURLWithPath(std::string_view) { return URL(); }
bool URL::isValid() const { return false; }
bool URL::isFileURL() const { return false; }
std::string URL::scheme() const { return {}; }
std::string URL::host() const { return {}; }
int URL::port() const { return -1; }
std::string URL::path() const { return {}; }
std::string URL::query() const { return {}; }
std::string URL::fragment() const { return {}; }
std::string URL::user() const { return {}; }
std::string URL::password() const { return {}; }
std::string URL::absoluteString() const { return {}; }
std::string URL::lastPathComponent() const { return {}; }
bool URL::operator==(const URL& o) const { return absoluteString() == o.absoluteString(); }

}  // namespace ns
