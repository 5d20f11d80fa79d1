#include "transfer/AccountListViewController.h"

#include "core/request/ResponseCode.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/AccountConfimViewController.h"
#include "transfer/AgreementRoad.h"
#include "widgets/ProgressHUD.h"

using namespace core;

namespace transfer {

namespace {

std::string text(const ns::Value& v) { return AgreementRoad::text(v); }
void errorAlert(const std::string& message) { AgreementRoad::errorAlert(message); }

}  // namespace

void AccountListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "添加", ui::BarButtonItemStyle::Plain, [weak, this](ui::BarButtonItem*) {
            if (weak.lock()) addAction();
        }));
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);
    reloadRows();
}

void AccountListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (text(dInfoDict_["isLoadList"]) == "YES") {
        dInfoDict_.set("isLoadList", "NO");
        reqList();
    }
}

std::string AccountListViewController::rowText(const ns::Value& row) {
    std::string s = getMaskCardNo(text(row["收款卡号"]));
    const std::string name = text(row["收款人姓名"]);
    if (!name.empty()) s += "  " + name;
    return s;
}

void AccountListViewController::reloadRows() {
    for (const auto& b : rowButtons_) b->removeFromSuperview();
    rowButtons_.clear();
    double y = 10;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    for (std::size_t i = 0; i < requestListArray_.size(); ++i) {
        auto b = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
        b->setTitle(rowText(requestListArray_[i]), ui::ControlStateNormal);
        b->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
        b->setBackgroundColor(ui::Color::whiteColor());
        b->addTarget(
            [weak, this, i](ui::Control*) {
                if (weak.lock()) reqDetail(i);
            },
            ui::ControlEventTouchUpInside);
        scrollView_->addSubview(b);
        rowButtons_.push_back(b);
        y += 50;
    }
    scrollView_->setContentSize(ui::Size{320, y});
}

void AccountListViewController::showOverlay() {
    auto* nav = navigationController();
    auto hud = widgets::ProgressHUD::showHUDAddedTo(nav ? nav->view().get() : view().get(), true);
    if (hud) hud->setLabelText("处理中，请稍候");
    setHUD(hud);
}

void AccountListViewController::failed() {
    if (HUD()) HUD()->hide(true);
    errorAlert("网络连接超时");
}

void AccountListViewController::reqList() {
    showOverlay();
    ns::Dictionary dict{{"type", kListQuery},
                        {"@商户编号", AgreementRoad::partner()},
                        {"@小蜂鸟编号", text(dInfoDict_["number"])}};
    for (const char* k : {"@是否存在标识", "@请求类型", "@请求响应码", "@请求响应描述", "@@结果集"})
        dict.set(k, "?");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    AgreementRoad::send(
        dict, kListQuery, weak,
        [weak, this](const ns::Value& a) {
            if (weak.lock()) onList(a);
        },
        [weak, this] {
            if (weak.lock()) failed();
        });
}

void AccountListViewController::onList(const ns::Value& answer) {
    if (HUD()) HUD()->hide(true);
    if (response::code(answer) != "1") return errorAlert(response::description(answer));
    const ns::Array* rows = answer["@@结果集"].array();
    requestListArray_ = rows ? *rows : ns::Array();
    reloadRows();
}

void AccountListViewController::reqDetail(std::size_t row) {
    if (row >= requestListArray_.size()) return;
    showOverlay();
    ns::Dictionary dict{{"type", kDetailQuery},
                        {"@商户编号", AgreementRoad::partner()},
                        {"@小蜂鸟编号", text(dInfoDict_["number"])},
                        {"@收款卡号", text(requestListArray_[row]["收款卡号"])}};
    for (const char* k : {"@返回审核标识", "@返回付款卡号", "@付款人姓名", "@材料提交时间",
                          "@请求类型", "@请求响应码", "@请求响应描述", "@@结果集"})
        dict.set(k, "?");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    AgreementRoad::send(
        dict, kDetailQuery, weak,
        [weak, this, row](const ns::Value& a) {
            if (weak.lock()) onDetail(a, row);
        },
        [weak, this] {
            if (weak.lock()) failed();
        });
}

void AccountListViewController::onDetail(const ns::Value& answer, std::size_t) {
    if (HUD()) HUD()->hide(true);
    if (response::code(answer) != "1") return errorAlert(response::description(answer));
    const std::string review = text(answer["@返回审核标识"]);
    if (review != "0" && review != "-1") return;
    auto next = std::make_shared<AccountConfimViewController>();
    next->setGTakeAccountStatu(review == "0" ? AccountConfimViewController::kUnderReview
                                             : AccountConfimViewController::kFailed);
    next->setRequestArray({text(answer["@材料提交时间"]), "", response::description(answer)});
    next->setCardInfoDict(
        ns::Dictionary{{"付款卡号", text(answer["@返回付款卡号"])},
                       {"持卡人姓名", text(answer["@付款人姓名"])},
                       {"协议收款卡号", text(answer["@@结果集"][std::size_t(0)]["收款卡号"])},
                       {"收款人姓名", ""}});
    next->setDInfoDict(dInfoDict_);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void AccountListViewController::addAction() {
    auto page = AgreementRoad::webPage(kAddPageTitle, kAddPageType, dInfoDict_);
    if (auto* nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

}  // namespace transfer
