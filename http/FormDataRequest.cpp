#include "http/FormDataRequest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "http/EngineState.h"
#include "http/MainThread.h"

namespace http {

namespace {

std::string uuidString() {
    static std::mutex m;
    static std::mt19937_64 rng(std::random_device{}());
    std::lock_guard<std::mutex> lock(m);
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t v = rng();
        for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::string describe(const ns::Value& v) {
    if (v.isNil() || v.isNull()) return v.isNull() ? "<null>" : "";
    return v.stringValue();
}

}  // namespace

std::shared_ptr<FormDataRequest> FormDataRequest::requestWithURL(const std::string& url) {
    return std::make_shared<FormDataRequest>(url);
}

FormDataRequest::FormDataRequest(const std::string& url) : HTTPRequest(url) {
    setRequestMethod("POST");
}

std::shared_ptr<HTTPRequest> FormDataRequest::makeEmptyCopy() {
    return std::make_shared<FormDataRequest>(url());
}

std::shared_ptr<HTTPRequest> FormDataRequest::copy() {
    auto r = std::static_pointer_cast<FormDataRequest>(makeEmptyCopy());
    copySettingsInto(*r);
    r->postData_ = postData_;
    r->fileData_ = fileData_;
    r->havePostData_ = havePostData_;
    r->haveFileData_ = haveFileData_;
    r->postFormat_ = postFormat_;
    r->stringEncoding_ = stringEncoding_;
    r->setRequestMethod(requestMethod());
    return r;
}

void FormDataRequest::addPostValue(const ns::Value& value, const std::string& key) {
    if (key.empty()) return;
    havePostData_ = true;
    postData_.push_back({key, describe(value)});
}

void FormDataRequest::setPostValue(const ns::Value& value, const std::string& key) {
    std::erase_if(postData_, [&](const ValueRecord& r) { return r.key == key; });
    addPostValue(value, key);
}

void FormDataRequest::addFile(const std::string& path, const std::string& key) {
    addFile(path, "", "", key);
}

void FormDataRequest::addFile(const std::string& path, const std::string& fileName,
                              const std::string& contentType, const std::string& key) {
    std::error_code ec;
    bool isDirectory = std::filesystem::is_directory(path, ec);
    if (!std::filesystem::exists(path, ec) || isDirectory)
        failWithError(http::engine::engineError(InternalErrorWhileBuildingRequestType,
                                                "No file exists at " + path));
    std::string name =
        fileName.empty() ? std::filesystem::path(path).filename().string() : fileName;
    std::string type = contentType;
    if (type.empty()) type = mimeTypeForFileAtPath(path);
    if (type.empty()) type = "application/octet-stream";
    haveFileData_ = true;
    fileData_.push_back({key, name, type, path});
}

void FormDataRequest::setFile(const std::string& path, const std::string& key) {
    setFile(path, "", "", key);
}

void FormDataRequest::setFile(const std::string& path, const std::string& fileName,
                              const std::string& contentType, const std::string& key) {
    std::erase_if(fileData_, [&](const FileRecord& r) { return r.key == key; });
    addFile(path, fileName, contentType, key);
}

void FormDataRequest::addData(const ns::Data& data, const std::string& key) {
    addData(data, "file", "", key);
}

void FormDataRequest::addData(const ns::Data& data, const std::string& fileName,
                              const std::string& contentType, const std::string& key) {
    haveFileData_ = true;
    fileData_.push_back(
        {key, fileName, contentType.empty() ? "application/octet-stream" : contentType, data});
}

void FormDataRequest::setData(const ns::Data& data, const std::string& key) {
    setData(data, "file", "", key);
}

void FormDataRequest::setData(const ns::Data& data, const std::string& fileName,
                              const std::string& contentType, const std::string& key) {
    std::erase_if(fileData_, [&](const FileRecord& r) { return r.key == key; });
    addData(data, fileName, contentType, key);
}

void FormDataRequest::buildPostBody() {
    if (haveBuiltPostBody()) return;
    if (!havePostData_ && !haveFileData_) {
        HTTPRequest::buildPostBody();
        return;
    }
    if (!fileData_.empty()) setShouldStreamPostDataFromDisk(true);
    if (postFormat_ == URLEncodedPostFormat)
        buildURLEncodedPostBody();
    else
        buildMultipartFormDataPostBody();
    HTTPRequest::buildPostBody();
}

std::string FormDataRequest::encodeText(const std::string& utf8) const {
    if (stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0) return utf8;
    if (stringEncoding_ == ISOLatin1StringEncoding || stringEncoding_ == ASCIIStringEncoding) {
        std::string out;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
                unsigned cp =
                    ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
                ++i;
                out += cp < 0x100 && stringEncoding_ == ISOLatin1StringEncoding
                           ? static_cast<char>(cp)
                           : '?';
            } else {
                out += '?';
                while (i + 1 < utf8.size() &&
                       (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                    ++i;
            }
        }
        return out;
    }
    return utf8;
}

void FormDataRequest::appendPostString(const std::string& text) {
    std::string bytes = encodeText(text);
    appendPostData(ns::Data(bytes.begin(), bytes.end()));
}

namespace {
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t everyByte(unsigned b) { return 0x0101010101010101ULL * b; }
// Of seven-bit bytes, the high bit of each one in lo..hi.
inline std::uint64_t inRange(std::uint64_t x, unsigned lo, unsigned hi) {
    return (x + everyByte(0x80 - lo)) & ~(x + everyByte(0x7f - hi)) & kHighBits;
}
// The high bit of each byte of the word that goes out as it is: letters, digits, '-', '_', '.'.
inline std::uint64_t keptBytes(std::uint64_t w) {
    const std::uint64_t x = w & ~kHighBits;
    const std::uint64_t kept = inRange(x, '0', '9') | inRange(x | everyByte(0x20), 'a', 'z') |
                               inRange(x, '-', '.') | inRange(x, '_', '_');
    return kept & ~w;
}

// Appends bytes percent-encoded (all but letters, digits, '-', '_' and '.'), writing into room
// made once for the worst case. Form values are mostly such letters and digits (card data,
// signatures, numbers): eight of them are checked and copied at once.
template <class Out>
void appendPercentEncoded(Out& out, const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    static const auto kept = [] {
        std::array<bool, 256> k{};
        for (int c = 0; c < 256; ++c)
            k[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                                             c == '.';
        return k;
    }();
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3);
    auto* w = out.data() + start;
    auto one = [&](unsigned char c) {
        if (kept[c]) {
            *w++ = static_cast<typename Out::value_type>(c);
        } else {
            *w++ = '%';
            *w++ = static_cast<typename Out::value_type>(hex[c >> 4]);
            *w++ = static_cast<typename Out::value_type>(hex[c & 15]);
        }
    };
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (keptBytes(word) == kHighBits) {
            std::memcpy(w, p + i, sizeof word);
            w += sizeof word;
        } else {
            for (std::size_t k = 0; k < 8; ++k) one(static_cast<unsigned char>(p[i + k]));
        }
    }
    for (; i < n; ++i) one(static_cast<unsigned char>(p[i]));
    out.resize(static_cast<std::size_t>(w - out.data()));
}
}  // namespace

std::string FormDataRequest::encodeURL(const std::string& text) const {
    std::string out;
    if (stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0)
        appendPercentEncoded(out, text);  // already the bytes to send
    else
        appendPercentEncoded(out, encodeText(text));
    return out;
}

// The whole body is encoded into one buffer and appended in one step: field by field through
// temporary strings it cost more than sending the post.
void FormDataRequest::buildURLEncodedPostBody() {
    if (!fileData_.empty()) {
        setPostFormat(MultipartFormDataPostFormat);
        buildMultipartFormDataPostBody();
        return;
    }
    addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=" +
                                         ianaCharsetName(stringEncoding_));
    if (postData_.empty()) return;
    const bool utf8 = stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0;
    auto add = [&](ns::Data& out, const std::string& text) {
        if (utf8)
            appendPercentEncoded(out, text);  // already the bytes to send
        else
            appendPercentEncoded(out, encodeText(text));
    };
    std::size_t longest = 0;
    for (auto& field : postData_) longest += 3 * (field.key.size() + field.value.size()) + 2;
    ns::Data body;
    body.reserve(longest);
    for (std::size_t i = 0; i < postData_.size(); ++i) {
        if (i) body.push_back('&');
        add(body, postData_[i].key);
        body.push_back('=');
        add(body, postData_[i].value);
    }
    appendPostData(body);
}

