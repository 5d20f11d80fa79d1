/*
 * Finds the identifier that applications on a device agree on. The first valueWithError reads this
 * application's dictionary from the user defaults, scans the slots, and takes the stored
 * identifier, else the one found in the largest number of slots, else a fresh one. It may then
 * claim a free slot, saves a changed dictionary and caches the result, which later calls return
 * without any lookup. setOptOut edits the stored dictionary and drops the cache, so that the next
 * call works the answer out again.
 */
#include "core/util/SharedUDID.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "core/util/NewUUID.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Pasteboard.h"

namespace core {

namespace {

constexpr const char* kDefaultsKey = "SharedUDID";
constexpr const char* kKeyUDID = "SharedUDID";
constexpr const char* kKeyAppUID = "SharedUDID_appUID";
constexpr const char* kKeyCreated = "SharedUDID_createdTS";
constexpr const char* kKeySlot = "SharedUDID_slot";
constexpr const char* kKeyOptOut = "SharedUDID_optOutTS";
constexpr const char* kDomain = "org.SharedUDID";

std::optional<std::string> gCache;

std::string slotName(int i) { return std::string(SharedUDID::kSlotPrefix) + std::to_string(i); }

// The archived form of a dictionary in a slot is its plist text.
ns::Dictionary getDictFromPasteboard(const sys::Pasteboard& pb) {
    // No data, or a plist whose root is not a dictionary, gives an empty dictionary, which the
    // slot scan counts as free.
    auto data = pb.dataForType(SharedUDID::kPasteboardType);
    if (!data) return {};
    ns::Value v = ns::Plist::parse(*data);
    if (const auto* d = v.dictionary()) return *d;
    return {};
}

void setDictForPasteboard(const ns::Dictionary& dict, sys::Pasteboard& pb) {
    auto xml = ns::Plist::toXML(ns::Value(dict));
    if (!xml) return;
    pb.setData(ns::Data(xml->begin(), xml->end()), SharedUDID::kPasteboardType);
}

void fill(SharedUDIDError* e, int code, std::string text) {
    if (!e) return;
    e->domain = kDomain;
    e->code = code;
    e->description = std::move(text);
}

std::string dateText(const ns::Value& v) {
    if (const auto* d = v.date()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", d->secondsSince1970);
        return buf;
    }
    return v.stringValue();
}

}  // namespace

std::string SharedUDID::_generateFreshSharedUDID() {
    std::string uuid = NewUUID::makeUUIDString();
    auto h = cc::md5(uuid);
    std::random_device rd;
    unsigned int r = rd();
    char tail[9];
    std::snprintf(tail, sizeof tail, "%08x", r);
    return cc::hexString(h.data(), h.size(), false) + tail;
}

std::string SharedUDID::value() { return valueWithError(nullptr); }

std::string SharedUDID::valueWithError(SharedUDIDError* error) {
    if (gCache) {
        // Codes 1 and 2 come only from the call that fills the cache; a cached answer reports 0.
        fill(error, 0, "SharedUDID in cache from first call");
        return *gCache;
    }
    auto& defaults = ns::UserDefaults::standard();

    std::optional<ns::Dictionary> local;
    ns::Value stored = defaults.objectForKey(kDefaultsKey);
    if (const auto* d = stored.dictionary()) local = *d;

    // Nothing stores this top-level key, so each process looks up with an id of its own.
    std::string appUID = defaults.stringForKey(kKeyAppUID);
    if (appUID.empty()) appUID = NewUUID::makeUUIDString();

    std::string udid;
    std::string mySlot;
    ns::Value optOut;
    if (local) {
        udid = (*local)[kKeyUDID].str();
        mySlot = (*local)[kKeySlot].str();
        optOut = (*local)[kKeyOptOut];
    }
    bool optedOut = optOut.isDate() || (optOut.isString() && !optOut.str().empty());

    std::string freeSlot;
    std::map<std::string, int> counts;
    std::vector<std::string> firstSeen;
    std::string foundMySlot;
    for (int i = 0; i < kSlotCount; ++i) {
        std::string name = slotName(i);
        auto pb = sys::Pasteboard::withName(name, false);
        ns::Dictionary dict;
        if (pb) dict = getDictFromPasteboard(*pb);
        const std::string& id = dict[kKeyUDID].str();
        if (!pb || id.empty()) {
            // The lowest free slot is kept; a slot without a pasteboard and one without an
            // identifier both count as free.
            if (freeSlot.empty()) freeSlot = name;
        } else {
            if (counts[id]++ == 0) firstSeen.push_back(id);
        }
        if (!dict[kKeyAppUID].str().empty() && dict[kKeyAppUID].str() == appUID) {
            foundMySlot = name;
            if (optedOut) {
                optOut = dict[kKeyOptOut];
                optedOut = !optOut.isNilOrNull();
            }
        }
    }
    if (!foundMySlot.empty()) mySlot = foundMySlot;

    std::string reliable;
    int best = 0;
    for (const auto& id : firstSeen) {
        // Strictly greater, so a tie goes to the identifier seen in the lowest slot: A, B, B gives
        // B with 2, while A, B, B, A gives A.
        if (counts[id] > best) {
            best = counts[id];
            reliable = id;
        }
    }

    bool save = false;
    bool compromised = false;
    if (udid.empty()) {
        udid = reliable.empty() ? _generateFreshSharedUDID() : reliable;
        if (!local) {
            local = ns::Dictionary{
                {kKeyUDID, udid}, {kKeyAppUID, appUID}, {kKeyCreated, ns::Date::now()}};
            save = true;
        } else {
            // The dictionary exists but lacks an identifier, so its other keys, such as the
            // opt-out date, are kept.
            local->set(kKeyUDID, udid);
            save = true;
        }
    } else if (!reliable.empty() && reliable != udid) {
        // The stored identifier stays in use; the difference only changes the reported code, to 2
        // unless the application is opted out.
        compromised = true;
    }

    // A slot is claimed if none was found under appUID, or if the one found holds no identifier
    // and is itself the first free one; otherwise no second slot is taken. local has a value here,
    // since a missing one comes with an empty udid and was created above.
    if (!freeSlot.empty() && (foundMySlot.empty() || freeSlot == foundMySlot)) {
        if (auto pb = sys::Pasteboard::withName(freeSlot, true)) {
            pb->setPersistent(true);
            // Set before the dictionary is written, so that the slot's copy and the one saved in
            // the defaults both name the slot.
            local->set(kKeySlot, freeSlot);
            save = true;
            setDictForPasteboard(*local, *pb);
        }
    }
    if (save) defaults.setObject(ns::Value(*local), kDefaultsKey);

    if (optedOut) {
        char zeros[41];
        // Forty zeros, as long as a generated identifier with its 32 and 8 hex digits.
        std::snprintf(zeros, sizeof zeros, "%040x", 0);
        gCache = zeros;
        fill(error, 1,
             "Application with unique id " + appUID + " is opted-out from SharedUDID as of " +
                 dateText(optOut));
    } else {
        gCache = udid;
        if (compromised)
            fill(error, 2,
                 "Found a discrepancy between stored SharedUDID (reliable) and redundant copies; "
                 "one of the apps on the device is most likely corrupting the SharedUDID protocol");
        else
            fill(error, 0, "SharedUDID succesfully retrieved");
    }
    return *gCache;
}

void SharedUDID::setOptOut(bool optOut) {
    // Makes sure the defaults hold a dictionary with an identifier before the opt-out key is added
    // to it or removed.
    value();
    auto& defaults = ns::UserDefaults::standard();
    ns::Dictionary d;
    ns::Value stored = defaults.objectForKey(kDefaultsKey);
    if (const auto* cur = stored.dictionary()) d = *cur;
    if (optOut)
        d.set(kKeyOptOut, ns::Date::now());
    else
        d.remove(kKeyOptOut);
    defaults.setObject(ns::Value(d), kDefaultsKey);
    gCache.reset();
}

void SharedUDID::resetCacheForTests() { gCache.reset(); }

}  // namespace core
