#pragma once
// The funds screens' labels: texts of answer values and card numbers, and the dark-blue label
// rows with their separator.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

namespace transfer::funds {

// Missing or null reads as "".
std::string text(const ns::Value& v);
// The last four characters, or the whole number when it is shorter.
std::string lastFour(const std::string& cardNo);
// A caption on the left, its value right-aligned in the rest of the width, both wrapping, and
// the separator "fengexian" under them; answers the y under the separator.
double addInfoRow(ui::View& parent, double y, double left, double right, const std::string& caption,
                  const std::string& value);

}  // namespace transfer::funds
