#pragma once
// A throw-away certificate authority and a server certificate for 127.0.0.1 / localhost, made
// in-process with OpenSSL into a fresh temporary folder (removed with the object).

#include <string>

namespace testsupport {

class TestCertificateAuthority {
  public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }
    std::string caFile() const { return folder_ + "/ca.pem"; }
    std::string certificateFile() const { return folder_ + "/server.pem"; }
    std::string keyFile() const { return folder_ + "/server.key"; }

  private:
    std::string folder_;
    bool ok_ = false;
};

}  // namespace testsupport
