#pragma once
// Side-by-side timing for the comparison benchmarks: both sides run interleaved (ours, theirs,
// theirs, ours, ...) over several repetitions, each repetition a batch long enough to time, and
// the ratio of the two medians is printed with its target.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Keeps a value alive for the optimiser without costing anything.
template <class T>
inline void keep(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

struct Options {
    int repetitions = 11;
    double batchSeconds = 0.02;
};

// "--quick" (or POS_BENCH_QUICK in the environment) makes a short run for a smoke check.
inline Options& options() {
    static Options o;
    return o;
}
inline void readOptions(int argc, char** argv) {
    bool quick = std::getenv("POS_BENCH_QUICK") != nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (quick) {
        options().repetitions = 3;
        options().batchSeconds = 0.002;
        std::printf("(quick run: a smoke check of the comparisons, not a measurement)\n");
    }
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds per call of f, over a batch of `count` calls.
template <class F>
double secondsPerCall(F& f, long count) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) f();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count() / static_cast<double>(count);
}

// How many calls of f fill one batch.
template <class F>
long batchCount(F& f) {
    long count = 1;
    for (;;) {
        const double per = secondsPerCall(f, count);
        if (per * static_cast<double>(count) >= options().batchSeconds / 4 || count >= (1L << 30))
            return std::max(1L, static_cast<long>(options().batchSeconds / std::max(per, 1e-12)));
        count *= 4;
    }
}

struct Comparison {
    double ours = 0;    // median seconds per call
    double theirs = 0;  // median seconds per call
    double ratio() const { return theirs > 0 ? ours / theirs : 0; }
};

// Medians of both sides, interleaved so that drift of the machine falls on both alike.
template <class A, class B>
Comparison compare(A&& ours, B&& theirs) {
    ours();
    theirs();
    const long na = batchCount(ours), nb = batchCount(theirs);
    std::vector<double> a, b;
    for (int r = 0; r < options().repetitions; ++r) {
        if (r % 2 == 0) {
            a.push_back(secondsPerCall(ours, na));
            b.push_back(secondsPerCall(theirs, nb));
        } else {
            b.push_back(secondsPerCall(theirs, nb));
            a.push_back(secondsPerCall(ours, na));
        }
    }
    return {median(a), median(b)};
}

inline std::string human(double seconds) {
    char s[32];
    if (seconds < 1e-6)
        std::snprintf(s, sizeof s, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(s, sizeof s, "%.2f us", seconds * 1e6);
    else
        std::snprintf(s, sizeof s, "%.2f ms", seconds * 1e3);
    return s;
}

// One line: time ratio ours/theirs (lower is better) against its ceiling.
inline bool printTimeRatio(const std::string& label, const Comparison& c, double ceiling) {
    const bool met = c.ratio() <= ceiling;
    std::printf("  %-46s ours %10s  peer %10s  time ratio %5.2f  (target <= %.2f) %s\n",
                label.c_str(), human(c.ours).c_str(), human(c.theirs).c_str(), c.ratio(), ceiling,
                met ? "met" : "MISSED");
    return met;
}

// One line: throughput ratio ours/theirs (higher is better) against its floor.
inline bool printThroughputRatio(const std::string& label, const Comparison& c, double bytes,
                                 double floor) {
    const double r = c.ours > 0 ? c.theirs / c.ours : 0;
    const bool met = r >= floor;
    std::printf(
        "  %-34s ours %8.1f MB/s  peer %8.1f MB/s  throughput ratio %5.2f  (target >= "
        "%.2f) %s\n",
        label.c_str(), bytes / c.ours / 1e6, bytes / c.theirs / 1e6, r, floor,
        met ? "met" : "MISSED");
    return met;
}

}  // namespace bench
