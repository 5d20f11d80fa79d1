#include "urgent/JiaJiViewController.h"

#include <typeinfo>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/TaskCentViewController.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "records/XSlistViewController.h"
#include "transfer/TQHKViewController.h"
#include "urgent/KeJiajiViewController.h"
#include "widgets/FormRow.h"

using namespace core;

namespace urgent {

namespace {

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

ui::Size fitted(const std::string& s, const ui::Font& font, double width) {
    return ui::sizeWithFont(s, font, ui::Size{width, 100000}, ui::LineBreakMode::WordWrap);
}

}  // namespace

JiaJiViewController::JiaJiViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void JiaJiViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 414));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(scrollView_);

    double y = MarginTop;
    const ui::ImagePtr separator = ui::Image::imageNamed("fengexian");
    const double sepHeight = separator ? separator->size().height : 2;
    auto addSeparator = [&] {
        widgets::addRule(*scrollView_, "fengexian", ui::Rect(0, y, 320, sepHeight));
        y += 2;
    };
    auto centred = [&](const std::string& s) {
        auto l = widgets::blueLabel(s, ui::Rect(MarginLeft, y, ButtonWidth, 35));
        l->setTextAlignment(ui::TextAlignment::Center);
        scrollView_->addSubview(l);
        y += 35;
        addSeparator();
    };
    auto block = [&](const std::string& s) {
        auto l = widgets::blueLabel(s, ui::Rect(MarginLeft, y, ButtonWidth, 0));
        const double h = fitted(s, l->font(), ButtonWidth).height;
        l->setFrame(ui::Rect(MarginLeft, y, ButtonWidth, h));
        scrollView_->addSubview(l);
        y += h;
        addSeparator();
    };
    auto amount = [&](const std::string& caption, const std::string& key) {
        y += widgets::addFittedRow(*scrollView_, widgets::blueLabel(caption, ui::Rect()),
                                   widgets::blueLabel(text(dict_[key]) + "元", ui::Rect()),
                                   MarginLeft, y, ButtonWidth,
                                   view()->bounds().size.width - MarginRight)
                 .value;
        addSeparator();
    };
    centred("手续费：0.3%");
    block(
        "加急结算，可立即结算该笔交易。\n"
        "如果您确认申请加急结算，此笔交易代收佣金将额外收取0.3%手续费，结算情况如下：");
    amount("待结算金额：", "未结算金额");
    amount("加急手续费：", "预计加急手续费");
    amount("实际结算：", "预计实际结算金额");
    centred("【加急手续费＝待结算金额*0.3%】");

    y += 10;
    auto button = std::make_shared<ui::Button>(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight));
    button->setTag(kSubmitTag);
    button->setTitle("立即结算", ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak, this](ui::Control* sender) {
            if (weak.lock() && sender) submitAction(sender->tag());
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(button);
    scrollView_->setContentSize(ui::Size{320, y + 55});
    CustomDrawView();
}

void JiaJiViewController::submitAction(int tag) {
    if (tag != kSubmitTag) return;
    ns::Dictionary dict{{"type", kSettleQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@订单号", text(dict_["交易编号"])},
                        {"@实际结算金额", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSettleQuery));
}

void JiaJiViewController::req_list() {
    const bool guide = text(Global::getGuide()["key3"]) == "guide";
    ns::Dictionary dict{{"type", kWithdrawQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@可提现金额", "?"},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"},
                        {"@备注1", guide ? "guide" : "no"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kWithdrawQuery));
}

void JiaJiViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void JiaJiViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (!answerAccepted(answer)) return;
    const std::string type = response::type(answer);
    if (type == kSettleQuery) {
        auto alert = std::make_shared<ui::AlertView>(
            "提示", "结算成功", this, "", std::vector<std::string>{"立即提现", "返回列表"});
        alert->setTag(kSettledAlertTag);
        alert->show();
    } else if (type == kWithdrawQuery) {
        const ns::Array* cards = answer["@@结果集1"].array();
        if (!cards || cards->empty()) {
            CommonUtil::commonAlert("提示", "提现卡列表为空，请先添加提现卡");
            return;
        }
        Global::setJiajiToHomeView(ns::Value("home"));
        auto next = std::make_shared<transfer::TQHKViewController>();
        next->setResponseResult(answer);
        if (auto* nav = navigationController()) nav->pushViewController(next, true);
    }
}

void JiaJiViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    if (alert->tag() == kSessionExpiredAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    if (alert->tag() != kSettledAlertTag) return;
    if (buttonIndex == 0) {
        if (text(Global::getUserInfoFlagDict()["任务个数"]) != "" &&
            Global::getUserInfoFlagDict()["任务个数"].intValue() >= 1) {
            if (auto* nav = navigationController())
                nav->pushViewController(std::make_shared<merchant::TaskCentViewController>(), true);
        } else {
            req_list();
        }
    } else if (buttonIndex == 1) {
        backToList();
    }
}

void JiaJiViewController::backToList() {
    auto* nav = navigationController();
    if (!nav) return;
    // The first screen of exactly one of the two list classes, from the bottom.
    for (const auto& vc : nav->viewControllers()) {
        if (!vc) continue;
        const std::type_info& kind = typeid(*vc);
        if (kind == typeid(KeJiajiViewController)) {
            static_cast<KeJiajiViewController*>(vc.get())->setIsLoadList(true);
            nav->popToViewController(vc.get(), true);
            return;
        }
        if (kind == typeid(records::XSlistViewController)) {
            nav->popToViewController(vc.get(), true);
            return;
        }
    }
}

}  // namespace urgent
