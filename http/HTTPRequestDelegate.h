#pragma once
// What a request tells its delegate and its progress delegates. Every operation is optional;
// the respondsTo... answers say which optional ones a delegate takes over, since the engine
// behaves differently when it does (redirect confirmation, body chunks, credentials).

#include <cstdint>
#include <string>

#include "platform/cfnetwork/HeaderFields.h"
#include "platform/foundation/Value.h"

namespace http {

class HTTPRequest;

class HTTPRequestDelegate {
  public:
    virtual ~HTTPRequestDelegate() = default;
    virtual void requestStarted(HTTPRequest&) {}
    // The answer's head has arrived.
    virtual void request(HTTPRequest&, const cf::HeaderFields&) {}
    // The request is about to follow a redirect to the URL (taken over only when
    // respondsToWillRedirect()).
    virtual void request(HTTPRequest&, const std::string&) {}
    virtual void requestFinished(HTTPRequest&) {}
    virtual void requestFailed(HTTPRequest&) {}
    virtual void requestRedirected(HTTPRequest&) {}
    // A piece of the body (it goes here instead of into the request when
    // respondsToDidReceiveData()).
    virtual void request(HTTPRequest&, const ns::Data&) {}
    virtual void authenticationNeededForRequest(HTTPRequest&) {}
    virtual void proxyAuthenticationNeededForRequest(HTTPRequest&) {}

    virtual bool respondsToWillRedirect() const { return false; }
    virtual bool respondsToDidReceiveData() const { return false; }
    virtual bool respondsToAuthenticationNeeded() const { return false; }
    virtual bool respondsToProxyAuthenticationNeeded() const { return false; }
};

class ProgressDelegate {
  public:
    virtual ~ProgressDelegate() = default;
    virtual void setProgress(float) {}
    virtual void requestDidReceiveBytes(HTTPRequest&, std::int64_t) {}
    virtual void requestDidSendBytes(HTTPRequest&, std::int64_t) {}
    virtual void requestIncrementDownloadSizeBy(HTTPRequest&, std::int64_t) {}
    virtual void requestIncrementUploadSizeBy(HTTPRequest&, std::int64_t) {}
};

}  // namespace http
