#include "records/LeasViewController.h"

#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/FormViews.h"
#include "records/SJhomeViewController.h"
#include "widgets/StyledTextFields.h"

using namespace core;

namespace records {

LeasViewController::~LeasViewController() {
    if (jianyi_ && jianyi_->delegate() == this) jianyi_->setDelegate(nullptr);
}

void LeasViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    initCustomPoint();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    ui::View& root = *view();
    double y = 5;
    addLabel(root, ui::Rect(MarginLeft, y, ButtonWidth, 22), "请输入提额说明(非必填)", 16);
    y += 22 + 10;
    jianyi_ = std::make_shared<widgets::TVTableTextField>(ui::Rect(MarginLeft, y, ButtonWidth, 40));
    jianyi_->setReturnKeyType(ui::ReturnKeyType::Done);
    jianyi_->setFont(ui::Font::systemFontOfSize(14));
    jianyi_->setPlaceholder("您可填写提额过程中遇到的问题和困难");
    jianyi_->setBackgroundColor(ui::Color::whiteColor());
    jianyi_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    jianyi_->setDelegate(this);
    root.addSubview(jianyi_);
    y += 40 + 10;
    addLabel(root, ui::Rect(MarginLeft, y, ButtonWidth, 22), "请选择您的店铺所在城市", 16);
    y += 22 + 10;
    auto note = addLabel(root, ui::Rect(MarginLeft, y, ButtonWidth, 44),
                         "注:您所选择的省市必须与店铺租赁合同上的地址保持一致", 14);
    note->setNumberOfLines(0);
    note->setLineBreakMode(ui::LineBreakMode::WordWrap);
    y += 44 + 10;
    provinceTxt_ = makeAreaField(ui::Rect(MarginLeft, y, ButtonWidth, 40), "pos_home_txt_top",
                                 "请选择您所在的省份");
    root.addSubview(provinceTxt_);
    y += 40;
    cityTxt_ = makeAreaField(ui::Rect(MarginLeft, y, ButtonWidth, 40), "pos_home_txt_bottom",
                             "请选择您所在的城市");
    root.addSubview(cityTxt_);
    y += 40 + 20;
    auto next = addButton(root, ui::Rect(MarginLeft, y, ButtonWidth, 40), "下一步", kNextTag);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    next->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) next1();
        },
        ui::ControlEventTouchUpInside);
    CustomDrawView();
    note->setTextColor(ui::Color::redColor());
    installSingleTap();
}

void LeasViewController::next1() {
    dismissKeyboard();
    if (provinceTxt_->text().empty()) {
        CommonUtil::commonAlert("提示", "请选省份!");
        return;
    }
    if (cityTxt_->text().empty()) {
        CommonUtil::commonAlert("提示", "请选城市!");
        return;
    }
    ns::Dictionary set{{"businessNumber", ""},
                       {"province", provinceTxt_->text()},
                       {"city", cityTxt_->text()},
                       {"takeType", "k2"},
                       {"jianyi", jianyi_->text()}};
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
    ns::Value progress = Global::getTGEDFlagDict();
    progress.dictionary()->set("item3", "已完成");
    Global::setTGEDFlagDict(progress);
    auto* nav = navigationController();
    if (!nav) return;
    const auto stack = nav->viewControllers();
    for (const auto& vc : stack) {
        if (auto* hub = dynamic_cast<SJhomeViewController*>(vc.get())) {
            hub->setParamDictionary(set);
            nav->popToViewController(hub, true);
            return;
        }
    }
}

bool LeasViewController::textField(ui::TextField* field, ns::Range range,
                                   const std::string& replacement) {
    if (!field) return false;
    std::string text = field->text();
    if (field == jianyi_.get())
        return CommonUtil::Custom_textField(text, range, replacement, 100, true, true, true, false);
    return false;
}

}  // namespace records
