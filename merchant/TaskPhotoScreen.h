#pragma once
// The task photo screen as the task screens make it.

#include <memory>
#include <string>

#include "merchant/TaskRow.h"

namespace photos {
class TaskTakePhotoViewController;
}

namespace merchant {

// The task photo screen for these slots, the row and the task's texts.
struct TaskPhotoInput {
    task::PhotoSlots slots;
    ns::Dictionary row;
    std::string titleStrInfo, takeType, orderId, taskName, inputTitle, inputContent, inputAlter;
};
std::shared_ptr<photos::TaskTakePhotoViewController> makeTaskPhotoScreen(const TaskPhotoInput& in);

}  // namespace merchant
