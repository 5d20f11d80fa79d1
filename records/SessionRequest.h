#pragma once
// The session part of the records screens' requests.

#include <string>

#include "platform/foundation/Value.h"

namespace records {

// "type", "schema" and the session's user number and access credential.
ns::Dictionary sessionRequest(const std::string& type);

}  // namespace records
