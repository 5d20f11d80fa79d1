#pragma once
// Finding a screen of an exact class in a navigation stack.

#include <memory>
#include <typeinfo>

#include "platform/uikit/NavigationController.h"

namespace records {

// The first screen from the bottom whose class is exactly T.
template <class T>
std::shared_ptr<T> findInStack(ui::NavigationController* nav) {
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (vc && typeid(*vc) == typeid(T)) return std::static_pointer_cast<T>(vc);
    return nullptr;
}

}  // namespace records
