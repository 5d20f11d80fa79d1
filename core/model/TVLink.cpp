#include "core/model/TVLink.h"

#include <cstdint>

namespace core {

bool TVLink::checkSerialNumber(const char* text, int length) {
    if (!text || length < 10) return false;
    if (length == 10) return (text[2] & ~1) == '0';
    if (length > 12) return false;

    static constexpr std::int32_t kWeights[] = {7, 9, 10, 8, 6, 2, 1, 5, 4, 3, 6};
    static constexpr int kCheck[] = {1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    std::int64_t sum = 0;
    for (int k = 0; k < length - 1; ++k) {
        const std::int32_t code = static_cast<signed char>(text[k]) - '0';
        sum += static_cast<std::int32_t>(code * kWeights[k]);
    }
    const std::int64_t remainder = sum % 11;
    if (remainder < 0) return false;
    return kCheck[remainder] == static_cast<signed char>(text[length - 1]) - '0';
}

}  // namespace core
