#include "core/model/Transfer.h"

namespace core {

bool Transfer::operator==(const Transfer&) const = default;

}  // namespace core
