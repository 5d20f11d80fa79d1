/*
 * Has the openssl tool make a short-lived certificate authority and a server certificate signed by
 * it, in a temporary folder that lives as long as the object. ok() turns true only when the whole
 * chain of commands succeeded.
 */
#include "tests/support/http/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

TestCertificates::TestCertificates() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/pos-test-ca-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    {
        std::ofstream ext(folder_ + "/ext.cnf");
        ext << "subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost\nbasicConstraints=CA:FALSE\n";
    }
    const std::string d = "'" + folder_ + "'";
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    std::string script =
        "cd " + d + " && openssl req -x509" + key +
        "-keyout ca.key -out ca.pem -days 2 -subj '/CN=POS Test CA' "
        "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign"
        " && openssl req" +
        key +
        "-keyout server.key -out server.csr -subj '/CN=127.0.0.1'"
        " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out "
        "server.pem"
        " -days 2 -extfile ext.cnf";
    // The parentheses make the redirection cover every command of the chain, not just the last.
    script = "(" + script + ") >/dev/null 2>&1";
    ok_ = std::system(script.c_str()) == 0 && std::filesystem::exists(serverCertificateFile());
}

TestCertificates::~TestCertificates() {
    std::error_code ec;
    // With an error code, a failed removal is not thrown out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace testsupport
