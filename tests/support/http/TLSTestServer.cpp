/*
 * Runs an httplib TLS server on its own thread and turns each GET, POST or PUT into a Seen for the
 * handler, whose TLSReply becomes the response. The macro has to be defined before httplib.h is
 * included, or SSLServer is not declared. A certificate that does not load, or a port that cannot
 * be bound, leaves ok() false and no thread running.
 */
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include "tests/support/http/TLSTestServer.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <chrono>
#include <thread>

namespace testsupport {

struct TLSTestServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;
};

TLSTestServer::TLSTestServer(const TestCertificates& certificates, Handler handler)
    : impl_(new Impl) {
    // As the program's own code asks: OpenSSL keeps its state to the end of the process.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    impl_->server = std::make_unique<httplib::SSLServer>(
        certificates.serverCertificateFile().c_str(), certificates.serverKeyFile().c_str());
    if (!impl_->server->is_valid()) return;
    auto serve = [handler](const httplib::Request& req, httplib::Response& res) {
        Seen seen{req.method, req.path, req.body, {}};
        for (auto& [name, value] : req.headers) seen.headers[name] = value;
        TLSReply r = handler(seen);
        res.status = r.status;
        res.set_content(r.body, r.contentType.c_str());
    };
    impl_->server->set_keep_alive_timeout(1);
    // Seconds and microseconds: 0.2 s in all.
    impl_->server->set_read_timeout(0, 200000);
    impl_->server->Get(".*", serve);
    impl_->server->Post(".*", serve);
    impl_->server->Put(".*", serve);
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) return;
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    // Waits up to about a second, 500 turns of 2 ms, for the listening thread to be running.
    for (int i = 0; i < 500 && !impl_->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TLSTestServer::~TLSTestServer() {
    if (impl_->server) impl_->server->stop();
    // The thread was not started if the constructor returned early.
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool TLSTestServer::ok() const { return impl_->port > 0; }
int TLSTestServer::port() const { return impl_->port; }
std::string TLSTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(impl_->port) + path;
}

}  // namespace testsupport
