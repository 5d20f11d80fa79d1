/*
 * Starts, probes and tears down a throwaway HTTP server within the lifetime of one object. The
 * constructor does all the work in order: folder, port, configuration, fork, then a wait until a
 * connection succeeds. It throws nothing of its own when a step fails but leaves ready() false, so
 * callers check that before they use url(). The destructor relies on dir_ and pid_ to know how far
 * construction got and undoes just that much.
 */
#pragma once
// A private nginx on a free loopback port for the engine comparisons: its own prefix,
// configuration and files in a temporary folder, run in the foreground as a child of the
// benchmark and stopped with it. nginx is the server both sides talk to, so that neither the
// engine nor libcurl is measured against a test server that cannot keep up.

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace bench {

class Nginx {
  public:
    // Files served at /<name>; /entry.php answers every method with a short JSON text.
    Nginx() {
        char dir[] = "/tmp/pos-bench-nginx-XXXXXX";
        if (!mkdtemp(dir)) return;
        // Set only once the folder exists, because the destructor deletes whatever dir_ names; an
        // early return after this point still gets its folder removed.
        dir_ = dir;
        ::chmod(dir, 0755);  // the workers may run as another user
        ::mkdir((dir_ + "/www").c_str(), 0755);
        // Chosen before the configuration is written, since the listen line needs the number.
        port_ = freePort();
        if (!port_) return;
        std::ofstream conf(dir_ + "/nginx.conf");
        // nginx heeds the user directive only when its master runs as root, so it is left out
        // otherwise.
        conf << (::getuid() == 0 ? "user root;\n" : "") << "worker_processes 4;\n"
             << "daemon off;\n"
             << "pid " << dir_ << "/nginx.pid;\n"
             << "error_log " << dir_ << "/error.log warn;\n"
             << "events { worker_connections 4096; }\n"
             << "http {\n"
             << "  access_log off;\n"
             << "  client_body_temp_path " << dir_ << "/body;\n"
             << "  proxy_temp_path " << dir_ << "/proxy;\n"
             << "  fastcgi_temp_path " << dir_ << "/fastcgi;\n"
             << "  uwsgi_temp_path " << dir_ << "/uwsgi;\n"
             << "  scgi_temp_path " << dir_ << "/scgi;\n"
             << "  keepalive_requests 1000000;\n"
             << "  keepalive_timeout 65;\n"
             << "  sendfile on;\n"
             << "  tcp_nodelay on;\n"
             << "  types { application/octet-stream bin; }\n"
             << "  server {\n"
             << "    listen 127.0.0.1:" << port_ << " backlog=4096 reuseport;\n"
             << "    root " << dir_ << "/www;\n"
             << "    location = /entry.php {\n"
             << "      default_type application/json;\n"
             << "      return 200 '{\"code\":\"0000\",\"msg\":\"ok\"}';\n"
             << "    }\n"
             << "  }\n"
             << "}\n";
        // Flushes the buffered text to disk before the child can read it.
        conf.close();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/usr/sbin/nginx", "nginx", "-p", dir_.c_str(), "-c",
                    (dir_ + "/nginx.conf").c_str(), "-e", (dir_ + "/error.log").c_str(),
                    static_cast<char*>(nullptr));
            // Reached only if exec fails. _Exit skips the exit handlers and stdio buffers
            // inherited from the parent; the wait loop below then sees the child end.
            std::_Exit(127);
        }
        // Ready once it accepts a connection.
        for (int i = 0; i < 500 && pid_ > 0; ++i) {
            // Up to 500 tries with 10 ms pauses, so about 5 seconds. On a timeout pid_ stays set
            // and the destructor still stops the child.
            if (connects()) {
                ready_ = true;
                break;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child is already reaped, so its number must not be signalled later: the
                // system may reuse it.
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Nginx() {
        if (pid_ > 0) {
            ::kill(pid_, SIGQUIT);  // graceful: the master stops its workers
            int status = 0;
            // Allows about 3 seconds (300 x 10 ms) for the graceful stop before SIGKILL.
            for (int i = 0; i < 300; ++i) {
                if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (pid_ > 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    // A copy would stop the same process and delete the same folder twice.
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool ready() const { return ready_; }
    // The path follows the port directly, so it must begin with a slash.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Writes whole 64 KB blocks and then the rest: 150000 bytes go out as 65536, 65536 and 18928.
    // Size 0 leaves an empty file.
    void addFile(const std::string& name, std::size_t size) const {
        std::ofstream f(dir_ + "/www/" + name, std::ios::binary);
        std::string block(64 * 1024, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
        for (std::size_t left = size; left > 0;) {
            std::size_t n = std::min(left, block.size());
            f.write(block.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }

  private:
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back. Returns 0
    // on failure, which ends the constructor early.
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(fd);
        return port;
    }
    bool connects() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    std::string dir_;
    int port_ = 0;
    // Positive only while there is a child still to be reaped.
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace bench
