/*
 * Reads tokens into terms, folds flat lists of terms into function terms and converts the result
 * into expressions. Reading makes a group for plain parentheses and a function term for a call,
 * and leaves operators as terms between their operands. Resolving works from the outside in: a
 * group folds its own list down to one term, which then resolves its arguments. Conversion comes
 * last, because by then a group must hold a single subterm. Two limits guard the recursion:
 * nesting counts groups, calls and unary operators, while depth counts binary operators as well.
 */
#include "mathexpr/NQParserTerm.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "mathexpr/NQOperatorInfo.h"
#include "mathexpr/NQParser.h"

namespace mathexpr {

namespace {

bool isOpenParen(const NQMathStringToken& t) {
    return t.isOperator() && t.operatorType() == "open_paren";
}
bool isCloseParen(const NQMathStringToken& t) {
    return t.isOperator() && t.operatorType() == "close_paren";
}
bool isComma(const NQParserTerm& t) {
    return t.type() == NQParserTermType::Operator && t.token()->operatorType() == "comma";
}
// Prefix and postfix operators alike: the arity does not tell which side the operand is on.
bool isUnaryOperator(const NQParserTerm& t) {
    return t.type() == NQParserTermType::Operator && t.token()->operatorArity() == 1;
}

// True means refused, with the error set. The limit itself is still allowed.
bool tooDeep(int nesting, NQErrorPtr* error) {
    if (nesting <= NQMaximumNestingDepth) return false;
    NQSetError(error, NQMathParserErrorCodeNestingTooDeep,
               "expression is nested too deeply (more than " +
                   std::to_string(NQMaximumNestingDepth) + " levels)");
    return true;
}

// Checks a finished term against both limits, nesting first, so a term that breaks both is
// reported as nested too deeply. The depth and nesting stored in the term must be up to date.
bool tooDeep(const NQParserTerm& term, NQErrorPtr* error) {
    if (tooDeep(term.nesting(), error)) return true;
    if (term.depth() <= NQMaximumTreeDepth) return false;
    NQSetError(error, NQMathParserErrorCodeNestingTooDeep,
               "expression chains too many operators (more than " +
                   std::to_string(NQMaximumTreeDepth) + " in a row)");
    return true;
}

// A two-operand operator's function: called by name with two arguments ('subtract(1,2)', as a
// tree prints) it is the very tree the operator makes, and nests no deeper than its operands.
bool isBinaryOperatorFunction(std::string name) {
    // Only ASCII letters are lowered, in the function's own copy of the name, so 'SUBTRACT' counts
    // like 'subtract'. 'negate' does not count, as its entries take one operand.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const NQOperatorInfo* info : NQOperatorInfo::infosForOperatorFunction(name))
        if (info->arity() == 2) return true;
    return false;
}

// Resolution walks the tree as it will be built, so its depth here is the tree's depth: chains
// inside groups inside chains are bounded as a whole.
thread_local int tResolveDepth = 0;

// Counts one level of resolving for as long as it lives, so the counter is restored on every way
// out, early failures included. It cannot be copied, since each copy would lower the counter once
// more.
class ResolveGuard {
  public:
    ResolveGuard() { ++tResolveDepth; }
    ~ResolveGuard() { --tResolveDepth; }
    ResolveGuard(const ResolveGuard&) = delete;
    ResolveGuard& operator=(const ResolveGuard&) = delete;
    bool refused(NQErrorPtr* error) const {
        // The guard has already counted itself, so exactly NQMaximumTreeDepth levels are accepted.
        if (tResolveDepth <= NQMaximumTreeDepth) return false;
        NQSetError(error, NQMathParserErrorCodeNestingTooDeep,
                   "expression chains too many operators (more than " +
                       std::to_string(NQMaximumTreeDepth) + " in a row)");
        return true;
    }
};

int maxDepth(const std::vector<NQParserTermPtr>& terms) {
    // An empty list gives 0, so an empty group has depth 1.
    int d = 0;
    for (const auto& t : terms) d = std::max(d, t->depth());
    return d;
}

int maxNesting(const std::vector<NQParserTermPtr>& terms) {
    int d = 0;
    for (const auto& t : terms) d = std::max(d, t->nesting());
    return d;
}

}  // namespace

// ------------------------------------------------------------------ building

// Reading keeps the open groups and calls on a stack of its own, so a deep text (the printed
// form of a long chain nests one call per operator) costs no machine stack.
NQParserTermPtr NQParserTerm::termWithTokenizer(NQMathStringTokenizer& tokenizer, int nesting,
                                                NQErrorPtr* error) {
    // One level that is still being read. The group collects the terms in both cases; a set call
    // marks it as a temporary holder whose terms become arguments. The nesting is that of the
    // terms inside.
    struct Open {
        std::shared_ptr<NQGroupTerm> group;  // a group, or the call's arguments so far
        std::shared_ptr<NQFunctionTerm> call;
        int nesting;
    };
    std::vector<Open> open;
    // A failure inside a call's parentheses is reported as that call's, the outermost's last,
    // unless the text nests too deeply.
    auto fail = [&](const NQFunctionTerm* unopened) -> NQParserTermPtr {
        // This code is kept because the cause lies in the limits, not in a parenthesis.
        if (error && *error && (*error)->code() == NQMathParserErrorCodeNestingTooDeep)
            return nullptr;
        auto blame = [&](const NQFunctionTerm& call) {
            NQSetError(error, NQMathParserErrorCodeImbalancedParentheses,
                       "missing parentheses after function \"" + call.token()->token() + "\"");
        };
        if (unopened) blame(*unopened);
        // Runs from the innermost level outwards and skips plain groups: in 'f(g((1' it names g,
        // then f.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (it->call) blame(*it->call);
        return nullptr;
    };
    auto tooDeepToOpen = [&] {
        // Calls of two-operand operator functions add no nesting, so 'add(add(add(' would pass the
        // nesting check at any length. This bounds the stack while reading, before any of those
        // calls is closed.
        if (open.size() < static_cast<std::size_t>(NQMaximumTreeDepth)) return false;
        NQSetError(error, NQMathParserErrorCodeNestingTooDeep,
                   "expression chains too many operators (more than " +
                       std::to_string(NQMaximumTreeDepth) + " in a row)");
        return true;
    };
    // Each round either opens a level and goes on, or finishes one term. A finished term is
    // returned when nothing is open and otherwise joins the innermost open level. For '(1+2)' the
    // rounds are: open, 1, +, 2, close and return the group.
    for (;;) {
        const int here = open.empty() ? nesting : open.back().nesting;
        NQMathStringTokenPtr token = tokenizer.peekNextToken();
        NQParserTermPtr done;
        if (!open.empty() && (!token || isCloseParen(*token))) {
            // Within an open level the token is either ')', which this consumes, or missing
            // because the text has ended too early.
            if (!tokenizer.nextToken()) {
                NQSetError(error, NQMathParserErrorCodeImbalancedParentheses,
                           "imbalanced parentheses");
                return fail(nullptr);
            }
            // Taken off the stack first, so that the finished term lands in the level around it,
            // or is returned if there is none.
            Open closed = std::move(open.back());
            open.pop_back();
            if (closed.call) {
                if (!closed.call->takeArguments(closed.group->subterms_, error))
                    return fail(nullptr);
                done = std::move(closed.call);
            } else {
                // The group was created empty and filled since, so its depth and nesting have to
                // be computed before they are checked.
                closed.group->updateDepth();
                if (tooDeep(*closed.group, error)) return fail(nullptr);
                done = std::move(closed.group);
            }
        } else if (!token) {
            NQSetError(error, NQMathParserErrorCodeInvalidFormat,
                       "can't create a term with a nil token");
            return nullptr;
        } else if (token->tokenType() == NQTokenType::Number) {
            tokenizer.nextToken();
            done = std::make_shared<NQNumberTerm>(std::move(token));
        } else if (token->tokenType() == NQTokenType::Variable) {
            tokenizer.nextToken();
            done = std::make_shared<NQVariableTerm>(std::move(token));
        } else if (token->tokenType() == NQTokenType::Function) {
            if (tooDeepToOpen()) return fail(nullptr);
            // 'subtract(1,2)' stays on the level of its surroundings, as '1-2' would; any other
            // call goes one deeper.
            const int inner = isBinaryOperatorFunction(token->token()) ? here : here + 1;
            if (tooDeep(inner, error)) return fail(nullptr);
            auto call = std::make_shared<NQFunctionTerm>(token);
            tokenizer.nextToken();
            NQMathStringTokenPtr next = tokenizer.peekNextToken();
            // A function name must be followed directly by its parenthesis. The call is not on the
            // stack yet, so it is handed to fail() to be named as well.
            if (!next || !isOpenParen(*next)) return fail(call.get());
            tokenizer.nextToken();
            open.push_back({std::make_shared<NQGroupTerm>(), std::move(call), inner});
            continue;
        } else if (isOpenParen(*token)) {
            if (tooDeepToOpen()) return fail(nullptr);
            if (tooDeep(here + 1, error)) return fail(nullptr);
            tokenizer.nextToken();
            open.push_back({std::make_shared<NQGroupTerm>(), nullptr, here + 1});
            continue;
        } else {
            tokenizer.nextToken();
            // Everything left is an operator, which includes commas and a ')' that closes nothing.
            // Commas inside a call are used up when it closes; elsewhere they stay in the list and
            // are refused in folding, where their arity of 0 matches no case.
            done = std::make_shared<NQOperatorTerm>(std::move(token));
        }
        if (open.empty()) return done;
        open.back().group->subterms_.push_back(std::move(done));
    }
}

NQParserTermPtr NQParserTerm::rootTermWithTokenizer(NQMathStringTokenizer& tokenizer,
                                                    NQErrorPtr* error) {
    auto root = std::make_shared<NQGroupTerm>();
    // A call reads one term, so '1+(2)' takes three. An empty text gives an empty root, which
    // resolves but fails when converted.
    while (tokenizer.peekNextToken()) {
        NQParserTermPtr t = termWithTokenizer(tokenizer, 0, error);
        if (!t) return nullptr;
        root->subterms_.push_back(std::move(t));
    }
    root->updateDepth();
    return root;
}

bool NQFunctionTerm::takeArguments(std::vector<NQParserTermPtr>& terms, NQErrorPtr* error) {
    // Split at the commas: one term is the argument itself, none or several make a group.
    // After the last comma an empty run is no argument ('f(1,)' and 'f()').
    std::vector<NQParserTermPtr> run;
    // 'f(1+2,3)' yields a group of three terms and the bare 3. In 'f(,1)' the first run is empty
    // but not the last, so it becomes an empty group, which is refused on conversion.
    auto flush = [&](bool last) {
        if (run.size() == 1) {
            subterms_.push_back(std::move(run.front()));
        } else if (!(last && run.empty())) {
            subterms_.push_back(std::make_shared<NQGroupTerm>(std::move(run)));
        }
        // The run may have been moved from; clearing it gives a known empty state for the next
        // argument.
        run.clear();
    };
    for (auto& t : terms) {
        if (isComma(*t))
            flush(false);
        else
            run.push_back(std::move(t));
    }
    flush(true);
    // Two arguments are required as well: 'subtract(1)' is not a tree the operator could make, so
    // it counts as one more level.
    const bool binary = subterms_.size() == 2 && isBinaryOperatorFunction(functionName_);
    depth_ = 1 + maxDepth(subterms_);
    nesting_ = (binary ? 0 : 1) + maxNesting(subterms_);
    return !tooDeep(*this, error);
}

// ------------------------------------------------------------------ resolving

bool NQParserTerm::resolveWithParser(const NQParser&, NQErrorPtr*) { return false; }

NQExpressionPtr NQParserTerm::expressionWithError(NQErrorPtr*) const {
    // Throws rather than setting an error: a term type that can reach conversion has to override
    // this.
    throw std::invalid_argument("Subclasses must override the -expressionWithError: method");
}

bool NQNumberTerm::resolveWithParser(const NQParser&, NQErrorPtr*) {
    resolved_ = true;
    return true;
}

bool NQVariableTerm::resolveWithParser(const NQParser&, NQErrorPtr*) {
    resolved_ = true;
    return true;
}

NQGroupTerm::NQGroupTerm(std::vector<NQParserTermPtr> subterms)
    : NQParserTerm(NQParserTermType::Group, nullptr) {
    subterms_ = std::move(subterms);
    updateDepth();
}

// Has to be called after the subterms change, and after their own values are final, since it looks
// one level down only.
void NQGroupTerm::updateDepth() {
    depth_ = 1 + maxDepth(subterms_);
    nesting_ = 1 + maxNesting(subterms_);
}

// The subterms as a linked list with the operators kept per precedence, so that each fold
// costs little even in a very long flat list.
class NQGroupTerm::Folding {
  public:
    // Works directly in the group's vector. Positions stay fixed while folding and the links skip
    // what was taken, with -1 marking either end; '2+3' starts with next 1, 2, -1. Until finish()
    // the vector holds emptied slots and must not be read as the group's content.
    explicit Folding(std::vector<NQParserTermPtr>& terms) : terms_(terms) {
        const std::size_t n = terms_.size();
        prev_.resize(n);
        next_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            prev_[i] = static_cast<long>(i) - 1;
            next_[i] = i + 1 < n ? static_cast<long>(i + 1) : -1;
            // The sets are ordered by position, so the leftmost and rightmost operator of a
            // precedence are at hand without a search.
            if (isOperator(static_cast<long>(i)))
                levelOf(static_cast<long>(i)).insert(static_cast<long>(i));
        }
        head_ = n ? 0 : -1;
        count_ = n;
    }

