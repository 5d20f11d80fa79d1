#include "platform/cfnetwork/HTTPMessage.h"

#include <cstdlib>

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

void HTTPMessage::setHeaderFieldValue(const std::string& name, const std::string& value) {
    if (value.empty())
        fields_.erase(name);
    else
        fields_[name] = value;
}

std::string HTTPMessage::headerFieldValue(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? std::string() : it->second;
}

bool HTTPMessage::hasHeaderField(const std::string& name) const { return fields_.count(name) != 0; }

bool HTTPMessage::appendResponseHeaderLine(const std::string& rawLine) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (headerComplete_) return false;
    if (line.empty()) {
        if (!sawStatusLine_) return false;
        if (status_ >= 100 && status_ < 200) {
            // An interim answer: the real head follows.
            sawStatusLine_ = false;
            fields_.clear();
            setCookies_.clear();
            return false;
        }
        headerComplete_ = true;
        return true;
    }
    if (!sawStatusLine_) {
        if (line.rfind("HTTP/", 0) != 0) return false;
        sawStatusLine_ = true;
        statusLine_ = line;
        auto sp = line.find(' ');
        version_ = line.substr(0, sp);
        status_ = sp == std::string::npos ? 0 : std::atoi(line.c_str() + sp + 1);
        return false;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    std::string name = trim(line.substr(0, colon));
    std::string value = trim(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Set-Cookie")) setCookies_.push_back(value);
    auto it = fields_.find(name);
    if (it == fields_.end())
        fields_.emplace(name, value);
    else
        it->second += ", " + value;
    return false;
}

}  // namespace cf
