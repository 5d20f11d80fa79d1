/*
 * Puts up a fixed page: viewDidLoad sets the title bar and has buildSharePage fill the view, and
 * the left bar button, reported here through the delegate set in the constructor, pops the screen.
 */
#include "records/ConcernUsViewController.h"

#include "platform/uikit/NavigationController.h"
#include "records/SharePage.h"

namespace records {

ConcernUsViewController::ConcernUsViewController() { setNavBarBtn_Detegate(this); }

void ConcernUsViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    CustomDrawView();
    buildSharePage(*view());
}

void ConcernUsViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
