/*
 * Records the step in the session's shared progress first and only then looks for the hub, so the
 * record is made even when nav is null or holds no hub. In both cases the answer is false and
 * leaving the screen is up to the caller.
 */
#include "photos/StorePhotoStep.h"

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"

namespace photos {

bool finishStorePhotoStep(ui::NavigationController* nav, const ns::Value& answer) {
    using core::Global;
    // The pointer taken below needs a dictionary to exist, so an empty one is stored when there is
    // none.
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
    ns::Dictionary* progress = Global::getTGEDFlagDict().dictionary();
    progress->set("item3", "已完成");
    progress->set("item2_submit",
                  answer["@返回备注1"].isString() ? answer["@返回备注1"].str() : "");
    if (!nav) return false;
    const auto stack = nav->viewControllers();
    for (const auto& screen : stack) {
        if (screen && core::ScreenRegistry::is(core::ScreenName::LimitRaiseHub, *screen)) {
            nav->popToViewController(screen.get(), true);
            return true;
        }
    }
    return false;
}

}  // namespace photos