    std::size_t count() const { return count_; }

    // Writes the remaining terms back, in order.
    void finish() {
        std::vector<NQParserTermPtr> out;
        out.reserve(count_);
        for (long i = head_; i != -1; i = next_[static_cast<std::size_t>(i)])
            out.push_back(std::move(terms_[static_cast<std::size_t>(i)]));
        terms_ = std::move(out);
    }

    // The operator to fold next, or -1 when there is none.
    long choose(const NQParser& parser) const {
        // Looks for the highest precedence still present. The first operator's function decides
        // the direction for the whole level: in '2**3**2' the operators stand at 1 and 3, and
        // Right picks 3, giving pow(2,pow(3,2)); in '8-3-2' Left picks 1.
        for (int p = kLevels - 1; p >= 0; --p) {
            const auto& level = levels_[static_cast<std::size_t>(p)];
            if (level.empty()) continue;
            long first = *level.begin();
            if (level.size() >= 2 &&
                parser.associativityForOperator(term(first).token()->operatorFunction()) ==
                    NQAssociativity::Right)
                return *level.rbegin();
            return first;
        }
        return -1;
    }

    // Replaces the operator at this position and its operands by one function term. Operands are
    // looked up through the links, so they may be results of earlier folds. Missing operands are
    // reported before anything is taken.
    bool fold(long at, const NQParser& parser, NQErrorPtr* error) {
        const NQParserTerm& op = term(at);
        const std::string text = op.description();
        const std::string function(op.token()->operatorFunction());
        const long before = prev(at), after = next(at);
        const int arity = op.token()->operatorArity();
        if (arity == 2) {
            if (before == -1) {
                NQSetError(error, NQMathParserErrorCodeMissingLeftOperandBinary,
                           "no left operand to binary " + text);
                return false;
            }
            if (after == -1) {
                NQSetError(error, NQMathParserErrorCodeMissingRightOperandBinary,
                           "no right operand to binary " + text);
                return false;
            }
            long right = after;
            // Happens when the binary operator binds tighter than the unary one after it, as '**'
            // (19) does over '-' (17) or '+' (13) over a leading '!' (7). Otherwise the unary
            // operator has been folded already.
            if (isUnaryOperator(term(after))) {
                // '2**-3': the unary operators and their operand become the right operand.
                std::vector<NQParserTermPtr> run;
                long j = after, lastOperator = after;
                // Finds the operand behind all unary operators; running off the end means that the
                // last of them has none.
                while (j != -1 && isUnaryOperator(term(j))) {
                    lastOperator = j;
                    j = next(j);
                }
                if (j == -1) {
                    NQSetError(error, NQMathParserErrorCodeMissingRightOperandUnary,
                               "no right operand to unary " + term(lastOperator).description());
                    return false;
                }
                // Takes everything after the first unary operator up to and including the operand.
                // A taken slot keeps its own links, so next(j) still gives the end once j itself
                // is gone. For '2**-3' this takes just the 3.
                for (long k = next(after); k != next(j);) {
                    long following = next(k);
                    run.push_back(take(k));
                    k = following;
                }
                // The first operator leaves its level but its slot stays linked, and the group
                // goes into that slot. It is stored directly because replace() would look into the
                // slot, which is empty now. The group folds its own list later, when the arguments
                // are resolved.
                run.insert(run.begin(), replace(after, nullptr));
                terms_[static_cast<std::size_t>(after)] =
                    std::make_shared<NQGroupTerm>(std::move(run));
                right = after;
            }
            // The flag keeps a binary operator from adding nesting; it still adds one to the
            // depth, which bounds long chains.
            auto folded = std::make_shared<NQFunctionTerm>(
                function, std::vector<NQParserTermPtr>{take(before), take(right)}, true);
            return place(at, std::move(folded), error);
        }
        if (arity == 1) {
            // For unary operators the associativity is the side of the operand: Left takes the
            // term before, so '3!' becomes factorial(3), and Right the term after, so '-3' becomes
            // negate(3).
            if (parser.associativityForOperator(function) == NQAssociativity::Left) {
                if (before == -1) {
                    NQSetError(error, NQMathParserErrorCodeMissingLeftOperandUnary,
                               "no left operand to unary " + text);
                    return false;
                }
                auto folded = std::make_shared<NQFunctionTerm>(
                    function, std::vector<NQParserTermPtr>{take(before)});
                return place(at, std::move(folded), error);
            }
            if (after == -1) {
                NQSetError(error, NQMathParserErrorCodeMissingRightOperandUnary,
                           "no right operand to unary " + text);
                return false;
            }
            auto folded = std::make_shared<NQFunctionTerm>(
                function, std::vector<NQParserTermPtr>{take(after)});
            return place(at, std::move(folded), error);
        }
        NQSetError(error, NQMathParserErrorCodeUnknownArity, "unknown arity for operator: " + text);
        return false;
    }

