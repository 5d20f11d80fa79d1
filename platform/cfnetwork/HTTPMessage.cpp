/*
 * Builds HTTP messages and keeps their header fields in one of two stores. A request writes
 * straight to the map fields_, while a response is fed raw lines that go to a small array of
 * offsets into one text. The array gives way to the map when someone asks for all fields, sets
 * one, or a new name finds the array full; mapped_ tells which store counts. Lookups check mapped_
 * first and search that store. mapLock_ guards the switch, because const readers can trigger it.
 */
#include "platform/cfnetwork/HTTPMessage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/cfnetwork/URLParts.h"

namespace cf {

std::shared_ptr<HTTPMessage> HTTPMessage::createRequest(const std::string& method,
                                                        const std::string& url,
                                                        const std::string& httpVersion) {
    if (method.empty()) return nullptr;
    auto parts = parseURL(url);
    if (!parts || parts->host.empty()) return nullptr;
    if (!equalsIgnoringCase(parts->scheme, "http") && !equalsIgnoringCase(parts->scheme, "https"))
        return nullptr;
    auto m = std::make_shared<HTTPMessage>();
    m->request_ = true;
    // A request has no arrived lines, so its map counts from the start. Relaxed order is enough,
    // as no other thread can see the message yet.
    m->mapped_.store(true, std::memory_order_relaxed);
    m->method_ = method;
    m->url_ = url;
    // Any text but "HTTP/1.0" becomes "HTTP/1.1", the empty one included.
    m->version_ = httpVersion == kHTTPVersion1_0 ? kHTTPVersion1_0 : kHTTPVersion1_1;
    return m;
}

std::shared_ptr<HTTPMessage> HTTPMessage::createEmptyResponse() {
    return std::make_shared<HTTPMessage>();
}

HTTPMessage::HTTPMessage(const HTTPMessage& other) {
    // A const reader on another thread may be filling the source's map, so fields_ and mapped_
    // must be copied as a pair under its lock.
    std::lock_guard<std::mutex> lock(other.mapLock_);
    request_ = other.request_;
    method_ = other.method_;
    url_ = other.url_;
    version_ = other.version_;
    fields_ = other.fields_;
    mapped_.store(other.mapped_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    arrivedText_ = other.arrivedText_;
    arrivedCount_ = other.arrivedCount_;
    arrivedNames_ = other.arrivedNames_;
    // Only the used slots are copied. They hold offsets, not pointers, so they fit the copied text
    // as they stand.
    std::copy(other.arrived_, other.arrived_ + other.arrivedCount_, arrived_);
    headerComplete_ = other.headerComplete_;
    sawStatusLine_ = other.sawStatusLine_;
    status_ = other.status_;
    statusLine_ = other.statusLine_;
    setCookies_ = other.setCookies_;
}

void HTTPMessage::mapArrivedFields() const {
    for (std::size_t i = 0; i < arrivedCount_; ++i)
        fields_.emplace(arrivedName(arrived_[i]), arrivedValue(arrived_[i]));
    // Stored last, with release order: a reader that sees true through mapped() also sees the
    // filled map, and needs no lock.
    mapped_.store(true, std::memory_order_release);
}

const HeaderFields& HTTPMessage::allHeaderFields() const {
    if (!mapped()) {
        std::lock_guard<std::mutex> lock(mapLock_);
        // Checked again under the lock, since another thread may have made the map while this one
        // waited.
        if (!mapped_.load(std::memory_order_relaxed)) mapArrivedFields();
    }
    return fields_;
}

void HTTPMessage::setHeaderFieldValue(const std::string& name, const std::string& value) {
    // The map must exist before a change: arrived fields added to it later would bring back a
    // removed one.
    allHeaderFields();
    if (value.empty()) {
        fields_.erase(name);
        return;
    }
    // lower_bound gives the first key not less than the name, so if the name is not less than that
    // key either, they are equal. The stored key keeps its first spelling.
    auto it = fields_.lower_bound(name);
    if (it != fields_.end() && !fields_.key_comp()(name, it->first))
        it->second = value;
    else
        fields_.emplace_hint(it, name, value);
}

bool HTTPMessage::findHeaderField(std::string_view name, std::string_view* value) const {
    if (mapped()) {
        auto it = fields_.find(name);
        if (it == fields_.end()) return false;
        *value = it->second;
        return true;
    }
    // A clear bit proves the name absent; a set one may belong to another name. "Server" (6 + 115)
    // and "Via" (3 + 118) both give 121, so bit 57, and the loop has to compare.
    if (!(arrivedNames_ & nameBit(name))) return false;
    for (std::size_t i = 0; i < arrivedCount_; ++i) {
        if (equalsIgnoringCase(arrivedName(arrived_[i]), name)) {
            *value = arrivedValue(arrived_[i]);
            return true;
        }
    }
    return false;
}

std::string HTTPMessage::headerFieldValue(const std::string& name) const {
    std::string_view value;
    return findHeaderField(name, &value) ? std::string(value) : std::string();
}

bool HTTPMessage::hasHeaderField(const std::string& name) const {
    std::string_view value;
    return findHeaderField(name, &value);
}

std::uint32_t HTTPMessage::addArrivedText(std::string_view text) {
    // An offset is returned rather than a pointer, since a later append may move the text.
    const auto at = static_cast<std::uint32_t>(arrivedText_.size());
    arrivedText_.append(text);
    arrivedText_.push_back('\0');
    return at;
}

namespace {
// The C locale's white space, without a locale look-up per byte (and without a single-byte
// locale's extra spaces, which are no part of HTTP).
std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

// Read through views of the line: a head is parsed once per answer, a line at a time, and
// copies of each line and its parts were most of the cost.
bool HTTPMessage::appendResponseHeaderLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (headerComplete_) return false;
    if (line.empty()) {
        // Blank lines ahead of the status line are skipped.
        if (!sawStatusLine_) return false;
        if (status_ >= 100 && status_ < 200) {
            // An interim answer: the real head follows.
            sawStatusLine_ = false;
            {
                // Both stores are emptied, because the map may have been asked for during the
                // interim head. mapped_ then stays set and the final head's fields go to the map.
                std::lock_guard<std::mutex> lock(mapLock_);
                fields_.clear();
            }
            arrivedCount_ = 0;
            arrivedNames_ = 0;
            arrivedText_.clear();
            setCookies_.clear();
            return false;
        }
        headerComplete_ = true;
        return true;
    }
    if (!sawStatusLine_) {
        if (line.substr(0, 5) != "HTTP/") return false;
        sawStatusLine_ = true;
        statusLine_.assign(line);
        auto sp = line.find(' ');
        version_.assign(line.substr(0, sp));
        // "HTTP/1.1 404 Not Found" has its space at 8: the version is the first 8 characters and
        // atoi reads 404 from offset 9. It reads the stored copy, which ends with a NUL as the
        // view need not. Without a space the status is 0.
        status_ = sp == std::string_view::npos ? 0 : std::atoi(statusLine_.c_str() + sp + 1);
        return false;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = trimmed(line.substr(0, colon));
    std::string_view value = trimmed(line.substr(colon + 1));
    // Kept apart as well, because a cookie's Expires date holds a comma and joined values could
    // not be split again.
    if (equalsIgnoringCase(name, "Set-Cookie")) setCookies_.emplace_back(value);
    if (!mapped()) {
        const std::uint64_t bit = nameBit(name);
        // With the name's bit clear the loop ends before its first comparison.
        for (std::size_t i = 0; (arrivedNames_ & bit) && i < arrivedCount_; ++i) {
            ArrivedField& f = arrived_[i];
            if (!equalsIgnoringCase(arrivedName(f), name)) continue;
            // A repeat (rare): the joined value goes to the end of the text.
            std::string joined;
            joined.reserve(f.valueLength + 2 + value.size());
            joined.append(arrivedValue(f)).append(", ").append(value);
            // The old value was copied into joined first, and its bytes stay unused in the text. f
            // lies in the array, so growth of the text does not move it.
            f.value = addArrivedText(joined);
            f.valueLength = static_cast<std::uint32_t>(joined.size());
            return false;
        }
        if (arrivedCount_ < kArrivedFields) {
            // Room for a usual head's names and values at once.
            if (arrivedText_.empty()) arrivedText_.reserve(512);
            // The line up to the value's end is kept whole: one copy for name and value.
            const auto at = static_cast<std::uint32_t>(arrivedText_.size());
            // For "Host: a.b" on an empty text, the name is at 0 with length 4, the value at 6
            // with length 3, the NUL at 9, and the next line starts at 10.
            arrivedText_.append(
                line.data(), static_cast<std::size_t>(value.data() + value.size() - line.data()));
            arrivedText_.push_back('\0');
            ArrivedField& f = arrived_[arrivedCount_];
            f.name = at + static_cast<std::uint32_t>(name.data() - line.data());
            f.nameLength = static_cast<std::uint32_t>(name.size());
            f.value = at + static_cast<std::uint32_t>(value.data() - line.data());
            f.valueLength = static_cast<std::uint32_t>(value.size());
            ++arrivedCount_;
            arrivedNames_ |= bit;
            return false;
        }
        // Many names: the map takes over, so that each line is not compared with all before.
        allHeaderFields();
    }
    // Reached only when the map holds the fields. The lock keeps a copy of the message from
    // reading the map in mid-change.
    std::lock_guard<std::mutex> lock(mapLock_);
    // One search finds both a repeated name and the place of a new one.
    auto it = fields_.lower_bound(name);
    if (it == fields_.end() || fields_.key_comp()(name, it->first)) {
        fields_.emplace_hint(it, name, value);
    } else {
        // A repeat joins as in the array: "a" then "b" gives "a, b".
        it->second += ", ";
        it->second += value;
    }
    return false;
}

}  // namespace cf
