/*
 * Defines device equality out of line, comparing member by member.
 */
#include "reader/records/Device.h"

bool Device::operator==(const Device&) const = default;
