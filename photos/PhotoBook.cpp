#include "photos/PhotoBook.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

using namespace core;

namespace photos {

namespace {

bool isBookFile(const std::string& name) {
    return name == PhotoBook::kBusinessListFile || name == PhotoBook::kLicenceFreeListFile ||
           name == PhotoBook::kPersonalListFile;
}

// A name that stays inside the folder it is joined to.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<std::string> inUserFolder(const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    const auto dir = UIViewControllerForTVP::userDirectory();
    if (!dir) return std::nullopt;
    ns::createDirectories(*dir);
    return ns::appendPathComponent(*dir, name);
}

}  // namespace

std::string PhotoBook::bookPath(const std::string& fileName) {
    if (!isBookFile(fileName)) return "";
    return ns::appendPathComponent(ns::documentsDirectory(), fileName);
}

ns::Dictionary PhotoBook::load(const std::string& fileName, LoadState* state) {
    auto report = [&](LoadState s) {
        if (state) *state = s;
    };
    const std::string path = bookPath(fileName);
    if (path.empty()) {
        report(LoadState::NoTemplate);
        return {};
    }
    bool replacing = false;
    if (ns::fileExists(path)) {
        ns::Value book = ns::Plist::read(path);
        if (const auto* d = book.dictionary()) {
            report(LoadState::Read);
            return *d;
        }
        replacing = true;
    }
    const std::string templ = ns::pathForResource(fileName, "");
    const ns::Value fresh = templ.empty() ? ns::Value() : ns::Plist::read(templ);
    const auto* d = fresh.dictionary();
    if (!d) {
        report(LoadState::NoTemplate);
        return {};
    }
    // An unreadable copy is kept aside rather than overwritten: nothing of it is lost.
    if (replacing) ns::moveItem(path, path + ".unreadable");
    ns::Plist::write(path, fresh);
    report(replacing ? LoadState::ReplacedUnreadable : LoadState::CreatedFromTemplate);
    return *d;
}

bool PhotoBook::save(const std::string& fileName, const ns::Dictionary& book) {
    const std::string path = bookPath(fileName);
    return !path.empty() && ns::Plist::write(path, ns::Value(book));
}

std::string PhotoBook::imageNameOf(const ns::Value& entry) {
    return entry.isDictionary() ? entry[kImageName].stringValue() : std::string();
}

bool PhotoBook::isUploaded(const ns::Value& entry) {
    return entry.isDictionary() && entry[kUploadFlag].stringValue() == kUploaded;
}

void PhotoBook::recordPhoto(ns::Dictionary& book, const std::string& slotKey,
                            const std::string& imageName) {
    ns::Dictionary entry;
    if (const auto* old = book[slotKey].dictionary()) entry = *old;
    entry.set(kImageName, imageName);
    entry.set(kUploadFlag, kNotUploaded);
    book.set(slotKey, std::move(entry));
}

void PhotoBook::markUploaded(ns::Dictionary& book, const std::string& slotKey) {
    ns::Value* entry = book.find(slotKey);
    if (!entry || !entry->dictionary()) return;
    entry->dictionary()->set(kUploadFlag, kUploaded);
}

std::optional<std::string> PhotoBook::photoPath(const std::string& imageName) {
    return inUserFolder(imageName);
}

bool PhotoBook::savePhoto(const std::string& imageName, const ui::Image& image) {
    const auto path = photoPath(imageName);
    if (!path) return false;
    const ns::Data jpeg = uploadJPEG(image);
    return !jpeg.empty() && ns::writeFileAtomically(*path, jpeg);
}

ui::ImagePtr PhotoBook::loadPhoto(const std::string& imageName) {
    const auto path = photoPath(imageName);
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

ui::Size PhotoBook::uploadSize(ui::Size size) {
    if (size.width <= 0 || size.height <= 0) return {0, 0};
    const double factor =
        std::min({1.0, kMaxUploadWidth / size.width, kMaxUploadHeight / size.height});
    return {std::max(1.0, std::round(size.width * factor)),
            std::max(1.0, std::round(size.height * factor))};
}

ui::ImagePtr PhotoBook::reducedForUpload(const ui::Image& image) {
    const ui::Size px{double(image.pixelWidth()), double(image.pixelHeight())};
    const ui::Size target = uploadSize(px);
    if (target.width <= 0) return nullptr;
    return image.scaledToSize(target);
}

ns::Data PhotoBook::uploadJPEG(const ui::Image& image) {
    const ui::ImagePtr reduced = reducedForUpload(image);
    return reduced ? reduced->JPEGRepresentation(kJPEGQuality) : ns::Data();
}

std::vector<std::string> PhotoBook::readList(const std::string& fileName) {
    std::vector<std::string> out;
    const auto path = inUserFolder(fileName);
    if (!path) return out;
    std::stringstream in(ns::readTextFile(*path).value_or(""));
    std::string entry;
    while (std::getline(in, entry, ';'))
        if (!entry.empty()) out.push_back(entry);
    return out;
}

bool PhotoBook::writeList(const std::string& fileName, const std::vector<std::string>& entries) {
    const auto path = inUserFolder(fileName);
    if (!path) return false;
    std::string text;
    for (const auto& e : entries) text += e + ";";
    return ns::writeFileAtomically(*path, text);
}

}  // namespace photos
