/*
 * Builds the evaluator's error objects and hands them back through an optional pointer.
 */
#include "mathexpr/NQError.h"

namespace mathexpr {

NQError::NQError(int code, std::string description, ns::Dictionary extraUserInfo)
    : code_(code), description_(std::move(description)) {
    userInfo_.set(NQLocalizedDescriptionKey, description_);
    userInfo_.addEntriesFrom(extraUserInfo);
}

void NQSetError(NQErrorPtr* error, int code, std::string description,
                ns::Dictionary extraUserInfo) {
    // Without an out-location no object is made; the failure shows only in the caller's own
    // result.
    if (!error) return;
    *error = std::make_shared<NQError>(code, std::move(description), std::move(extraUserInfo));
}

}  // namespace mathexpr
