#include "app/AppDelegate.h"

#include <typeinfo>

#include "app/AppServices.h"
#include "app/LoginViewController.h"
#include "app/ScreenTable.h"
#include "app/ViewController.h"
#include "http/auth/AuthenticationDialogScreen.h"
#include "merchant/BusinessListenViewController.h"
#include "merchant/MerchantScreens.h"
#include "merchant/PubAccVerifyViewController.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/SJVerifyPersonalViewController.h"
#include "merchant/SJVerifyViewController.h"
#include "payment/PluginShared.h"
#include "payment/ResultScreens.h"
#include "payment/ResultViewController.h"
#include "payment/XSrefundViewController.h"
#include "photos/PhotoSetViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "photos/TakePhotoViewController.h"
#include "photos/UploadImageViewController.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/RunLoop.h"
#include "records/GRTEViewController.h"
#include "records/LimitRaiseScreens.h"
#include "records/ResetPwdViewController.h"
#include "records/SJhomeViewController.h"
#include "records/TQlistViewController.h"
#include "records/TXKaddViewController.h"
#include "records/WebViewViewController.h"
#include "records/XSDetailViewController.h"
#include "records/XSEDViewController.h"
#include "records/XSYDViewController.h"
#include "records/ZDTXTSViewController.h"
#include "transfer/AccountAddPayeeView.h"
#include "transfer/AgreementRoad.h"
#include "transfer/TQHKViewController.h"
#include "transfer/TQHKresultView.h"
#include "transfer/plugin/PluginScreens.h"
#include "urgent/JiaJiViewController.h"

using namespace core;
using namespace http;

