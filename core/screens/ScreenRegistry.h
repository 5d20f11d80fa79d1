#pragma once
// The one table through which a screen opens, or finds in its navigation stack, a screen of a
// folder it may not include. The application fills it at launch; a test fills only what it
// uses. Opening a screen nobody registered is a wiring fault: Debug builds and tests stop there
// with its name instead of leaving a button that silently does nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/ViewController.h"

namespace core {

enum class ScreenName {
    RegistrationReview,  // the registration review result, from the upload of its photos
    LimitRaiseHub,       // "提升账户额度", the photo screens' way back
    LimitsQuery,         // "额度查询", the limit-raise photo home's way back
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
    // Forgets every entry (tests start from an empty table).
    static void clear();

    // The named screen made from the parameters; nullptr (after the Debug stop) when unset.
    static ui::ViewControllerPtr make(ScreenName name, const ns::Dictionary& params = {});
    // Whether the screen is the named one; false when nothing tells (after the Debug stop).
    static bool is(ScreenName name, const ui::ViewController& screen);

    // Whether an unset screen stops the program (on in Debug builds and tests).
    static void setStrict(bool strict);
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

}  // namespace core
