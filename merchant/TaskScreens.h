#pragma once
// What the task screens share: finding the home screen in the stack, and making the task photo
// screen.

#include <memory>

#include "merchant/TaskRow.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"

namespace photos {
class TaskTakePhotoViewController;
}

namespace merchant {

// The first screen of exactly the named class ("app::ViewController") in the stack, from the
// bottom; none: null.
ui::ViewController* firstScreenOfClass(ui::NavigationController* nav, const char* className);
// The first home screen.
ui::ViewController* firstHomeScreen(ui::NavigationController* nav);

// The task photo screen for these slots, the row and the task's texts.
struct TaskPhotoInput {
    task::PhotoSlots slots;
    ns::Dictionary row;
    std::string titleStrInfo, takeType, orderId, taskName, inputTitle, inputContent, inputAlter;
};
std::shared_ptr<photos::TaskTakePhotoViewController> makeTaskPhotoScreen(const TaskPhotoInput& in);

}  // namespace merchant
