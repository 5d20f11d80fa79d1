#include "records/TXKmanagerViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/CardNumberText.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/TXKaddViewController.h"
#include "records/TXKdetailViewController.h"

using namespace core;

namespace records {

namespace {
constexpr const char* kClosesList = "0005";
}

TXKmanagerViewController::TXKmanagerViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void TXKmanagerViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), rightArray("添加"), titleArray(kTitle));
    setTitle(kTitle);
}

void TXKmanagerViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    if (isLoadList_) req_txklist();
}

void TXKmanagerViewController::req_txklist() {
    ns::Dictionary dict = sessionRequest(kListType);
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListType));
}

std::string TXKmanagerViewController::rowTitle(const KVModel& card) {
    return card.remark2() + "(尾号" + lastFour(card.remark1()) + ")" +
           (card.remark4() == "1" ? "借记卡" : "信用卡");
}

void TXKmanagerViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    const std::string code = response::code(reply);
    if (code == kClosesList) {
        alert_ =
            std::make_shared<ui::AlertView>("提示", response::description(reply), this, "确定");
        alert_->setTag(kClosingAlertTag);
        alert_->show();
        return;
    }
    if (!answerAccepted(reply, {kListType})) return;
    listArray_.clear();
    drawView(reply);
    isLoadList_ = false;
    Global::setPublicBankFlag(reply["@返回备注1"]);
}

void TXKmanagerViewController::drawView(const ns::Value& answer) {
    if (scrollView_) scrollView_->removeFromSuperview();
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, app.size.height));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    auto normal = ui::Image::imageNamed("bankList");
    auto pressed = ui::Image::imageNamed("bankListed");
    const ui::Size imageSize = normal ? normal->size() : ui::Size{320, 70};
    double y = MarginTop;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    long i = 0;
    if (const ns::Array* cards = answer["@@结果集1"].array()) {
        for (const ns::Value& c : *cards) {
            auto kv = std::make_shared<KVModel>();
            kv->setRemark1(c["银行卡号"].stringValue());
            kv->setRemark2(c["银行卡开户行名称"].stringValue());
            kv->setRemark3(c["持卡人姓名"].stringValue());
            kv->setRemark4(c["银行卡类型"].stringValue());
            kv->setLeftStr(c["优先级"].stringValue());
            listArray_.push_back(kv);

            auto button =
                std::make_shared<ui::Button>(ui::Rect(0, y, imageSize.width, imageSize.height));
            button->setBackgroundImage(normal);
            button->setBackgroundImage(pressed, ui::ControlStateHighlighted);
            button->setTitle(rowTitle(*kv));
            button->setTitleColor(ui::Color::blackColor());
            button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
            button->setTitleEdgeInsets(ui::EdgeInsets{0, 0, 5, 0});
            button->setTag(static_cast<int>(i));
            button->addTarget(
                [weak, this](ui::Control* sender) {
                    if (weak.lock()) btnAction(sender);
                },
                ui::ControlEventTouchUpInside);
            scrollView_->addSubview(button);
            if (kv->leftStr() == "0") {
                auto mark = std::make_shared<ui::Label>(ui::Rect(240, y + 5, 50, 21));
                mark->setText("默认");
                mark->setFont(ui::Font::systemFontOfSize(16));
                mark->setBackgroundColor(ui::Color::clearColor());
                scrollView_->addSubview(mark);
            }
            y += imageSize.height - 20;
            ++i;
        }
    }
    if (listArray_.empty()) {
        const ui::Font font = ui::Font::systemFontOfSize(16);
        const std::string text = "提现卡列表为空";
        auto empty = std::make_shared<ui::Label>(
            ui::Rect(MarginLeft, y, ButtonWidth, measure(text, font, ButtonWidth).height));
        empty->setText(text);
        empty->setFont(font);
        empty->setTextColor(ui::Color::blackColor());
        empty->setTextAlignment(ui::TextAlignment::Center);
        empty->setBackgroundColor(ui::Color::clearColor());
        scrollView_->addSubview(empty);
    }
    scrollView_->setContentSize(ui::Size{320, y + 55});
    view()->addSubview(scrollView_);
}

void TXKmanagerViewController::btnAction(ui::Control* sender) {
    if (!sender || sender->tag() < 0 ||
        static_cast<std::size_t>(sender->tag()) >= listArray_.size())
        return;
    auto detail = std::make_shared<TXKdetailViewController>();
    detail->setKv(listArray_[static_cast<std::size_t>(sender->tag())]);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void TXKmanagerViewController::navBarRightBtnForTVPAction() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<TXKaddViewController>(), true);
}

void TXKmanagerViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TXKmanagerViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kClosingAlertTag) {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

}  // namespace records
