#pragma once
// A loopback HTTP server for tests that answers with exact bytes chosen per request: a
// handler sees each parsed request and returns the raw reply and what to do with the
// connection afterwards. Also serves as a forward proxy (it records absolute targets).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cfnetwork/HeaderFields.h"

namespace testsupport {

struct ReceivedRequest {
    std::string method;
    std::string target;  // as on the request line
    std::string version;
    cf::HeaderFields headers;
    std::string body;
    std::string rawHead;
    int connection = 0;  // which accepted connection carried it (1, 2, ...)
    // The TCP segments with data that had come on the connection since the request before it,
    // by the time this one was read whole: 1 for a request sent in one piece.
    unsigned dataSegments = 0;
};

struct Reply {
    enum class After { KeepOpen, Close, NeverAnswer };
    std::string bytes;
    After after = After::KeepOpen;
    // Write the bytes in pieces of this size with a pause between them (0: all at once).
    std::size_t chunkSize = 0;
    int pauseMillis = 0;
    // After the bytes, this many generated body bytes ('x'), written piece by piece.
    std::uint64_t generatedBodyBytes = 0;

    // A complete answer with "Content-Length".
    static Reply ok(const std::string& body, const std::string& contentType = "text/plain",
                    const std::vector<std::string>& extraHeaders = {}, int status = 200,
                    const std::string& reason = "OK");
    static Reply raw(std::string bytes, After after = After::KeepOpen);
};

class RawHTTPServer {
  public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;
    explicit RawHTTPServer(Handler handler);
    ~RawHTTPServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;

    std::vector<ReceivedRequest> requests() const;
    std::size_t requestCount() const;
    int connectionCount() const { return connections_.load(); }
    // Waits (up to the seconds) until at least n requests arrived.
    bool waitForRequests(std::size_t n, double seconds) const;

  private:
    void acceptLoop();
    void serve(int fd, int connection);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    std::vector<ReceivedRequest> requests_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
};

}  // namespace testsupport
