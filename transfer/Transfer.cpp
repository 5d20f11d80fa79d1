/*
 * Defines equality of transfers as the default comparison, member by member.
 */
#include "transfer/Transfer.h"

bool Transfer::operator==(const Transfer&) const = default;
