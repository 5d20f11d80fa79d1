#include "core/model/Driver.h"

namespace core {

bool Driver::operator==(const Driver&) const = default;

}  // namespace core
