#pragma once
// The one table through which a screen opens, or finds in its navigation stack, a screen of a
// folder it may not include. The application fills it at launch; a test fills only what it
// uses. Opening a screen nobody registered is a wiring fault: Debug builds and tests stop there
// with its name instead of leaving a button that silently does nothing.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace core {

enum class ScreenName {
    RegistrationReview,      // the registration review result, from the upload of its photos
    LimitRaiseHub,           // "提升账户额度", the photo screens' way back
    LimitsQuery,             // "额度查询", the limit-raise photo home's way back
    Home,                    // the home screen, where finished roads end
    Login,                   // the login screen a session comes back to
    LimitRaiseSign,          // the limit raise's signature step
    LimitRaiseReview,        // the limit-raise review (params: the user-information flags)
    UpgradeCodeEntry,        // the upgrade-code entry (params: the flags and its word)
    UrgentSettlement,        // a sale's urgent settlement (params: the sale)
    SaleRefund,              // a sale's refund (params: the sale)
    CorporateAccountReview,  // the corporate account's review (params: the answer, empty to ask)
    AddPayee,                // the agreement account's add form (params: the information)
    LicenceInfoForm,         // the licensed sole trader's business form (params: the choice's)
    EnterpriseInfoForm,      // the enterprise's business form (params: the choice's)
    PersonalInfoForm,        // the person's information form
    StoreBusinessForm,       // the business form after the store photos
                             // (TakePhotoViewController::FormArgs)
    WithdrawalResult,        // the withdrawal result (params: the start fields)
    TaskReview,              // the task review (TaskTakePhotoViewController::Review)
    TaskAuthorization,       // the authorisation letter (params: its kUrlKey)
    WithdrawalRecords,       // the withdrawal records
    AutoWithdrawalNotice,    // the automatic-withdrawal notice
    AgreementCardReader,     // the agreement form's card reading (AgreementRoad::ReaderArgs)
    InformationPage,         // an information web page (AgreementRoad::PageArgs)
    PluginConfirm,           // the plug-in's order confirmation (ConfimOrder)
    PluginNumberEntry,       // the plug-in's reader-number entry (PluginScreens::NumberArgs)
    PluginResult,            // the plug-in's result page (ResultOrder)
    PaymentSwipe,            // the confirmation's card reading (ConfimViewController::SwipeArgs)
    PaymentNumberEntry,  // the confirmation's reader-number entry (ConfimViewController::SwipeArgs)
    SalePhotos,          // the after-payment photos (ResultViewController::PhotoArgs)
    AmountEntry,         // the amount entry "pay again" returns to
    CardResultPage,      // the PIN pad's result page (CardResult)
};

// The name as it reads in a wiring fault's message.
const char* screenNameText(ScreenName name);

class ScreenRegistry {
  public:
    using Factory = std::function<ui::ViewControllerPtr(const ns::Dictionary& params)>;
    using Test = std::function<bool(const ui::ViewController&)>;

    // A factory makes the screen from the opener's parameters; a test tells an instance of it
    // among the screens of a navigation stack.
    static void set(ScreenName name, Factory factory, Test test = nullptr);
    // Registers the screen class T: made with its default constructor and given the parameters
    // through setParamDict when it has one.
    template <typename T>
    static void setClass(ScreenName name);
    // A screen whose opener hands over more than a dictionary: the factory takes the opener's
    // typed arguments (makeWith with the same Args).
    template <typename Args>
    static void setWith(ScreenName name, std::function<ui::ViewControllerPtr(const Args&)> factory,
                        Test test = nullptr);
    // Forgets every entry (tests start from an empty table).
    static void clear();

    // The named screen made from the parameters; nullptr (after the Debug stop) when unset.
    static ui::ViewControllerPtr make(ScreenName name, const ns::Dictionary& params = {});
    // The named screen made from typed arguments; nullptr (after the Debug stop) when unset.
    template <typename Args>
    static ui::ViewControllerPtr makeWith(ScreenName name, const Args& args);
    // Whether the named screen can be made (for a road that goes on otherwise where a host has no
    // such screen).
    static bool has(ScreenName name);
    // Whether the screen is the named one; false when nothing tells (after the Debug stop).
    static bool is(ScreenName name, const ui::ViewController& screen);

    // Whether an unset screen stops the program (on in Debug builds and tests).
    static void setStrict(bool strict);

  private:
    using AnyFactory = std::function<ui::ViewControllerPtr(const std::any& args)>;
    static void setAny(ScreenName name, AnyFactory factory, Test test);
    static ui::ViewControllerPtr makeAny(ScreenName name, const std::any& args);
    // Reports a wiring fault: stops a strict program, otherwise only logs.
    static void fault(ScreenName name, const char* what);
};

template <typename T>
void ScreenRegistry::setClass(ScreenName name) {
    set(
        name,
        [](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            auto screen = std::make_shared<T>();
            if constexpr (requires { screen->setParamDict(params); }) screen->setParamDict(params);
            return screen;
        },
        [](const ui::ViewController& vc) { return dynamic_cast<const T*>(&vc) != nullptr; });
}

template <typename Args>
void ScreenRegistry::setWith(ScreenName name,
                             std::function<ui::ViewControllerPtr(const Args&)> factory, Test test) {
    setAny(
        name,
        [name, f = std::move(factory)](const std::any& args) -> ui::ViewControllerPtr {
            if (const auto* typed = std::any_cast<Args>(&args)) return f(*typed);
            fault(name, "factory taking these arguments");
            return nullptr;
        },
        std::move(test));
}

template <typename Args>
ui::ViewControllerPtr ScreenRegistry::makeWith(ScreenName name, const Args& args) {
    return makeAny(name, std::any(args));
}

}  // namespace core