  private:
    static constexpr int kLevels = 32;

    const NQParserTerm& term(long i) const { return *terms_[static_cast<std::size_t>(i)]; }
    long prev(long i) const { return prev_[static_cast<std::size_t>(i)]; }
    long next(long i) const { return next_[static_cast<std::size_t>(i)]; }
    bool isOperator(long i) const { return term(i).type() == NQParserTermType::Operator; }
    std::set<long>& levelOf(long i) {
        // Clamping keeps the index inside the array; the table's highest precedence is 21.
        int p = std::clamp(term(i).token()->operatorPrecedence(), 0, kLevels - 1);
        return levels_[static_cast<std::size_t>(p)];
    }
    // Swaps the term at i (an operator leaves its level).
    NQParserTermPtr replace(long i, NQParserTermPtr with) {
        // Must come before the move, since finding the level reads the term's token.
        if (isOperator(i)) levelOf(i).erase(i);
        NQParserTermPtr old = std::move(terms_[static_cast<std::size_t>(i)]);
        terms_[static_cast<std::size_t>(i)] = std::move(with);
        return old;
    }
    // Unlinks the term at i and hands it over.
    NQParserTermPtr take(long i) {
        // An operator can be taken as an operand, as '+' is in '1+*2'. Leaving its level keeps it
        // from being chosen after it is gone from the list.
        if (terms_[static_cast<std::size_t>(i)] && isOperator(i)) levelOf(i).erase(i);
        long p = prev(i), n = next(i);
        if (p != -1)
            next_[static_cast<std::size_t>(p)] = n;
        else
            head_ = n;
        if (n != -1) prev_[static_cast<std::size_t>(n)] = p;
        --count_;
        return std::move(terms_[static_cast<std::size_t>(i)]);
    }
    // The folded term takes the operator's place.
    bool place(long at, std::shared_ptr<NQFunctionTerm> folded, NQErrorPtr* error) {
        // Checked before the move empties the pointer. The term is placed even when refused,
        // because it already holds the operands and finish() is about to write the list back.
        const bool refused = tooDeep(*folded, error);
        replace(at, std::move(folded));
        return !refused;
    }

