// Parse and write speed of the JSON codec next to nlohmann::json (the targets) and RapidJSON (for
// reference) on three shapes of answer from 10 KB to 20 MB, the memory a 20 MB parse takes in a
// fresh process of each side, and the cost of signing a request envelope.
//
// Shapes: API-style rows (Chinese texts, integers, amounts, nulls, flags), string-heavy rows
// (almost all texts) and number-heavy rows (amounts, counts, long ids and an hourly series).
// Values change from row to row as in real answers: ids, times and amounts always, free texts
// (remarks) and, in the merchant list, names and addresses too; a status, a type or the
// merchant of a transaction list repeat.
// Parse: every side builds its full document from the same text. Write: every side serialises
// the document it parsed from that text into one text in memory.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "platform/crypto/Digest.h"

using namespace core;

namespace {

ns::Value amount(long cents) { return ns::Decimal::fromMantissa(cents, -2, false); }

std::string padded(long n, int width) {
    std::string s = std::to_string(n);
    return std::string(width - std::min<int>(width, static_cast<int>(s.size())), '0') + s;
}

// Free texts as people type them: a few stock phrases, some with a number of their own.
std::string remark(int i) {
    static const char* const kRemarks[] = {"签购单已发送 \"短信\"/邮件", "顾客要求开具发票",
                                           "退货 2 件，已核对小票",      "会员积分已累计",
                                           "午市套餐（含饮品）",         "刷卡失败后改用扫码支付",
                                           "请于三个工作日内到账"};
    std::string s = kRemarks[i % 7];
    if (i % 3 == 0) s += "，单号 " + std::to_string(100000 + i * 7);
    return s;
}

// The merchant list answers many merchants: names and addresses change from row to row.
std::string merchantName(int i) {
    static const char* const kBrands[] = {"小蜂鸟", "好邻居", "美宜佳", "喜士多", "快客", "十足"};
    static const char* const kKinds[] = {"便利店", "超市", "茶餐厅", "面包房", "药房"};
    static const char* const kPlaces[] = {"科技园", "蛇口",     "华强北", "车公庙",
                                          "西丽",   "福田口岸", "前海",   "宝安中心",
                                          "龙华",   "坂田",     "布吉"};
    return std::string(kBrands[i % 6]) + kKinds[i / 6 % 5] + "（" + kPlaces[i / 30 % 11] + "店）";
}
std::string address(int i) {
    static const char* const kDistricts[] = {"南山区", "福田区", "罗湖区",
                                             "宝安区", "龙岗区", "龙华区"};
    static const char* const kRoads[] = {"高新南七道", "深南大道", "华强北路", "创业路",
                                         "布吉路",     "民治大道", "海德三道"};
    return std::string("广东省深圳市") + kDistricts[i % 6] + kRoads[i / 6 % 7] + " " +
           std::to_string(1 + i * 13 % 400) + " 号";
}

// A transaction row as the record queries answer it: mostly texts, some numbers and nulls.
ns::Value apiRow(int i) {
    return ns::Dictionary{
        {"序号", i},
        {"交易流水号", "2026122610" + padded(i, 8)},
        {"交易时间", "2026-12-26 10:1" + std::to_string(i % 10) + ":30"},
        {"交易金额", amount(10000 + i * 37L)},
        {"手续费", amount(38 + i % 50)},
        {"优惠金额", i % 4 ? ns::Value::null() : amount(i % 1000)},
        {"交易类型", i % 5 ? "消费" : "预授权完成"},
        {"交易状态", i % 3 ? "成功" : "已撤销"},
        {"卡号", "6222 **** **** " + std::to_string(1000 + i % 9000)},
        {"商户名称", "小蜂鸟便利店（科技园店）"},
        {"终端编号", "T" + std::to_string(880000 + i)},
        {"备注", i % 2 ? ns::Value::null() : ns::Value(remark(i / 2))},
        {"积分", i * 3},
        {"可加急", i % 2 == 0},
        {"费率", ns::Decimal::fromMantissa(38, -4, false)},
    };
}

// Almost all texts: the row the merchant list and the receipts answer.
ns::Value stringRow(int i) {
    std::string n = std::to_string(i);
    return ns::Dictionary{
        {"序号", i},
        {"交易流水号", "2026122610" + padded(i, 8)},
        {"交易时间", "20261226101" + std::to_string(i % 10) + "30"},
        {"交易金额", std::to_string(100 + i * 37) + "." + padded(i % 100, 2)},
        {"手续费", "0.38"},
        {"交易类型", "消费"},
        {"交易状态", i % 3 ? "成功" : "已撤销"},
        {"卡号", "6222 **** **** " + std::to_string(1000 + i)},
        {"商户名称", merchantName(i)},
        {"终端编号", "T" + std::to_string(880000 + i)},
        {"备注", remark(i)},
        {"地址", address(i)},
    };
}

// A day of the statistics answer: counts, amounts, a 19-digit settlement id and hourly totals.
ns::Value numberRow(int i) {
    ns::Array hourly;
    for (int h = 0; h < 24; ++h)
        hourly.push_back(h < 7 ? ns::Value(0) : amount((i * 131L + h * 977L) % 500000));
    return ns::Dictionary{
        {"日期", 20260101 + i % 365},
        {"结算号", *ns::Decimal::fromString("60221" + padded(i, 14))},
        {"笔数", 100 + i % 900},
        {"金额", amount(1000000 + i * 7919L)},
        {"手续费", amount(3800 + i % 1000)},
        {"退款", i % 5 ? ns::Value::null() : amount(-(i % 10000L))},
        {"费率", ns::Decimal::fromMantissa(38 + i % 20, -4, false)},
        {"分时金额", std::move(hourly)},
    };
}

using RowMaker = ns::Value (*)(int);

// The answer envelope around `rows` rows.
std::string document(RowMaker row, int rows) {
    ns::Array set;
    set.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) set.push_back(row(i));
    ns::Value answer = ns::Dictionary{
        {"@返回接口类型", "BPOS_商户_交易记录查询"},
        {"@请求响应码", "0000"},
        {"@请求响应描述", "查询成功"},
        {"@总条数", rows},
        {"@@结果集1", std::move(set)},
    };
    return *JSONRepresentation(answer);
}

