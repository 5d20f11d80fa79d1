#include "records/TXKdetailViewController.h"

#include "core/request/ResponseCode.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "records/CardNumberText.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"
#include "records/StackSearch.h"
#include "records/TQlistViewController.h"
#include "records/TXKmanagerViewController.h"

using namespace core;

namespace records {

TXKdetailViewController::TXKdetailViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void TXKdetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    drawView();
}

void TXKdetailViewController::drawView() {
    if (!kv_) kv_ = std::make_shared<KVModel>();
    double y = MarginTop;
    succView_ = std::make_shared<ui::View>(ui::Rect(10, y, 300, 150));
    if (auto pattern = ui::Image::imageNamed("bankBg"))
        succView_->setBackgroundColor(ui::Color::colorWithPatternImage(pattern));
    auto make = [&](const ui::Rect& frame, const std::string& text, double size) {
        auto l = recordLabel(frame, text, ui::Font::systemFontOfSize(size));
        l->setNumberOfLines(1);
        succView_->addSubview(l);
        return l;
    };
    bankNameLbl_ = make(ui::Rect(15, 15, 270, 24), kv_->remark2(), 18);
    cardNoLbl_ = make(ui::Rect(15, 60, 270, 30), speraterCardNo(kv_->remark1()), 22);
    nameLbl_ = make(ui::Rect(15, 110, 270, 24), kv_->remark3(), 16);
    view()->addSubview(succView_);
    y = succView_->frame().origin.y + succView_->frame().size.height + 10;

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto button = [&](const std::string& title, void (TXKdetailViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
        b->setTitle(title);
        b->setTitleColor(ui::Color::whiteColor());
        b->setTag(11);
        b->addTarget(
            [weak, this, action](ui::Control*) {
                if (weak.lock()) (this->*action)();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(b);
    };
    if (ns::Value(kv_->leftStr()).intValue() != 0) {
        button("设为默认提现卡", &TXKdetailViewController::defaultAction);
        y += ButtonHeight + 10;
    }
    button("删除提现卡", &TXKdetailViewController::delAction);
    y += 50;
    button("提取货款明细", &TXKdetailViewController::mesAction);
    CustomDrawView();
}

void TXKdetailViewController::confirm(const std::string& message, const std::string& yes, int tag) {
    alert_ = std::make_shared<ui::AlertView>("提示", message, this, "",
                                             std::vector<std::string>{yes, "取消"});
    alert_->setTag(tag);
    alert_->show();
}

void TXKdetailViewController::defaultAction() {
    confirm("是否设置该银行卡为默认提现卡？", "确认", kDefaultAlertTag);
}

void TXKdetailViewController::delAction() {
    confirm("确认删除该提现卡？", "删除", kDeleteAlertTag);
}

void TXKdetailViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kDeleteAlertTag) {
        if (buttonIndex == 0) req_del();
        return;
    }
    if (alert && alert->tag() == kDefaultAlertTag) {
        if (buttonIndex == 0) req_default();
        return;
    }
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

void TXKdetailViewController::send(const char* type) {
    ns::Dictionary dict = sessionRequest(type);
    dict.set("@银行卡号", kv_ ? kv_->remark1() : "");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

void TXKdetailViewController::req_default() { send(kDefaultType); }
void TXKdetailViewController::req_del() { send(kDeleteType); }

void TXKdetailViewController::mesAction() {
    auto records = std::make_shared<TQlistViewController>();
    records->setCardNo(kv_ ? kv_->remark1() : "");
    if (auto* nav = navigationController()) nav->pushViewController(records, true);
}

void TXKdetailViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string type = response::type(reply);
    if (type != kDefaultType && type != kDeleteType) return;
    auto* nav = navigationController();
    auto list = findInStack<TXKmanagerViewController>(nav);
    if (!list) return;
    list->setIsLoadList(true);
    nav->popToViewController(list.get(), true);
}

void TXKdetailViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
