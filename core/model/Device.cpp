#include "core/model/Device.h"

bool Device::operator==(const Device&) const = default;
