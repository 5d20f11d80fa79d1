/*
 * Collects form fields and file parts, then turns them into body bytes when buildPostBody runs.
 * The add methods append records to two lists, and the set methods first drop the records with the
 * same key. buildPostBody picks the URL-encoded or the multipart builder; the URL-encoded one
 * hands over to multipart once a file part exists. Text passes through encodeText on its way to
 * the body, while file contents and data bytes go out unchanged. The base class's buildPostBody
 * runs last, after the form's bytes have been appended.
 */
#include "http/FormDataRequest.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "http/EngineState.h"
#include "http/MainThread.h"

namespace http {

namespace {

// Fills sixteen bytes from a generator shared by all threads, hence the lock, and prints them as
// 32 hex digits with four hyphens. With the closing null that makes the 37 bytes of out.
std::string uuidString() {
    static std::mutex m;
    static std::mt19937_64 rng(std::random_device{}());
    std::lock_guard<std::mutex> lock(m);
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t v = rng();
        for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // These two bytes carry the fixed bits of a random (version 4) UUID: 0xFF in b[6] becomes
    // 0x4F, and 0xFF in b[8] becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

// A null value is sent as the text "<null>" and a nil one as empty text, so in both cases the
// field itself stays in the form.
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
    // The cast relies on makeEmptyCopy: an override in a subclass has to return a FormDataRequest
    // or something derived from it.
    auto r = std::static_pointer_cast<FormDataRequest>(makeEmptyCopy());
    copySettingsInto(*r);
    r->postData_ = postData_;
    r->fileData_ = fileData_;
    r->havePostData_ = havePostData_;
    r->haveFileData_ = haveFileData_;
    r->postFormat_ = postFormat_;
    r->stringEncoding_ = stringEncoding_;
    // The copy's constructor has set POST, so the source's own method is written over it here.
    r->setRequestMethod(requestMethod());
    return r;
}

void FormDataRequest::addPostValue(const ns::Value& value, const std::string& key) {
    // A field without a name is dropped silently.
    if (key.empty()) return;
    havePostData_ = true;
    // A form has a handful of fields or more: room for eight saves the first three regrowths.
    if (postData_.capacity() == 0) postData_.reserve(8);
    postData_.push_back({key, describe(value)});
}

void FormDataRequest::setPostValue(const ns::Value& value, const std::string& key) {
    // Every record with this key goes, and the new one joins at the end: after a=1, b=2, setting a
    // to 3 gives b=2, a=3.
    std::erase_if(postData_, [&](const ValueRecord& r) { return r.key == key; });
    addPostValue(value, key);
}

void FormDataRequest::addFile(const std::string& path, const std::string& key) {
    addFile(path, "", "", key);
}

void FormDataRequest::addFile(const std::string& path, const std::string& fileName,
                              const std::string& contentType, const std::string& key) {
    // The overloads taking an error code do not throw, so a path that cannot be examined counts as
    // not existing.
    std::error_code ec;
    bool isDirectory = std::filesystem::is_directory(path, ec);
    if (!std::filesystem::exists(path, ec) || isDirectory)
        failWithError(http::engine::engineError(InternalErrorWhileBuildingRequestType,
                                                "No file exists at " + path));
    // Without a given name the last path component is sent, so "/tmp/a/photo.jpg" goes out as
    // "photo.jpg".
    std::string name =
        fileName.empty() ? std::filesystem::path(path).filename().string() : fileName;
    std::string type = contentType;
    // The type is settled in three steps: the caller's, then one found from the path, then the
    // general binary type.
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
    // Files and data parts share one list, so this also removes data added under the key, just as
    // setData removes files.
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
    // The builders append to the body, so a second pass would put the whole form behind the first
    // one.
    if (haveBuiltPostBody()) return;
    // Nothing was added as a form, so the body is left wholly to the base class and no form
    // Content-Type is set.
    if (!havePostData_ && !haveFileData_) {
        HTTPRequest::buildPostBody();
        return;
    }
    // Set before the first append, so that the appending calls below already run in this mode.
    if (!fileData_.empty()) setShouldStreamPostDataFromDisk(true);
    if (postFormat_ == URLEncodedPostFormat)
        buildURLEncodedPostBody();
    else
        buildMultipartFormDataPostBody();
    HTTPRequest::buildPostBody();
}

// Turns UTF-8 text into the bytes of the chosen encoding. For Latin-1 and ASCII, each character
// that does not fit becomes a single '?', however many bytes it had; an encoding of 0 counts as
// UTF-8.
std::string FormDataRequest::encodeText(const std::string& utf8) const {
    if (stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0) return utf8;
    if (stringEncoding_ == ISOLatin1StringEncoding || stringEncoding_ == ASCIIStringEncoding) {
        std::string out;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
                // Joins the five low bits of the lead byte with six of the next. For "é", C3 A9,
                // that is (3 << 6) | 0x29 = 0xE9: one byte in Latin-1, '?' in ASCII.
                unsigned cp =
                    ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
                ++i;
                out += cp < 0x100 && stringEncoding_ == ISOLatin1StringEncoding
                           ? static_cast<char>(cp)
                           : '?';
            } else {
                out += '?';
                // Skips the continuation bytes, so the three bytes of "€" (E2 82 AC) give one '?'
                // and not three.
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
// Percent-encodes bytes (all but letters, digits, '-', '_' and '.') to w, which has room for
// three bytes out per byte in; answers the end. Form values are mostly runs of such letters
// and digits (card data, signatures, numbers): with SSE2 sixteen bytes are checked at once,
// and a run of either kind goes in one step.
unsigned char* encodeInto(unsigned char* w, const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    // Built once, on first use. It has to accept the same bytes as the SSE2 test below, or a
    // byte's encoding would depend on its position in the text.
    static const auto kept = [] {
        std::array<bool, 256> k{};
        for (int c = 0; c < 256; ++c)
            k[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                                             c == '.';
        return k;
    }();
    // A space becomes "%20", not '+', and 0xE9 becomes "%E9".
    auto escape = [&](unsigned char c) {
        w[0] = '%';
        w[1] = static_cast<unsigned char>(hex[c >> 4]);
        w[2] = static_cast<unsigned char>(hex[c & 15]);
        w += 3;
    };
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Signed compares: bytes from 0x80 up are negative, in none of the ranges.
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        // Or-ing 0x20 folds capitals onto small letters, so one range test serves both. The
        // neighbours stay out: '@' folds to '`' and '[' to '{', just outside a to z.
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                             _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                            _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')),
                                                        _mm_cmpeq_epi8(v, _mm_set1_epi8('.'))),
                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
        // Bit k of the mask is set when byte i + k can be kept as it is.
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), marks)));
        if (mask & 1) {
            // The leading kept bytes: all sixteen are stored (there is room), the run counts.
            const unsigned run = static_cast<unsigned>(__builtin_ctz(~mask));
            // With "card number=1234" the run is 4: sixteen bytes are stored but w moves by four,
            // and later output overwrites the rest. At least 16 input bytes remain here, so at
            // least 48 bytes of room do too. Bits above 15 of ~mask are set, which caps the run at
            // 16.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
            w += run;
            i += run;
        } else {
            // Escapes up to the next kept byte, or the whole block when the mask is 0; ctz is
            // undefined for 0, hence the test.
            const unsigned run = mask ? static_cast<unsigned>(__builtin_ctz(mask)) : 16u;
            for (unsigned k = 0; k < run; ++k) escape(static_cast<unsigned char>(p[i + k]));
            i += run;
        }
    }
