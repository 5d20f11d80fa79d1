// The entry point: settings from the command line, then the application loop with AppDelegate.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Application.h"

namespace {

// "<resident kB> <threads>" of this process, from /proc.
std::string residentAndThreads() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return "0 0";
    char line[256];
    long rss = 0, threads = 0;
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld", &rss);
        std::sscanf(line, "Threads: %ld", &threads);
    }
    std::fclose(f);
    return std::to_string(rss) + " " + std::to_string(threads);
}

// With POS_REPORT_FIRST_PAINT set, prints "first paint <resident kB> <threads>" once the first
// window has been painted (the start-up benchmark waits for that line).
class FirstPaintReporter : public QObject {
  public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                std::printf("first paint %s\n", residentAndThreads().c_str());
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(object, event);
    }

  private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::Parsed parsed = app::parse(args);
    const std::string program = argc > 0 ? argv[0] : "tolvane-pos";
    if (parsed.help) {
        std::fputs(app::usage(program).c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                     app::usage(program).c_str());
        return 2;
    }
    app::apply(parsed);
    for (const char* key : {"serverCAFile", "httpCAFile"})  // a missing CA file refuses all TLS
        if (auto ca = ns::Settings::shared().string(key);
            !ca.empty() && !std::filesystem::exists(ca))
            std::fprintf(stderr, "%s: the %s setting names a missing file: %s\n", program.c_str(),
                         key, ca.c_str());

    ui::Application& app = ui::Application::sharedApplication();
    if (std::getenv("POS_REPORT_FIRST_PAINT"))
        QCoreApplication::instance()->installEventFilter(new FirstPaintReporter);
    // No browser to hand over to: say which address the application would open.
    app.setOpenURLHandler([](const std::string& url) {
        std::printf("open: %s\n", url.c_str());
        std::fflush(stdout);
        return true;
    });
    app::setExitHandler([&app](int status) {
        if (status != EXIT_SUCCESS) std::exit(status);
        app.quit();
    });
    return ui::Application::main(argc, argv, std::make_shared<app::AppDelegate>());
}
