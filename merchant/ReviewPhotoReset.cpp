#include "merchant/ReviewPhotoReset.h"

#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"

using namespace core;

namespace merchant {

namespace {

constexpr const char* kBusiness = "uploadedListBusiness";
constexpr const char* kLicenceFree = "uploadedList";
constexpr const char* kPersonal = "uploadListPer";

bool oneOf(const std::string& v, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (v == o) return true;
    return false;
}

bool isPersonalSet(const std::string& t) {
    for (int n = 1; n <= 7; ++n)
        if (t == "personal_improve_" + std::to_string(n)) return true;
    return false;
}

// The kinds a re-take asks for again, by R; nullopt-like empty with recreate for "全部".
struct Choice {
    ReviewPhotoReset::Operation operation = ReviewPhotoReset::Operation::None;
    std::vector<std::string> kinds;
};

Choice choose(const std::string& r, const std::string& k, bool contracts) {
    if (r == "场所")
        return {ReviewPhotoReset::Operation::KeepAllBut, {k + "_scence", k + "_i_scence"}};
    if (r == "商品") return {ReviewPhotoReset::Operation::KeepAllBut, {k + "_merchandise"}};
    if (contracts && r == "合同")
        return {ReviewPhotoReset::Operation::KeepAllBut, {k + "_leaseAgreement"}};
    if (r == "全部") return {ReviewPhotoReset::Operation::Recreate, {}};
    if (r == "营业执照") return {ReviewPhotoReset::Operation::KeepAllBut, {k + "_businessLicence"}};
    return {};
}

}  // namespace

std::string ReviewPhotoReset::pathOf(const std::string& baseName) {
    return ns::appendPathComponent(ns::documentsDirectory(), baseName + ".plist");
}

void ReviewPhotoReset::deleteFile(const std::string& baseName) { ns::removeItem(pathOf(baseName)); }

void ReviewPhotoReset::createPlistFile(const std::string& baseName) {
    const std::string path = pathOf(baseName);
    if (ns::fileExists(path)) return;
    const std::string templ = ns::pathForResource(baseName, "plist");
    const ns::Value fresh = templ.empty() ? ns::Value() : ns::Plist::read(templ);
    if (fresh.dictionary()) ns::Plist::write(path, fresh);
}

void ReviewPhotoReset::recreate(const std::string& baseName) {
    const std::string path = pathOf(baseName);
    if (ns::fileExists(path) && !ns::Plist::read(path).isDictionary()) return;
    deleteFile(baseName);
    createPlistFile(baseName);
}

void ReviewPhotoReset::recreateKeepingAllBut(const std::string& baseName,
                                             const std::vector<std::string>& markers) {
    const std::string path = pathOf(baseName);
    ns::Dictionary old;
    if (ns::fileExists(path)) {
        const ns::Value read = ns::Plist::read(path);
        if (!read.dictionary()) return;
        old = *read.dictionary();
        deleteFile(baseName);
    }
    createPlistFile(baseName);
    const ns::Value created = ns::Plist::read(path);
    ns::Dictionary fresh = created.dictionary() ? *created.dictionary() : ns::Dictionary();
    for (const auto& [key, value] : old) {
        if (key.empty()) continue;
        ns::Value entry = value;
        // Marks that are not slot entries (the store-photo queue's) come back as they were.
        if (const auto* d = entry.dictionary()) {
            const std::string name = (*d)["imageName"].stringValue();
            bool rejected = false;
            for (const auto& m : markers)
                if (name.find(m) != std::string::npos) rejected = true;
            if (rejected) continue;
            ns::Dictionary kept = *d;
            kept.set("uploadFlag", "0");
            entry = ns::Value(std::move(kept));
        }
        fresh.set(key, std::move(entry));
    }
    // One atomic write with every kept entry.
    ns::Plist::write(path, ns::Value(std::move(fresh)));
}

void ReviewPhotoReset::resetPersonalSets(const std::string& userNumber) {
    const std::string path = pathOf(kPersonal);
    if (!ns::fileExists(path)) {
        createPlistFile(kPersonal);
        return;
    }
    const ns::Value read = ns::Plist::read(path);
    if (!read.dictionary() || userNumber.empty()) return;
    ns::Dictionary sets = *read.dictionary();
    if (sets.remove(userNumber)) ns::Plist::write(path, ns::Value(std::move(sets)));
}

ReviewPhotoReset::Result ReviewPhotoReset::apply(const ns::Value& row) {
    const std::string n = row["上传必要照片标识"].stringValue();
    const std::string a = row["审核标识"].stringValue();
    const std::string r = row["重拍照片"].stringValue();
    const std::string t = row["验证拍照类型"].stringValue();
    Result result;
    bool decided = false;
    Choice choice;
    if (n == ReviewFlagState::Failed && a == ReviewFlagState::Failed) {
        const bool enterprise = t == "update_improve_saleBusiness";
        result.file = enterprise ? kBusiness : kLicenceFree;
        choice = choose(r, enterprise ? "businessLicence" : "leaseAgreement", true);
        decided = true;
    } else if (oneOf(n, {"1", "2", "-1"}) && oneOf(a, {"-1", "3"})) {
        result.file = kBusiness;
        choice = choose(r, "businessLicence", false);
        decided = true;
    }
    if (decided) {
        result.operation = choice.operation;
        result.dropped = choice.kinds;
        if (choice.operation == Operation::Recreate)
            recreate(result.file);
        else if (choice.operation == Operation::KeepAllBut)
            recreateKeepingAllBut(result.file, choice.kinds);
        else
            result.file.clear();
        // Made when there is none yet, so the mark is kept.
        ns::Value progress = Global::getTGEDFlagDict();
        ns::Dictionary d = progress.dictionary() ? *progress.dictionary() : ns::Dictionary();
        d.set("item3", "立即拍摄");
        Global::setTGEDFlagDict(ns::Value(std::move(d)));
        result.photoStepMarked = true;
    }
    if (isPersonalSet(t) && (n == ReviewFlagState::Failed || a == ReviewFlagState::Failed)) {
        resetPersonalSets(Global::getUserGid());
        result.personalReset = true;
    }
    return result;
}

}  // namespace merchant
