#include "app/ScreenTable.h"

#include "app/LoginViewController.h"
#include "app/PluginScreenTable.h"
#include "app/TaskScreenTable.h"
#include "app/ViewController.h"
#include "core/screens/ScreenRegistry.h"
#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "merchant/BusinessListenViewController.h"
#include "merchant/PubAccVerifyViewController.h"
#include "merchant/RegistSignViewController.h"
#include "merchant/SJVerifyPersonalViewController.h"
#include "merchant/SJVerifyViewController.h"
#include "merchant/VerifyViewController.h"
#include "payment/XSrefundViewController.h"
#include "photos/TakePhotoViewController.h"
#include "records/GRTEViewController.h"
#include "records/LimitRaiseScreens.h"
#include "records/SJhomeViewController.h"
#include "records/TQlistViewController.h"
#include "records/WebViewViewController.h"
#include "records/XSEDViewController.h"
#include "records/ZDTXTSViewController.h"
#include "transfer/AccountAddPayeeView.h"
#include "transfer/AgreementRoad.h"
#include "transfer/TQHKresultView.h"
#include "urgent/JiaJiViewController.h"

namespace app {

namespace {

using core::ScreenName;
using core::ScreenRegistry;

// A screen made from the opener's dictionary through one of its setters.
template <typename T, typename Setter>
void setWithDict(ScreenName name, Setter setter) {
    ScreenRegistry::set(
        name,
        [setter](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            auto screen = std::make_shared<T>();
            ((*screen).*setter)(params);
            return screen;
        },
        [](const ui::ViewController& vc) { return dynamic_cast<const T*>(&vc) != nullptr; });
}

void registerRecordsScreens() {
    // A session that ends on any merchant screen comes back to a fresh login screen, and a
    // finished password reset to the one it started from; the limit-raise hub and the tutorial
    // go home.
    ScreenRegistry::setClass<LoginViewController>(ScreenName::Login);
    ScreenRegistry::setClass<ViewController>(ScreenName::Home);
    ScreenRegistry::setClass<merchant::RegistSignViewController>(ScreenName::LimitRaiseSign);
    // The limit-raise review and the upgrade code open from the hub, the limits screens and the
    // photo sets after their submit.
    ScreenRegistry::setClass<merchant::SJVerifyViewController>(ScreenName::LimitRaiseReview);
    ScreenRegistry::set(
        ScreenName::UpgradeCodeEntry, [](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            auto entry = std::make_shared<merchant::SJVerifyPersonalViewController>();
            entry->setShengjimaType(ns::Value(params)[records::LimitRaiseScreens::kWordKey].str());
            return entry;
        });
    // A sale's refund and urgent settlement, the corporate account's review, and the agreement
    // account's add form open screens of other folders.
    setWithDict<payment::XSrefundViewController>(ScreenName::SaleRefund,
                                                 &payment::XSrefundViewController::setDict);
    setWithDict<urgent::JiaJiViewController>(ScreenName::UrgentSettlement,
                                             &urgent::JiaJiViewController::setDict);
    ScreenRegistry::setClass<merchant::PubAccVerifyViewController>(
        ScreenName::CorporateAccountReview);
    setWithDict<transfer::AccountAddPayeeView>(ScreenName::AddPayee,
                                               &transfer::AccountAddPayeeView::setDInfoDict);
}

void registerPhotoScreens() {
    // The user-type chooser opens the business-information forms, or the person's form.
    ScreenRegistry::setClass<merchant::BusinessListenNewViewController>(
        ScreenName::LicenceInfoForm);
    ScreenRegistry::setClass<merchant::BusinessListenForQiYeViewController>(
        ScreenName::EnterpriseInfoForm);
    ScreenRegistry::setClass<records::GRTEViewController>(ScreenName::PersonalInfoForm);
    // The store photos go on to the limit raise's basic-information form.
    using StoreForm = photos::TakePhotoViewController::FormArgs;
    ScreenRegistry::setWith<StoreForm>(
        ScreenName::StoreBusinessForm, [](const StoreForm& a) -> ui::ViewControllerPtr {
            auto form = std::make_shared<merchant::BusinessListenViewController>();
            form->setParamDict(a.params);
            form->setUploadQueueArray(a.queue);
            return form;
        });
    // The withdrawal's identity photo continues on the withdrawal result.
    setWithDict<transfer::TQHKresultView>(ScreenName::WithdrawalResult,
                                          &transfer::TQHKresultView::setResponseDict);
    // The task photo screen's review and authorisation letter.
    registerTaskScreens();
}

void registerTransferScreens() {
    // The withdrawal opens the withdrawal records and the automatic-withdrawal notice.
    ScreenRegistry::setClass<records::TQlistViewController>(ScreenName::WithdrawalRecords);
    ScreenRegistry::setClass<records::ZDTXTSViewController>(ScreenName::AutoWithdrawalNotice);
    // The agreement-account screens open the information page.
    using Page = transfer::AgreementRoad::PageArgs;
    ScreenRegistry::setWith<Page>(
        ScreenName::InformationPage, [](const Page& a) -> ui::ViewControllerPtr {
            auto page = std::make_shared<records::WebViewViewController>(a.title, a.type);
            page->setDInfoDict(a.dInfo);
            return page;
        });
}

}  // namespace

void registerScreens() {
    // The plug-in's first screens, its card roads and its transfer form, as the host fills them.
    registerPluginScreens();
    ScreenRegistry::setClass<merchant::VerifyViewController>(ScreenName::RegistrationReview);
    ScreenRegistry::setClass<records::SJhomeViewController>(ScreenName::LimitRaiseHub);
    ScreenRegistry::setClass<records::XSEDViewController>(ScreenName::LimitsQuery);
    registerRecordsScreens();
    registerPhotoScreens();
    registerTransferScreens();
}

}  // namespace app
