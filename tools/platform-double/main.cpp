// Starts the loopback platform double with a few demo answers and prints where it listens.
//
//     platform-double [--https]
//
// Point the application at it with POS_OEMHOST / POS_POSCENTERHOST set to the printed URL (and
// POS_SERVERCAFILE to the printed CA file over HTTPS). Ctrl-C stops it.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tests/support/platform/PlatformDouble.h"

namespace {

// The only state the handler shares with main's loop. A signal handler may write little else than
// a volatile sig_atomic_t, so it sets the flag and leaves the stopping to the loop.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

// Registers canned answers under the request names they serve. The "drivers" answer reports its
// result in "resultcode", where the others use "@请求响应描述".
void addDemoAnswers(testsupport::PlatformDouble& d) {
    d.on("初始化",
         ns::Dictionary{{"@请求响应描述", "成功"},
                        {"@@结果集1",
                         ns::Array{ns::Dictionary{{"名称", "常见问题"},
                                                  {"地址", "https://oem.tolvane.example/faq"}}}}});
    d.on("BPOS_登录", ns::Dictionary{{"@请求响应描述", "登录成功"},
                                     {"@返回用户编号", "10001"},
                                     {"@访问凭证", "demo-credential"},
                                     {"@商户名称", "演示商户"},
                                     {"信息补全标识", "1"},
                                     {"实名认证标识", "1"},
                                     {"注册签字标识", "1"},
                                     {"自拍照_身份证号审核标识", "1"}});
    d.on("BPOS_商户_刷新首页", ns::Dictionary{{"@请求响应描述", "成功"}, {"@可用余额", "0.00"}});
    d.on("drivers", ns::Dictionary{{"resultcode", "1"}, {"adx", ns::Array{}}});
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at; anything but "--https" gives plain HTTP.
    const bool https = argc > 1 && std::strcmp(argv[1], "--https") == 0;
    testsupport::PlatformDouble d(https ? testsupport::PlatformDouble::Scheme::Https
                                        : testsupport::PlatformDouble::Scheme::Http);
    if (!d.ok()) {
        std::fprintf(stderr, "platform-double: could not start\n");
        return 1;
    }
    // The answers go in before the URL is printed, so a client started on seeing the URL already
    // finds them.
    addDemoAnswers(d);
    std::printf("%s\n", d.url().c_str());
    if (https) std::printf("CA file: %s\n", d.caFile().c_str());
    // Piped output is buffered in blocks, so without this flush a script waiting for the URL could
    // wait indefinitely.
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::size_t reported = 0;
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The list holds the requests so far and reported is how many are printed: with 2 printed
        // and 5 seen, entries 2 to 4 follow.
        const auto seen = d.requests();
        for (; reported < seen.size(); ++reported)
            std::printf("%s %s %s%s\n", seen[reported].method.c_str(), seen[reported].path.c_str(),
                        seen[reported].type.c_str(),
                        seen[reported].signatureValid ? "" : " (unsigned or bad signature)");
        std::fflush(stdout);
    }
    return 0;
}
