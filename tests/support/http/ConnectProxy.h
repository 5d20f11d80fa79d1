#pragma once
// A loopback forward proxy that speaks CONNECT and asks for Basic authentication: a CONNECT
// without the right "Proxy-Authorization" gets a 407 with a "Proxy-Authenticate" challenge on
// the same connection; with it, the proxy opens a tunnel to the loopback target and relays
// bytes both ways. Every CONNECT head it read is recorded.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cfnetwork/HeaderFields.h"

namespace testsupport {

class ConnectProxy {
  public:
    struct Connect {
        std::string target;  // host:port of the request line
        cf::HeaderFields headers;
        bool admitted = false;
    };
    ConnectProxy(std::string username, std::string password, std::string realm = "proxy");
    ~ConnectProxy();
    ConnectProxy(const ConnectProxy&) = delete;
    ConnectProxy& operator=(const ConnectProxy&) = delete;

    int port() const { return port_; }
    std::vector<Connect> connects() const;

  private:
    void acceptLoop();
    void serve(int fd);
    void relay(int client, int target);

    std::string expected_, realm_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<Connect> connects_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
};

}  // namespace testsupport
