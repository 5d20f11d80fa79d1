#pragma once
// A test certificate authority and a server certificate for 127.0.0.1 / localhost, made with
// the openssl tool in a fresh temporary folder (removed with the object).

#include <string>

namespace testsupport {

class TestCertificates {
  public:
    TestCertificates();
    ~TestCertificates();
    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }
    std::string caFile() const { return folder_ + "/ca.pem"; }
    std::string serverCertificateFile() const { return folder_ + "/server.pem"; }
    std::string serverKeyFile() const { return folder_ + "/server.key"; }

  private:
    std::string folder_;
    bool ok_ = false;
};

}  // namespace testsupport
