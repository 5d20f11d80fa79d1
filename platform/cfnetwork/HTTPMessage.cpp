#include "platform/cfnetwork/HTTPMessage.h"

#include <cstdlib>
#include <utility>

#include "platform/cfnetwork/URLParts.h"

namespace cf {

std::shared_ptr<HTTPMessage> HTTPMessage::createRequest(const std::string& method,
                                                        const std::string& url,
                                                        const std::string& httpVersion) {
    if (method.empty()) return nullptr;
    auto parts = parseURL(url);
    if (!parts || parts->host.empty()) return nullptr;
    auto scheme = lowercase(parts->scheme);
    if (scheme != "http" && scheme != "https") return nullptr;
    auto m = std::make_shared<HTTPMessage>();
    m->request_ = true;
    m->method_ = method;
    m->url_ = url;
    m->version_ = httpVersion == kHTTPVersion1_0 ? kHTTPVersion1_0 : kHTTPVersion1_1;
    return m;
}

std::shared_ptr<HTTPMessage> HTTPMessage::createEmptyResponse() {
    return std::make_shared<HTTPMessage>();
}

HTTPMessage::~HTTPMessage() { detail::recycleFields(fields_); }

void HTTPMessage::setHeaderFieldValue(const std::string& name, const std::string& value) {
    if (value.empty()) {
        fields_.erase(name);
        return;
    }
    auto it = fields_.lower_bound(name);
    if (it != fields_.end() && !fields_.key_comp()(name, it->first))
        it->second = value;
    else
        fields_.insert(it, detail::takeField(name, value));
}

std::string HTTPMessage::headerFieldValue(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? std::string() : it->second;
}

bool HTTPMessage::hasHeaderField(const std::string& name) const { return fields_.count(name) != 0; }

namespace {
// The C locale's white space, without a locale look-up per byte (and without a single-byte
// locale's extra spaces, which are no part of HTTP).
std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

// Read through views of the line: a head is parsed once per answer, a line at a time, and
// copies of each line and its parts were most of the cost.
bool HTTPMessage::appendResponseHeaderLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (headerComplete_) return false;
    if (line.empty()) {
        if (!sawStatusLine_) return false;
        if (status_ >= 100 && status_ < 200) {
            // An interim answer: the real head follows.
            sawStatusLine_ = false;
            detail::recycleFields(fields_);
            setCookies_.clear();
            return false;
        }
        headerComplete_ = true;
        return true;
    }
    if (!sawStatusLine_) {
        if (line.substr(0, 5) != "HTTP/") return false;
        sawStatusLine_ = true;
        statusLine_.assign(line);
        auto sp = line.find(' ');
        version_.assign(line.substr(0, sp));
        status_ = sp == std::string_view::npos ? 0 : std::atoi(statusLine_.c_str() + sp + 1);
        return false;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = trimmed(line.substr(0, colon));
    std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Set-Cookie")) setCookies_.emplace_back(value);
    // One search finds both a repeated name and the place of a new one.
    auto it = fields_.lower_bound(name);
    if (it == fields_.end() || fields_.key_comp()(name, it->first)) {
        fields_.insert(it, detail::takeField(name, value));
    } else {
        it->second += ", ";
        it->second += value;
    }
    return false;
}

}  // namespace cf
