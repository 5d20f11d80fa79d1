#pragma once
// The process-wide table of operators: for each operator text, the function that evaluates it,
// its arity, precedence and associativity. Built once; only the associativity changes later.

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace mathexpr {

enum class NQAssociativity : int { Left = 0, Right = 1 };

class NQOperatorInfo {
  public:
    NQOperatorInfo(std::string function, std::string token, int arity, int precedence,
                   NQAssociativity associativity);
    static NQOperatorInfo infoForOperatorFunction(std::string function, std::string token,
                                                  int arity, int precedence,
                                                  NQAssociativity associativity);
    NQOperatorInfo(const NQOperatorInfo& o);

    const std::string& function() const { return function_; }
    const std::string& token() const { return token_; }
    int arity() const { return arity_; }
    int precedence() const { return precedence_; }
    NQAssociativity defaultAssociativity() const {
        return defaultAssociativity_.load(std::memory_order_relaxed);
    }
    void setDefaultAssociativity(NQAssociativity a) const {
        defaultAssociativity_.store(a, std::memory_order_relaxed);
    }

    // The whole table, in table order.
    static const std::vector<const NQOperatorInfo*>& allOperators();
    static const std::vector<const NQOperatorInfo*>& infosForOperatorFunction(
        std::string_view function);
    static const std::vector<const NQOperatorInfo*>& infosForOperatorToken(std::string_view token);
    // Every code point that occurs in an operator text.
    static bool isOperatorCharacter(char32_t c);

  private:
    std::string function_;
    std::string token_;
    int arity_;
    int precedence_;
    mutable std::atomic<NQAssociativity> defaultAssociativity_;
};

}  // namespace mathexpr
