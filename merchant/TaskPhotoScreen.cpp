/*
 * Makes the photo screen in one place for both the detail screen and the text form, so the two
 * hand over the same set of values.
 */
#include "merchant/TaskPhotoScreen.h"

#include "photos/TaskTakePhotoViewController.h"

namespace merchant {

// The screen is returned unshown and the caller pushes it. A field added to TaskPhotoInput reaches
// the screen only if it is also set here.
std::shared_ptr<photos::TaskTakePhotoViewController> makeTaskPhotoScreen(const TaskPhotoInput& in) {
    auto screen = std::make_shared<photos::TaskTakePhotoViewController>();
    screen->setParamDict(in.row);
    screen->setInfoTakeTypeArray(in.slots.takeTypes);
    screen->setInfoLeftArray(in.slots.left);
    screen->setInfoTitleArray(in.slots.titles);
    screen->setInfoErrorArray(in.slots.errors);
    screen->setTakePhotoCount(in.slots.count);
    screen->setTitleStrInfo(in.titleStrInfo);
    screen->setTakeType(in.takeType);
    screen->setOrderId(in.orderId);
    screen->setTaskName(in.taskName);
    screen->setInputTitle(in.inputTitle);
    screen->setInputContent(in.inputContent);
    screen->setInputAlter(in.inputAlter);
    return screen;
}

}  // namespace merchant