#endif
    // Handles the last bytes, fewer than sixteen, or the whole text where SSE2 is not available.
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (kept[c])
            *w++ = c;
        else
            escape(c);
    }
    return w;
}
}  // namespace

std::string FormDataRequest::encodeURL(const std::string& text) const {
    const bool utf8 = stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0;
    const std::string encoded = utf8 ? std::string() : encodeText(text);
    const std::string& bytes = utf8 ? text : encoded;  // UTF-8 text is already the bytes to send
    // Three bytes out per byte in is the worst case, when every byte is escaped.
    std::unique_ptr<unsigned char[]> room(new unsigned char[bytes.size() * 3 + 1]);
    const unsigned char* end = encodeInto(room.get(), bytes);
    return std::string(reinterpret_cast<const char*>(room.get()),
                       static_cast<std::size_t>(end - room.get()));
}

// The whole body is encoded into one buffer, made once for the worst case, and appended in one
// step: field by field through temporary strings it cost more than sending the post.
void FormDataRequest::buildURLEncodedPostBody() {
    // URL encoding has no place for file parts. The format is changed as well, so postFormat()
    // afterwards tells what was really built.
    if (!fileData_.empty()) {
        setPostFormat(MultipartFormDataPostFormat);
        buildMultipartFormDataPostBody();
        return;
    }
    addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=" +
                                         ianaCharsetName(stringEncoding_));
    if (postData_.empty()) return;
    const bool utf8 = stringEncoding_ == UTF8StringEncoding || stringEncoding_ == 0;
    std::vector<std::string> encoded;  // other encodings' bytes, made first to size the buffer
    if (!utf8) {
        encoded.reserve(postData_.size() * 2);
        for (auto& field : postData_) {
            encoded.push_back(encodeText(field.key));
            encoded.push_back(encodeText(field.value));
        }
    }
    // In encoded, field i has its key at 2i and its value at 2i + 1; UTF-8 text is read straight
    // from the records without a copy.
    auto bytesOf = [&](std::size_t i, bool value) -> const std::string& {
        if (!utf8) return encoded[2 * i + (value ? 1 : 0)];
        return value ? postData_[i].value : postData_[i].key;
    };
    // The worst case per field is three bytes for each input byte, plus '=' and '&'. Key "a" with
    // value "b c" reserves 3 * 4 + 2 = 14 bytes and writes the 7 of "a=b%20c".
    std::size_t longest = 0;
    for (std::size_t i = 0; i < postData_.size(); ++i)
        longest += 3 * (bytesOf(i, false).size() + bytesOf(i, true).size()) + 2;
    // Room without zeroing it first (every byte used is written); a usual form's fits on the
    // stack, where it costs no allocation of a size the allocator's fast lists do not keep.
    constexpr std::size_t kStackRoom = 16384;
    unsigned char stackRoom[kStackRoom];
    std::unique_ptr<unsigned char[]> heapRoom;
    if (longest > kStackRoom) heapRoom.reset(new unsigned char[longest]);
    unsigned char* const begin = heapRoom ? heapRoom.get() : stackRoom;
    unsigned char* w = begin;
    for (std::size_t i = 0; i < postData_.size(); ++i) {
        if (i) *w++ = '&';
        w = encodeInto(w, bytesOf(i, false));
        *w++ = '=';
        w = encodeInto(w, bytesOf(i, true));
    }
    appendPostBytes(begin, static_cast<std::size_t>(w - begin));
}

