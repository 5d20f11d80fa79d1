// Engine speed next to bare libcurl and plain zlib in the same run, and the memory a large
// download to a file needs.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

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

void compare(benchmark::State& state, bool post) {
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::ok("{\"code\":\"0000\"}", "application/json");
    });
    std::string url = server.url("/entry.php");
    HTTPRequest::setShouldUpdateNetworkActivityIndicator(false);
    throughEngine(url, post);  // warm up both paths
    bareCurl(url, post);
    double engine = 0, curl = 0;
    for (auto _ : state) {
        engine = throughEngine(url, post);
        curl = bareCurl(url, post);
    }
    state.counters["engine_req_per_s"] = engine;
    state.counters["libcurl_req_per_s"] = curl;
    state.counters["ratio"] = engine / curl;
    std::printf("%s: engine %.0f req/s, bare libcurl %.0f req/s, ratio %.2f (target >= 0.80)\n",
                post ? "form posts" : "keep-alive GETs", engine, curl, engine / curl);
}

void BM_KeepAliveGets(benchmark::State& state) { compare(state, false); }
void BM_FormPosts(benchmark::State& state) { compare(state, true); }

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
    benchmark::DoNotOptimize(got);
    return static_cast<double>(expected) / seconds(t0);
}

void BM_InflateTenMegabytes(benchmark::State& state) {
    std::string plain = sampleText(10 * 1024 * 1024);
    ns::Data gz = *DataCompressor::compressData(ns::Data(plain.begin(), plain.end()), nullptr);
    double engine = 0, zlib = 0;
    for (auto _ : state) {
        double best = 0, bestZ = 0;
        for (int i = 0; i < 5; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            auto out = DataDecompressor::uncompressData(gz, nullptr);
            double rate = static_cast<double>(out ? out->size() : 0) / seconds(t0);
            best = std::max(best, rate);
            bestZ = std::max(bestZ, plainInflate(gz, plain.size()));
        }
        engine = best;
        zlib = bestZ;
    }
    state.counters["engine_MB_per_s"] = engine / 1e6;
    state.counters["zlib_MB_per_s"] = zlib / 1e6;
    state.counters["ratio"] = engine / zlib;
    std::printf(
        "inflate 10 MB: engine %.0f MB/s, plain zlib %.0f MB/s, ratio %.2f (target >= 0.90)\n",
        engine / 1e6, zlib / 1e6, engine / zlib);
}

long statusKB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void BM_HundredMegabyteDownloadToFile(benchmark::State& state) {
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
    long growthKB = 0;
    double rate = 0;
    for (auto _ : state) {
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // restart the peak count
        long before = statusKB("VmRSS:");
        bool ended = false;
        auto r = HTTPRequest::requestWithURL(server.url("/big"));
        r->setDownloadDestinationPath(path);
        r->setCompletionBlock([&] { ended = true; });
        r->setFailedBlock([&] { ended = true; });
        auto t0 = std::chrono::steady_clock::now();
        r->startAsynchronous();
        http::runMainThreadUntil([&] { return ended; }, 300);
        rate = static_cast<double>(size) / seconds(t0);
        growthKB = statusKB("VmHWM:") - before;
        if (r->error())
            std::fprintf(stderr, "download failed: %s\n", r->error()->localizedDescription.c_str());
    }
    std::remove(path);
    state.counters["peak_rss_growth_MB"] = static_cast<double>(growthKB) / 1024.0;
    state.counters["MB_per_s"] = rate / 1e6;
    std::printf("100 MB download to a file: peak memory grew %.1f MB (target < 40 MB), %.0f MB/s\n",
                static_cast<double>(growthKB) / 1024.0, rate / 1e6);
}

}  // namespace

BENCHMARK(BM_KeepAliveGets)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormPosts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateTenMegabytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMegabyteDownloadToFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
