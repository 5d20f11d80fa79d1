// Scrolling a records list of 5,000 loaded rows: laying out and painting one screen of rows after
// a scroll, against a plain Qt list view showing the same rows, the two sides interleaved; and
// the memory the 5,000 rows add to the list.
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

#include "bench/Compare.h"
#include "platform/uikit/Window.h"
#include "records/RecordCell.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/PullRefreshTableView.h"

using namespace records;

namespace {

// Both sides take their data size and their wrap-around point from this.
constexpr int kRows = 5000;

struct Sale {
    std::string title, time, amount, state;
};

// Every value follows from the index, so each run shows the same list. Row 7 gets day 17, minute
// 17 and amount 107.00. Adding 10 keeps days within 10 to 27 and minutes within 10 to 59, always
// two digits.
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
    // Only a reference is kept, so the vector must outlive the source and keep its rows.
    explicit SalesSource(const std::vector<Sale>& rows) : rows_(rows) {}
    long tableViewNumberOfRowsInSection(ui::TableView*, long) override {
        return static_cast<long>(rows_.size());
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return RecordCell::kRowHeight;
    }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                        ui::IndexPath p) override {
        // Each label is set on every call, so a cell that showed another row before carries none
        // of its texts over.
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

// The file counts in pages, and the resident count is its second field; the first is read only to
// get past it. 25,000 pages of 4,096 bytes give 102.4. The figure is for the whole process, so
// only a difference between two calls is useful, and an unreadable file gives 0.
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Our list: the records screen's table of cells over the rows.
class RecordsSide {
  public:
    RecordsSide(ui::test::UiDriver& driver, const std::vector<Sale>& rows)
        : driver_(driver), source_(rows) {
        // Taken after the driver and the row strings exist, so neither counts towards the growth
        // measured below.
        const double before = residentMB();
        table_ = std::make_shared<widgets::PullRefreshTableView>(ui::Rect(0, 0, 320, 504));
        table_->setDataSource(&source_);
        table_->setDelegate(&source_);
        table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        driver_.show(table_);
        table_->reloadData();
        driver_.window().layoutIfNeeded();
        // Through the whole list once, so that everything a long list keeps is there.
        for (double y = 0; y < kRows * RecordCell::kRowHeight; y += 504) {
            // The step of 504 equals the table's height, so successive screens meet without a gap.
            table_->setContentOffset(ui::Point{0, y});
            table_->layoutIfNeeded();
        }
        rowsMB_ = residentMB() - before;
        // Counts the cells visible at the last offset of the pass above.
        cellsAlive_ = table_->visibleCells().size();
    }
    // The table was handed to the driver as a shared pointer and may live on after source_ is
    // gone, so its pointers to source_ are cleared here.
    ~RecordsSide() {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
    // A scroll by a few rows, then the screen laid out and, when asked, painted.
    void scroll(bool painted) {
        // The extra 13 shifts where rows meet the top edge from call to call, so screens don't all
        // start on a row boundary. The position carries over between painted and unpainted calls.
        y_ += 7 * RecordCell::kRowHeight + 13;
        // Going back to the top once fewer than 20 rows lie below the offset keeps the screen from
        // running past the end.
        if (y_ > (kRows - 20) * RecordCell::kRowHeight) y_ = 0;
        table_->setContentOffset(ui::Point{0, y_});
        driver_.window().layoutIfNeeded();
        if (painted) bench::keep(driver_.window().snapshot());
    }
    double rowsMB() const { return rowsMB_; }
    std::size_t cellsAlive() const { return cellsAlive_; }

  private:
    ui::test::UiDriver& driver_;
    SalesSource source_;
    std::shared_ptr<widgets::PullRefreshTableView> table_;
    double y_ = 0;
    double rowsMB_ = 0;
    std::size_t cellsAlive_ = 0;
};

// The peer: a plain Qt list view of the same rows, scrolled by as many rows and grabbed.
class QtSide {
  public:
    explicit QtSide(const std::vector<Sale>& rows) {
        for (const Sale& s : rows) {
            // The model takes ownership of the item in appendRow, so nothing here deletes it.
            auto* item = new QStandardItem(QString::fromStdString(
                s.title + "    " + s.amount + "\n" + s.time + "    " + s.state));
            item->setSizeHint(QSize(640, 110));
            model_.appendRow(item);
        }
        // Lets the view take one item's size for all rows instead of measuring each of them.
        view_.setUniformItemSizes(true);
        view_.setModel(&model_);
        QFont font = view_.font();
        font.setPixelSize(32);
        view_.setFont(font);
        view_.resize(640, 1136);
        view_.show();
        // Handles the events of the first show now, so that they don't fall into the first timed
        // scroll.
        QApplication::processEvents();
    }
    // Starts at row 7 and goes up to 4977; the next step, 4984, is past 4980 and returns to row 0.
    // The grab forces the view to lay out and paint.
    void scroll() {
        row_ += 7;
        if (row_ > kRows - 20) row_ = 0;
        view_.scrollTo(model_.index(row_, 0), QAbstractItemView::PositionAtTop);
        bench::keep(view_.grab());
    }

  private:
    // Declared before view_, so it is destroyed after the view that points to it.
    QStandardItemModel model_;
    QListView view_;
    int row_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the application object is created, so this must come first. The
    // 0 leaves a value already set in the environment in place.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    bench::readOptions(argc, argv);
    ui::test::UiDriver driver(false);
    const std::vector<Sale> rows = sales();
    // Built before the Qt side, whose items would otherwise already be in memory and could blur
    // the growth measured for our rows.
    RecordsSide ours(driver, rows);
    QtSide theirs(rows);
    std::printf(
        "records list of %d rows vs a plain Qt list view, medians of %d interleaved "
        "repetitions\n",
        kRows, bench::options().repetitions);
    std::printf("  the %d rows add %.1f MB; %zu cells alive\n", kRows, ours.rowsMB(),
                ours.cellsAlive());
    auto layoutOnly = [&] { ours.scroll(false); };
    // One batch size serves every repetition, so the samples are alike and their median is
    // meaningful. This timing has no peer and doesn't affect met.
    const long n = bench::batchCount(layoutOnly);
    std::vector<double> laidOut;
    for (int r = 0; r < bench::options().repetitions; ++r)
        laidOut.push_back(bench::secondsPerCall(layoutOnly, n));
    std::printf("  (laid out without painting: ours %s per screen)\n",
                bench::human(bench::median(laidOut)).c_str());
    // The result chooses only the closing message; the exit code is 0 either way.
    const bool met = bench::printTimeRatio(
        "screen after a scroll, laid out and painted",
        bench::compare([&] { ours.scroll(true); }, [&] { theirs.scroll(); }), 2);
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
