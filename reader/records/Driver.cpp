/*
 * Defines driver equality out of line, comparing member by member.
 */
#include "reader/records/Driver.h"

bool Driver::operator==(const Driver&) const = default;
