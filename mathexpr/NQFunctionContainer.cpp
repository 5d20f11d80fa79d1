#include "mathexpr/NQFunctionContainer.h"

NQFunctionContainer::NQFunctionContainer(NQMathFunction function, std::string_view name)
    : function_(std::move(function)) {
    addAlias(name);
}

std::string NQFunctionContainer::normalizedAlias(std::string_view alias) {
    std::string out(alias);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void NQFunctionContainer::addAlias(std::string_view alias) { aliases_.insert(normalizedAlias(alias)); }

void NQFunctionContainer::removeAlias(std::string_view alias) {
    auto it = aliases_.find(normalizedAlias(alias));
    if (it != aliases_.end()) aliases_.erase(it);
}

bool NQFunctionContainer::containsAlias(std::string_view alias) const {
    return aliases_.count(normalizedAlias(alias)) > 0;
}
