#pragma once
// The photo bookkeeping files and the merchant's photo files.
//
// Each photo set keeps a dictionary in the Documents folder ("uploadedListBusiness.plist",
// "uploadedList.plist", "uploadListPer.plist"), created from the bundle template of the same
// name. An entry under a photo-slot key holds "imageName" (the photo file's name, "" while the
// slot has none) and "uploadFlag" ("0" not uploaded, "1" uploaded). The personal file keeps one
// such dictionary per user number. Screens read the file each time they are shown and write it
// whole, atomically.
//
// Photos themselves live only in the merchant's folder (Documents/<user number>), under plain
// file names: a name with a path separator or "..", or a session without a usable user number,
// is refused whatever a server or caller gives.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/uikit/Image.h"

namespace photos {

class PhotoBook {
  public:
    PhotoBook() = delete;

    static constexpr const char* kBusinessListFile = "uploadedListBusiness.plist";
    static constexpr const char* kLicenceFreeListFile = "uploadedList.plist";
    static constexpr const char* kPersonalListFile = "uploadListPer.plist";
    static constexpr const char* kImageName = "imageName";
    static constexpr const char* kUploadFlag = "uploadFlag";
    static constexpr const char* kNotUploaded = "0";
    static constexpr const char* kUploaded = "1";

    // The largest photo sent (points); larger ones are reduced keeping their proportions.
    static constexpr double kMaxUploadWidth = 600;
    static constexpr double kMaxUploadHeight = 700;
    static constexpr double kJPEGQuality = 0.5;

    enum class LoadState {
        Read,                 // the Documents copy was read
        CreatedFromTemplate,  // there was none: the template was copied
        ReplacedUnreadable,   // it was not a dictionary: kept aside as "<name>.unreadable"
        NoTemplate,           // neither file: an empty book, nothing written
    };

    // The book of one of the three files, read afresh.
    static ns::Dictionary load(const std::string& fileName, LoadState* state = nullptr);
    // Writes the whole book atomically; false when the name is not one of the three files or
    // the write failed.
    static bool save(const std::string& fileName, const ns::Dictionary& book);
    // Path of the Documents copy ("" for a name that is not one of the three files).
    static std::string bookPath(const std::string& fileName);

    // An entry's image name and upload mark ("" and "0" for anything that is not an entry).
    static std::string imageNameOf(const ns::Value& entry);
    static bool isUploaded(const ns::Value& entry);
    // Records a photo in a slot (not uploaded yet) / marks a slot uploaded.
    static void recordPhoto(ns::Dictionary& book, const std::string& slotKey,
                            const std::string& imageName);
    static void markUploaded(ns::Dictionary& book, const std::string& slotKey);

    // ---- photo files in the merchant's folder ----
    // Nullopt when the session has no usable user number or the name is not a plain file name.
    static std::optional<std::string> photoPath(const std::string& imageName);
    // Stores the photo as JPEG (reduced for upload); false when refused or the write failed.
    static bool savePhoto(const std::string& imageName, const ui::Image& image);
    static ui::ImagePtr loadPhoto(const std::string& imageName);

    // ---- encoding for upload ----
    // The size a photo is sent at: inside 600 x 700 points with the photo's proportions.
    static ui::Size uploadSize(ui::Size size);
    static ui::ImagePtr reducedForUpload(const ui::Image& image);
    // JPEG (quality 0.5) of the reduced photo.
    static ns::Data uploadJPEG(const ui::Image& image);

    // ---- text lists: ";"-terminated entries in the merchant's folder ----
    static std::vector<std::string> readList(const std::string& fileName);
    static bool writeList(const std::string& fileName, const std::vector<std::string>& entries);
};

}  // namespace photos
