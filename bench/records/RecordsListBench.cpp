// Scrolling a records list of 5,000 loaded rows: laying out and painting one screen of rows after
// a scroll, against a plain Qt list view showing the same rows in the same run; and the memory
// the 5,000 rows add to the list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/uikit/Window.h"
#include "records/RecordCell.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/PullRefreshTableView.h"

using namespace records;

namespace {

constexpr int kRows = 5000;
double recordsNsPerScreen = 0;
double qtNsPerScreen = 0;

struct Sale {
    std::string title, time, amount, state;
};

std::vector<Sale> sales() {
    std::vector<Sale> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        out.push_back(
            {i % 2 ? "Zephra刷" : "ZoriziZAD",
             "2026-12-" + std::to_string(10 + i % 18) + " 10:" + std::to_string(10 + i % 50),
             std::to_string(100 + i) + ".00元", i % 5 ? "交易成功" : "可加急结算"});
    return out;
}

// The rows as the sales list fills them.
class SalesSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    explicit SalesSource(const std::vector<Sale>& rows) : rows_(rows) {}
    long tableViewNumberOfRowsInSection(ui::TableView*, long) override {
        return static_cast<long>(rows_.size());
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return RecordCell::kRowHeight;
    }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                        ui::IndexPath p) override {
        auto cell = RecordCell::dequeue(t);
        const Sale& s = rows_[static_cast<std::size_t>(p.row)];
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->label(RecordCell::kTitle)->setText(s.title);
        cell->label(RecordCell::kTime)->setText(s.time);
        cell->label(RecordCell::kAmount)->setText(s.amount);
        cell->label(RecordCell::kState)->setText(s.state);
        cell->place(RecordCell::kAmount, -20);
        cell->place(RecordCell::kState, -20);
        cell->stripe(p.row, "listCellBged");
        return cell;
    }

  private:
    const std::vector<Sale>& rows_;
};

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

ui::test::UiDriver* driver = nullptr;

void BM_RecordsListScroll(benchmark::State& state) {
    const double before = residentMB();
    const std::vector<Sale> rows = sales();
    SalesSource source(rows);
    auto table = std::make_shared<widgets::PullRefreshTableView>(ui::Rect(0, 0, 320, 504));
    table->setDataSource(&source);
    table->setDelegate(&source);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    driver->show(table);
    table->reloadData();
    driver->window().layoutIfNeeded();
    // Through the whole list once, so that everything a long list keeps is there.
    for (double y = 0; y < kRows * RecordCell::kRowHeight; y += 504) {
        table->setContentOffset(ui::Point{0, y});
        table->layoutIfNeeded();
    }
    state.counters["rows_MB"] = residentMB() - before;
    state.counters["cells_alive"] = static_cast<double>(table->visibleCells().size());
    double y = 0;
    for (auto _ : state) {
        y += 7 * RecordCell::kRowHeight + 13;
        if (y > (kRows - 20) * RecordCell::kRowHeight) y = 0;
        table->setContentOffset(ui::Point{0, y});
        driver->window().layoutIfNeeded();
        if (state.range(0)) {
            auto shot = driver->window().snapshot();
            benchmark::DoNotOptimize(shot);
        }
    }
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}
BENCHMARK(BM_RecordsListScroll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_QtListViewScroll(benchmark::State& state) {
    static const std::vector<Sale> rows = sales();
    QStandardItemModel model;
    for (const Sale& s : rows) {
        auto* item = new QStandardItem(
            QString::fromStdString(s.title + "    " + s.amount + "\n" + s.time + "    " + s.state));
        item->setSizeHint(QSize(640, 110));
        model.appendRow(item);
    }
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    QFont font = view.font();
    font.setPixelSize(32);
    view.setFont(font);
    view.resize(640, 1136);
    view.show();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row += 7;
        if (row > kRows - 20) row = 0;
        view.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
        QPixmap shot = view.grab();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_QtListViewScroll)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time per screen for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double ns = r.GetAdjustedRealTime() * 1e6;  // reported in milliseconds
            if (r.benchmark_name().find("RecordsListScroll/1") != std::string::npos)
                recordsNsPerScreen = ns;
            if (r.benchmark_name().find("QtListView") != std::string::npos) qtNsPerScreen = ns;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::test::UiDriver uiDriver(false);
    driver = &uiDriver;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (recordsNsPerScreen > 0 && qtNsPerScreen > 0)
        std::printf(
            "records list / plain Qt list view, per screen after a scroll: %.2fx (target: "
            "at most 2x)\n",
            recordsNsPerScreen / qtNsPerScreen);
    return 0;
}
