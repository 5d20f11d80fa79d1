#include "core/model/Driver.h"

bool Driver::operator==(const Driver&) const = default;
