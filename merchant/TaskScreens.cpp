#include "merchant/TaskScreens.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "photos/TaskTakePhotoViewController.h"

namespace merchant {

namespace {

// The screens searched for (the home screen in the application shell, the withdrawal-card
// screen) live where this folder may not include: they are told by their exact class name, as
// "exactly this class" is the rule for the stack searches.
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