void FormDataRequest::buildMultipartFormDataPostBody() {
    std::string boundary = "0xKhTmLbOuNdArY-" + uuidString();
    addRequestHeader("Content-Type",
                     "multipart/form-data; charset=" + ianaCharsetName(stringEncoding_) +
                         "; boundary=" + boundary);
    appendPostString("--" + boundary + "\r\n");
    std::string separator = "\r\n--" + boundary + "\r\n";
    for (std::size_t i = 0; i < postData_.size(); ++i) {
        appendPostString("Content-Disposition: form-data; name=\"" + postData_[i].key +
                         "\"\r\n\r\n");
        appendPostString(postData_[i].value);
        if (i + 1 < postData_.size() || !fileData_.empty()) appendPostString(separator);
    }
    for (std::size_t j = 0; j < fileData_.size(); ++j) {
        const FileRecord& f = fileData_[j];
        appendPostString("Content-Disposition: form-data; name=\"" + f.key + "\"; filename=\"" +
                         f.fileName + "\"\r\n");
        appendPostString("Content-Type: " + f.contentType + "\r\n\r\n");
        if (auto* path = std::get_if<std::string>(&f.data))
            appendPostDataFromFile(*path);
        else
            appendPostData(std::get<ns::Data>(f.data));
        if (j + 1 < fileData_.size()) appendPostString(separator);
    }
    appendPostString("\r\n--" + boundary + "--\r\n");
}

}  // namespace http
