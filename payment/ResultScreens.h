#pragma once
// Makes the plug-in entry open the order confirmation as the first screen of a confirmed pay.

namespace payment {

void installResultScreens();

}  // namespace payment
