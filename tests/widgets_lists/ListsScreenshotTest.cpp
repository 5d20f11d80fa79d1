#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/model/KVModels.h"
#include "core/model/Transfer.h"
#include "tests/support/ui/UiDriver.h"
#include "widgets/KVListView.h"
#include "widgets/LabelTableView.h"
#include "widgets/PullRefreshTableView.h"
#include "widgets/RichLabel.h"

using namespace ui;
using namespace core;
using namespace widgets;

namespace {

struct Rows : TableViewDataSource, TableViewDelegate, PullRefreshTableViewDelegate {
    long tableViewNumberOfRowsInSection(TableView*, long) override { return 4; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView*, IndexPath p) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "");
        cell->textLabel()->setText("交易记录 " + std::to_string(p.row + 1) + "    ¥100.00");
        return cell;
    }
    void pullRefreshTableViewDidTriggerRefresh(PullRefreshTableView*) override {}
    void pullRefreshTableViewDidTriggerLoadMore(PullRefreshTableView*) override {}
};

struct Shot {
    const char* name;
    std::function<ViewPtr()> make;
};

}  // namespace

TEST(ListWidgetsScreenshots, EachWidgetDrawsSomething) {
    Rows rows;
    test::UiDriver driver;
    const Shot shots[] = {
        {"widget-pull-table-loading",
         [&rows] {
             auto t = std::make_shared<PullRefreshTableView>(Rect(0, 0, 320, 400));
             t->setPullDelegate(&rows);
             t->setDelegate(&rows);
             t->setDataSource(&rows);
             t->setPullArrowImage(Image::imageWithColor(Color::grayColor(), {10, 30}));
             t->reloadData();
             t->layoutIfNeeded();
             t->setPullRefreshTableIsLoadingMore(true);
             return t;
         }},
        {"widget-rich-label",
         [] {
             auto l = std::make_shared<RichLabel>(Rect(10, 20, 300, 120));
             l->setText(
                 "<b>月收款限额</b> <font color=#FF0000 size=20>50000元</font><br><u>单笔</u> "
                 "<i>5000元</i>，详见<a href=http://pos.example/help>帮助</a>");
             return l;
         }},
        {"widget-kv-list",
         [] {
             auto k1 = std::make_shared<KVModels>();
             k1->setKeyText("交易金额");
             k1->setValueText("100.00元");
             auto k2 = std::make_shared<KVModels>();
             k2->setKeyText("交易时间");
             k2->setValueText("2026-12-26 08:00:00");
             return std::make_shared<KVListView>(Rect(10, 20, 300, 200),
                                                 std::vector<std::shared_ptr<KVModels>>{k1, k2}, 0);
         }},
        {"widget-payee-table",
         [] {
             auto p = std::make_shared<Transfer>();
             p->setPayeeName("张三");
             p->setPayeeAccount("6225881234567890");
             auto t = std::make_shared<LabelTableView>(Rect(0, 0, 320, 200), TableViewStyle::Plain,
                                                       std::vector<std::shared_ptr<Transfer>>{p, p},
                                                       "", 64);
             return t;
         }},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ViewPtr v = s.make();
        driver.show(v);
        driver.advance(0.3);
        std::string path = driver.saveScreenshot(s.name);
        ASSERT_FALSE(path.empty());
        ImagePtr img = Image::imageWithContentsOfFile(path);
        ASSERT_NE(img, nullptr);
        Rect area = v->convertRectToView(v->bounds(), nullptr);
        EXPECT_FALSE(test::UiDriver::isBlankIn(*img, area));
    }
}
