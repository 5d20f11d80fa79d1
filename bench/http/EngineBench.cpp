// Engine speed next to bare libcurl and plain zlib in the same run, and the memory a large
// download to a file needs.
#include <curl/curl.h>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/Compare.h"
#include "bench/http/Nginx.h"
#include "http/DataCompressor.h"
#include "http/DataDecompressor.h"
#include "http/FormDataRequest.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// libcurl's side keeps each answer in memory as the engine does: a new buffer per answer,
// sized once from the announced length.
struct Body {
    CURL* handle = nullptr;
    std::string bytes;
    std::string form;  // a post's body, made for each post
};
size_t keepBody(char* data, size_t size, size_t n, void* target) {
    auto* body = static_cast<Body*>(target);
    if (body->bytes.empty()) {
        curl_off_t length = -1;
        curl_easy_getinfo(body->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) body->bytes.reserve(static_cast<std::size_t>(length));
    }
    body->bytes.append(data, size * n);
    return size * n;
}

// One row of the comparison: what both sides fetch, how, and how often per repetition.
struct Exchange {
    const char* label;
    std::string url;
    bool post = false;     // a form post on a new connection each (reuse off, as the engine does)
    int inFlight = 1;      // requests running at once
    int count = 0;         // requests per repetition
    std::string postBody;  // the form, encoded as the engine sends it
    std::vector<std::string> headers;  // the engine's request headers, sent by libcurl too
};

// A realistic merchant form of about 2 KB (order fields, a device description and a signature),
// as name and value.
const std::vector<std::pair<std::string, std::string>>& formFields() {
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"merchantNo", "M100023456"},
        {"terminalNo", "T8801"},
        {"orderNo", "202612291830550001"},
        {"amount", "12800"},
        {"currency", "156"},
        {"subject", "收款 - 商品一批 & 服务费"},
        {"cardNo", "6222 **** **** 1234"},
        {"device", "pos-app/3.2.1 (handset; Linux 6.1; zh_CN)"},
        {"trackData", std::string(600, 'F') + "0A1B2C3D"},
        {"pinBlock", std::string(512, '7') + "E9"},
        {"sign", std::string(344, 'Q') + "=="},
        {"location", "{\"lat\":\"31.2304\",\"lng\":\"121.4737\",\"addr\":\"上海市 黄浦区\"}"},
        {"version", "1"},
    };
    return fields;
}

std::shared_ptr<FormDataRequest> makeForm(const std::string& url) {
    auto form = FormDataRequest::requestWithURL(url);
    for (auto& [name, value] : formFields()) form->addPostValue(value, name);
    return form;
}

// What a program on bare libcurl does for each post: every name and value percent-encoded and
// joined into the body (libcurl leaves a form's encoding to the program). A plain loop over a
// table into room made once, not curl_easy_escape, whose byte-by-byte formatting costs more than
// the transfer itself.
std::string plainFormBody() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static const auto kKept = [] {
        std::array<bool, 256> kept{};
        for (int c = 0; c < 256; ++c)
            kept[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                                (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                                                c == '_' || c == '~';
        return kept;
    }();
    std::size_t room = 0;
    for (auto& [name, value] : formFields()) room += 3 * (name.size() + value.size()) + 2;
    std::string body(room, '\0');
    char* w = body.data();
    auto encode = [&w](const std::string& text) {
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (kKept[c]) {
                *w++ = ch;
            } else {
                *w++ = '%';
                *w++ = kHex[c >> 4];
                *w++ = kHex[c & 15];
            }
        }
    };
    for (auto& [name, value] : formFields()) {
        if (w != body.data()) *w++ = '&';
        encode(name);
        *w++ = '=';
        encode(value);
    }
    body.resize(static_cast<std::size_t>(w - body.data()));
    return body;
}

// The request headers the engine sends for a request of the row, so libcurl sends the same.
void takeEngineHeaders(Exchange& x) {
    std::shared_ptr<HTTPRequest> r;
    if (x.post) {
        auto form = makeForm(x.url);
        form->buildPostBody();
        x.postBody.assign(form->postBody().begin(), form->postBody().end());
        const std::string curls = plainFormBody();
        if (curls != x.postBody)
            std::printf("  note: libcurl's form body is %zu bytes, the engine's %zu\n",
                        curls.size(), x.postBody.size());
        r = form;
    } else {
        r = HTTPRequest::requestWithURL(x.url);
    }
    r->buildRequestHeaders();
    for (auto& [name, value] : r->requestHeaders()) x.headers.push_back(name + ": " + value);
    x.headers.push_back("Accept:");  // neither side sends libcurl's default
    x.headers.push_back("Expect:");  // nor waits for a 100 Continue
}

