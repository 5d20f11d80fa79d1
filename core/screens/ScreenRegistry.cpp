#include "core/screens/ScreenRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace core {

namespace {

struct Entry {
    ScreenRegistry::Factory factory;
    std::function<ui::ViewControllerPtr(const std::any&)> anyFactory;
    ScreenRegistry::Test test;
};

std::map<ScreenName, Entry>& table() {
    static std::map<ScreenName, Entry> entries;
    return entries;
}

#ifdef NDEBUG
bool strictFlag = false;
#else
bool strictFlag = true;
#endif

void unset(ScreenName name, const char* what) {
    std::fprintf(stderr, "screen registry: no %s for %s\n", what, screenNameText(name));
    if (strictFlag) std::abort();
}

}  // namespace

const char* screenNameText(ScreenName name) {
    switch (name) {
        case ScreenName::RegistrationReview:
            return "RegistrationReview";
        case ScreenName::LimitRaiseHub:
            return "LimitRaiseHub";
        case ScreenName::LimitsQuery:
            return "LimitsQuery";
        case ScreenName::Home:
            return "Home";
        case ScreenName::Login:
            return "Login";
        case ScreenName::LimitRaiseSign:
            return "LimitRaiseSign";
        case ScreenName::LimitRaiseReview:
            return "LimitRaiseReview";
        case ScreenName::UpgradeCodeEntry:
            return "UpgradeCodeEntry";
        case ScreenName::UrgentSettlement:
            return "UrgentSettlement";
        case ScreenName::SaleRefund:
            return "SaleRefund";
        case ScreenName::CorporateAccountReview:
            return "CorporateAccountReview";
        case ScreenName::AddPayee:
            return "AddPayee";
        case ScreenName::LicenceInfoForm:
            return "LicenceInfoForm";
        case ScreenName::EnterpriseInfoForm:
            return "EnterpriseInfoForm";
        case ScreenName::PersonalInfoForm:
            return "PersonalInfoForm";
        case ScreenName::StoreBusinessForm:
            return "StoreBusinessForm";
        case ScreenName::WithdrawalResult:
            return "WithdrawalResult";
        case ScreenName::TaskReview:
            return "TaskReview";
        case ScreenName::TaskAuthorization:
            return "TaskAuthorization";
        case ScreenName::WithdrawalRecords:
            return "WithdrawalRecords";
        case ScreenName::AutoWithdrawalNotice:
            return "AutoWithdrawalNotice";
        case ScreenName::AgreementCardReader:
            return "AgreementCardReader";
        case ScreenName::InformationPage:
            return "InformationPage";
        case ScreenName::PluginConfirm:
            return "PluginConfirm";
        case ScreenName::PluginNumberEntry:
            return "PluginNumberEntry";
        case ScreenName::PluginResult:
            return "PluginResult";
        case ScreenName::PaymentSwipe:
            return "PaymentSwipe";
        case ScreenName::PaymentNumberEntry:
            return "PaymentNumberEntry";
        case ScreenName::SalePhotos:
            return "SalePhotos";
        case ScreenName::AmountEntry:
            return "AmountEntry";
        case ScreenName::CardResultPage:
            return "CardResultPage";
    }
    return "?";
}

void ScreenRegistry::set(ScreenName name, Factory factory, Test test) {
    table()[name] = Entry{std::move(factory), nullptr, std::move(test)};
}

void ScreenRegistry::setAny(ScreenName name, AnyFactory factory, Test test) {
    table()[name] = Entry{nullptr, std::move(factory), std::move(test)};
}

void ScreenRegistry::fault(ScreenName name, const char* what) { unset(name, what); }

void ScreenRegistry::clear() { table().clear(); }

void ScreenRegistry::setStrict(bool strict) { strictFlag = strict; }

ui::ViewControllerPtr ScreenRegistry::make(ScreenName name, const ns::Dictionary& params) {
    const auto it = table().find(name);
    if (it == table().end() || !it->second.factory) {
        unset(name, "factory");
        return nullptr;
    }
    return it->second.factory(params);
}

ui::ViewControllerPtr ScreenRegistry::makeAny(ScreenName name, const std::any& args) {
    const auto it = table().find(name);
    if (it == table().end() || !it->second.anyFactory) {
        unset(name, "factory taking these arguments");
        return nullptr;
    }
    return it->second.anyFactory(args);
}

bool ScreenRegistry::has(ScreenName name) {
    const auto it = table().find(name);
    return it != table().end() && (it->second.factory || it->second.anyFactory);
}

bool ScreenRegistry::is(ScreenName name, const ui::ViewController& screen) {
    const auto it = table().find(name);
    if (it == table().end() || !it->second.test) {
        unset(name, "test");
        return false;
    }
    return it->second.test(screen);
}

}  // namespace core
