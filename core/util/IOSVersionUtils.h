#pragma once

namespace core {

class IOSVersionUtils {
  public:
    IOSVersionUtils() = delete;
    // OS 4.2 or later: always true on every platform this runs on.
    static bool ge_4_2() { return true; }
};

}  // namespace core
