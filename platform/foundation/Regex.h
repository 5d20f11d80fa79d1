#pragma once
// Regular expressions with ICU syntax (\d, \u4e00-\u9fa5 ranges, ...) over UTF-16 text.
// fullMatch has the semantics of a "SELF MATCHES pattern" predicate: the whole text must match.
// An invalid pattern never fails loudly: it matches nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Strings.h"

namespace ns {

class Regex {
  public:
    enum Options : unsigned { None = 0, CaseInsensitive = 1 };

    // Compiles a pattern; nullopt when the pattern is invalid.
    static std::optional<Regex> compile(std::string_view pattern, unsigned options = None);

    // True when the whole text matches; false for an invalid pattern.
    static bool fullMatch(std::string_view pattern, std::string_view text, unsigned options = None);

    bool matches(std::string_view text) const;
    // First match anywhere in the text, in UTF-16 units; {NotFound, 0} when none.
    Range firstMatch(std::string_view text) const;

    const std::string& pattern() const { return pattern_; }

  private:
    struct Compiled;
    Regex(std::string pattern, std::shared_ptr<const Compiled> compiled);
    std::string pattern_;
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace ns