namespace app {

AppDelegate::~AppDelegate() = default;

std::string AppDelegate::navigationBarImageName(double systemVersion) {
    return systemVersion >= 7.0 ? "navBg" : "pos_nav_bg";
}

bool AppDelegate::installUserInformation() {
    const std::string target =
        ns::appendPathComponent(ns::documentsDirectory(), "UserInformation.plist");
    if (ns::fileExists(target)) return true;
    const std::string source = ns::pathForResource("UserInformation", "plist");
    const ns::Value info = source.empty() ? ns::Value() : ns::Plist::read(source);
    if (!info.dictionary()) return false;
    ns::createDirectories(ns::documentsDirectory());
    return ns::Plist::write(target, info);
}

bool AppDelegate::handleOpenURL(const std::string&) { return false; }

bool AppDelegate::didFinishLaunching(int, char**) {
    // Once the first frame is up: its durable write would hold the frame.
    ns::RunLoop::main().performWhenResumed([] { installUserInformation(); });
    registerScreens();
    window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    auto login = std::make_shared<LoginViewController>();
    nav_ = std::make_shared<PortraitNavigationController>(login);
    if (auto* bar = nav_->navigationBar())
        bar->setBackgroundImage(
            ui::Image::imageNamed(navigationBarImageName(app::systemVersionNumber())),
            ui::BarMetrics::Default);
    // A session that ends on any merchant screen comes back to a fresh login screen.
    UIViewControllerForTVP::setLoginScreenFactory(
        [] { return std::make_shared<LoginViewController>(); });
    // A finished password reset returns to the login screen it started from.
    records::ResetPwdViewController::setLoginScreenTest([](const ui::ViewController& vc) {
        return dynamic_cast<const LoginViewController*>(&vc) != nullptr;
    });
    // The limit-raise hub goes back to the home screen; the user-type chooser opens the document
    // choice for a person and the business-information forms for the other two.
    records::SJhomeViewController::setHomeScreenTest([](const ui::ViewController& vc) {
        return dynamic_cast<const ViewController*>(&vc) != nullptr;
    });
    records::LimitRaiseScreens::setSignFactory(
        [] { return std::make_shared<merchant::RegistSignViewController>(); });
    photos::TakePhotoHomeNewViewController::setFormFactory(
        [](int tag, const ns::Dictionary& params) -> ui::ViewControllerPtr {
            if (tag == photos::TakePhotoHomeNewViewController::kPersonalTag)
                return std::make_shared<records::GRTEViewController>();
            return merchant::MerchantScreens::businessForm(tag, params);
        });
    // A sale's urgent settlement, the corporate account's review and the tutorial's way home
    // open screens of other folders.
    records::XSDetailViewController::setUrgentScreenFactory(
        [](const ns::Dictionary& sale) -> ui::ViewControllerPtr {
            auto apply = std::make_shared<urgent::JiaJiViewController>();
            apply->setDict(sale);
            return apply;
        });
    records::TXKaddViewController::setReviewScreenFactory(
        [](const std::optional<ns::Dictionary>& answer) -> ui::ViewControllerPtr {
            auto review = std::make_shared<merchant::PubAccVerifyViewController>();
            if (answer) review->setParamDict(*answer);
            return review;
        });
    records::XSYDViewController::setHomeScreenFactory(
        []() -> ui::ViewControllerPtr { return std::make_shared<ViewController>(); });
    // The plug-in's confirmed pay opens the order confirmation, and a signed card payment ends
    // on the home screen.
    payment::installResultScreens();
    // The store photos go on to the limit raise's basic-information form.
    photos::TakePhotoViewController::setBusinessFormFactory(
        [](const ns::Dictionary& params, const ns::Array& queue) -> ui::ViewControllerPtr {
            auto form = std::make_shared<merchant::BusinessListenViewController>();
            form->setParamDict(params);
            form->setUploadQueueArray(queue);
            return form;
        });
    transfer::installTransferScreens();
    payment::ResultViewController::setHomeScreenFactory(
        []() -> ui::ViewControllerPtr { return std::make_shared<ViewController>(); });
    // The limit-raise review and the upgrade code open from the hub, the limits screens and the
    // photo sets after their submit; the review goes back to exactly the home screen, and after a
    // pass to exactly the limits screen.
    records::LimitRaiseScreens::setVerifyFactory(
        [](const ns::Value& flags) -> ui::ViewControllerPtr {
            auto review = std::make_shared<merchant::SJVerifyViewController>();
            if (const auto* d = flags.dictionary()) review->setParamDict(*d);
            return review;
        });
    records::LimitRaiseScreens::setVerifyPersonalFactory(
        [](const ns::Value&, const std::string& word) -> ui::ViewControllerPtr {
            auto entry = std::make_shared<merchant::SJVerifyPersonalViewController>();
            entry->setShengjimaType(word);
            return entry;
        });
    photos::PhotoSetViewController::setReviewScreenFactory([]() -> ui::ViewControllerPtr {
        return std::make_shared<merchant::SJVerifyViewController>();
    });
    merchant::SJVerifyViewController::setHomeScreenTest(
        [](const ui::ViewController& vc) { return typeid(vc) == typeid(ViewController); });
    merchant::SJVerifyViewController::setLimitScreenTest([](const ui::ViewController& vc) {
        return typeid(vc) == typeid(records::XSEDViewController);
    });
    // Funds: a sale's refund button opens the refund; the withdrawal opens the withdrawal
    // records and the automatic-withdrawal notice.
    records::XSDetailViewController::setRefundScreenFactory(
        [](const ns::Dictionary& sale) -> ui::ViewControllerPtr {
            auto refund = std::make_shared<payment::XSrefundViewController>();
            refund->setDict(sale);
            return refund;
        });
    transfer::TQHKViewController::setRecordsScreenFactory([]() -> ui::ViewControllerPtr {
        return std::make_shared<records::TQlistViewController>();
    });
    transfer::TQHKViewController::setNoticeScreenFactory([]() -> ui::ViewControllerPtr {
        return std::make_shared<records::ZDTXTSViewController>();
    });
    // The withdrawal's identity photo continues on the withdrawal result.
    photos::UploadImageViewController::setWithdrawalResultFactory(
        [](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            auto result = std::make_shared<transfer::TQHKresultView>();
            result->setResponseDict(params);
            return result;
        });
    // The agreement-account screens read the plug-in request, open the information page and are
    // opened by its add button.
    transfer::AgreementRoad::setPluginRequestSource(
        [] { return payment::PluginShared::shared().pluginParamDict; });
    transfer::AgreementRoad::setWebPageFactory(
        [](const std::string& title, int type,
           const ns::Dictionary& dInfo) -> ui::ViewControllerPtr {
            auto page = std::make_shared<records::WebViewViewController>(title, type);
            page->setDInfoDict(dInfo);
            return page;
        });
    records::WebViewViewController::setAddPayeeFactory(
        [](const ns::Dictionary& dInfo) -> ui::ViewControllerPtr {
            auto form = std::make_shared<transfer::AccountAddPayeeView>();
            form->setDInfoDict(dInfo);
            return form;
        });
    // A proxy that asks for credentials gets the credentials dialog.
    AuthenticationDialogScreen::installAsDialogView();
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
    ui::Application::sharedApplication().setStatusBarHidden(false);
    return true;
}

}  // namespace app
