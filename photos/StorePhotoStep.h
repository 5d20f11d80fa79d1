#pragma once
// The end of the limit raise's store-photo step, reached from the camera screen and from the
// upload queue alike.

#include "platform/foundation/Value.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

// Marks the step done in the progress, with the server's remark from answer, and goes back to
// the limit-raise hub in nav. Answers whether the hub was in the stack.
bool finishStorePhotoStep(ui::NavigationController* nav, const ns::Value& answer);

}  // namespace photos
