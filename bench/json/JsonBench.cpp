// Parse and write speed of the JSON codec next to nlohmann::json on the same texts from 10 KB to
// 20 MB, and the cost of signing a request envelope.

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/Compare.h"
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

std::string document(int rows) { return *JSONRepresentation(answer(rows)); }

// Parse and write at one size, both sides interleaved.
bool compareAt(const char* label, int rows) {
    const std::string text = document(rows);
    const ns::Value value = JSONValue(text);
    const nlohmann::json nl = nlohmann::json::parse(text);
    const double bytes = static_cast<double>(text.size());
    char name[64];
    std::snprintf(name, sizeof name, "parse %s (%zu bytes)", label, text.size());
    bool met = bench::printThroughputRatio(
        name,
        bench::compare([&] { bench::keep(JSONValue(text)); },
                       [&] { bench::keep(nlohmann::json::parse(text)); }),
        bytes, 2.0);
    std::snprintf(name, sizeof name, "write %s", label);
    met =
        bench::printThroughputRatio(name,
                                    bench::compare([&] { bench::keep(JSONRepresentation(value)); },
                                                   [&] { bench::keep(nl.dump()); }),
                                    bytes, 1.3) &&
        met;
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    bench::readOptions(argc, argv);
    std::printf("JSON codec vs nlohmann::json, medians of %d interleaved repetitions\n",
                bench::options().repetitions);
    bool met = true;
    // Rows of about 400 bytes: 10 KB, 100 KB, 1 MB and 20 MB.
    met = compareAt("10 KB", 25) && met;
    met = compareAt("100 KB", 250) && met;
    met = compareAt("1 MB", 2600) && met;
    met = compareAt("20 MB", 52000) && met;
    // Signing a request envelope: JSON text + key -> MD5 -> upper-case hex.
    const ns::Value req = request();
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
