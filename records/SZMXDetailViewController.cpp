#include "records/SZMXDetailViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "records/CardNumberText.h"
#include "records/RecordViews.h"
#include "widgets/FormRow.h"

using namespace core;

namespace records {

SZMXDetailViewController::SZMXDetailViewController() { setNavBarBtn_Detegate(this); }

std::vector<std::pair<std::string, std::string>> SZMXDetailViewController::rowsFor(
    const ns::Dictionary& entry) {
    const ns::Value e(entry);
    auto t = [&](const char* key) { return e[key].stringValue(); };
    auto yuan = [&](const char* key) { return t(key) + "元"; };
    const std::string op = t("操作类型");
    if (op == "货款代销")
        return {{"开始时间：", t("开始时间")},    {"结束时间：", t("结束时间")},
                {"交易金额：", yuan("交易金额")}, {"结算金额：", yuan("结算金额")},
                {"记录时间：", t("记录时间")},    {"结算次数：", t("结算次数")}};
    if (op == "提取货款")
        return {{"开户名称：", t("开户名称")},
                {"开户行：", t("开户行")},
                {"提取金额：", yuan("提取金额")},
                {"提取银行账号：", t("开户行") + "(" + lastFour(t("提取银行账号")) + ")"},
                {"卡别：", t("卡别")},
                {"提取状态：", t("提取状态")},
                {"提取申请时间：", t("提取申请时间")},
                {"提取到账时间：", t("提取到账时间")}};
    if (op == "代销撤销" || op == "代销退款")
        return {{"交易号：", t("交易号")},        {"金额：", yuan("金额")},
                {"银行卡号：", t("银行卡号")},    {"卡别：", t("卡别")},
                {"交易状态：", t("交易状态")},    {"交易手续费：", yuan("交易手续费")},
                {"结算金额：", yuan("结算金额")}, {"交易时间：", t("交易时间")}};
    return {};
}

double layoutValueRows(ui::View& into, const std::vector<std::pair<std::string, std::string>>& rows,
                       double y, double width) {
    const ui::Font font = ui::Font::systemFontOfSize(17);
    auto divider = ui::Image::imageNamed("fengexian");
    for (const auto& [title, value] : rows) {
        y += widgets::addFittedRow(into, recordLabel(ui::Rect(), title, font),
                                   recordLabel(ui::Rect(), value, font), 10, y, 300, width - 10, 30)
                 .value;
        if (!title.empty() && !value.empty()) {
            widgets::addRule(into, "fengexian",
                             ui::Rect(0, y, 320, divider ? divider->size().height : 1));
            y += 2;
        }
    }
    return y;
}

void SZMXDetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    // The rows sit in a scroll view so that long entries can be read to the end.
    scrollView_ = valueRowsPage(rowsFor(dict_), MarginTop);
    view()->addSubview(scrollView_);
}

std::shared_ptr<ui::ScrollView> valueRowsPage(
    const std::vector<std::pair<std::string, std::string>>& rows, double top) {
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    auto page =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    page->setBackgroundColor(ui::Color::clearColor());
    const double y = layoutValueRows(*page, rows, top, app.size.width);
    page->setContentSize(ui::Size{320, y + 55});
    return page;
}

void SZMXDetailViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
