#include "reader/screens/DeviceManagerViewController.h"

#include "core/request/RequestEnvelope.h"
#include "core/request/ResponseCode.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/BangDingPOSViewController.h"
#include "reader/screens/EquipmentViewController.h"
#include "reader/screens/MposManageViewController.h"
#include "reader/screens/POSManageViewController.h"
#include "reader/screens/ReaderScreenText.h"

using namespace core;

namespace reader {

DeviceManagerViewController::DeviceManagerViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void DeviceManagerViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    struct Entry {
        int tag;
        const char* title;
    };
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    double y = 30;
    for (const Entry& e :
         {Entry{1, "POS终端管理"}, Entry{2, "手机刷卡器管理"}, Entry{3, "MPOS管理"}}) {
        auto button = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
        button->setTag(e.tag);
        button->setTitle(e.title, ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        reader::setButtonImages(*button, "redLongBtn", "redLongBtned", reader::buttonRed());
        button->addTarget(
            [weak, this](ui::Control* sender) {
                if (auto alive = weak.lock()) btn_click(sender);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        y += 64;
    }
}

void DeviceManagerViewController::viewDidLayoutSubviews() {
    // Content starts below the bar; here bars cover nothing, so there is nothing to shift.
    if (const double guide = topLayoutGuideLength(); guide > 0) {
        ui::Rect b = view()->bounds();
        b.origin.y = -guide;
        view()->setBounds(b);
    }
}

void DeviceManagerViewController::btn_click(ui::Control* sender) {
    if (!sender) return;
    auto* nav = navigationController();
    switch (sender->tag()) {
        case 1:
            req_Banding();
            break;
        case 2:
            if (nav) nav->pushViewController(std::make_shared<EquipmentViewController>(), true);
            break;
        case 3:
            if (nav) nav->pushViewController(std::make_shared<MposManageViewController>(), true);
            break;
        default:
            break;
    }
}

void DeviceManagerViewController::req_Banding() {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("BPOS_设备绑定列表");
    dict.set("@绑定个数", "?");
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_设备绑定列表"));
}

void DeviceManagerViewController::onApiSucess(const ns::Dictionary& answer,
                                              const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    if (reader::answeredType(answer, requestDict) != "BPOS_设备绑定列表") return;
    auto* nav = navigationController();
    if (!nav) return;
    if (reply["@绑定个数"].stringValue() == "0") {
        auto bind = std::make_shared<BangDingPOSViewController>();
        bind->setBJFlag("B");
        nav->pushViewController(bind, true);
    } else {
        auto list = std::make_shared<POSManageViewController>();
        list->setPosArray(reply["@@结果集1"]);
        nav->pushViewController(list, true);
    }
}

void DeviceManagerViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace reader