    std::vector<NQParserTermPtr>& terms_;
    std::vector<long> prev_, next_;
    std::array<std::set<long>, kLevels> levels_;
    long head_ = -1;
    std::size_t count_ = 0;
};

// Folds this group's list first and resolves what remains afterwards. A group already resolved
// returns at once, so repeating the call does no harm.
bool NQGroupTerm::resolveWithParser(const NQParser& parser, NQErrorPtr* error) {
    if (resolved_) return true;
    ResolveGuard guard;
    if (guard.refused(error)) return false;
    if (subterms_.size() >= 2) {
        Folding folding(subterms_);
        // Every successful fold shortens the list, so the loop ends with one term or with a
        // failure.
        while (folding.count() >= 2) {
            long at = folding.choose(parser);
            if (at == -1) {
                // Written back first, because the message below describes the group from its
                // vector.
                folding.finish();
                NQSetError(error, NQMathParserErrorCodeInvalidFormat,
                           "invalid format: " + description());
                return false;
            }
            if (!folding.fold(at, parser, error)) {
                folding.finish();
                return false;
            }
        }
        folding.finish();
    }
    // An empty group passes here and is refused on conversion.
    if (subterms_.size() == 1 && !subterms_.front()->resolveWithParser(parser, error)) return false;
    resolved_ = true;
    return true;
}

