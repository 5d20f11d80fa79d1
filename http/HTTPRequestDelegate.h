#pragma once
// What a request tells its delegate and its progress delegates. Every operation is optional;
// the respondsTo... answers say which optional ones a delegate takes over, since the engine
// behaves differently when it does (redirect confirmation, body chunks, credentials).

#include <cstdint>
#include <string>

#include "platform/cfnetwork/HeaderFields.h"
#include "platform/foundation/Value.h"

class HTTPRequest;

class HTTPRequestDelegate {
  public:
    virtual ~HTTPRequestDelegate() = default;
    virtual void requestStarted(HTTPRequest&) {}
    // request:didReceiveResponseHeaders:
    virtual void request(HTTPRequest&, const cf::HeaderFields&) {}
    // request:willRedirectToURL: (taken over only when respondsToWillRedirect())
    virtual void request(HTTPRequest&, const std::string&) {}
    virtual void requestFinished(HTTPRequest&) {}
    virtual void requestFailed(HTTPRequest&) {}
    virtual void requestRedirected(HTTPRequest&) {}
    // request:didReceiveData: (the body goes here instead of the request when
    // respondsToDidReceiveData())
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