// libcurl as its documentation drives it: one multi handle, easy handles made once and added
// again for each request (so keep-alive GETs reuse their connections), curl_multi_perform
// called again at once after handles were added, curl_multi_poll only when nothing is to do.
double bareCurl(const Exchange& x) {
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    for (auto& h : x.headers) headers = curl_slist_append(headers, h.c_str());
    std::vector<CURL*> handles;
    std::vector<Body> bodies(static_cast<std::size_t>(x.inFlight));
    std::size_t kept = 0;
    for (int i = 0; i < x.inFlight; ++i) {
        CURL* h = curl_easy_init();
        curl_easy_setopt(h, CURLOPT_URL, x.url.c_str());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, keepBody);
        bodies[static_cast<std::size_t>(i)].handle = h;
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &bodies[static_cast<std::size_t>(i)]);
        curl_easy_setopt(h, CURLOPT_PRIVATE, &bodies[static_cast<std::size_t>(i)]);
        curl_easy_setopt(h, CURLOPT_PROXY, "");
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        if (x.post) curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
        handles.push_back(h);
    }
    // A post's body is made from the form's fields each time, as the engine's side makes its own.
    auto add = [&](CURL* h, Body& body) {
        if (x.post) {
            body.form = plainFormBody();
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.form.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.form.size()));
        }
        curl_multi_add_handle(multi, h);
    };
    int started = 0, done = 0, failed = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        add(handles[i], bodies[i]);
        ++started;
    }
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        bool added = false;
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            if (m->data.result != CURLE_OK) ++failed;
            CURL* h = m->easy_handle;
            curl_multi_remove_handle(multi, h);
            Body* body = nullptr;
            curl_easy_getinfo(h, CURLINFO_PRIVATE, &body);
            kept += std::string(std::move(body->bytes)).size();  // handed on, then freed
            body->bytes = std::string();
            ++done;
            if (started < x.count) {
                add(h, *body);
                ++started;
                added = true;
            }
        }
        if (done >= x.count) break;
        if (!added) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    double t = seconds(t0);
    bench::keep(kept);
    if (failed) std::fprintf(stderr, "libcurl: %d requests failed\n", failed);
    for (CURL* h : handles) curl_easy_cleanup(h);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    return x.count / t;
}

// The same exchanges through the engine as the application makes them: a new request object
// each time, started asynchronously, its completion reported on the main thread, where the
// next one is started.
double throughEngine(const Exchange& x) {
    int started = 0, done = 0, failed = 0;
    std::function<void()> launch = [&] {
        std::shared_ptr<HTTPRequest> r;
        if (x.post)
            r = makeForm(x.url);
        else
            r = HTTPRequest::requestWithURL(x.url);
        r->setCompletionBlock([&] {
            ++done;
            if (started < x.count) launch();
        });
        r->setFailedBlock([&] {
            ++failed;
            if (started < x.count) launch();
        });
        ++started;
        r->startAsynchronous();
    };
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < x.inFlight; ++i) launch();
    http::runMainThreadUntil([&] { return done + failed >= x.count; }, 300);
    double t = seconds(t0);
    if (failed) std::fprintf(stderr, "engine: %d requests failed\n", failed);
    return x.count / t;
}

// User and system time of every thread of this process (not the server's).
double processCPUSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Calls fn with the folder of each thread of this process.
template <typename Fn>
void forEachThread(Fn fn) {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return;
    while (dirent* t = ::readdir(tasks))
        if (t->d_name[0] != '.') fn(std::string("/proc/self/task/") + t->d_name);
    ::closedir(tasks);
}

// CPU time the engine's own thread has run, from the scheduler's count (0 before it started).
double engineThreadCPUSeconds() {
    double total = 0;
    forEachThread([&total](const std::string& dir) {
        std::ifstream comm(dir + "/comm");
        std::string name;
        if (!std::getline(comm, name) || name != "http-engine") return;
        std::ifstream stat(dir + "/schedstat");
        unsigned long long ns = 0;
        if (stat >> ns) total += static_cast<double>(ns) / 1e9;
    });
    return total;
}