// A document of about `bytes` bytes.
std::string documentOfSize(RowMaker row, std::size_t bytes) {
    const std::size_t perRow = document(row, 101).size() / 101;
    return document(row, static_cast<int>(std::max<std::size_t>(1, bytes / perRow)));
}

struct Shape {
    const char* name;
    RowMaker row;
};
const Shape kShapes[] = {{"api", apiRow}, {"strings", stringRow}, {"numbers", numberRow}};

struct Size {
    const char* name;
    std::size_t bytes;
};
const Size kSizes[] = {
    {"10 KB", 10000}, {"100 KB", 100000}, {"1 MB", 1000000}, {"20 MB", 20000000}};

rapidjson::Document rapidParse(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.data(), text.size());
    return d;
}

std::size_t rapidWrite(const rapidjson::Document& d) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    d.Accept(writer);
    bench::keep(buffer.GetString());
    return buffer.GetSize();
}

// Medians of three sides, the repetitions going through all six orders, so that no side always
// runs after the same other one.
template <class A, class B, class C>
std::vector<double> compare3(A&& a, B&& b, C&& c) {
    static const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                     {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    a();
    b();
    c();
    const long na = bench::batchCount(a), nb = bench::batchCount(b), nc = bench::batchCount(c);
    std::vector<double> ta, tb, tc;
    for (int r = 0; r < bench::options().repetitions; ++r) {
        for (int k = 0; k < 3; ++k) {
            switch (orders[r % 6][k]) {
                case 0:
                    ta.push_back(bench::secondsPerCall(a, na));
                    break;
                case 1:
                    tb.push_back(bench::secondsPerCall(b, nb));
                    break;
                default:
                    tc.push_back(bench::secondsPerCall(c, nc));
                    break;
            }
        }
    }
    return {bench::median(ta), bench::median(tb), bench::median(tc)};
}

bool report(const std::string& label, const std::vector<double>& t, double bytes, double floor) {
    const bool met =
        bench::printThroughputRatio(label + " vs nlohmann", {t[0], t[1]}, bytes, floor);
    const double r = t[0] > 0 ? t[2] / t[0] : 0;
    std::printf("  %-34s ours %8.1f MB/s  peer %8.1f MB/s  throughput ratio %5.2f  (reference)\n",
                (label + " vs RapidJSON").c_str(), bytes / t[0] / 1e6, bytes / t[2] / 1e6, r);
    return met;
}

bool compareAt(const Shape& shape, const Size& size) {
    const std::string text = documentOfSize(shape.row, size.bytes);
    const double bytes = static_cast<double>(text.size());
    const ns::Value ours = JSONValue(text);
    const nlohmann::json nl = nlohmann::json::parse(text);
    const rapidjson::Document rj = rapidParse(text);
    if (ours.isNil() || rj.HasParseError()) {
        std::printf("  %s %s: a side failed to parse\n", shape.name, size.name);
        return false;
    }
    char label[64];
    std::snprintf(label, sizeof label, "parse %s %s", shape.name, size.name);
    bool met = report(label,
                      compare3([&] { bench::keep(JSONValue(text)); },
                               [&] { bench::keep(nlohmann::json::parse(text)); },
                               [&] { bench::keep(rapidParse(text)); }),
                      bytes, 2.0);
    std::snprintf(label, sizeof label, "write %s %s", shape.name, size.name);
    met = report(label,
                 compare3([&] { bench::keep(JSONRepresentation(ours)); },
                          [&] { bench::keep(nl.dump()); }, [&] { bench::keep(rapidWrite(rj)); }),
                 bytes, 1.5) &&
          met;
    return met;
}

// ---------------------------------------------------------------- memory

long statusKilobytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// Child side: read the text, then answer the peak growth (KB) of parsing it and keeping the
// document, on stdout.
int memoryChild(const char* side, const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const long before = statusKilobytes("VmRSS:");
    bool ok;
    if (std::strcmp(side, "ours") == 0) {
        ns::Value v = JSONValue(text);
        ok = !v.isNil();
        std::printf("%ld\n", statusKilobytes("VmHWM:") - before);
    } else if (std::strcmp(side, "nlohmann") == 0) {
        nlohmann::json j = nlohmann::json::parse(text);
        ok = !j.is_null();
        std::printf("%ld\n", statusKilobytes("VmHWM:") - before);
    } else {
        rapidjson::Document d = rapidParse(text);
        ok = !d.HasParseError();
        std::printf("%ld\n", statusKilobytes("VmHWM:") - before);
    }
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}

// Runs this program again as a fresh process that parses the file on one side.
long childPeakKilobytes(const char* side, const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl("/proc/self/exe", "bench_json", "--memory-child", side, path.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fds[1]);
    char buf[64] = {};
    std::size_t got = 0;
    ssize_t r;
    while (got + 1 < sizeof buf && (r = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0)
        got += static_cast<std::size_t>(r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::atol(buf);
}

bool compareMemory(const Shape& shape) {
    const std::string text = documentOfSize(shape.row, 20000000);
    char path[] = "/tmp/bench_json_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::printf("  memory %s: cannot write the text\n", shape.name);
        return false;
    }
    close(fd);
    // Fresh processes in turn; the median of each side.
    const int runs = bench::options().repetitions >= 11 ? 5 : 1;
    std::vector<double> ours, nl, rj;
    for (int r = 0; r < runs; ++r) {
        ours.push_back(static_cast<double>(childPeakKilobytes("ours", path)));
        nl.push_back(static_cast<double>(childPeakKilobytes("nlohmann", path)));
        rj.push_back(static_cast<double>(childPeakKilobytes("rapidjson", path)));
    }
    unlink(path);
    const double o = bench::median(ours), n = bench::median(nl), j = bench::median(rj);
    const bool met = o >= 0 && n > 0 && o <= n;
    std::printf(
        "  memory parse %-8s 20 MB (%zu bytes): ours %6.1f MB  nlohmann %6.1f MB  RapidJSON "
        "%6.1f MB  (target ours <= nlohmann) %s\n",
        shape.name, text.size(), o / 1024, n / 1024, j / 1024, met ? "met" : "MISSED");
    return met;
}

// One side, over and over, for a profiler: --profile parse|write SHAPE [ours|nlohmann|rapidjson].
int profile(int argc, char** argv) {
    const char* what = argv[2];
    const std::string side = argc > 4 ? argv[4] : "ours";
    for (const Shape& shape : kShapes) {
        if (std::strcmp(shape.name, argv[3]) != 0) continue;
        const char* bytes = std::getenv("POS_PROFILE_BYTES");
        const std::string text = documentOfSize(shape.row, bytes ? std::atol(bytes) : 1000000);
        const ns::Value value = JSONValue(text);
        const nlohmann::json nl = nlohmann::json::parse(text);
        const rapidjson::Document rj = rapidParse(text);
        const bool parse = std::strcmp(what, "parse") == 0;
        const char* count = std::getenv("POS_PROFILE_ITERATIONS");
        const int iterations = count ? std::atoi(count) : 200;
        for (int i = 0; i < iterations; ++i) {
            if (side == "nlohmann") {
                if (parse)
                    bench::keep(nlohmann::json::parse(text));
                else
                    bench::keep(nl.dump());
            } else if (side == "rapidjson") {
                if (parse)
                    bench::keep(rapidParse(text));
                else
                    bench::keep(rapidWrite(rj));
            } else if (parse) {
                bench::keep(JSONValue(text));
            } else {
                bench::keep(JSONRepresentation(value));
            }
        }
        return 0;
    }
    return 1;
}

double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// On a loaded machine: thread CPU time of single calls, interleaved, ratio of medians for every
// shape and size: --cpu-compare parse|write.
int cpuCompare(const char* what) {
    const bool parse = std::strcmp(what, "parse") == 0;
    for (const Shape& shape : kShapes) {
        for (const Size& size : kSizes) {
            const std::string text = documentOfSize(shape.row, size.bytes);
            const ns::Value value = JSONValue(text);
            const nlohmann::json nl = nlohmann::json::parse(text);
            const int calls = static_cast<int>(std::max<std::size_t>(1, 2000000 / text.size()));
            std::vector<double> a, b;
            for (int r = 0; r < 31; ++r) {
                for (int k = 0; k < 2; ++k) {
                    const double t0 = threadSeconds();
                    for (int c = 0; c < calls; ++c) {
                        if ((r + k) % 2 == 0) {
                            if (parse)
                                bench::keep(JSONValue(text));
                            else
                                bench::keep(JSONRepresentation(value));
                        } else if (parse) {
                            bench::keep(nlohmann::json::parse(text));
                        } else {
                            bench::keep(nl.dump());
                        }
                    }
                    ((r + k) % 2 == 0 ? a : b).push_back(threadSeconds() - t0);
                }
            }
            std::printf("  cpu %s %-8s %-7s ratio %.2f\n", what, shape.name, size.name,
                        bench::median(b) / bench::median(a));
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--memory-child") == 0)
        return memoryChild(argv[2], argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "--profile") == 0) return profile(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cpu-compare") == 0) return cpuCompare(argv[2]);
    bench::readOptions(argc, argv);
    std::printf(
        "JSON codec vs nlohmann::json (targets) and RapidJSON (reference), medians of %d "
        "interleaved repetitions\n",
        bench::options().repetitions);
    // Names of shapes on the command line run only those (for profiling one shape).
    auto wanted = [&](const Shape& shape) {
        bool any = false;
        for (int i = 1; i < argc; ++i) {
            if (argv[i][0] == '-') continue;
            any = true;
            if (std::strcmp(argv[i], shape.name) == 0) return true;
        }
        return !any;
    };
    bool met = true;
    for (const Shape& shape : kShapes)
        if (wanted(shape))
            for (const Size& size : kSizes) met = compareAt(shape, size) && met;
    std::printf("Peak growth of a fresh process parsing a 20 MB text and keeping its document\n");
    for (const Shape& shape : kShapes)
        if (wanted(shape)) met = compareMemory(shape) && met;
    // Signing a request envelope: JSON text + key -> MD5 -> upper-case hex.
    const ns::Value req = ns::Dictionary{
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
    const std::string key = "bench-signing-key";
    auto sign = [&] {
        std::string text = *JSONRepresentation(req);
        auto digest = cc::md5(text + key);
        bench::keep(cc::hexString(digest.data(), digest.size(), true));
    };
    long n = bench::batchCount(sign);
    std::printf("  sign a request envelope: %s\n",
                bench::human(bench::secondsPerCall(sign, n)).c_str());
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
