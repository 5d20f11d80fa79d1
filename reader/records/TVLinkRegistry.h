#pragma once
// Headset-jack drivers by class name ("TVLink_T26", "TVLink_O13"): a driver registers a maker
// under its name and the swipe screen asks for a new link by that name. No driver is built
// in; an unknown name gives nullptr and the headset-jack road cannot read cards. Any thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/TVLink.h"

namespace reader {

class TVLinkRegistry {
  public:
    using Factory = std::function<std::unique_ptr<core::TVLink>()>;

    TVLinkRegistry() = delete;

    // Replaces an earlier maker of the same name; an empty name or maker is refused.
    static bool registerClass(const std::string& className, Factory factory);
    static void unregisterClass(const std::string& className);
    static bool isRegistered(const std::string& className);
    static std::vector<std::string> registeredClasses();
    // A new link of that class, or nullptr.
    static std::unique_ptr<core::TVLink> create(const std::string& className);
};

}  // namespace reader
