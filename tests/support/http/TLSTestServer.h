#pragma once
// A loopback HTTPS server (cpp-httplib over OpenSSL) with a certificate from TestCertificates.
// Every GET or POST is answered by the handler.

#include <functional>
#include <memory>
#include <string>

#include "platform/cfnetwork/HeaderFields.h"
#include "tests/support/http/TestCertificates.h"

namespace testsupport {

struct TLSReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

class TLSTestServer {
  public:
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        cf::HeaderFields headers;
    };
    using Handler = std::function<TLSReply(const Seen&)>;
    TLSTestServer(const TestCertificates& certificates, Handler handler);
    ~TLSTestServer();
    bool ok() const;
    int port() const;
    std::string url(const std::string& path = "/") const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
