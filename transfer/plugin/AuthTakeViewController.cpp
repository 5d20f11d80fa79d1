/*
 * Shows one row per photo slot and a button that asks the server for the current limits.
 * searchImproveStatu() shows the progress view, fills the request and sends it with a receiver
 * bound to this screen; didHttpSucc() and didHttpFail() handle the outcome and hide the progress
 * view first. A good answer becomes two matching arrays, pushed in an AuthTakeResultViewController
 * together with the reader and card numbers. The info arrays have to be set before viewDidLoad()
 * reads them.
 */
#include "transfer/plugin/AuthTakeViewController.h"

#include "core/json/JSONParser.h"
#include "core/request/ResponseCode.h"
#include "payment/PluginShared.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "transfer/plugin/AuthTakeResultViewController.h"
#include "transfer/plugin/PluginScreens.h"

using namespace core;

namespace transfer {

void AuthTakeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Rows are 60 high on a 70-point step: two of them sit at 15 and 85, leave y at 155 and put
    // the query button at 165.
    double y = 15;
    for (std::size_t i = 0; i < infoTitleArray_.size(); ++i) {
        auto row = std::make_shared<ui::Button>(ui::Rect(13, y, 293, 60));
        // The titles decide how many rows there are; one with no matching picture name gets a row
        // without a picture.
        if (i < infoLeftArray_.size())
            row->setImage(ui::Image::imageNamed(infoLeftArray_[i].stringValue()));
        row->setTitle(infoTitleArray_[i].stringValue());
        row->setTitleColor(ui::Color::darkGrayColor());
        // Two lines of 14 points beside the 140-point picture, as the agreement account's slots.
        row->titleLabel()->setNumberOfLines(2);
        row->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        row->setTag(int(i) + 1);
        // The photos are taken and sent by the document-photo screens, not opened from here.
        row->addTarget(
            [this, weak](ui::Control*) {
                if (weak.lock())
                    alert_ = PluginScreens::alert("提示", PluginScreens::kMissingScreen);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(row);
        y += 70;
    }
    auto query = std::make_shared<ui::Button>(ui::Rect(13, y + 10, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    query->setBackgroundImage(image);
    query->setTitle(kQuery);
    query->setTitleColor(ui::Color::blackColor());
    query->addTarget(
        [this, weak](ui::Control*) {
            if (weak.lock()) searchImproveStatu();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(query);
}

void AuthTakeViewController::searchImproveStatu() {
    // The progress view needs a navigation controller; without one the query is still sent, just
    // with nothing shown.
    if (auto* nav = navigationController()) {
        if (auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true)) {
            hud->setLabelText("查询中，请稍候");
            hud->setDelegate(this);
            setHUD(hud);
        }
    }
    const ns::Dictionary& p = payment::PluginShared::shared().pluginParamDict;
    // payOrderId_ holds the reader number handed over by the previous screen, not an order number.
    ns::Dictionary d{{"type", kQuery},
                     {"@商户编号", p.get("partner").stringValue()},
                     {"@小蜂鸟编号", payOrderId_},
                     {"@卡号", tempCardNo_},
                     {"@商户名称", p.get("partnerName").stringValue()},
                     {"@位置信息", ""}};
    PluginScreens::addDeviceFields(d);
    // Among the names sent as "?" are those that didHttpSucc() and limitAmounts() read from the
    // answer, so their spelling has to agree in both places.
    for (const char* k : {"@提额状态", "@日累计转账额度", "@当日已转出", "@月累计转账额度",
                          "@当月已转出", "@实名认证标识", "@实名认证收费标识", "@请求类型",
                          "@请求响应码", "@请求响应描述", "@单笔转账限额", "@单笔还账限额"})
        d.set(k, "?");
    // Made at the first query and reused by later ones. shared_from_this() needs a shared_ptr that
    // already owns the screen, so this cannot move to the constructor.
    if (!receiver_)
        receiver_ = std::make_shared<Receiver<AuthTakeViewController>>(shared_from_this(), this);
    PluginScreens::send(d, kQuery, receiver_);
}

// Captions for limitAmounts(): equal positions in the two lists form one table row, so entries
// have to be added, dropped or reordered in both together.
ns::Array AuthTakeViewController::limitTitles() {
    return ns::Array{ns::Value("日累计转账还款限额"), ns::Value("当日已使用"),
                     ns::Value("月累计转账还款限额"), ns::Value("当月已使用"),
                     ns::Value("单笔转账限额"),       ns::Value("单笔还款限额")};
}

// Amounts stay text and get the unit appended: "5000" under "@当日已转出" becomes "5000元" in the second
// row.
ns::Array AuthTakeViewController::limitAmounts(const ns::Value& answer) {
    ns::Array out;
    for (const char* k : {"@日累计转账额度", "@当日已转出", "@月累计转账额度", "@当月已转出",
                          "@单笔转账限额", "@单笔还账限额"})
        out.push_back(ns::Value(answer[k].stringValue() + "元"));
    return out;
}

void AuthTakeViewController::didHttpSucc(const std::string&, const std::string& responseData) {
    if (HUD()) HUD()->hide(true);
    JSONParser parser;
    const ns::Value answer = parser.objectWithString(responseData);
    // Any code but "1" is a failure: the answer's description is shown and this screen stays,
    // ready for another query.
    if (response::code(answer) != "1") {
        alert_ = PluginScreens::alert("错误提示", response::description(answer));
        return;
    }
    auto result = std::make_shared<AuthTakeResultViewController>();
    // Handed over as ready arrays with no row dictionaries, so buildTable() uses them unchanged.
    result->setLeftArray(limitTitles());
    result->setRightArray(limitAmounts(answer));
    result->setImproveStatu(answer["@提额状态"].stringValue());
    result->setIdCardStatu(answer["@实名认证标识"].stringValue());
    // The reader number goes back under its own name, so that nextAction() of the result screen
    // can pass it on.
    result->setDeviceNumber(payOrderId_);
    result->setTempCardNo(tempCardNo_);
    if (auto* nav = navigationController()) nav->pushViewController(result, true);
}

// The argument is ignored; each failure reported here shows the same fixed message, and the query
// can be repeated.
void AuthTakeViewController::didHttpFail(const std::string&) {
    if (HUD()) HUD()->hide(true);
    alert_ = PluginScreens::alert(PluginScreens::kNetTitle, PluginScreens::kNetMessage);
}

}  // namespace transfer
