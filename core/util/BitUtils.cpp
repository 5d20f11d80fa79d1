#include "core/util/BitUtils.h"

namespace core {

bool BitUtils::isSetBitWithFlag(std::int32_t flag, int offset) {
    if (offset < 1 || offset > 8) return false;
    return ((static_cast<std::uint32_t>(flag) & 0xFFu) >> (offset - 1)) & 1u;
}

}  // namespace core
