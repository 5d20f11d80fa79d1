// The peer of the start-up comparison: a plain Qt window of the login window's size with one
// label, which prints "first paint <resident kB> <threads>" once it has been painted.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <string>

namespace {

// "<resident kB> <threads>" of this process, from /proc (as the application reports it).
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

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) return;
        reported_ = true;
        QTimer::singleShot(0, [] {
            std::printf("first paint %s\n", residentAndThreads().c_str());
            std::fflush(stdout);
        });
    }

  private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(320, 568);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Hello"));
    window.show();
    return app.exec();
}
