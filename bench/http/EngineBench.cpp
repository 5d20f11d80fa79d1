// Engine speed next to bare libcurl and plain zlib in the same run, and the memory a large
// download to a file needs.
#include <curl/curl.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "http/DataCompressor.h"
#include "http/DataDecompressor.h"
#include "http/FormDataRequest.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {

constexpr int kRequests = 2000;
constexpr int kParallel = 4;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

// The same exchanges with libcurl alone: kParallel transfers at a time on one multi handle.
double bareCurl(const std::string& url, bool post) {
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> handles;
    int started = 0, done = 0;
    auto launch = [&](CURL* h) {
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(h, CURLOPT_PROXY, "");
        if (post) {
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, "a=1&b=x%20y");
            curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
        }
        curl_multi_add_handle(multi, h);
        ++started;
    };
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kParallel; ++i) {
        handles.push_back(curl_easy_init());
        launch(handles.back());
    }
    while (done < kRequests) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* h = m->easy_handle;
            curl_multi_remove_handle(multi, h);
            ++done;
            if (started < kRequests) launch(h);
        }
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    double t = seconds(t0);
    for (CURL* h : handles) curl_easy_cleanup(h);
    curl_multi_cleanup(multi);
    return kRequests / t;
}

double throughEngine(const std::string& url, bool post) {
    int done = 0, failed = 0;
    auto t0 = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<HTTPRequest>> keep;
    keep.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        std::shared_ptr<HTTPRequest> r;
        if (post) {
            auto form = FormDataRequest::requestWithURL(url);
            form->addPostValue("1", "a");
            form->addPostValue("x y", "b");
            r = form;
        } else {
            r = HTTPRequest::requestWithURL(url);
        }
        r->setCompletionBlock([&] { ++done; });
        r->setFailedBlock([&] { ++failed; });
        r->startAsynchronous();
        keep.push_back(r);
    }
    http::runMainThreadUntil([&] { return done + failed >= kRequests; }, 120);
    double t = seconds(t0);
    if (failed) std::fprintf(stderr, "engine: %d requests failed\n", failed);
    return kRequests / t;
}

// Requests per second of both sides, interleaved, each side a full run of kRequests.
bool compareExchanges(bool post) {
    HTTPRequest::setShouldUpdateNetworkActivityIndicator(false);
    std::vector<double> engine, curl;
    // A server of its own for each repetition: the one-connection-per-post runs leave it many
    // finished connections.
    for (int r = -1; r < bench::options().repetitions; ++r) {
        RawHTTPServer server([](const ReceivedRequest&) {
            return Reply::ok("{\"code\":\"0000\"}", "application/json");
        });
        const std::string url = server.url("/entry.php");
        if (r < 0) {  // warms up both paths
            throughEngine(url, post);
            bareCurl(url, post);
        } else if (r % 2 == 0) {
            engine.push_back(throughEngine(url, post));
            curl.push_back(bareCurl(url, post));
        } else {
            curl.push_back(bareCurl(url, post));
            engine.push_back(throughEngine(url, post));
        }
    }
    const double e = bench::median(engine), c = bench::median(curl);
    const bool met = e / c >= 0.9;
    std::printf(
        "  %-16s engine %7.0f req/s  bare libcurl %7.0f req/s  ratio %.2f  (target >= "
        "0.90) %s\n",
        post ? "form posts" : "keep-alive GETs", e, c, e / c, met ? "met" : "MISSED");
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
    std::printf("engine vs bare libcurl and plain zlib, medians of %d interleaved repetitions\n",
                bench::options().repetitions);
    bool met = compareExchanges(false);
    met = compareExchanges(true) && met;
    met = compareInflate() && met;
    met = measureDownload() && met;
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
