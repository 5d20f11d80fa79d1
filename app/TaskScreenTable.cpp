/*
 * Registers the factories that build the task review and the authorisation letter from what the
 * task photo screen hands over, and installs the callback that marks a task list for reloading.
 * The photo screen's own types and key carry the data, so the concrete merchant classes are named
 * here.
 */
#include "app/TaskScreenTable.h"

#include <typeinfo>

#include "core/screens/ScreenRegistry.h"
#include "merchant/TaskAuthorizationViewController.h"
#include "merchant/TaskCentViewController.h"
#include "merchant/TaskCenterVerifyViewController.h"
#include "photos/TaskTakePhotoViewController.h"

namespace app {

using merchant::TaskAuthorizationViewController;
using merchant::TaskCenterVerifyViewController;
using merchant::TaskCentViewController;

void registerTaskScreens() {
    using core::ScreenName;
    using core::ScreenRegistry;
    using photos::TaskTakePhotoViewController;
    ScreenRegistry::setWith<TaskTakePhotoViewController::Review>(
        ScreenName::TaskReview,
        [](const TaskTakePhotoViewController::Review& r) -> ui::ViewControllerPtr {
            auto review = std::make_shared<TaskCenterVerifyViewController>();
            review->setTaskName(r.taskName);
            review->setParamDict(r.paramDict);
            // Without an order inquiry the four order fields keep the values the new screen was
            // built with.
            if (r.orderInquiry) {
                review->setOrderId(r.orderId);
                review->setInputTitle(r.inputTitle);
                review->setInputContent(r.inputContent);
                review->setInputAlter(r.inputAlter);
            }
            return review;
        });
    ScreenRegistry::set(
        ScreenName::TaskAuthorization, [](const ns::Dictionary& params) -> ui::ViewControllerPtr {
            auto letter = std::make_shared<TaskAuthorizationViewController>();
            letter->setLoadUrl(ns::Value(params)[TaskTakePhotoViewController::kUrlKey].str());
            return letter;
        });
    TaskTakePhotoViewController::setTaskListReload([](ui::ViewController* vc) {
        // typeid matches the exact class, so a class derived from TaskCentViewController is
        // refused too. The null test has to come first, as typeid on a dereferenced null pointer
        // throws.
        if (!vc || typeid(*vc) != typeid(TaskCentViewController)) return false;
        static_cast<TaskCentViewController*>(vc)->setIsLoadList(true);
        return true;
    });
}

}  // namespace app
