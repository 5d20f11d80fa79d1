#include "core/request/HttpConn.h"

#include <utility>

#include "core/json/JSONUTF8Stream.h"
#include "platform/cfnetwork/HTTPMessage.h"
#include "platform/cfnetwork/InputStream.h"
#include "platform/cfnetwork/ReadStream.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"

namespace core {

namespace {

std::string setting(const char* key) { return ns::Settings::shared().string(key); }

std::string endpoint(const char* hostKey, const char* path) {
    std::string base = setting(hostKey);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

}  // namespace

std::shared_ptr<HttpConn> HttpConn::create() { return std::shared_ptr<HttpConn>(new HttpConn()); }

HttpConn::~HttpConn() {
    if (timeoutTimer_) timeoutTimer_->invalidate();
    if (theConnection_) theConnection_->close();
}

bool HttpConn::post(const std::string& text) {
    return start(text, endpoint("oemHost", "/entry.php"));
}

bool HttpConn::postTo(const std::string& text) {
    return start(text, endpoint("posCenterHost", "/DAVCenter/index.php"));
}

bool HttpConn::postWithUrl(const std::string& text, const std::string& url) {
    return start(text, url);
}

bool HttpConn::start(const std::string& text, const std::string& url) {
    reqData_ = text;
    auto message = cf::HTTPMessage::createRequest("POST", url, cf::kHTTPVersion1_1);
    if (message) {
        message->setHeaderFieldValue("CLIENT_VERSION", setting("pluginClientVersion"));
        auto body = std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());
        theConnection_ =
            cf::ReadStream::createForHTTPRequest(message, cf::InputStream::withData(body));
    }
    if (theConnection_) {
        cf::SSLSettings ssl;  // validation stays on
        ssl.caFile = setting("serverCAFile");
        theConnection_->setSSLSettings(ssl);
        // Each post on a connection of its own, as the engine's posts go: a connection kept from
        // an earlier exchange that turns out dead would have the post sent a second time.
        theConnection_->setAttemptPersistentConnection(false);
        ns::RunLoop* loop = &ns::RunLoop::current();
        theConnection_->scheduleWithRunLoop(
            [loop](std::function<void()> fn) { loop->perform(std::move(fn)); });
        std::weak_ptr<HttpConn> weak = weak_from_this();
        theConnection_->setClient(cf::kStreamEventHasBytesAvailable |
                                      cf::kStreamEventErrorOccurred |
                                      cf::kStreamEventEndEncountered,
                                  [weak](int event) {
                                      if (auto self = weak.lock()) self->handleEvent(event);
                                  });
        if (!theConnection_->open()) theConnection_.reset();
    }
    if (!theConnection_) {
        if (auto d = delegate_) d->didHttpFail(reqData_);
        return false;
    }
    self_ = shared_from_this();
    receivedData_.clear();
    receivedData_.reserve(100);
    std::weak_ptr<HttpConn> weak = weak_from_this();
    timeoutTimer_ = ns::Timer::scheduledTimer(kTimeoutSeconds, false, [weak](ns::Timer&) {
        if (auto self = weak.lock()) self->timeout();
    });
    return true;
}

void HttpConn::handleEvent(int event) {
    if (reported_ || !theConnection_) return;
    if (!sawResponse_) {
        if (auto head = theConnection_->copyResponseHeader(); head && head->isHeaderComplete()) {
            // A response head starts a fresh body.
            sawResponse_ = true;
            status_ = head->responseStatusCode();
            receivedData_.clear();
        }
    }
    if (event & cf::kStreamEventHasBytesAvailable) {
        std::uint8_t buffer[16384];
        long n;
        while ((n = theConnection_->read(buffer, sizeof buffer)) > 0)
            receivedData_.insert(receivedData_.end(), buffer, buffer + n);
    }
    if (event & cf::kStreamEventErrorOccurred) {
        finish(false);
    } else if (event & cf::kStreamEventEndEncountered) {
        finish(true);
    }
}

void HttpConn::timeout() {
    if (reported_) return;
    finish(false);
}

void HttpConn::finish(bool completed) {
    if (reported_) return;
    reported_ = true;
    std::string text(receivedData_.begin(), receivedData_.end());
    // Error pages and bodies that are not UTF-8 text are failures, not answers.
    const bool success = completed && status_ >= 200 && status_ < 300 &&
                         JSONUTF8Stream::isValidUTF8(text.data(), text.size());
    auto self = std::move(self_);  // stays alive to the end of this call
    auto delegate = delegate_;
    cleanUp();
    if (!delegate) return;
    if (success)
        delegate->didHttpSucc(reqData_, text);
    else
        delegate->didHttpFail(reqData_);
}

void HttpConn::cleanUp() {
    if (timeoutTimer_) timeoutTimer_->invalidate();
    timeoutTimer_.reset();
    if (theConnection_) theConnection_->close();  // a closed stream reports nothing further
}

}  // namespace core
