#pragma once
// After a limit-raise review answer, the photo sets' bookkeeping files are reset from its
// flags so that the photo screens ask again for the rejected photos and send the kept ones
// again with the next batch: N "上传必要照片标识", A "审核标识", R "重拍照片" (which photos) and
// T "验证拍照类型" (the set under review), all compared as texts.
//
// A reset either re-creates a file from its bundle template, or does so keeping every entry
// whose image name holds none of the rejected kinds, marked not uploaded. A file that exists
// but is not a dictionary is left alone. The personal sets' file holds every user's sets: only
// the current user's are reset.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace merchant {

class ReviewPhotoReset {
  public:
    enum class Operation { None, Recreate, KeepAllBut };
    struct Result {
        std::string file;  // base name of the reset set file, "" when none
        Operation operation = Operation::None;
        std::vector<std::string> dropped;  // the rejected kinds of a keep-all-but reset
        bool photoStepMarked = false;      // "item3" = "立即拍摄" written
        bool personalReset = false;        // the current user's personal sets reset
    };

    // Runs the resets of one review row.
    static Result apply(const ns::Value& row);

    // Removes Documents/<base name>.plist (errors ignored).
    static void deleteFile(const std::string& baseName);
    // Copies the bundle template when the Documents file is missing.
    static void createPlistFile(const std::string& baseName);
    static void recreate(const std::string& baseName);
    static void recreateKeepingAllBut(const std::string& baseName,
                                      const std::vector<std::string>& markers);
    static void resetPersonalSets(const std::string& userNumber);

  private:
    static std::string pathOf(const std::string& baseName);
};

}  // namespace merchant
