#pragma once

#include <cstdint>

namespace core {

class BitUtils {
  public:
    BitUtils() = delete;
    // Bit (offset - 1) of the flag's low byte, for offsets 1 to 8; any other offset is false.
    static bool isSetBitWithFlag(std::int32_t flag, int offset);
};

}  // namespace core
