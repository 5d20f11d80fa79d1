/*
 * Runs a small CONNECT proxy on loopback that asks for Basic credentials and records every CONNECT
 * it reads. One thread accepts connections and gives each its own worker, which answers 407 until
 * the credentials match and then copies bytes between client and target. The mutex guards the
 * records, the client sockets and the worker list. Shutdown depends on order: accepting ends
 * first, then the workers are woken and joined, and only then are their sockets closed.
 */
#include "tests/support/http/ConnectProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/cfnetwork/HTTPAuthentication.h"

namespace testsupport {

namespace {

// The port is left at zero, so the system picks a free one, and getsockname() reads back which it
// was.
int listenOnLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 64);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads one request head (up to the blank line); false when the peer closed first.
bool readHead(int fd, std::string* head) {
    head->clear();
    char c;
    // Reads byte by byte so as to stop exactly after the blank line; whatever follows stays in the
    // socket for relay() or the next head. A head that reaches 65536 bytes without a blank line
    // also gives false.
    while (head->size() < 65536) {
        ssize_t n = ::recv(fd, &c, 1, 0);
        if (n <= 0) return false;
        *head += c;
        if (head->size() >= 4 && head->compare(head->size() - 4, 4, "\r\n\r\n") == 0) return true;
    }
    return false;
}

int connectToLoopback(const std::string& target) {
    auto colon = target.rfind(':');
    if (colon == std::string::npos) return -1;
    std::string host = target.substr(0, colon);
    if (host != "127.0.0.1" && host != "localhost") return -1;  // loopback only
    int port = std::atoi(target.c_str() + colon + 1);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The whole expected header value is built once and later compared as text. For user "u" and
// password "p" the encoded part is "dTpw", from "u:p".
ConnectProxy::ConnectProxy(std::string username, std::string password, std::string realm)
    : expected_(std::string(cf::kHTTPAuthenticationSchemeBasic) + " " +
                cf::base64Encode(username + ":" + password)),
      realm_(std::move(realm)) {
    // The socket and port must exist before the thread starts, since acceptLoop() uses the socket
    // at once.
    listenFd_ = listenOnLoopback(&port_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

ConnectProxy::~ConnectProxy() {
    // The flag is set before the shutdown, so the accept loop finds it when it wakes. After the
    // join no more workers or sockets can be added.
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    acceptThread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Wakes workers blocked in recv(). Closing waits until they are joined, or a descriptor
        // number could be reused while a worker still holds it.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : workers_) t.join();
    for (int fd : openFds_) ::close(fd);
}

std::vector<ConnectProxy::Connect> ConnectProxy::connects() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connects_;
}

void ConnectProxy::acceptLoop() {
    while (!stopping_) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        // Looked at again under the lock, because stopping may have begun while accept() was
        // returning; this connection then gets no worker.
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

// Loops so that a client refused with 407 can try again on the same connection. The client socket
// stays in openFds_ for the destructor to close; only the target is closed here.
void ConnectProxy::serve(int fd) {
    std::string head;
    while (readHead(fd, &head)) {
        Connect seen;
        auto lineEnd = head.find("\r\n");
        std::string line = head.substr(0, lineEnd);
        auto sp1 = line.find(' ');
        auto sp2 = line.find(' ', sp1 + 1);
        std::string method = line.substr(0, sp1);
        seen.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        for (std::size_t at = lineEnd + 2; at < head.size();) {
            auto end = head.find("\r\n", at);
            // An empty line, where the end falls on the start, marks the end of the headers.
            if (end == std::string::npos || end == at) break;
            std::string field = head.substr(at, end - at);
            auto colon = field.find(':');
            if (colon != std::string::npos)
                seen.headers[field.substr(0, colon)] = cf::trim(field.substr(colon + 1));
            at = end + 2;
        }
        if (method != "CONNECT") {
            sendAll(fd, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        auto credentials = seen.headers.find("Proxy-Authorization");
        seen.admitted = credentials != seen.headers.end() && credentials->second == expected_;
        {
            // Recorded before any answer goes out, so a client that has its reply can already find
            // the entry, refused attempts included.
            std::lock_guard<std::mutex> lock(mutex_);
            connects_.push_back(seen);
        }
        if (!seen.admitted) {
            std::string body = "proxy login needed";
            if (!sendAll(fd,
                         "HTTP/1.1 407 Proxy Authentication Required\r\n"
                         "Proxy-Authenticate: Basic realm=\"" +
                             realm_ + "\"\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body))
                return;
            continue;
        }
        int target = connectToLoopback(seen.target);
        if (target < 0) {
            sendAll(fd, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        if (sendAll(fd, "HTTP/1.1 200 Connection established\r\n\r\n")) relay(fd, target);
        ::close(target);
        return;
    }
}

void ConnectProxy::relay(int client, int target) {
    pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
    char buffer[16384];
    while (!stopping_) {
        // The 200 ms limit lets an idle tunnel notice stopping_ without any traffic.
        if (::poll(fds, 2, 200) < 0) return;
        for (int i = 0; i < 2; ++i) {
            // Hang-ups and errors also go on to recv(), whose result of zero or less ends the
            // relay. Either side closing therefore ends both directions.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            // 1 - i is the other end: bytes from the client at 0 go to the target at 1, and the
            // reverse.
            if (!sendAll(fds[1 - i].fd, std::string(buffer, static_cast<std::size_t>(n)))) return;
        }
    }
}

}  // namespace testsupport
