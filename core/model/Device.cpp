#include "core/model/Device.h"

namespace core {

bool Device::operator==(const Device&) const = default;

}  // namespace core
