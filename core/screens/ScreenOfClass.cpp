#include "core/screens/ScreenOfClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace core {

namespace {

// The screens searched for live where their searchers may not include: they are told by their
// exact class name, as "exactly this class" is the rule for the stack searches.
bool isOfClass(const ui::ViewController* vc, const char* className) {
    if (!vc) return false;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*vc).name(), nullptr, nullptr, &status);
    const bool same = status == 0 && name && std::string(name) == className;
    std::free(name);
    return same;
}

}  // namespace

ui::ViewController* firstScreenOfClass(ui::NavigationController* nav, const char* className) {
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (isOfClass(vc.get(), className)) return vc.get();
    return nullptr;
}

ui::ViewController* firstHomeScreen(ui::NavigationController* nav) {
    return firstScreenOfClass(nav, "app::ViewController");
}

}  // namespace core
