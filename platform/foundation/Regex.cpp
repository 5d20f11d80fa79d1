/*
 * Compiles patterns with ICU and runs them over text converted to UTF-16. compile() builds a
 * pattern that copies of a Regex share, and matches() and firstMatch() each make their own matcher
 * from it. ICU failures come back as nullopt, false or {NotFound, 0}.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace ns {

// Defined here so that the header needs no ICU types.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

icu::UnicodeString toIcu(std::string_view utf8) {
    const std::u16string u = toUtf16(utf8);
    return icu::UnicodeString(u.data(), static_cast<int32_t>(u.size()));
}

}  // namespace

Regex::Regex(std::string pattern, std::shared_ptr<const Compiled> compiled)
    : pattern_(std::move(pattern)), compiled_(std::move(compiled)) {}

std::optional<Regex> Regex::compile(std::string_view pattern, unsigned options) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    uint32_t flags = 0;
    if (options & CaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toIcu(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) return std::nullopt;
    auto holder = std::make_shared<Compiled>();
    holder->pattern = std::move(compiled);
    return Regex(std::string(pattern), std::move(holder));
}

// Compiles the pattern again on each call; a caller testing many texts can keep the result of
// compile() and use matches().
bool Regex::fullMatch(std::string_view pattern, std::string_view text, unsigned options) {
    const auto regex = compile(pattern, options);
    return regex && regex->matches(text);
}

bool Regex::matches(std::string_view text) const {
    if (!compiled_) return false;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string instead of copying it, so it must be a named local that
    // outlives m.
    const icu::UnicodeString input = toIcu(text);
    // A matcher is cheap and not thread-safe; one per call keeps a shared Regex usable anywhere.
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, status));
    if (U_FAILURE(status) || !m) return false;
    const bool ok = m->matches(status);
    return U_SUCCESS(status) && ok;
}

Range Regex::firstMatch(std::string_view text) const {
    if (!compiled_) return {NotFound, 0};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = toIcu(text);
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, status));
    if (U_FAILURE(status) || !m) return {NotFound, 0};
    if (!m->find(status) || U_FAILURE(status)) return {NotFound, 0};
    const int32_t start = m->start(status);
    const int32_t end = m->end(status);
    if (U_FAILURE(status)) return {NotFound, 0};
    // ICU's end is exclusive: "b+" in "abbc" gives start 1 and end 3, so {1, 2}. These are not
    // UTF-8 byte offsets.
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
}

}  // namespace ns
