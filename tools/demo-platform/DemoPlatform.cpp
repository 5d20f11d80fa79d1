// The loopback platform with answers that let a person try the application without a platform
// account: any 11-digit mobile number and a password such as "demo123" log in and reach the
// home screen. Prints its URL on the first line; Ctrl-C stops it.
//
//     tolvane-demo-platform [--https]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/platform/PlatformDouble.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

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

void addDemoAnswers(testsupport::PlatformDouble& d) {
    d.on("初始化", ns::Dictionary{{"@请求响应描述", "成功"},
                                  {"@是否新版本", "1"},
                                  {"@是否强制更新", "0"},
                                  {"@描述", ""},
                                  {"@返回版本名", "1.0"},
                                  {"@下载地址", ""},
                                  {"@@结果集1", rows({{"常见问题地址3", d.url("/faq")}})}});
    d.servePage("/faq", kFaqPage);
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
    d.on("版本号检查更新", ns::Dictionary{{"@是否新版本", "1"}, {"@是否强制更新", "0"}});
    d.on("BPOS_提取货款",
         ns::Dictionary{
             {"@可提现金额", "356.50"},
             {"@@结果集1", rows({{"卡号", "6222020200012345678"}, {"开户行", "演示银行"}})},
             {"@@结果集2", ns::Value(ns::Array{})}});
    // Readers: one counter terminal and one headset-jack reader bound, no Bluetooth reader yet.
    d.on("BPOS_设备绑定列表",
         ns::Dictionary{{"@绑定个数", "1"}, {"@@结果集1", rows({{"设备编号", "T0010001"}})}});
    d.on("BPOS_获取终端激活码", ns::Dictionary{{"@设备激活码", "246810"}});
    // Readers bound through "添加绑定小蜂鸟": the headset-jack one from the start, Bluetooth ones
    // ("@备注1" "MPOS") as the merchant binds them, until they are unbound.
    struct BoundReaders {
        std::mutex lock;
        std::vector<std::string> bluetooth;
    };
    auto bound = std::make_shared<BoundReaders>();
    d.on("查询绑定小蜂鸟", [bound](const testsupport::PlatformRequest& r) {
        ns::Array list;
        if (r.req["@备注1"].str() == "MPOS") {
            std::lock_guard<std::mutex> guard(bound->lock);
            for (const auto& number : bound->bluetooth)
                list.push_back(ns::Value(ns::Dictionary{{"小蜂鸟编号", number}}));
        } else {
            list.push_back(ns::Value(ns::Dictionary{{"小蜂鸟编号", "12345678901"}}));
        }
        return testsupport::PlatformReply::json(
            ns::Value(ns::Dictionary{{"@返回接口类型", "查询绑定小蜂鸟"},
                                     {"@请求响应码", "0000"},
                                     {"@请求响应描述", "成功"},
                                     {"@@结果集1", ns::Value(std::move(list))}}));
    });
    for (const char* change : {"添加绑定小蜂鸟", "解除绑定小蜂鸟"}) {
        const std::string type = change;
        d.on(type, [bound, type](const testsupport::PlatformRequest& r) {
            const std::string number = r.req["@小蜂鸟编号"].str();
            if (r.req["@备注1"].str() == "MPOS" && !number.empty()) {
                std::lock_guard<std::mutex> guard(bound->lock);
                auto& list = bound->bluetooth;
                list.erase(std::remove(list.begin(), list.end(), number), list.end());
                if (type == "添加绑定小蜂鸟") list.push_back(number);
            }
            return testsupport::PlatformReply::json(ns::Value(ns::Dictionary{
                {"@返回接口类型", type},
                {"@请求响应码", "0000"},
                {"@请求响应描述", type == "添加绑定小蜂鸟" ? "绑定成功" : "解绑成功"}}));
        });
    }
    // The plug-in road's driver table (POS centre): none offered.
    d.on("drivers", ns::Dictionary{{"resultcode", "1"}, {"adx", ns::Array{}}});
    d.on("NPOS_小票名称修改结果", ns::Dictionary{{"@审核结果", ""}, {"@旧小票名称", "演示商户"}});
    // Document photos: the verification submit and the photo uploads (the limit raise's, the
    // payment photos', the upload queue's).
    d.on("提额", ns::Dictionary{{"@请求响应描述", "提交成功"}, {"@返回备注1", "2026-12-29 10:00"}});
    for (const char* upload : {"新升级码_提额", "resetReceipts"}) {
        const std::string type = upload;
        d.on(type, [type](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::json(
                ns::Dictionary{{"@请求响应码", "0000"},
                               {"@请求响应描述", "上传成功"},
                               {"@请求类型", type},
                               {"@返回备注1", "2026-12-29 10:00"},
                               {"@photoFlag", "demo-batch-1"}});
        });
    }
    // The report of a withdrawal photo left untaken: taken silently.
    d.on("恶意取消拍照", ns::Dictionary{{"@请求响应描述", "已记录"}});
    // Task centre: an order inquiry with a text form, a withdrawal photo and one under review;
    // every submit is taken and its review reads "under review".
    d.on("任务列表",
         ns::Dictionary{
             {"@总数量", "3"},
             {"@返回备注1", "交易小票;门头照;身份证;"},
             {"@@结果集1", ns::Array{ns::Value(ns::Dictionary{{"任务名称", "协助调单"},
                                                              {"insertTime", "2026-12-28 09:30"},
                                                              {"任务状态", "0"},
                                                              {"订单标示", "DEMO-ORD-1"},
                                                              {"上传照片标记", "1;2;"},
                                                              {"照片类型", "请拍摄照片"},
                                                              {"提交时间", "2026-12-27 18:20"},
                                                              {"付款金额", "128.00"},
                                                              {"付款卡号", "622202******1234"},
                                                              {"BPOS凭证号", "000123"},
                                                              {"调单原因", "持卡人查询交易"},
                                                              {"输入框标题", "收货人;"},
                                                              {"输入框提示", "请输入收货人姓名;"},
                                                              {"输入框注释", "与快递单一致;"}}),
                                     ns::Value(ns::Dictionary{{"任务名称", "提现拍照"},
                                                              {"insertTime", "2026-12-28 10:00"},
                                                              {"任务状态", "0"},
                                                              {"任务标题", "手持身份证"},
                                                              {"照片类型", "请拍摄手持身份证照片"},
                                                              {"照片张数", "1"}}),
                                     ns::Value(ns::Dictionary{{"任务名称", "年审资料"},
                                                              {"insertTime", "2026-12-20 15:00"},
                                                              {"任务状态", "10"},
                                                              {"订单标示", "DEMO-AN-2"}})}}});
    d.on("任务列表_查询审核",
         ns::Dictionary{{"@@结果集1", ns::Array{ns::Value(ns::Dictionary{
                                          {"任务状态", "10"},
                                          {"插入时间", "2026-12-28 10:05"},
                                          {"审核天数", "预计1-3个工作日完成审核"}})}}});
    d.on("商户_年审资料提交信息", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    // Receipt-name change: the submit is taken (its review answer is given above).
    d.on("NPOS_修改小票名称", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    // Corporate settlement account: the licence photo upload.
    d.on("add_corporate_account", [](const testsupport::PlatformRequest&) {
        return testsupport::PlatformReply::json(
            ns::Dictionary{{"@请求响应码", "0000"},
                           {"@请求响应描述", "上传成功"},
                           {"@请求类型", "add_corporate_account"},
                           {"@photoFlag", "demo-licence-1"}});
    });
    for (const char* submit : {"商户_协助调单", "提现任务_自拍照"})
        d.on(submit,
             ns::Dictionary{{"@请求响应描述", "提交成功"}, {"@返回备注1", "2026-12-29 10:05"}});
    // Urgent settlement: two eligible sales, the settlement, its photo sets' commits and the
    // cancellation.
    d.on("BPOS_商户_销售记录列表",
         ns::Dictionary{{"@总记录数", "2"},
                        {"@@结果集1", ns::Array{ns::Dictionary{{"付款金额", "1200.00"},
                                                               {"交易时间", "2026-12-28 15:20:11"},
                                                               {"交易状态", "未结算"},
                                                               {"订单类型", "消费"},
                                                               {"可加急结算标识", "1"},
                                                               {"交易编号", "DEMO202612280001"},
                                                               {"未结算金额", "1200.00"},
                                                               {"预计加急手续费", "3.60"},
                                                               {"预计实际结算金额", "1196.40"}},
                                                ns::Dictionary{{"付款金额", "86.00"},
                                                               {"交易时间", "2026-12-27 09:05:42"},
                                                               {"交易状态", "未结算"},
                                                               {"订单类型", "消费"},
                                                               {"可加急结算标识", "1"},
                                                               {"交易编号", "DEMO202612270002"},
                                                               {"未结算金额", "86.00"},
                                                               {"预计加急手续费", "0.26"},
                                                               {"预计实际结算金额", "85.74"}}}}});
    d.on("CPOS_加急结算", ns::Dictionary{{"@请求响应描述", "结算成功"}});
    d.on("加急结算_撤销加急", ns::Dictionary{{"@请求响应描述", "撤销成功"}});
    d.on("加急结算_提交拍照", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    d.on("BPOS_商户_销售提额",
         ns::Dictionary{{"@请求响应描述", "提交成功"}, {"@返回备注1", "2026-12-29 10:30"}});
    // Limits, the limit raise, passwords, messages and the wealth page.
    d.on("BPOS_商户_销售额度查询_整合版",
         ns::Dictionary{{"@@结果集1", rows({{"借记卡单笔最高限额", "20000"},
                                            {"信用卡单笔最高限额", "50000"},
                                            {"结算周期", "T+1"},
                                            {"借记卡费率", "0.50%"},
                                            {"信用卡费率", "0.78%"},
                                            {"提现日限额", "50000"},
                                            {"借记卡月总额度", "无限制"},
                                            {"借记卡月已用限额", "1200"},
                                            {"信用卡月总额度", "100000"},
                                            {"信用卡月已用限额", "800"},
                                            {"结算周期2", "T+0"},
                                            {"借记卡费率2", "0.60%"},
                                            {"信用卡费率2", "0.85%"},
                                            {"提升额度标识", "1"},
                                            {"提升额度标识2", "0"},
                                            {"有照提额开关", "1"},
                                            {"无照提额开关", "1"},
                                            {"个人提额开关", "1"}})}});
    d.on("商户_经营信息", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    d.on("BPOS_商户_销售提额",
         ns::Dictionary{{"@请求响应描述", "提交成功"}, {"@返回备注1", "2026-12-29 10:30"}});
    for (const char* type :
         {"重置密码", "下发短信验证码", "下发外呼验证码", "短信验证码校验", "找回密码"})
        d.on(type, ns::Dictionary{{"@请求响应描述", "成功"}});
    d.on("NPOS更多_系统消息列表", [](const testsupport::PlatformRequest& r) {
        const int page = std::atoi(r.req["@页数"].str().c_str());
        ns::Array list;
        for (int n = (page - 1) * 10 + 1; n <= std::min(12, page * 10); ++n)
            list.push_back(ns::Value(ns::Dictionary{
                {"消息标题", "系统通知 " + std::to_string(n)},
                {"消息内容", "尊敬的商户，这是第 " + std::to_string(n) + " 条演示消息。"},
                {"发送时间", "2026-12-29 09:" + std::to_string(10 + n)},
                {"阅读标识", n % 3 == 1 ? "0" : "1"},
                {"logGid", "M" + std::to_string(n)},
                {"消息接收组", "all"},
                {"消息类型", "notice"}}));
        return testsupport::PlatformReply::json(
            ns::Dictionary{{"@请求响应码", "0000"},
                           {"@返回接口类型", "NPOS更多_系统消息列表"},
                           {"@总记录数", "12"},
                           {"@@结果集1", list}});
    });
    d.on("NPOS更多_系统消息阅读", ns::Dictionary{{"@请求响应描述", "成功"}});
    d.servePage("/demo/wealth.html",
                "<html><head><meta charset='utf-8'></head><body style='font-family:sans-serif'>"
                "<h2>Farrowen 理财</h2><p>演示页面：稳健理财，随存随取。</p>"
                "<p><a href='/demo/close?backurl'>返回应用</a></p></body></html>");
    const std::string wealth = d.url("/demo/wealth.html");
    d.on("南京_CLR加密", ns::Dictionary{{"@密文", wealth}});

    // Sign-up: codes, registration (a number ending in 8888 already has a joint account, whose
    // password logs in), the form, the agreement pages and the review, which passes on refresh.
    static const char* const kAgreementPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>代售协议书</title></head>
<body style="font-family: sans-serif; margin: 12px; color: #333;">
<h2>代售协议书（演示）</h2>
<p>本协议为演示文本：商户通过本平台开展代售服务，遵守平台规则与相关法律法规。</p>
<p>请阅读后点击“签名”，在签名板上签字并提交。</p>
</body></html>
)";
    d.servePage("/agreement/personal", kAgreementPage);
    d.servePage("/agreement/merchant", kAgreementPage);
    d.on("初始化", ns::Dictionary{
                       {"@请求响应描述", "成功"},
                       {"@是否新版本", "1"},
                       {"@是否强制更新", "0"},
                       {"@描述", ""},
                       {"@返回版本名", "1.0"},
                       {"@下载地址", ""},
                       {"@@结果集1", rows({{"常见问题地址3", d.url("/faq")},
                                           {"个人签字协议地址3", d.url("/agreement/personal")},
                                           {"商户签字协议地址3", d.url("/agreement/merchant")}})}});
    d.on("下发短信验证码", ns::Dictionary{{"@请求响应描述", "验证码已发送"}, {"@md5校验码", ""}});
    d.on("下发外呼验证码", ns::Dictionary{{"@请求响应描述", "请留意来电"}, {"@md5校验码", ""}});
    d.on("BPOS_注册", [](const testsupport::PlatformRequest& r) {
        const std::string mobile = r.req["@手机号"].str();
        if (mobile.size() >= 4 && mobile.compare(mobile.size() - 4, 4, "8888") == 0 &&
            !r.req["@备注1"])
            return testsupport::PlatformReply::json(
                ns::Dictionary{{"@返回接口类型", "BPOS_注册"},
                               {"@请求响应码", "0002"},
                               {"@请求响应描述", "该手机号已有联名账户"}});
        return testsupport::PlatformReply::json(
            ns::Dictionary{{"@返回接口类型", "BPOS_注册"},
                           {"@请求响应码", "0000"},
                           {"@请求响应描述", "注册成功"},
                           {"@访问凭证", "demo-credential"},
                           {"@返回用户编号", "10002"},
                           {"@返回姓名", r.req["@姓名"].str()},
                           {"@返回手机号", mobile},
                           {"@返回身份证号", r.req["@身份证号"].str()},
                           {"@@结果集1", rows({{"信息补全标识", "0"},
                                               {"实名认证标识", "0"},
                                               {"注册签字标识", "0"},
                                               {"自拍照_身份证号审核标识", "0"}})}});
    });
    d.on("补全信息", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    // Limit raise: both business-information steps send "商户_经营信息".
    d.on("商户_经营信息", ns::Dictionary{{"@请求响应描述", "提交成功"}});
    d.on("查询审核状态", ns::Dictionary{{"@请求响应描述", "查询成功"},
                                        {"@@结果集1", rows({{"注册签字标识", "1"},
                                                            {"自拍照_身份证号审核标识", "1"},
                                                            {"储蓄卡单月代销限额", "50000"},
                                                            {"信用卡单月代销限额", "20000"}})}});
    // The limit-raise review ("@验证类型" "y") answers in turn under review, photos rejected and
    // passed; every other review keeps the registration answer above. Upgrade codes: any code is
    // taken, except "000000".
    {
        struct Turn {
            std::mutex m;
            int n = 0;
        };
        auto turn = std::make_shared<Turn>();
        d.on("查询审核状态", [turn](const testsupport::PlatformRequest& r) {
            ns::Dictionary row;
            if (r.req["@验证类型"].str() != "y") {
                row = ns::Dictionary{{"注册签字标识", "1"},
                                     {"自拍照_身份证号审核标识", "1"},
                                     {"储蓄卡单月代销限额", "50000"},
                                     {"信用卡单月代销限额", "20000"}};
            } else {
                int step;
                {
                    std::lock_guard<std::mutex> lock(turn->m);
                    step = turn->n++ % 3;
                }
                row = ns::Dictionary{{"审核标识", step == 0   ? "10"
                                                  : step == 1 ? "-1"
                                                              : "1"},
                                     {"上传必要照片标识", step == 1 ? "-1" : "1"},
                                     {"验证拍照类型", "update_improve_saleBusiness"},
                                     {"协议拍照_提交时间", "2026-12-29 10:30"},
                                     {"协议拍照_审核通过时间", step == 1 ? "2026-12-29 11:05" : ""},
                                     {"审核天数", "预计1个工作日内完成审核"},
                                     {"重拍照片", step == 1 ? "场所" : ""},
                                     {"照片中间URL", ""}};
                if (step == 1) {
                    row.set("用户提示", "门头照片模糊|店内照片缺少收银台");
                    row.set("客户端显示", "请在光线充足处拍摄门头|请拍摄带收银台的店内全景");
                }
            }
            ns::Dictionary answer{{"@返回接口类型", "查询审核状态"},
                                  {"@请求响应码", "0000"},
                                  {"@请求响应描述", "查询成功"}};
            answer.set("@@结果集1", ns::Array{ns::Value(row)});
            return testsupport::PlatformReply::json(answer);
        });
        for (const char* type : {"BPOS_验证升级码_整合版", "BPOS_验证升级码"}) {
            d.on(type, [type](const testsupport::PlatformRequest& r) {
                ns::Dictionary answer{{"@返回接口类型", type}};
                if (r.req["@升级码"].str() == "000000") {
                    answer.set("@请求响应码", "0005");
                    answer.set("@请求响应描述", "升级码无效");
                } else {
                    answer.set("@请求响应码", "0000");
                    answer.set("@请求响应描述", "验证成功");
                    answer.set("@返回备注1",
                               r.req["@备注1"].str() == "Zephra刷" ? "Zephra刷" : "Zorizizad");
                    answer.set("@@结果集1",
                               ns::Array{ns::Value(ns::Dictionary{{"提升额度标识", "1"}})});
                }
                return testsupport::PlatformReply::json(answer);
            });
        }
    }
    // Records: paged sales, statements and withdrawals, the period summary, entry details, the
    // wealth switch, withdrawal cards and the tutorial's requests.
    {
        using Row = std::function<ns::Dictionary(int)>;
        auto paged = [&d](const std::string& type, int total, Row row) {
            d.on(type, [type, total, row](const testsupport::PlatformRequest& r) {
                const int page = std::max(1, r.req["@页数"].intValue());
                ns::Array found;
                for (int i = (page - 1) * 10; i < std::min(total, page * 10); ++i)
                    found.push_back(ns::Value(row(i)));
                return testsupport::PlatformReply::json(
                    ns::Value(ns::Dictionary{{"@返回接口类型", type},
                                             {"@请求响应码", "0000"},
                                             {"@总记录数", std::to_string(total)},
                                             {"@@结果集1", ns::Value(found)}}));
            });
        };
        auto day = [](int i) { return "2026-12-" + std::to_string(10 + i % 18); };
        paged("BPOS_商户_销售记录列表", 23, [day](int i) {
            return ns::Dictionary{{"商户名称", "演示商户"},
                                  {"商户编号", "M10001"},
                                  {"交易编号", "T" + std::to_string(900 + i)},
                                  {"付款卡别", i % 2 ? "2" : "1"},
                                  {"付款卡号", "6222020200012345678"},
                                  {"付款卡开户行", "演示银行"},
                                  {"付款金额", std::to_string(100 + i * 7) + ".00"},
                                  {"交易时间", day(i) + " 10:3" + std::to_string(i % 10)},
                                  {"代售佣金", i % 3 ? "0.60" : ""},
                                  {"财富值抵扣", "1"},
                                  {"交易状态", "交易成功"},
                                  {"结算状态", i % 4 ? "2" : "1"},
                                  {"BPOS批次号", "000001"},
                                  {"BPOS凭证号", std::to_string(100000 + i)},
                                  {"BPOS终端编号", "T0010001"},
                                  {"显示按钮标识", i % 3 == 0 ? "2" : (i % 3 == 1 ? "1" : "0")},
                                  {"订单类型", i % 2 ? "Zephra刷" : "ZoriziZAD"},
                                  {"可加急结算标识", i % 5 == 0 ? "1" : "0"}};
        });
        for (const char* statement : {"BPOS_商户_收支明细", "商户_财富值明细"})
            paged(statement, 15, [day](int i) {
                return ns::Dictionary{{"操作类型", i % 3 == 0 ? "提取货款" : "货款代销"},
                                      {"插入时间", day(i) + " 09:00"},
                                      {"金额", std::to_string(50 + i) + ".00"},
                                      {"财富值", std::to_string(i + 1)},
                                      {"Gid", "G" + std::to_string(i)}};
            });
        d.on("BPOS_商户_收单汇总", ns::Dictionary{{"@收入_付款金额", "3560.00"},
                                                  {"@收入_结算金额", "3420.50"},
                                                  {"@支出金额", "1200.00"}});
        d.on("BPOS_商户_账户收支明细详情",
             ns::Dictionary{{"@@结果集1", rows({{"开始时间", "2026-12-10"},
                                                {"结束时间", "2026-12-11"},
                                                {"交易金额", "356.00"},
                                                {"结算金额", "354.20"},
                                                {"记录时间", "2026-12-12 08:00"},
                                                {"结算次数", "1"},
                                                {"开户名称", "演示商户"},
                                                {"开户行", "演示银行"},
                                                {"提取金额", "300.00"},
                                                {"提取银行账号", "6222020200012345678"},
                                                {"卡别", "借记卡"},
                                                {"提取状态", "提取成功"},
                                                {"提取申请时间", "2026-12-12 09:00"},
                                                {"提取到账时间", "2026-12-14 09:00"}})}});
        paged("BPOS_商户_提现记录", 12, [day](int i) {
            return ns::Dictionary{{"申请时间", day(i) + " 12:00"},
                                  {"提取金额", std::to_string(200 + i) + ".00"},
                                  {"银行卡号", "6222020200012345678"},
                                  {"银行卡开户行名称", "演示银行"},
                                  {"提取状态", std::to_string(i % 3 - 1)},
                                  {"预计到账时间", day(i + 2)},
                                  {"到账时间", day(i + 2)},
                                  {"失败原因", "账户状态异常"}};
        });
        d.on("财富值开关", ns::Dictionary{{"@请求响应描述", "设置成功"}});
        auto card = [](const char* no, const char* bank, const char* kind, const char* priority) {
            return ns::Value(ns::Dictionary{{"银行卡号", no},
                                            {"银行卡开户行名称", bank},
                                            {"持卡人姓名", "演示商户"},
                                            {"银行卡类型", kind},
                                            {"优先级", priority}});
        };
        d.on("BPOS_提现账户_列表",
             ns::Dictionary{
                 {"@返回备注1", ""},
                 {"@@结果集1", ns::Array{card("6222020200012345678", "演示银行", "1", "0"),
                                         card("6217000010001234", "示例银行", "1", "1")}}});
        d.on("BPOS_提现账户_默认", ns::Dictionary{{"@请求响应描述", "设置成功"}});
        d.on("BPOS_提现账户_删除", ns::Dictionary{{"@请求响应描述", "删除成功"}});
        d.on("BPOS_提现账户_添加", [](const testsupport::PlatformRequest& r) {
            return testsupport::PlatformReply::json(
                ns::Value(ns::Dictionary{{"@返回接口类型", "BPOS_提现账户_添加"},
                                         {"@请求响应码", "0000"},
                                         {"@返回银行卡号", r.req["@银行卡号"].str()},
                                         {"@返回银行卡类型", "1"},
                                         {"@返回银行卡开户行名", "演示银行"},
                                         {"@返回银行卡用户名", "演示商户"},
                                         {"@返回优先级", "1"}}));
        });
        d.on("BPOS_对公账户_添加", ns::Dictionary{{"@请求响应描述", "已提交审核"}});
        d.on("提取货款", ns::Dictionary{{"@可提现金额", "356.50"},
                                        {"@@结果集1", rows({{"银行卡号", "6222020200012345678"},
                                                            {"银行卡开户行名称", "演示银行"}})}});
        d.on("商户_跳过用户引导", ns::Dictionary{{"@请求响应描述", "成功"}});
    }
    // The Bluetooth reader's card session: card check, payment, balance, signature, receipt.
    // Each accepted card check hands out an order of its own, which is paid once.
    auto checks = std::make_shared<std::atomic<int>>(0);
    d.on(testsupport::PlatformDouble::kCardCheck, [checks](const testsupport::PlatformRequest& r) {
        return testsupport::PlatformReply::json(
            ns::Value(ns::Dictionary{{"@返回接口类型", r.type},
                                     {"@请求响应码", "0000"},
                                     {"@请求响应描述", "成功"},
                                     {"@返回备注1", "DEMO-ORDER-" + std::to_string(++*checks)}}));
    });
    const std::vector<std::pair<std::string, ns::Dictionary>> bluetooth = {
        {"KPOS_小蜂鸟_收款", ns::Dictionary{{"域55",
                                             "910A0102030405060708303072"
                                             "0600000000000000"},
                                            {"域39", "00"}}},
        {"KPOS_查询余额", ns::Dictionary{{"@银行卡余额", "1024.00"}}},
        {"订单签名", ns::Dictionary{}},
        {"电子签购单短信", ns::Dictionary{}}};
    for (const auto& [type, fields] : bluetooth) {
        ns::Dictionary reply = fields;
        reply.set("@返回接口类型", type);
        reply.set("@请求响应码", "0000");
        reply.set("@请求响应描述", "成功");
        d.on(type, [reply](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::json(reply);
        });
    }
    // Receipt-name review: no change asked for yet, then the last name sent is accepted at
    // once, so that the review screen's refresh shows the accepted state.
    struct ReceiptName {
        std::mutex lock;
        std::string accepted;
    };
    auto receiptName = std::make_shared<ReceiptName>();
    d.on("NPOS_修改小票名称", [receiptName](const testsupport::PlatformRequest& r) {
        std::lock_guard<std::mutex> guard(receiptName->lock);
        receiptName->accepted = r.req["@新小票名称"].str();
        return testsupport::PlatformReply::json(
            ns::Value(ns::Dictionary{{"@返回接口类型", "NPOS_修改小票名称"},
                                     {"@请求响应码", "0000"},
                                     {"@请求响应描述", "提交成功"}}));
    });
    d.on("NPOS_小票名称修改结果", [receiptName](const testsupport::PlatformRequest&) {
        std::lock_guard<std::mutex> guard(receiptName->lock);
        const bool asked = !receiptName->accepted.empty();
        return testsupport::PlatformReply::json(ns::Value(ns::Dictionary{
            {"@返回接口类型", "NPOS_小票名称修改结果"},
            {"@请求响应码", "0000"},
            {"@请求响应描述", "成功"},
            {"@审核结果", asked ? "1" : ""},
            {"@审核结果描述", ""},
            {"@审核时间", asked ? "2026-12-29 09:00" : ""},
            {"@旧小票名称", asked ? receiptName->accepted : std::string("演示商户")}}));
    });
    // The plug-in's result page and order confirmation: the order-status queries, the picture
    // code and its check, the utility-bill order and the voucher's signature upload.
    {
        const std::string codePicture =
            "iVBORw0KGgoAAAANSUhEUgAAAFAAAAAeCAIAAAA0IQ7mAAAATElEQVR42u3WMQ0AIAxE0cpBE4rxggkc3EYTyG"
            "tu/cPbWmOusB3vxbaAgYGBgYGBgdvA/5FyCwwMDAwMDAzcB/ZLAwMDAwMDAwNfag/kh/"
            "Sf2s0vuQAAAABJRU5ErkJggg==";
        const std::vector<std::pair<std::string, ns::Dictionary>> plugin = {
            {"消费订单状态查询", ns::Dictionary{{"@订单状态", "1"},
                                                {"@订单描述", "交易成功"},
                                                {"@银行卡号", "6222020200012345678"},
                                                {"@开户行名称", "演示银行"},
                                                {"@银行卡类型", "1"},
                                                {"@修改时间", "2026-12-29 10:00:00"},
                                                {"@消费金额", "12.34"}}},
            {"转账还款_订单查询", ns::Dictionary{{"@订单状态", "1"}, {"@订单描述", "转账成功"}}},
            {"refreshCode", ns::Dictionary{{"@验签图片", codePicture}}},
            {"转账还款_验证校验码", ns::Dictionary{}},
            {"usersign", ns::Dictionary{}}};
        for (const auto& [type, fields] : plugin) {
            ns::Dictionary reply = fields;
            reply.set("@请求类型", type);
            reply.set("@请求响应码", "1");
            reply.set("@请求响应描述", "成功");
            d.on(type, [reply](const testsupport::PlatformRequest&) {
                return testsupport::PlatformReply::json(reply);
            });
        }
        d.on("KPOS_水电煤缴费_生成订单",
             ns::Dictionary{{"@请求响应描述", "成功"}, {"@订单号", "DEMO-BILL-1"}});
    }
    // The plug-in's real-name check and limits. An identity-card number ending in "0000" has
    // used up its free attempts (the fee road), one ending in "1111" does not match; any other
    // passes. The swipe screen's status lookup finds the reader's user not checked yet.
    d.on("实名认证", [](const testsupport::PlatformRequest& r) {
        const std::string id = r.req["@身份证号"].str();
        const auto endsWith = [&](const char* tail) {
            return id.size() >= 4 && id.compare(id.size() - 4, 4, tail) == 0;
        };
        ns::Dictionary reply{{"@请求类型", "实名认证"}};
        if (r.req["@认证类型"].str() != "2") {
            reply.set("@请求响应码", "-1");
            reply.set("@请求响应描述", "该刷卡器用户尚未实名认证");
        } else if (endsWith("0000")) {
            reply.set("@请求响应码", "-2");
            reply.set("@请求响应描述", "免费实名认证次数超限");
        } else if (endsWith("1111")) {
            reply.set("@请求响应码", "-1");
            reply.set("@请求响应描述", "姓名与身份证号码不一致");
        } else {
            reply.set("@请求响应码", "1");
            reply.set("@请求响应描述", "认证成功");
            reply.set("@认证人姓名", r.req["@真实姓名"].str());
            reply.set("@认证身份证号", id);
            reply.set("@返回小蜂鸟编号", r.req["@小蜂鸟编号"].str());
            reply.set("@实名认证标识", "1");
            reply.set("@提额标识", "0");
        }
        return testsupport::PlatformReply::json(reply);
    });
    d.on("查询提额状态", ns::Dictionary{{"@请求类型", "查询提额状态"},
                                        {"@请求响应码", "1"},
                                        {"@请求响应描述", "查询成功"},
                                        {"@提额状态", "0"},
                                        {"@实名认证标识", "1"},
                                        {"@实名认证收费标识", "0"},
                                        {"@日累计转账额度", "50000.00"},
                                        {"@当日已转出", "0.00"},
                                        {"@月累计转账额度", "200000.00"},
                                        {"@当月已转出", "0.00"},
                                        {"@单笔转账限额", "20000.00"},
                                        {"@单笔还账限额", "20000.00"}});
    // The cardholder's receipt phone after a card transaction (its answer is not read).
    d.on("uploadphone", ns::Dictionary{{"rescode", "1"}, {"resmsg", "成功"}});
    // The headset-jack card road (the demo reader driver, setting "headsetDriver" "demo"): the
    // driver table for readers numbered 22010..., their keys, the online card check, payment,
    // balance and transfer answers, and the collection screen's order numbers.
    {
        d.on("drivers", [](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::text(
                R"({"rescode":"1","adx":[{"type":"22010","name":"演示刷卡器","os":"iphone",)"
                R"("drivertype":"T","driverversion":"26","driver":"demo","eqstyle":"2"}]})");
        });
        d.on("downloadkey", [](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::text(
                R"({"rescode":"1","publickey":"DEMO-PUBLIC","privatekey":"DEMO-PRIVATE"})");
        });
        ns::Dictionary pay{{"@返回接口类型", "KPOS_小蜂鸟_收款"},
                           {"@请求响应码", "0000"},
                           {"@请求响应描述", "成功"},
                           {"@返回订单号", "DEMO-PAY-1"},
                           {"@返回银行卡号", "622202******0123"},
                           {"@开户行名称", "演示银行"},
                           {"@银行卡类型", "1"},
                           {"@返回消费金额", "12.50"},
                           {"域55",
                            "910A0102030405060708303072"
                            "0600000000000000"},
                           {"域39", "00"}};
        d.on("KPOS_小蜂鸟_收款", [pay](const testsupport::PlatformRequest&) {
            return testsupport::PlatformReply::json(ns::Value(pay));
        });
        d.on("KPOS_查询余额", [](const testsupport::PlatformRequest& r) {
            // The headset road's balance query speaks the plug-in road's codes.
            const bool plugin =
                !r.req["@磁道信息"].str().empty() && r.req["@加密类型"].str() == "T";
            return testsupport::PlatformReply::json(
                ns::Value(ns::Dictionary{{"@返回接口类型", "KPOS_查询余额"},
                                         {"@请求类型", "KPOS_查询余额"},
                                         {"@请求响应码", plugin ? "1" : "0000"},
                                         {"@请求响应描述", "成功"},
                                         {"@返回银行卡号", "6222021234567890123"},
                                         {"@银行卡余额", "1024.00"},
                                         {"@开户行名称", "演示银行"},
                                         {"@银行卡类型", "1"},
                                         {"@查询时间", "2026-12-29 10:00:00"}}));
        });
        d.on("转账还款_刷卡联网验证",
             ns::Dictionary{{"@请求类型", "转账还款_刷卡联网验证"}, {"@请求响应码", "1"}});
        d.on("转账还款_转账还款", ns::Dictionary{{"@请求类型", "转账还款_转账还款"},
                                                 {"@请求响应码", "1"},
                                                 {"@订单状态", "1"},
                                                 {"@订单描述", "转账成功"}});
        d.on("消费验证付款人姓名",
             ns::Dictionary{{"@请求类型", "消费验证付款人姓名"}, {"@请求响应码", "1"}});
        d.on("KPOS_小蜂鸟获取订单号", ns::Dictionary{{"@订单号", "DEMO-ORDER-2"}});
        d.on("KPOS_微支付获取订单号", ns::Dictionary{{"@订单号", "DEMO-WX-1"},
                                                     {"@应用key", "DEMO-KEY"},
                                                     {"@公众号ID", "wxdemo"},
                                                     {"@时间戳", "1798804800"},
                                                     {"@随机字符串", "demo-nonce"}});
    }
    // Funds: the withdrawal overview with two withdrawal cards, the withdrawal order, the
    // automatic-withdrawal switch, the account overview, a sale's refund and void.
    {
        auto card = [](const char* no, const char* bank, const char* gid) {
            return ns::Value(
                ns::Dictionary{{"银行卡号", no}, {"银行卡开户行名称", bank}, {"logGid", gid}});
        };
        d.on("BPOS_提取货款",
             ns::Dictionary{{"@可提现金额", "356.50"},
                            {"@是否需要拍照", "0"},
                            {"@返回备注1", "120.00"},
                            {"@返回备注2", "0.00"},
                            {"@返回备注3", "0"},
                            {"@返回备注4", "0"},
                            {"@@结果集1", ns::Array{card("6222020200012345678", "演示银行", "C1"),
                                                    card("6225881234567890", "示例银行", "C2")}},
                            {"@@结果集2", ns::Value(ns::Array{})}});
        d.on("BPOS_提现_任务", [](const testsupport::PlatformRequest& r) {
            // As the platform does, no more than the funds the overview offers.
            if (!(r.req["@提现金额"].doubleValue() <= 356.50))
                return testsupport::PlatformReply::json(
                    ns::Dictionary{{"@请求响应码", "0001"},
                                   {"@返回接口类型", "BPOS_提现_任务"},
                                   {"@请求响应描述", "提现金额超过可提现金额"}});
            return testsupport::PlatformReply::json(
                ns::Dictionary{{"@请求响应码", "0000"},
                               {"@返回接口类型", "BPOS_提现_任务"},
                               {"@请求响应描述", "成功"},
                               {"@订单号", "TX20261229001"},
                               {"@申请时间", "2026-12-29 10:00:00"},
                               {"@订单状态", "1"},
                               {"@返回提取金额", r.req["@提现金额"].str()},
                               {"@预计到账时间", "2026-12-30"},
                               {"@返回银行卡开户行名称", "演示银行"},
                               {"@返回银行卡类型", "借记卡"},
                               {"@返回银行卡号", r.req["@银行卡号"].str()},
                               {"@返回持卡人姓名", "张三"}});
        });
        d.on("T2提现开关", ns::Dictionary{{"@请求响应描述", "设置成功"}});
        d.on("BPOS_商户_账户概览",
             ns::Dictionary{
                 {"@请求响应描述", "成功"},
                 {"@商户名称", "演示商户"},
                 {"@账户总额", "476.50"},
                 {"@可提现金额", "356.50"},
                 {"@@结果集1",
                  ns::Array{
                      ns::Value(ns::Dictionary{{"账户类型", "货款账户"}, {"余额", "356.50"}}),
                      ns::Value(ns::Dictionary{{"账户类型", "财富值账户"}, {"余额", "120.00"}})}}});
        d.on("BPOS_订单号付款_退款", ns::Dictionary{{"@请求响应描述", "退款申请已提交"}});
        d.on("订单号付款_撤销", ns::Dictionary{{"@请求响应描述", "撤销申请已提交"}});
    }
    // The transfer and repayment form's agreement and help pages, under the OEM host.
    {
        const auto page = [](const std::string& title, const std::string& text) {
            return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                   "</title></head>\n<body style=\"font-family: sans-serif; margin: 12px; "
                   "color: #333;\">\n<h2>" +
                   title + "（演示）</h2>\n<p>" + text + "</p>\n</body></html>\n";
        };
        d.servePage(
            "/business/gxq/transferNoticel.html",
            page("业务协议", "本页为演示文本：转账汇款与信用卡还款的业务规则以平台公告为准。"));
        d.servePage("/business/agreementAccount.html",
                    page("协议账户", "本页为演示文本：协议账户由平台审核后用于转账收款。"));
        d.servePage(
            "/business/transfer.html",
            page("转账常见问题", "本页为演示文本：转账一般在两小时内到账，遇到问题请联系客服。"));
        d.servePage("/business/CreditCardPayments.html",
                    page("还款常见问题", "本页为演示文本：信用卡还款以发卡行入账时间为准。"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool https = argc > 1 && std::strcmp(argv[1], "--https") == 0;
    testsupport::PlatformDouble d(https ? testsupport::PlatformDouble::Scheme::Https
                                        : testsupport::PlatformDouble::Scheme::Http);
    if (!d.ok()) {
        std::fprintf(stderr, "tolvane-demo-platform: could not start\n");
        return 1;
    }
    // Money faults are refused with an error code and printed; there is no test to fail.
    d.setFailsTestOnViolation(false);
    addDemoAnswers(d);
    std::printf("%s\n", d.url().c_str());
    if (https) std::printf("CA file: %s\n", d.caFile().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::size_t reported = 0;
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto seen = d.requests();
        for (; reported < seen.size(); ++reported)
            std::printf("%s %s\n", seen[reported].path.c_str(), seen[reported].type.c_str());
        for (const auto& fault : d.takeViolations()) std::printf("refused: %s\n", fault.c_str());
        std::fflush(stdout);
    }
    return 0;
}