// How often the threads of this process went to sleep (voluntary context switches): on this
// kind of machine a sleep and its wake-up cost more than a small request's own work.
long processSleeps() {
    long total = 0;
    forEachThread([&total](const std::string& dir) {
        std::ifstream in(dir + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
    });
    return total;
}

// Requests per second of both sides, interleaved, each side a full run of the row's count.
bool compareExchange(Exchange x) {
    takeEngineHeaders(x);
    // POS_BENCH_PROFILE=<row label prefix>: only the engine's side of that row, for perf
    // (POS_BENCH_PROFILE_PEER=1: only libcurl's side, to compare its profile).
    if (const char* only = std::getenv("POS_BENCH_PROFILE")) {
        if (std::string(x.label).rfind(only, 0) != 0) return true;
        const bool peer = std::getenv("POS_BENCH_PROFILE_PEER") != nullptr;
        for (int i = 0; i < 5; ++i) {
            const double cpu0 = processCPUSeconds();
            const long sleeps0 = processSleeps();
            const double rate = peer ? bareCurl(x) : throughEngine(x);
            std::printf("  %s: %.0f req/s, this process's CPU %.1f us and %.2f sleeps a request\n",
                        x.label, rate, (processCPUSeconds() - cpu0) * 1e6 / x.count,
                        static_cast<double>(processSleeps() - sleeps0) / x.count);
        }
        return true;
    }
    // POS_BENCH_ONLY=<row label prefix>: that row alone, compared as usual.
    if (const char* only = std::getenv("POS_BENCH_ONLY"))
        if (std::string(x.label).rfind(only, 0) != 0) return true;
    std::vector<double> engine, curl, engineCPU, curlCPU, threadBusy;
    throughEngine(x);  // warms up both paths
    bareCurl(x);
    // Each side's rate, and the CPU time this process spent on it per request (both threads
    // of the engine's side, libcurl's one thread on the other).
    auto run = [&x](double (*side)(const Exchange&), std::vector<double>& rates,
                    std::vector<double>& cpu) {
        const double cpu0 = processCPUSeconds();
        rates.push_back(side(x));
        cpu.push_back((processCPUSeconds() - cpu0) * 1e6 / x.count);
    };
    // The engine's side, and how busy its engine thread was over the run. With four in flight
    // it never looks for work, so near 100 % its own work bounds the rate; one at a time its
    // short looks for the next request count as busy too.
    auto runEngine = [&] {
        const double thread0 = engineThreadCPUSeconds();
        run(throughEngine, engine, engineCPU);
        const double wall = x.count / engine.back();
        threadBusy.push_back((engineThreadCPUSeconds() - thread0) / wall);
    };
    for (int r = 0; r < bench::options().repetitions; ++r) {
        if (r % 2 == 0) {
            runEngine();
            run(bareCurl, curl, curlCPU);
        } else {
            run(bareCurl, curl, curlCPU);
            runEngine();
        }
    }
    const double e = bench::median(engine), c = bench::median(curl);
    const bool met = e / c >= 0.8;
    std::printf(
        "  %-38s engine %7.0f req/s  bare libcurl %7.0f req/s  ratio %.2f  (target >= 0.80) "
        "%s  [CPU per request: engine %.0f us, libcurl %.0f us; engine thread busy %.0f%%]\n",
        x.label, e, c, e / c, met ? "met" : "MISSED", bench::median(engineCPU),
        bench::median(curlCPU), bench::median(threadBusy) * 100);
    std::fflush(stdout);
    return met;
}

// The server is not the bottleneck when two libcurl clients at once get clearly more done
// than one alone.
bool serverKeepsUp(const Exchange& x) {
    Exchange one = x;
    one.count = x.count * 2;
    bareCurl(one);
    const double alone = bareCurl(one);
    double a = 0, b = 0;
    std::thread other([&] { a = bareCurl(one); });
    b = bareCurl(one);
    other.join();
    const bool ok = a + b > 1.3 * alone;
    std::printf("  server check (%s): one libcurl client %.0f req/s, two at once %.0f req/s: %s\n",
                x.label, alone, a + b, ok ? "nginx keeps up" : "THE SERVER MAY BE THE BOTTLENECK");
    return ok;
}

bool compareExchanges() {
    HTTPRequest::setShouldUpdateNetworkActivityIndicator(false);
    bench::Nginx nginx;
    if (!nginx.ready()) {
        std::printf("  nginx could not be started (scripts/setup installs it)\n");
        return false;
    }
    nginx.addFile("1k.bin", 1024);
    nginx.addFile("1m.bin", 1024 * 1024);
    const bool quick = bench::options().repetitions < 5;
    auto n = [&](int full) { return quick ? std::max(full / 10, 4) : full; };
    // As the application runs them: four at a time (the shared queue's width), and one at a
    // time, where every request waits for the main thread's report of the one before.
    Exchange small{"keep-alive GETs of 1 KB, 4 at once", nginx.url("/1k.bin")};
    small.inFlight = 4;
    small.count = n(4000);
    takeEngineHeaders(small);
    bool met =
        std::getenv("POS_BENCH_PROFILE") || std::getenv("POS_BENCH_ONLY") || serverKeepsUp(small);
    met = compareExchange(small) && met;
    Exchange large{"keep-alive GETs of 1 MB, 4 at once", nginx.url("/1m.bin")};
    large.inFlight = 4;
    large.count = n(400);
    met = compareExchange(large) && met;
    Exchange posts{"2 KB form posts, 4 at once", nginx.url("/entry.php"), true};
    posts.inFlight = 4;
    posts.count = n(2000);
    met = compareExchange(posts) && met;
    Exchange one{"keep-alive GETs of 1 KB, 1 at a time", nginx.url("/1k.bin")};
    one.count = n(2000);
    met = compareExchange(one) && met;
    Exchange onePost{"2 KB form posts, 1 at a time", nginx.url("/entry.php"), true};
    onePost.count = n(1000);
    met = compareExchange(onePost) && met;
    return met;
}

std::string sampleText(std::size_t size) {
    std::mt19937 rng(7);
    static const char* words[] = {"merchant ", "payment ", "0000 ",   "reader ",
                                  "amount ",   "收款 ",    "{\"a\":", "}, "};
    std::string s;
    while (s.size() < size) s += words[rng() % 8];
    s.resize(size);
    return s;
}

double plainInflate(const ns::Data& gz, std::size_t expected) {
    auto t0 = std::chrono::steady_clock::now();
    z_stream z{};
    inflateInit2(&z, 47);
    std::vector<unsigned char> out(expected + 1024);
    z.next_in = const_cast<Bytef*>(gz.data());
    z.avail_in = static_cast<uInt>(gz.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    while (inflate(&z, Z_NO_FLUSH) == Z_OK) {
    }
    std::size_t got = z.total_out;
    inflateEnd(&z);
    bench::keep(got);
    return static_cast<double>(expected) / seconds(t0);
}

bool compareInflate() {
    std::string plain = sampleText(10 * 1024 * 1024);
    ns::Data gz = *DataCompressor::compressData(ns::Data(plain.begin(), plain.end()), nullptr);
    std::size_t got = 0;
    bench::Comparison c = bench::compare(
        [&] {
            auto out = DataDecompressor::uncompressData(gz, nullptr);
            got = out ? out->size() : 0;
        },
        [&] { bench::keep(plainInflate(gz, plain.size())); });
    if (got != plain.size()) std::printf("  inflate: the engine gave %zu bytes\n", got);
    return bench::printThroughputRatio("inflate 10 MB vs plain zlib", c,
                                       static_cast<double>(plain.size()), 0.9);
}

long statusKB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Run in a process of its own (this program started again), so that nothing else this program
// did counts toward the peak.
int downloadChild() {
    constexpr std::uint64_t size = 100ull * 1024 * 1024;
    RawHTTPServer server([](const ReceivedRequest&) {
        Reply r =
            Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n");
        r.generatedBodyBytes = size;
        return r;
    });
    char path[] = "/tmp/pos-bench-download-XXXXXX";
    int fd = mkstemp(path);
    ::close(fd);
    HTTPRequest::setShouldUpdateNetworkActivityIndicator(false);
    const long before = statusKB("VmRSS:");
    bool ended = false;
    auto r = HTTPRequest::requestWithURL(server.url("/big"));
    r->setDownloadDestinationPath(path);
    r->setCompletionBlock([&] { ended = true; });
    r->setFailedBlock([&] { ended = true; });
    auto t0 = std::chrono::steady_clock::now();
    r->startAsynchronous();
    http::runMainThreadUntil([&] { return ended; }, 300);
    const double rate = static_cast<double>(size) / seconds(t0);
    const long growthKB = statusKB("VmHWM:") - before;
    std::remove(path);
    if (r->error()) {
        std::fprintf(stderr, "download failed: %s\n", r->error()->localizedDescription.c_str());
        return 1;
    }
    std::printf("%ld %.0f\n", growthKB, rate);
    return 0;
}

bool measureDownload() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = 0;
    FILE* child = popen(("'" + std::string(self) + "' --download-child").c_str(), "r");
    long growthKB = -1;
    double rate = 0;
    if (child) {
        if (std::fscanf(child, "%ld %lf", &growthKB, &rate) != 2) growthKB = -1;
        pclose(child);
    }
    if (growthKB < 0) {
        std::printf("  100 MB download to a file: failed\n");
        return false;
    }
    const double mb = static_cast<double>(growthKB) / 1024.0;
    const bool met = mb < 40;
    std::printf(
        "  100 MB download to a file, fresh process: peak memory grew %.1f MB (target < 40 "
        "MB) %s, %.0f MB/s\n",
        mb, met ? "met" : "MISSED", rate / 1e6);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--download-child") == 0) return downloadChild();
    bench::readOptions(argc, argv);
    std::printf(
        "engine vs bare libcurl (both against a private nginx on loopback) and plain zlib, medians "
        "of %d interleaved repetitions\n",
        bench::options().repetitions);
    bool met = compareExchanges();
    if (std::getenv("POS_BENCH_PROFILE") || std::getenv("POS_BENCH_ONLY")) return 0;
    met = compareInflate() && met;
    met = measureDownload() && met;
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
