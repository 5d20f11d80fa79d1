#include "records/TQdetailViewController.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "records/CardNumberText.h"
#include "records/RecordViews.h"
#include "records/SZMXDetailViewController.h"

using namespace core;

namespace records {

TQdetailViewController::TQdetailViewController() { setNavBarBtn_Detegate(this); }

std::vector<std::pair<std::string, std::string>> TQdetailViewController::rowsFor(
    const ns::Dictionary& record) {
    const ns::Value r(record);
    auto t = [&](const char* key) { return r[key].stringValue(); };
    std::string status, fifthLabel, fifthValue;
    switch (r["提取状态"].intValue()) {
        case 0:
            status = "正在提取";
            fifthLabel = "到账时间：";
            fifthValue = t("预计到账时间");
            break;
        case 1:
            status = "提取成功";
            fifthLabel = "到账时间：";
            fifthValue = t("到账时间");
            break;
        case -1:
            status = "提取失败（" + t("失败原因") + "）";
            break;
        default:
            status = t("提取状态");
            fifthValue = t("预计到账时间");
            break;
    }
    return {{"提取金额：", t("提取金额") + "元"},
            {"提取账户：", t("银行卡开户行名称") + "(" + lastFour(t("银行卡号")) + ")"},
            {"申请时间：", t("申请时间")},
            {"提取状态：", status},
            {fifthLabel, fifthValue}};
}

void TQdetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    scrollView_ = valueRowsPage(rowsFor(dict_), MarginTop);
    view()->addSubview(scrollView_);
}

void TQdetailViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