NQFunctionTerm::NQFunctionTerm(std::string functionName, std::vector<NQParserTermPtr> arguments,
                               bool binary)
    : NQGroupTerm(NQParserTermType::Function, nullptr), functionName_(std::move(functionName)) {
    // Built for a folded operator, this term has a name but no token, so code that reads the token
    // of a call must deal with calls read from text.
    subterms_ = std::move(arguments);
    depth_ = 1 + maxDepth(subterms_);
    nesting_ = (binary ? 0 : 1) + maxNesting(subterms_);
}

bool NQFunctionTerm::resolveWithParser(const NQParser& parser, NQErrorPtr* error) {
    if (resolved_) return true;
    ResolveGuard guard;
    if (guard.refused(error)) return false;
    // Arguments are resolved in order up to the first failure, which leaves this term unresolved.
    // A call without arguments succeeds.
    for (auto& a : subterms_)
        if (!a->resolveWithParser(parser, error)) return false;
    resolved_ = true;
    return true;
}

// ------------------------------------------------------------------ expressions

NQExpressionPtr NQNumberTerm::expressionWithError(NQErrorPtr*) const {
    // Relies on a number token having a value; there is no check before the dereference.
    return NQExpression::numberExpressionWithNumber(*token_->numberValue());
}

NQExpressionPtr NQVariableTerm::expressionWithError(NQErrorPtr*) const {
    return NQExpression::variableExpressionWithVariable(token_->token());
}

