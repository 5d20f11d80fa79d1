#include "core/model/Transfer.h"

bool Transfer::operator==(const Transfer&) const = default;
