// The loopback platform with answers that let a person try the application without a platform
// account: any 11-digit mobile number and a password such as "demo123" log in and reach the
// home screen. Prints its URL on the first line; Ctrl-C stops it.
//
//     tolvane-demo-platform [--https]

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tests/support/platform/PlatformDouble.h"

namespace {

// Written by the signal handler and polled by the main loop; volatile sig_atomic_t is a type that
// a handler may write portably.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

// Builds a result set of one row. The screens expect an array of rows, so a bare dictionary
// wouldn't do.
ns::Value rows(ns::Dictionary row) { return ns::Value(ns::Array{ns::Value(std::move(row))}); }

// The frequently-asked-questions page the home screen opens, styled, its list built by a script.
const char* const kFaqPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>常见问题</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f6f9; color: #333; }
h1 { margin: 0; padding: 14px 16px; font-size: 18px; color: #fff; background: #e8541e; }
dl { margin: 12px; padding: 4px 12px; background: #fff; border-radius: 8px; }
dt { margin-top: 10px; font-weight: bold; color: #e8541e; }
dd { margin: 4px 0 10px 0; font-size: 14px; line-height: 1.5; }
</style></head>
<body><h1>常见问题</h1><dl id="faq"></dl>
<script>
[["刷卡后多久到账？", "普通结算次日（T+1）到账，加急结算当日到账。"],
 ["读卡器连接不上怎么办？", "请确认手机蓝牙已打开，读卡器电量充足，然后重新连接。"],
 ["如何修改小票名称？", "在“更多”页面选择“小票名称”提交修改，审核通过后生效。"]]
.forEach(function (qa) {
  var list = document.getElementById("faq");
  var q = document.createElement("dt"); q.textContent = qa[0]; list.appendChild(q);
  var a = document.createElement("dd"); a.textContent = qa[1]; list.appendChild(a);
});
</script></body></html>
)";

// Registers one answer per interface name. Fixed dictionaries serve where the answer is the same
// each time, and a callback where it depends on the request or is built in a loop. The callbacks
// here spell out the interface type or response code themselves.
void addDemoAnswers(testsupport::PlatformDouble& d) {
    // The question page's address is built from this server's own URL, so the server must be
    // running before the answers are added. The path must match the page served below.
    d.on("初始化", ns::Dictionary{{"@请求响应描述", "成功"},
                                  {"@是否新版本", "1"},
                                  {"@是否强制更新", "0"},
                                  {"@描述", ""},
                                  {"@返回版本名", "1.0"},
                                  {"@下载地址", ""},
                                  {"@@结果集1", rows({{"常见问题地址3", d.url("/faq")}})}});
    d.servePage("/faq", kFaqPage);
    // A callback, because the account name is echoed as the mobile number: whoever logs in as
    // 13800138000 gets that number back. The handler looks at no other field of the request.
    d.on("BPOS_登录", [](const testsupport::PlatformRequest& r) {
        const std::string mobile = r.req["@账户名"].str();
        return testsupport::PlatformReply::json(
            ns::Value(ns::Dictionary{{"@返回接口类型", "BPOS_登录"},
                                     {"@请求响应码", "0000"},
                                     {"@请求响应描述", "登录成功"},
                                     {"@访问凭证", "demo-credential"},
                                     {"@返回用户编号", "10001"},
                                     {"@返回是否实名认证", "1"},
                                     {"@返回姓名", "演示商户"},
                                     {"@返回手机号", mobile},
                                     {"@返回身份证号", "110101199001011234"},
                                     {"@审核标识", "0"},
                                     {"@@结果集1", rows({{"信息补全标识", "1"},
                                                         {"实名认证标识", "1"},
                                                         {"注册签字标识", "1"},
                                                         {"自拍照_身份证号审核标识", "1"},
                                                         {"绑定个数", "1"}})}}));
    });
    // These values keep the main buttons usable. With MPOS绑定状态 0 the payment button would show an
    // alert about a missing reader, and with 是否限制提现 1 the withdrawal button would point to the
    // task screen.
    d.on("BPOS_商户_刷新首页", ns::Dictionary{{"@请求响应描述", "成功"},
                                              {"@@结果集1", rows({{"待结算货款", "1280.00"},
                                                                  {"可提取货款", "356.50"},
                                                                  {"可加急结算标识", "1"},
                                                                  {"MPOS绑定状态", "1"},
                                                                  {"未读系统消息标识", "1"},
                                                                  {"任务个数", "2"},
                                                                  {"是否限制提现", "0"},
                                                                  {"财富值", "120"},
                                                                  {"可用财富值", "100"}})}});
    // Here 1 means that the installed version is the latest; 0 would offer an update.
    d.on("版本号检查更新", ns::Dictionary{{"@是否新版本", "1"}, {"@是否强制更新", "0"}});
    // The first result set needs at least one card, since an empty one makes the home screen ask
    // for a card and not open the withdrawal.
    d.on("BPOS_提取货款",
         ns::Dictionary{
             {"@可提现金额", "356.50"},
             {"@@结果集1", rows({{"卡号", "6222020200012345678"}, {"开户行", "演示银行"}})},
             {"@@结果集2", ns::Value(ns::Array{})}});
    // Readers: one counter terminal and one headset-jack reader bound, no Bluetooth reader yet.
    d.on("BPOS_设备绑定列表",
         ns::Dictionary{{"@绑定个数", "1"}, {"@@结果集1", rows({{"设备编号", "T0010001"}})}});
    d.on("BPOS_获取终端激活码", ns::Dictionary{{"@设备激活码", "246810"}});
    // One interface answers for two kinds of reader, told apart by 备注1: MPOS gets an empty list,
    // anything else gets the one bound reader.
    d.on("查询绑定小蜂鸟", [](const testsupport::PlatformRequest& r) {
        const bool bluetooth = r.req["@备注1"].str() == "MPOS";
        return testsupport::PlatformReply::json(ns::Value(
            ns::Dictionary{{"@返回接口类型", "查询绑定小蜂鸟"},
                           {"@请求响应码", "0000"},
                           {"@请求响应描述", "成功"},
                           {"@@结果集1", bluetooth ? ns::Value(ns::Array{})
                                                   : rows({{"小蜂鸟编号", "12345678901"}})}}));
    });
    // The answers keep no state. Binding and unbinding report success, but the query above goes on
    // returning its fixed list.
    d.on("添加绑定小蜂鸟", ns::Dictionary{{"@请求响应描述", "绑定成功"}});
    d.on("解除绑定小蜂鸟", ns::Dictionary{{"@请求响应描述", "解绑成功"}});
    // The plug-in road's driver table (POS centre): none offered.
    d.on("drivers", ns::Dictionary{{"resultcode", "1"}, {"adx", ns::Array{}}});
    // An empty 审核结果 means that no change is under review, so the home screen opens the form with
    // the old name. A 0 would open the review screen.
    d.on("NPOS_小票名称修改结果", ns::Dictionary{{"@审核结果", ""}, {"@旧小票名称", "演示商户"}});
    // Document photos: the verification submit and the two photo uploads of the upload queue.
    d.on("提额", ns::Dictionary{{"@请求响应描述", "提交成功"}, {"@返回备注1", "2026-12-29 10:00"}});
    // Both uploads get the same reply except for the request type, which each must find repeated
    // in its own answer.
    for (const char* upload : {"新升级码_提额", "resetReceipts"}) {
        const std::string type = upload;
        // The handler runs long after the loop has ended, so it keeps its own copy of the type.
        d.on(type, [type](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::json(ns::Dictionary{{"@请求响应码", "0000"},
                                                                   {"@请求响应描述", "上传成功"},
                                                                   {"@请求类型", type},
                                                                   {"@photoFlag", "demo-batch-1"}});
        });
    }
    // The Bluetooth reader's card session: card check, payment, balance, signature, receipt.
    const std::vector<std::pair<std::string, ns::Dictionary>> bluetooth = {
        {"KPOS_小蜂鸟_刷卡联网", ns::Dictionary{{"@返回备注1", "DEMO-ORDER-1"}}},
        {"KPOS_小蜂鸟_收款", ns::Dictionary{{"域55",
                                             "910A0102030405060708303072"
                                             "0600000000000000"},
                                            {"域39", "00"}}},
        {"KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "1024.00"}}},
        {"订单签名", ns::Dictionary{}},
        {"电子签购单短信", ns::Dictionary{}}};
    // Adds the fields common to the whole session, so the table above lists only what differs. The
    // entry is copied first because the table is const.
    for (const auto& [type, fields] : bluetooth) {
        ns::Dictionary reply = fields;
        reply.set("@返回接口类型", type);
        reply.set("@请求响应码", "0000");
        reply.set("@请求响应描述", "成功");
        // Captured by copy: reply is gone at the end of this pass, while the handler stays
        // registered.
        d.on(type, [reply](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::json(reply);
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at, and anything other than --https means plain HTTP.
    const bool https = argc > 1 && std::strcmp(argv[1], "--https") == 0;
    testsupport::PlatformDouble d(https ? testsupport::PlatformDouble::Scheme::Https
                                        : testsupport::PlatformDouble::Scheme::Http);
    // Reports on stderr and leaves stdout empty, so a caller that reads the first line never takes
    // the error for a URL.
    if (!d.ok()) {
        std::fprintf(stderr, "tolvane-demo-platform: could not start\n");
        return 1;
    }
    addDemoAnswers(d);
    std::printf("%s\n", d.url().c_str());
    if (https) std::printf("CA file: %s\n", d.caFile().c_str());
    // Output to a pipe is held in a buffer, so without this flush a script waiting for the URL
    // could wait indefinitely.
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Index of the first request not yet printed. The server returns its whole list each time;
    // with 3 requests seen and 1 reported, the loop prints entries 1 and 2 and ends with 3.
    std::size_t reported = 0;
    while (!stopRequested) {
        // The pause keeps the loop from using a full core, and also sets how long a stop may take
        // to be noticed: about a tenth of a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto seen = d.requests();
        for (; reported < seen.size(); ++reported)
            std::printf("%s %s\n", seen[reported].path.c_str(), seen[reported].type.c_str());
        std::fflush(stdout);
    }
    // The handler just sets a flag so that the program ends here, with the server's destructor run
    // in the normal way.
    return 0;
}