NQExpressionPtr NQGroupTerm::expressionWithError(NQErrorPtr* error) const {
    // Parentheses leave no trace in the expression: '(5)' converts to what 5 does. '()' has
    // nothing to convert and fails here.
    if (subterms_.size() != 1) {
        NQSetError(error, NQMathParserErrorCodeInvalidFormat,
                   "Unable to create expression from term: " + description());
        return nullptr;
    }
    return subterms_.front()->expressionWithError(error);
}

NQExpressionPtr NQFunctionTerm::expressionWithError(NQErrorPtr* error) const {
    NQExpressionList args;
    args.reserve(subterms_.size());
    // The first argument that fails ends the conversion, and its error is the one the caller sees.
    for (const auto& a : subterms_) {
        NQExpressionPtr e = a->expressionWithError(error);
        if (!e) return nullptr;
        args.push_back(std::move(e));
    }
    return NQExpression::functionExpressionWithFunction(functionName_, std::move(args), error);
}

std::string NQGroupTerm::description() const {
    std::string s = "(";
    // No separators are added, since operators not yet folded print themselves. After folding,
    // '(1+2)' reads '(add(1,2))'.
    for (const auto& t : subterms_) s += t->description();
    return s + ")";
}

std::string NQFunctionTerm::description() const {
    std::string s = functionName_ + "(";
    for (std::size_t i = 0; i < subterms_.size(); ++i) {
        if (i) s += ",";
        s += subterms_[i]->description();
    }
    return s + ")";
}

}  // namespace mathexpr
