#include "core/screens/ScreenRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace core {

namespace {

struct Entry {
    ScreenRegistry::Factory factory;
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
    }
    return "?";
}

void ScreenRegistry::set(ScreenName name, Factory factory, Test test) {
    table()[name] = Entry{std::move(factory), std::move(test)};
}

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

bool ScreenRegistry::is(ScreenName name, const ui::ViewController& screen) {
    const auto it = table().find(name);
    if (it == table().end() || !it->second.test) {
        unset(name, "test");
        return false;
    }
    return it->second.test(screen);
}

}  // namespace core
