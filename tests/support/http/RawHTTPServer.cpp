/*
 * Answers loopback HTTP/1.1 requests with the bytes a handler picks, using one accepting thread
 * and one worker thread per connection. A worker reads a head up to its blank line, then a body by
 * length or by chunks, calls the handler, lists the request and writes the reply. Bytes read past
 * one request stay in the connection's buffer for the next one. Accept thread, workers and test
 * thread share the request and descriptor lists under one mutex, and a condition variable wakes
 * tests waiting for a count. Reads poll in 100 ms steps, so the stop flag is noticed without
 * traffic.
 */
#include "tests/support/http/RawHTTPServer.h"

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace testsupport {

Reply Reply::ok(const std::string& body, const std::string& contentType,
                const std::vector<std::string>& extra, int status, const std::string& reason) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    // An empty type leaves the header out altogether. The entries of extra come without line ends,
    // which are added below.
    if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (auto& h : extra) head += h + "\r\n";
    Reply r;
    r.bytes = head + "\r\n" + body;
    return r;
}

// The bytes go out untouched, so the status line, lengths and blank line are the caller's to
// supply.
Reply Reply::raw(std::string bytes, After after) {
    Reply r;
    r.bytes = std::move(bytes);
    r.after = after;
    return r;
}

RawHTTPServer::RawHTTPServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname reads the chosen one back.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The accept thread is joined first, so no worker or descriptor can be added while the lists are
// walked. The workers are joined without the lock, because each takes it on its way out.
RawHTTPServer::~RawHTTPServer() {
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    acceptThread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This only wakes a worker blocked on the socket. The worker closes the descriptor itself,
        // in the same locked step that takes it off the list, so a listed number is still its own
        // connection.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : workers_) t.join();
}

std::string RawHTTPServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> RawHTTPServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t RawHTTPServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

// Counts the requests since the server began, not since the call, and returns false when the time
// runs out first.
bool RawHTTPServer::waitForRequests(std::size_t n, double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [&] { return requests_.size() >= n; });
}

void RawHTTPServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // A timeout and an error both lead back to the check of the stop flag.
        if (::poll(&p, 1, 100) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        int connection = ++connections_;
        std::lock_guard<std::mutex> lock(mutex_);
        // Listed before the worker starts, so that the worker finds its descriptor to remove when
        // it ends.
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd, connection] { serve(fd, connection); });
    }
}

