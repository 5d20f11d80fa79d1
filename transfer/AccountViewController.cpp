#include "transfer/AccountViewController.h"

#include <algorithm>
#include <string_view>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/FundsLabels.h"
#include "widgets/FormRow.h"

using namespace core;
using transfer::funds::text;

namespace transfer {

namespace {

std::shared_ptr<KVModels> row(std::string key, std::string value) {
    auto m = std::make_shared<KVModels>();
    m->setKeyText(std::move(key) + "：");
    m->setValueText(std::move(value));
    return m;
}

std::string withoutAt(const std::string& key) {
    std::size_t i = 0;
    while (i < key.size() && key[i] == '@') ++i;
    return key.substr(i);
}

}  // namespace

AccountViewController::AccountViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

std::vector<std::shared_ptr<KVModels>> AccountViewController::rowsFor(
    const ns::Dictionary& answer) {
    static constexpr std::string_view kEnvelope[] = {response::kCodeKey, response::kDescriptionKey,
                                                     response::kTypeKey};
    std::vector<std::shared_ptr<KVModels>> rows;
    for (const auto& [key, value] : answer) {
        if (key.rfind("@@", 0) == 0) continue;
        if (std::find(std::begin(kEnvelope), std::end(kEnvelope), key) != std::end(kEnvelope))
            continue;
        if (value.array() || value.dictionary()) continue;
        rows.push_back(row(withoutAt(key), text(value)));
    }
    if (const ns::Array* first = answer["@@结果集1"].array()) {
        for (const auto& r : *first) {
            const ns::Dictionary* fields = r.dictionary();
            if (!fields) continue;
            for (const auto& [key, value] : *fields)
                rows.push_back(row(withoutAt(key), text(value)));
        }
    }
    return rows;
}

void AccountViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    setTitle(kTitle);
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);
    listView_ = std::make_shared<widgets::KVListView>(ui::Rect(10, 10, 300, 0));
    listView_->setBackgroundColor(ui::Color::clearColor());
    scrollView_->addSubview(listView_);
    messageLbl_ = widgets::blueLabel("", ui::Rect(10, 10, 300, 40));
    messageLbl_->setTextAlignment(ui::TextAlignment::Center);
    messageLbl_->setHidden(true);
    scrollView_->addSubview(messageLbl_);
    CustomDrawView();
    req_overview();
}

void AccountViewController::req_overview() {
    ns::Dictionary dict{{"type", kQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void AccountViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AccountViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // A screen already left has nothing to show or tell.
    if (!navigationController() || response::type(answer) != kQuery) return;
    if (!answerAccepted(answer)) return;
    auto rows = rowsFor(answer);
    messageLbl_->setHidden(!rows.empty());
    if (rows.empty()) messageLbl_->setText("暂无账户信息");
    // Tall enough for every row; the list lays itself out in its drawing pass.
    const double height = 40.0 * double(rows.size()) + 20;
    listView_->setKVArray(std::move(rows));
    listView_->setFrame(ui::Rect(10, 10, 300, height));
    listView_->layoutRows();
    scrollView_->setContentSize(ui::Size{320, height + 30});
}

}  // namespace transfer
