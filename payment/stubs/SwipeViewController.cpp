#include "payment/stubs/SwipeViewController.h"

using namespace core;

namespace payment {

void SwipeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
}

}  // namespace payment
