#pragma once
// The content of the two share-with-friends pages.

#include "platform/uikit/View.h"

namespace records {

void buildSharePage(ui::View& root);

}  // namespace records
