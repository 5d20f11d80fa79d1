#include "app/LoginRouter.h"

#include <iterator>

#include "core/session/ReviewFlagState.h"

namespace app {

namespace {

using Flags = LoginRouter::Flags;
using Screen = LoginRouter::Screen;
constexpr auto kNotDone = core::ReviewFlagState::NotSubmitted;
constexpr auto kPassed = core::ReviewFlagState::Passed;
constexpr auto kUnderReview = core::ReviewFlagState::UnderReview;
constexpr auto kFailed = core::ReviewFlagState::Failed;

bool inReviewOrFailed(int flag) { return flag == kFailed || flag == kUnderReview; }

// Each condition assumes that none before it held: the photo rules are reached only with the
// agreement passed, and every rule after the first only when some step is still open.
constexpr LoginRouter::Rule kRules[] = {
    {[](const Flags& f) {
         return f.I == kPassed && f.R == kPassed && f.S == kPassed && f.P == kPassed;
     },
     Screen::Home, true},
    {[](const Flags& f) { return f.I == kNotDone && f.R == kNotDone; }, Screen::DetailsForm, true},
    {[](const Flags& f) { return f.I == kNotDone; }, Screen::RegionForm, true},
    {[](const Flags& f) { return f.R == kNotDone; }, Screen::DetailsForm, true},
    {[](const Flags& f) { return inReviewOrFailed(f.S); }, Screen::SignatureReview, true},
    {[](const Flags& f) { return f.S == kNotDone; }, Screen::Signature, false},
    {[](const Flags& f) { return f.S != kPassed; }, Screen::DetailsForm, true},
    // Agreement and photos passed, yet I or R holds a value other than kNotDone and kPassed.
    {[](const Flags& f) { return f.P == kPassed; }, Screen::DetailsForm, true},
    {[](const Flags& f) { return inReviewOrFailed(f.P); }, Screen::PhotoReview, true},
    {[](const Flags& f) { return f.P == kNotDone; }, Screen::Photos, true},
    {[](const Flags&) { return true; }, Screen::DetailsForm, true},
};

}  // namespace

const LoginRouter::Rule& LoginRouter::route(const Flags& flags) {
    for (const Rule& rule : kRules)
        if (rule.holds(flags)) return rule;
    return kRules[std::size(kRules) - 1];
}

}  // namespace app
