/*
 * Sets the title bar and lets buildSharePage fill the view once the base class has loaded it; the
 * constructor makes this object the bar's delegate, so the left button pops the screen.
 */
#include "records/FXViewController.h"

#include "platform/uikit/NavigationController.h"
#include "records/SharePage.h"

namespace records {

FXViewController::FXViewController() { setNavBarBtn_Detegate(this); }

void FXViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    CustomDrawView();
    buildSharePage(*view());
}

void FXViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