namespace {

// Reads until the buffer holds `need` bytes or the peer closes; false on close/stop.
bool fill(int fd, std::string& buffer, std::size_t need, const std::atomic<bool>& stopping) {
    char chunk[65536];
    // Bytes already in hand count: with 10 buffered and a need of 4, the socket is not touched. A
    // read may also bring more than was needed, which stays in the buffer.
    while (buffer.size() < need) {
        if (stopping) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 100);
        if (r == 0) continue;
        if (r < 0) return false;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// Moves the first head, blank line included, out of the buffer, and leaves what follows it there
// as body or next request.
bool readHead(int fd, std::string& buffer, std::string& head, const std::atomic<bool>& stopping) {
    for (;;) {
        auto end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            head = buffer.substr(0, end + 4);
            buffer.erase(0, end + 4);
            return true;
        }
        // One byte more than is held means waiting for anything new.
        if (!fill(fd, buffer, buffer.size() + 1, stopping)) return false;
    }
}

void sendAll(int fd, const char* data, std::size_t size) {
    while (size) {
        // MSG_NOSIGNAL makes writing to a closed peer an error return instead of a signal that
        // ends the test process. A send may take only part of the data, hence the loop.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void RawHTTPServer::serve(int fd, int connection) {
    std::string buffer;
    unsigned segmentsBefore = 0;
    for (;;) {
        std::string head;
        if (!readHead(fd, buffer, head, stopping_)) break;
        ReceivedRequest req;
        req.rawHead = head;
        req.connection = connection;
        auto lineEnd = head.find("\r\n");
        std::string line = head.substr(0, lineEnd);
        auto s1 = line.find(' ');
        auto s2 = line.rfind(' ');
        req.method = line.substr(0, s1);
        req.target = line.substr(s1 + 1, s2 - s1 - 1);
        req.version = line.substr(s2 + 1);
        std::size_t pos = lineEnd + 2;
        while (pos < head.size()) {
            auto e = head.find("\r\n", pos);
            if (e == pos || e == std::string::npos) break;
            std::string h = head.substr(pos, e - pos);
            // A line without a colon is left out of the headers but can still be seen in rawHead.
            auto colon = h.find(':');
            if (colon != std::string::npos)
                req.headers[cf::trim(h.substr(0, colon))] = cf::trim(h.substr(colon + 1));
            pos = e + 2;
        }
        auto cl = req.headers.find("Content-Length");
        auto te = req.headers.find("Transfer-Encoding");
        bool ok = true;
        // Content-Length wins when both headers are there; with neither, the body is empty.
        if (cl != req.headers.end()) {
            std::size_t n = std::strtoull(cl->second.c_str(), nullptr, 10);
            ok = fill(fd, buffer, n, stopping_);
            if (ok) {
                req.body = buffer.substr(0, n);
                buffer.erase(0, n);
            }
        } else if (te != req.headers.end() &&
                   cf::lowercase(te->second).find("chunked") != std::string::npos) {
            for (;;) {
                auto e = buffer.find("\r\n");
                while (e == std::string::npos &&
                       (ok = fill(fd, buffer, buffer.size() + 1, stopping_)))
                    e = buffer.find("\r\n");
                if (!ok) break;
                // The size is hexadecimal and parsing stops at the first other character, so
                // "1a;x" gives 26.
                std::size_t size = std::strtoull(buffer.c_str(), nullptr, 16);
                buffer.erase(0, e + 2);
                // The two extra bytes are the line end after the chunk's data. For the chunk of
                // size 0 they are the line end that closes the body.
                if (!(ok = fill(fd, buffer, size + 2, stopping_))) break;
                req.body += buffer.substr(0, size);
                buffer.erase(0, size + 2);
                if (size == 0) break;
            }
        }
        if (!ok) break;
        tcp_info info{};
        socklen_t infoSize = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoSize) == 0) {
            // The kernel counts over the whole connection: totals of 2 and then 3 give 2 for the
            // first request and 1 for the second.
            req.dataSegments = info.tcpi_data_segs_in - segmentsBefore;
            segmentsBefore = info.tcpi_data_segs_in;
        }
        // Runs without the lock, so handlers of several connections can run at once. The request
        // is listed afterwards, so a waiting test wakes when the handler has returned, though
        // perhaps before the reply is written.
        Reply reply = handler_(req);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        cv_.notify_all();
        if (reply.after == Reply::After::NeverAnswer) {
            // Whatever the client still sends is read and dropped, so that its closing the
            // connection is noticed.
            while (!stopping_) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) > 0) {
                    char c;
                    if (::recv(fd, &c, 1, 0) <= 0) break;
                }
            }
            break;
        }
        if (reply.chunkSize == 0) {
            sendAll(fd, reply.bytes.data(), reply.bytes.size());
        } else {
            // Ten bytes with a chunkSize of 4 go out as 4, 4 and 2.
            for (std::size_t off = 0; off < reply.bytes.size() && !stopping_;
                 off += reply.chunkSize) {
                sendAll(fd, reply.bytes.data() + off,
                        std::min(reply.chunkSize, reply.bytes.size() - off));
                if (reply.pauseMillis)
                    std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMillis));
            }
        }
        if (reply.generatedBodyBytes) {
            std::string piece(65536, 'x');
            // Written from one 64 KB piece, so a huge body takes no memory: 70000 bytes go out as
            // 65536 and 4464.
            for (std::uint64_t left = reply.generatedBodyBytes; left && !stopping_;) {
                std::size_t n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
                sendAll(fd, piece.data(), n);
                left -= n;
            }
        }
        if (reply.after == Reply::After::Close) break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = openFds_.begin(); it != openFds_.end(); ++it)
        if (*it == fd) {
            openFds_.erase(it);
            break;
        }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace testsupport
