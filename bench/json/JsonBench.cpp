// Parse and write speed of the JSON codec next to nlohmann::json on the same texts, and the cost
// of signing a request envelope (JSON text + key -> MD5 -> upper-case hex).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "platform/crypto/Digest.h"

using namespace core;

namespace {

// One row of a result set as the server sends it: Chinese keys, texts and a few numbers.
ns::Value row(int i) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%d.%02d", 100 + i * 37, i % 100);
    std::string n = std::to_string(i);
    return ns::Dictionary{
        {"序号", i},
        {"交易流水号", "2026122610" + std::string(8 - n.size(), '0') + n},
        {"交易时间", "20261226101" + std::to_string(i % 10) + "30"},
        {"交易金额", amount},
        {"手续费", "0.38"},
        {"交易类型", "消费"},
        {"交易状态", i % 3 ? "成功" : "已撤销"},
        {"卡号", "6222 **** **** " + std::to_string(1000 + i)},
        {"商户名称", "小蜂鸟便利店（科技园店）"},
        {"终端编号", "T" + std::to_string(880000 + i)},
        {"备注", "签购单已发送 \"短信\"/邮件"},
        {"可加急", i % 2 == 0},
        {"费率", ns::Decimal::fromMantissa(38, -4, false)},
    };
}

ns::Value answer(int rows) {
    ns::Array set;
    for (int i = 0; i < rows; ++i) set.push_back(row(i));
    return ns::Dictionary{
        {"@返回接口类型", "BPOS_商户_交易记录查询"},
        {"@请求响应码", "0000"},
        {"@请求响应描述", "查询成功"},
        {"@总条数", rows},
        {"@@结果集1", std::move(set)},
    };
}

ns::Value request() {
    return ns::Dictionary{
        {"type", "BPOS_商户_刷新首页"},
        {"schema", "oem_personal"},
        {"@用户编号", "10000000123"},
        {"@访问凭证", "8F14E45FCEEA167A5A36DEDD4BEA2543"},
        {"@版本号", "2.3.1"},
        {"@渠道", "iphone"},
        {"@版本名", "小蜂鸟"},
        {"@经度", "113.934500"},
        {"@纬度", "22.540300"},
        {"@手机号", "13800000000"},
        {"@设备号", "A1B2C3D4-0000-4000-8000-0123456789AB"},
        {"@商户号", "64531471774"},
        {"@最新消息", "?"},
        {"@@结果集1", "?"},
    };
}

struct Doc {
    std::string text;
    ns::Value value;
    nlohmann::json nl;
};

const Doc& doc(const std::string& which) {
    static std::map<std::string, Doc> docs;
    auto it = docs.find(which);
    if (it != docs.end()) return it->second;
    Doc d;
    d.value = which == "typical" ? answer(20) : answer(2600);
    d.text = *JSONRepresentation(d.value);
    d.nl = nlohmann::json::parse(d.text);
    return docs.emplace(which, std::move(d)).first->second;
}

void parseOurs(benchmark::State& state, const std::string& which) {
    const Doc& d = doc(which);
    for (auto _ : state) {
        ns::Value v = JSONValue(d.text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

void parseNlohmann(benchmark::State& state, const std::string& which) {
    const Doc& d = doc(which);
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(d.text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

void writeOurs(benchmark::State& state, const std::string& which) {
    const Doc& d = doc(which);
    for (auto _ : state) {
        auto text = JSONRepresentation(d.value);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

void writeNlohmann(benchmark::State& state, const std::string& which) {
    const Doc& d = doc(which);
    for (auto _ : state) {
        std::string text = d.nl.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

void signEnvelope(benchmark::State& state) {
    const ns::Value req = request();
    const std::string key = "bench-signing-key";
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = *JSONRepresentation(req);
        bytes += text.size();
        auto digest = cc::md5(text + key);
        std::string signature = cc::hexString(digest.data(), digest.size(), true);
        benchmark::DoNotOptimize(signature);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Keeps the time per iteration of each run so the ratios can be printed after the table; with
// --benchmark_repetitions the median repetition counts.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Iteration)
                samples_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
            else if (r.aggregate_name == "median")
                medians_[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        for (auto& [name, v] : samples_) {
            std::sort(v.begin(), v.end());
            times_[name] = v[v.size() / 2];
        }
        for (const auto& [name, t] : medians_) times_[name] = t;
        ConsoleReporter::Finalize();
    }
    void printRatios() const {
        std::printf("\nthroughput ours/nlohmann (>= 1 means ours is at least as fast)\n");
        for (const char* op : {"parse", "write"}) {
            for (const char* which : {"typical", "1MB"}) {
                std::string base = std::string(op) + "/" + which + "/";
                auto ours = times_.find(base + "ours");
                auto theirs = times_.find(base + "nlohmann");
                if (ours == times_.end() || theirs == times_.end() || ours->second <= 0) continue;
                std::printf("  %-16s %.2f\n", (std::string(op) + "/" + which).c_str(),
                            theirs->second / ours->second);
            }
        }
    }

  private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const char* which : {"typical", "1MB"}) {
        std::string w = which;
        benchmark::RegisterBenchmark(("parse/" + w + "/ours").c_str(), parseOurs, w);
        benchmark::RegisterBenchmark(("parse/" + w + "/nlohmann").c_str(), parseNlohmann, w);
        benchmark::RegisterBenchmark(("write/" + w + "/ours").c_str(), writeOurs, w);
        benchmark::RegisterBenchmark(("write/" + w + "/nlohmann").c_str(), writeNlohmann, w);
    }
    benchmark::RegisterBenchmark("sign/envelope", signEnvelope);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("typical answer: %zu bytes, large document: %zu bytes\n",
                doc("typical").text.size(), doc("1MB").text.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