// Writes the opening boundary, the values, then the files, with a separator between neighbouring
// parts and the closing boundary at the end. The random UUID makes it very unlikely that the
// boundary occurs within a part's contents.
void FormDataRequest::buildMultipartFormDataPostBody() {
    std::string boundary = "0xKhTmLbOuNdArY-" + uuidString();
    addRequestHeader("Content-Type",
                     "multipart/form-data; charset=" + ianaCharsetName(stringEncoding_) +
                         "; boundary=" + boundary);
    appendPostString("--" + boundary + "\r\n");
    // The leading line break belongs to the boundary, not to the part before it, so values and
    // files arrive without an added line end.
    std::string separator = "\r\n--" + boundary + "\r\n";
    for (std::size_t i = 0; i < postData_.size(); ++i) {
        appendPostString("Content-Disposition: form-data; name=\"" + postData_[i].key +
                         "\"\r\n\r\n");
        appendPostString(postData_[i].value);
        // The last value gets a separator only if a file follows; otherwise the closing boundary
        // comes next, and a separator would start an empty part.
        if (i + 1 < postData_.size() || !fileData_.empty()) appendPostString(separator);
    }
    for (std::size_t j = 0; j < fileData_.size(); ++j) {
        const FileRecord& f = fileData_[j];
        appendPostString("Content-Disposition: form-data; name=\"" + f.key + "\"; filename=\"" +
                         f.fileName + "\"\r\n");
        appendPostString("Content-Type: " + f.contentType + "\r\n\r\n");
        // A string here is a path whose file is appended now, so changes made to the file since
        // addFile are sent; the other alternative holds the bytes themselves.
        if (auto* path = std::get_if<std::string>(&f.data))
            appendPostDataFromFile(*path);
        else
            appendPostData(std::get<ns::Data>(f.data));
        if (j + 1 < fileData_.size()) appendPostString(separator);
    }
    appendPostString("\r\n--" + boundary + "--\r\n");
}

}  // namespace http
