#include "payment/stubs/SwipeViewController.h"

void SwipeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
}
