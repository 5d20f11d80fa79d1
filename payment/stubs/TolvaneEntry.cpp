#include "payment/stubs/TolvaneEntry.h"

#include "core/json/JSONParser.h"
#include "core/screens/PluginState.h"
#include "platform/foundation/NotificationCenter.h"

using namespace core;

namespace payment {

namespace {

struct EntryState {
    std::weak_ptr<TolvaneDelegate> delegate;
    ns::Dictionary request;
    TolvaneEntry::ScreenFactory choiceScreen;
    bool observing = false;
};

EntryState& state() {
    static EntryState s;
    return s;
}

}  // namespace

std::shared_ptr<TolvaneDelegate> TolvaneEntry::pluginDelegate() { return state().delegate.lock(); }

void TolvaneEntry::setPluginDelegate(std::weak_ptr<TolvaneDelegate> delegate) {
    state().delegate = std::move(delegate);
}

ns::Dictionary& TolvaneEntry::pluginParamDict() { return state().request; }

void TolvaneEntry::start(ns::Dictionary request, std::weak_ptr<TolvaneDelegate> delegate,
                         int type) {
    EntryState& s = state();
    s.request = std::move(request);
    s.delegate = std::move(delegate);
    PluginState::gapiType() = type;
    if (!s.observing) {
        s.observing = true;
        ns::NotificationCenter::defaultCenter().addObserver(&s, "NOTI_EXIT_PLUGIN",
                                                            [](const ns::Notification&) {
                                                                EntryState& st = state();
                                                                st.request = ns::Dictionary{};
                                                            });
    }
}

std::shared_ptr<ui::NavigationController> TolvaneEntry::getDeviceNumber(
    const std::string& requestJson) {
    ns::Dictionary request;
    JSONParser parser;
    ns::Value parsed = parser.objectWithString(requestJson);
    if (const ns::Dictionary* d = parsed.dictionary()) request = *d;
    start(std::move(request), state().delegate, 6);
    ui::ViewControllerPtr root =
        state().choiceScreen ? state().choiceScreen() : std::make_shared<ui::ViewController>();
    return std::make_shared<ui::NavigationController>(root);
}

void TolvaneEntry::setChoiceNumberScreenFactory(ScreenFactory factory) {
    state().choiceScreen = std::move(factory);
}

}  // namespace payment
