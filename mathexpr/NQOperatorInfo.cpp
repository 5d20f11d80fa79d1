/*
 * Holds the operator table and answers lookups by function name, by operator text and by
 * character. The first lookup builds everything from one list of rows, with one entry per operator
 * text, and the indexes point into those entries. Callers receive references into the table, so an
 * associativity stored through one index is seen through the others and by later lookups.
 */
#include "mathexpr/NQOperatorInfo.h"

#include <algorithm>
#include <map>
#include <memory>

namespace mathexpr {

NQOperatorInfo::NQOperatorInfo(std::string function, std::string token, int arity, int precedence,
                               NQAssociativity associativity)
    : function_(std::move(function)),
      token_(std::move(token)),
      arity_(arity),
      precedence_(precedence),
      defaultAssociativity_(associativity) {}

// An atomic cannot be copied, so its current value is loaded instead. The copy is detached:
// setting its associativity leaves the entry it came from unchanged.
NQOperatorInfo::NQOperatorInfo(const NQOperatorInfo& o)
    : function_(o.function_),
      token_(o.token_),
      arity_(o.arity_),
      precedence_(o.precedence_),
      defaultAssociativity_(o.defaultAssociativity()) {}

NQOperatorInfo NQOperatorInfo::infoForOperatorFunction(std::string function, std::string token,
                                                       int arity, int precedence,
                                                       NQAssociativity associativity) {
    return NQOperatorInfo(std::move(function), std::move(token), arity, precedence, associativity);
}

namespace {

struct Table {
    // The entries are held by pointer so that their addresses stay fixed while this vector grows;
    // the lists below refer to them without owning them.
    std::vector<std::unique_ptr<NQOperatorInfo>> owned;
    std::vector<const NQOperatorInfo*> all;
    // Both maps hold lists because neither key is unique: 'multiply' has two texts, and '-' stands
    // for subtract and negate. The transparent comparison lets a string_view be looked up without
    // building a string.
    std::map<std::string, std::vector<const NQOperatorInfo*>, std::less<>> byFunction;
    std::map<std::string, std::vector<const NQOperatorInfo*>, std::less<>> byToken;
    std::u32string characters;
    bool asciiOperator[128] = {};
};

char32_t decodeOne(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow and how many of its own bits count. U+2264 is E2
    // 89 A4: two bytes follow, E2 leaves 2, adding 89 gives 0x89, and adding A4 gives 0x2264.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

const Table& table() {
    // Initialised once, even when several threads ask first, and never deleted, so references
    // handed out stay valid until the process ends.
    static const Table* t = [] {
        auto* tb = new Table;
        constexpr auto L = NQAssociativity::Left;
        constexpr auto R = NQAssociativity::Right;
        struct Row {
            const char* function;
            std::vector<const char*> tokens;
            int arity;
            int precedence;
            NQAssociativity associativity;
        };
        // A higher precedence binds tighter: 2+3*4 folds '*' (14) before '+' (13). Operators of
        // equal precedence fold as one chain whose first operator decides the direction, so rows
        // that can chain need the same associativity. Row order shows in the lookups: '-' yields
        // subtract, then negate. Precedences have to stay within 0 to 31, the levels the parser
        // keeps.
        const Row rows[] = {
            {"l_or", {"||", "\u2228"}, 2, 0, L},
            {"l_and", {"&&", "\u2227"}, 2, 1, L},
            {"l_eq", {"==", "="}, 2, 2, L},
            {"l_neq", {"!="}, 2, 2, L},
            {"l_lt", {"<"}, 2, 3, L},
            {"l_gt", {">"}, 2, 4, L},
            {"l_ltoe", {"<=", "\u2264"}, 2, 5, L},
            {"l_gtoe", {">=", "\u2265"}, 2, 6, L},
            {"l_not", {"!", "\u00AC"}, 1, 7, R},
            {"or", {"|"}, 2, 8, L},
            {"xor", {"^"}, 2, 9, L},
            {"and", {"&"}, 2, 10, L},
            {"lshift", {"<<"}, 2, 11, L},
            {"rshift", {">>"}, 2, 12, L},
            {"add", {"+"}, 2, 13, L},
            {"subtract", {"-", "\u2212"}, 2, 13, L},
            {"multiply", {"*", "\u00D7"}, 2, 14, L},
            {"divide", {"/", "\u00F7"}, 2, 14, L},
            {"modulo", {"%"}, 2, 15, L},
            {"not", {"~"}, 1, 16, R},
            {"negate", {"-", "\u2212"}, 1, 17, R},
            {"positive", {"+"}, 1, 17, R},
            {"factorial", {"!"}, 1, 18, L},
            {"dtor", {"\u00BA", "\u00B0"}, 1, 18, L},
            {"pow", {"**"}, 2, 19, R},
            {"open_paren", {"("}, 1, 20, R},
            {"close_paren", {")"}, 1, 20, L},
            {"comma", {","}, 0, 21, L},
        };
        for (const Row& r : rows) {
            for (const char* tok : r.tokens) {
                tb->owned.push_back(std::make_unique<NQOperatorInfo>(
                    r.function, tok, r.arity, r.precedence, r.associativity));
                const NQOperatorInfo* info = tb->owned.back().get();
                tb->all.push_back(info);
                tb->byFunction[info->function()].push_back(info);
                tb->byToken[info->token()].push_back(info);
                std::string_view s = info->token();
                for (std::size_t i = 0; i < s.size();) {
                    char32_t c = decodeOne(s, i);
                    if (c < 128) tb->asciiOperator[c] = true;
                    if (tb->characters.find(c) == std::u32string::npos) tb->characters += c;
                }
            }
        }
        return tb;
    }();
    return *t;
}

// One shared list for every failed lookup, so that the lookups can return a reference in that case
// too.
const std::vector<const NQOperatorInfo*>& empty() {
    static const std::vector<const NQOperatorInfo*> none;
    return none;
}

}  // namespace

const std::vector<const NQOperatorInfo*>& NQOperatorInfo::allOperators() { return table().all; }

const std::vector<const NQOperatorInfo*>& NQOperatorInfo::infosForOperatorFunction(
    std::string_view function) {
    const auto& m = table().byFunction;
    auto it = m.find(function);
    return it == m.end() ? empty() : it->second;
}

const std::vector<const NQOperatorInfo*>& NQOperatorInfo::infosForOperatorToken(
    std::string_view token) {
    const auto& m = table().byToken;
    auto it = m.find(token);
    return it == m.end() ? empty() : it->second;
}

bool NQOperatorInfo::isOperatorCharacter(char32_t c) {
    const Table& t = table();
    // ASCII is answered from the array; other code points need a search through the few collected
    // characters.
    if (c < 128) return t.asciiOperator[c];
    return t.characters.find(c) != std::u32string::npos;
}

}  // namespace mathexpr
