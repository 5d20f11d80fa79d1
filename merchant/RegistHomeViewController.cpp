/*
 * Shows a fixed explanation of the registration steps as one wrapped label under the shared
 * navigation bar, sends no request, and pops itself when the left bar button is pressed.
 */
#include "merchant/RegistHomeViewController.h"

#include "merchant/FormViews.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"

namespace merchant {

std::string RegistHomeViewController::introText() {
    const char* lines[] = {"注册ZoriziZAD账户，即刻体验ZoriziZAD为您提供的方便快捷的代售服务。 ",
                           "",
                           "您须完成以下步骤:",
                           "",
                           "1、填写资料",
                           "填写您的账号、密码、个人信息等资料。",
                           "",
                           "2、签订协议",
                           "签订《ZoriziZAD代售协议书》成为体验用户。",
                           "",
                           "3、拍摄照片",
                           "您须拍摄您的身份证正面照片以及您的真实头像。",
                           "",
                           "4、提交审核",
                           "ZoriziZAD根据您提交的身份证照片以及您本人的真实头像进行认证审核。"};
    std::string text;
    for (const char* line : lines) {
        // The first entry is not empty, so each later one, blank ones included, gets a newline in
        // front: "A", "", "B" would give "A", an empty line, then "B". An empty first entry would
        // lose its line.
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

void RegistHomeViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    // Registers this screen as the bar's delegate, which is how the left button reaches
    // navBarLeftBtnForTVPAction.
    setNavBarBtn_Detegate(this);
    view()->addSubview(FormViews::fittedLabel(MarginLeft, MarginTop, ButtonWidth, introText(),
                                              ui::Font::systemFontOfSize(14),
                                              ui::Color::blackColor()));
    CustomDrawView();
}

void RegistHomeViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(false);
}

}  // namespace merchant
