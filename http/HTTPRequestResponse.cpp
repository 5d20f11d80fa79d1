// Response reading.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "http/DataDecompressor.h"
#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPInputStream.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Strings.h"

namespace http {

using http::engine::state;

namespace {

// Takes answers off the read stream, from the first header to the finished file, and decodes their
// text. Stream events enter at handleNetworkEvent, which hands them on under cancelledLock_ and
// afterwards follows up a redirect or a demand for credentials. The head is read before the body
// and settles cache use, authentication, cookies, progress sizes and connection reuse; the body
// then goes to the delegate, to memory or to a temporary file that handleStreamComplete moves into
// place. The connection pool, the running count, the activity indicator and the session lists are
// engine state shared between requests and guarded by its locks.
struct Charset {
    const char* name;
    std::uint64_t encoding;
};
// Names are in lower case because the lookup lowers its input. Order matters where an encoding has
// two names: ianaCharsetName returns the first, so UTF-8 gives "utf-8" and not "utf8".
const Charset kCharsets[] = {
    {"utf-8", UTF8StringEncoding},
    {"utf8", UTF8StringEncoding},
    {"iso-8859-1", ISOLatin1StringEncoding},
    {"latin1", ISOLatin1StringEncoding},
    {"us-ascii", ASCIIStringEncoding},
    {"ascii", ASCIIStringEncoding},
    {"windows-1252", WindowsCP1252StringEncoding},
    {"utf-16", UTF16StringEncoding},
    {"gb18030", GB18030StringEncoding},
};

}  // namespace

std::string ianaCharsetName(std::uint64_t encoding) {
    for (auto& c : kCharsets)
        if (c.encoding == encoding) return c.name;
    return {};
}

// Gives 0 for a name not in the table, which parseStringEncodingFromHeaders takes as a sign to use
// the default encoding.
std::uint64_t encodingForIANACharsetName(const std::string& name) {
    std::string n = cf::lowercase(cf::trim(name));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
    for (auto& c : kCharsets)
        if (n == c.name) return c.encoding;
    return 0;
}

std::optional<std::string> decodeText(const ns::Data& bytes, std::uint64_t encoding) {
    std::string out;
    switch (encoding) {
        case ISOLatin1StringEncoding:
            // A Latin-1 byte has the same value as its Unicode code point, so this conversion
            // cannot fail: 0xE9 becomes the two bytes C3 A9.
            for (unsigned char c : bytes) out += ns::toUtf8(static_cast<char32_t>(c));
            return out;
        case ASCIIStringEncoding:
            // A byte outside ASCII makes the whole text undecodable; nothing is replaced or left
            // out.
            for (unsigned char c : bytes)
                if (c >= 0x80) return std::nullopt;
            return std::string(bytes.begin(), bytes.end());
        case WindowsCP1252StringEncoding:
        case GB18030StringEncoding:
        case UTF16StringEncoding: {
            const char* from = encoding == GB18030StringEncoding ? "GB18030"
                               : encoding == UTF16StringEncoding ? "UTF-16"
                                                                 : "CP1252";
            iconv_t cd = iconv_open("UTF-8", from);
            // iconv_open reports a conversion it does not offer with the value -1, not with null.
            if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
            std::string in(bytes.begin(), bytes.end());
            // Four output bytes for one input byte are more than these encodings need in UTF-8, so
            // a single iconv call has enough room and no loop is required.
            std::string result(in.size() * 4 + 16, '\0');
            char* src = in.data();
            char* dst = result.data();
            std::size_t inLeft = in.size(), outLeft = result.size();
            std::size_t rc = iconv(cd, &src, &inLeft, &dst, &outLeft);
            // The descriptor is closed before the result is looked at, so the failing path
            // releases it too.
            iconv_close(cd);
            if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
            // outLeft is the part of the buffer that was not written; cutting it off removes the
            // padding zeros.
            result.resize(result.size() - outLeft);
            return result;
        }
        // An encoding without a case of its own is treated as UTF-8 and still has to pass the
        // check.
        case UTF8StringEncoding:
        default: {
            // Check that the bytes are well-formed UTF-8.
            std::size_t i = 0, n = bytes.size();
            while (i < n) {
                unsigned char c = bytes[i];
                // The high bits of the first byte give the length of the sequence: 0xE2 >> 4 is
                // 14, so three bytes. A continuation byte such as 0x80 matches no case and gives
                // 0, which is refused.
                std::size_t len = c < 0x80         ? 1
                                  : (c >> 5) == 6  ? 2
                                  : (c >> 4) == 14 ? 3
                                  : (c >> 3) == 30 ? 4
                                                   : 0;
                // A sequence cut off by the end of the data is refused before the loop below could
                // read past it.
                if (!len || i + len > n) return std::nullopt;
                for (std::size_t k = 1; k < len; ++k)
                    if ((bytes[i + k] & 0xC0) != 0x80) return std::nullopt;
                i += len;
            }
            return std::string(bytes.begin(), bytes.end());
        }
    }
}

// An answer kept in memory is sized once from its announced length (within a bound, so a
// false announcement cannot claim the memory), not grown step by step.
void HTTPRequest::reserveForAnnouncedLength() {
    constexpr std::uint64_t kLargestReservation = 512ull * 1024 * 1024;
    if (!announcedLength_) return;
    const std::uint64_t length = *announcedLength_;
    // An announced 2 GiB reserves 512 MiB, and anything beyond that grows as the bytes arrive. A
    // buffer that is already large enough is left alone.
    if (length > rawResponseData_.capacity())
        rawResponseData_.reserve(static_cast<std::size_t>(std::min(length, kLargestReservation)));
}

// The name need only occur somewhere in the field, so "x-gzip" counts as well.
bool HTTPRequest::isResponseCompressed() const {
    std::string_view encoding;
    return findResponseField("Content-Encoding", &encoding) &&
           encoding.find("gzip") != std::string_view::npos;
}

// A head from the network is asked first and the header map only when there is none. Code that
// fills responseHeaders_ therefore has to reset responseHead_, as useDataFromCache does.
bool HTTPRequest::findResponseField(std::string_view name, std::string_view* value) const {
    if (responseHead_) return responseHead_->findHeaderField(name, value);
    if (!responseHeaders_) return false;
    // The value handed out is a view into the stored string, so it must not be used after the map
    // is replaced.
    auto it = responseHeaders_->find(name);
    if (it == responseHeaders_->end()) return false;
    *value = it->second;
    return true;
}

std::optional<ns::Data> HTTPRequest::responseData() {
    // A body left compressed on arrival is inflated anew on each call and the result is not kept,
    // so callers do well to hold on to it.
    if (isResponseCompressed() && shouldWaitToInflateCompressedResponses_) {
        http::ErrorPtr e;
        auto data = DataDecompressor::uncompressData(rawResponseData_, &e);
        // No body then, as for any body that does not inflate; the reason goes to the log.
        if (!data && e) std::fprintf(stderr, "network: %s\n", e->localizedDescription.c_str());
        return data;
    }
    return rawResponseData_;
}

std::optional<std::string> HTTPRequest::responseString() {
    auto data = responseData();
    if (!data) return std::nullopt;
    // No text comes back either when the body does not inflate or when its bytes do not fit the
    // encoding.
    return decodeText(*data, responseEncoding_);
}

// Either output may be null, and an output for which nothing is found keeps its value. "text/html;
// charset=gb18030" gives the type "text/html" and the GB18030 encoding.
void HTTPRequest::parseMimeType(std::string* mimeType, std::uint64_t* encoding,
                                std::string_view contentType) {
    if (contentType.empty()) return;
    auto semi = contentType.find(';');
    if (semi == std::string::npos || semi == 0) {
        if (mimeType) *mimeType = cf::trim(contentType);
        return;
    }
    if (mimeType) *mimeType = cf::trim(contentType.substr(0, semi));
    auto at = contentType.find("charset=", semi);
    if (at == std::string::npos) return;
    // Skips the eight characters of "charset=".
    at += 8;
    if (at >= contentType.size()) return;
    // The name ends at the next semicolon, so "charset=utf-8; a=b" gives "utf-8".
    auto end = contentType.find(';', at);
    std::string name(
        contentType.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (encoding) *encoding = encodingForIANACharsetName(name);
}

void HTTPRequest::parseStringEncodingFromHeaders() {
    std::uint64_t encoding = 0;
    std::string_view contentType;
    if (findResponseField("Content-Type", &contentType))
        parseMimeType(nullptr, &encoding, contentType);
    // Zero stands for a missing as well as an unknown charset; both fall back to the default.
    responseEncoding_ = encoding ? encoding : defaultResponseEncoding_;
}

void HTTPRequest::handleNetworkEvent(int event) {
    // The handlers may finish the request and let go of other references to it, so this one keeps
    // it alive until the method returns.
    auto keep = self();
    {
        std::unique_lock<std::recursive_mutex> lock(cancelledLock_);
        // Events can still arrive after the request has completed or been cancelled, and they are
        // dropped here.
        if (complete_ || isCancelled()) return;
        if (event == cf::kStreamEventHasBytesAvailable)
            handleBytesAvailable();
        else if (event == cf::kStreamEventErrorOccurred)
            handleStreamError();
        else if (event == cf::kStreamEventEndEncountered)
            handleStreamComplete();
        // Throttling comes after the handler, so the bytes just read are already counted.
        performThrottling();
    }
    // downloadComplete_ is set at the end of the stream, so a redirect or a new attempt with
    // credentials waits until the current answer is over. This runs outside the lock taken above.
    if (downloadComplete_ && needsRedirect_) {
        if (!willAskDelegateToConfirmRedirect()) performRedirect();
    } else if (downloadComplete_ && authenticationNeeded_ != NoAuthenticationNeeded) {
        attemptToApplyCredentialsAndResume();
    }
}

void HTTPRequest::readResponseHeaders() {
    authenticationNeeded_ = NoAuthenticationNeeded;
    if (!readStream_) return;
    auto message = readStream_->copyResponseHeader();
    // While the head is incomplete haveResponseHeaders_ stays false, so the next event tries
    // again.
    if (!message || !message->isHeaderComplete()) return;
    responseMessage_ = message;
    // The complete head is shared, not copied: it never changes again.
    responseHead_ = message;
    responseHeaders_.reset();
    std::string_view contentLength;
    // After a redirect this object still holds the previous answer's length, which must not pass
    // for the new one.
    announcedLength_.reset();
    if (message->findHeaderField("Content-Length", &contentLength))
        announcedLength_ = std::strtoull(contentLength.data(), nullptr, 10);  // NUL follows
    haveResponseHeaders_ = true;
    responseStatusCode_ = message->responseStatusCode();
    responseStatusMessage_ = message->responseStatusLine();
    // This is where a 304, for example, turns into the stored answer: the expiry is renewed first,
    // then the cached data is taken over. The return is needed because the rest of the method
    // deals with the live answer.
    if (downloadCache_ && downloadCache_->canUseCachedDataForRequest(*this)) {
        downloadCache_->updateExpiryForRequest(*this, secondsToCache_);
        useDataFromCache();
        return;
    }
    if (responseStatusCode_ == cf::kHTTPStatusUnauthorized)
        authenticationNeeded_ = HTTPAuthenticationNeeded;
    else if (responseStatusCode_ == cf::kHTTPStatusProxyAuthenticationRequired)
        authenticationNeeded_ = ProxyAuthenticationNeeded;
    if (requestAuthentication_) requestAuthentication_->updateFromResponse(*message);
    if (proxyAuthentication_) proxyAuthentication_->updateFromResponse(*message);
    // Basic credentials are remembered for the session once an answer comes without a challenge.
    // Requests with a requestAuthentication_ are left out here.
    if (authenticationNeeded_ == NoAuthenticationNeeded && !requestAuthentication_ &&
        authenticationScheme_ == cf::kHTTPAuthenticationSchemeBasic && !username_.empty() &&
        !password_.empty() && useSessionPersistence_) {
        auto entry = std::make_shared<SessionCredentials>();
        entry->credentials =
            std::make_shared<const cf::Credentials>(cf::Credentials{username_, password_, ""});
        entry->url = url_;
        entry->authenticationScheme = cf::kHTTPAuthenticationSchemeBasic;
        storeAuthenticationCredentialsInSessionStore(entry);
    }
    parseStringEncodingFromHeaders();
    responseCookies_ =
        cf::HTTPCookie::cookiesWithResponseHeaderFields(message->setCookieValues(), url_);
    if (useCookiePersistence_) {
        cf::HTTPCookieStorage::shared().setCookies(responseCookies_, url_);
        // The cookie also goes on the session list, since setSessionCookies uses that list to find
        // what it must delete from the shared storage.
        for (auto& c : responseCookies_) addSessionCookie(c);
    }
    // The last message is kept for resumed redirects; headers decide the rest.
    if (!willRedirect()) {
        // The sizes go to the request this one runs for; the flags are this request's own.
        HTTPRequest* target = mainRequest_ ? mainRequest_ : this;
        bool sizing = showAccurateProgress_ && shouldResetDownloadProgress_;
        // Without a length accurate progress is impossible, so it is switched off and the download
        // counts as one unit.
        if (!announcedLength_) {
            if (sizing) {
                target->showAccurateProgress_ = false;
                target->incrementDownloadSizeBy(1);
            }
        } else {
            const std::uint64_t length = *announcedLength_;
            // For a request that runs for another and accepts compression, an announced length of
            // 20 is handled like an unknown one.
            if (mainRequest_ && allowCompressedResponse_ && length == 20 && sizing) {
                target->showAccurateProgress_ = false;
                target->incrementDownloadSizeBy(1);
            } else {
                target->contentLength_ = length;
                // A resumed download announces just the remainder, so the part already held is
                // added: 300 announced and 700 held count as 1000.
                if (sizing)
                    target->incrementDownloadSizeBy(
                        static_cast<std::int64_t>(length + target->partialDownloadSize_));
            }
        }
    }
    if (shouldAttemptPersistentConnection_) {
        std::string_view connection;
        message->findHeaderField("Connection", &connection);
        bool http10 = message->version() == cf::kHTTPVersion1_0;
        // An HTTP/1.1 connection stays open unless the server says "close"; an HTTP/1.0 one does
        // so only if it says "keep-alive".
        if ((!http10 || cf::equalsIgnoringCase(connection, "keep-alive")) &&
            !cf::equalsIgnoringCase(connection, "close")) {
            std::string_view v;
            // Without a Keep-Alive field the connection is reusable and the timeout stays as it
            // was set before.
            if (!message->findHeaderField("Keep-Alive", &v)) {
                connectionCanBeReused_ = true;
            } else {
                auto t = v.find("timeout=");
                auto m = v.find("max=");
                if (t != std::string_view::npos && m != std::string_view::npos) {
                    // The value is followed by a NUL.
                    long timeout = std::strtol(v.data() + t + 8, nullptr, 10);
                    long max = std::strtol(v.data() + m + 4, nullptr, 10);
                    // "timeout=15, max=100" allows reuse and sets the timeout to 15 seconds. With
                    // "max=5", or with one of the two parts absent, neither the flag nor the
                    // timeout is changed here.
                    if (max > 5) {
                        connectionCanBeReused_ = true;
                        persistentConnectionTimeoutSeconds_ = static_cast<double>(timeout);
                    }
                }
            }
        }
    }
    bool tell = false;
    {
        // The lock covers just the look at who is listening; the call is posted after it has been
        // released.
        std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
        tell = delegate_ || queue_ || headersReceivedBlock_;
    }
    if (tell) {
        // Both the request and the message are held by the posted call, so the headers outlive a
        // stream that is destroyed before the main thread runs.
        auto me = self();
        http::performOnMainThread(
            [me, message] { me->requestReceivedResponseHeaders(message->allHeaderFields()); });
    }
}

void HTTPRequest::handleBytesAvailable() {
    if (!haveResponseHeaders_) readResponseHeaders();
    // Reading the head may have answered the request from the cache and destroyed the stream, so
    // both are checked again before any read.
    if (complete_ || !readStream_ || !readStream_->hasBytesAvailable()) return;
    // Larger answers are read in larger steps: a length of 100000 gives 65536 bytes a read, while
    // an unknown length, which is 0, gives 16384. No step exceeds the buffer below.
    std::size_t size = contentLength_ > 262144 ? 262144 : contentLength_ > 65536 ? 65536 : 16384;
    if (isBandwidthThrottled()) {
        std::lock_guard<std::mutex> lock(state().bandwidthLock);
        auto& s = state();
        std::uint64_t left = s.maxBandwidth > s.bandwidthUsedInLastSecond
                                 ? s.maxBandwidth - s.bandwidthUsedInLastSecond
                                 : 0;
        // One read may take a quarter of what is left for this second: with a maximum of 16000 and
        // 12000 used, that is 1000 bytes. At least one byte is read even when nothing is left.
        std::uint64_t cap = left / 4;
        if (cap < 1) cap = 1;
        if (cap < size) size = static_cast<std::size_t>(cap);
    }
    std::uint8_t buffer[262144];
    long n = readStream_->read(buffer, size);
    if (n < 0) {
        handleStreamError();
        return;
    }
    // No bytes does not mean the end, which arrives as an event of its own.
    if (n == 0) return;
    bool inflateNow = isResponseCompressed() && !shouldWaitToInflateCompressedResponses_;
    HTTPRequestDelegate* d = delegate();
    // The same rule as for redirects: a selector set by the user counts by itself, the default one
    // only if the delegate responds to it. A block takes the data as well.
    bool dataDelegate = d && didReceiveDataSelector_ &&
                        (!didReceiveDataSelectorIsDefault_ || d->respondsToDidReceiveData());
    dataDelegate = dataDelegate || dataReceivedBlock_;
    // Inflated bytes bound for a file go there a step at a time (below); those kept in memory
    // may grow only to the engine's bound.
    bool toFile = !dataDelegate && !downloadDestinationPath_.empty();
    ns::Data inflated;
    if (inflateNow) {
        // One inflater serves the whole answer, because a gzip stream runs on across reads and its
        // state has to carry over.
        if (!dataDecompressor_) {
            dataDecompressor_ = DataDecompressor::decompressor();
            if (!toFile && !dataDelegate)
                dataDecompressor_->setOutputLimit(DataDecompressor::maximumInflatedLength());
        }
        if (!toFile) {
            http::ErrorPtr e;
            auto out = dataDecompressor_->uncompressBytes(buffer, static_cast<std::size_t>(n), &e);
            if (e) {
                failWithError(e);
                return;
            }
            if (out) inflated = std::move(*out);
        }
    }
    totalBytesRead_ += static_cast<std::uint64_t>(n);
    lastActivityTime_ = http::now();
    incrementBandwidthUsedInLastSecond(static_cast<std::uint64_t>(n));
    // The body of a redirect is counted but not stored, so it cannot get into a partial file that
    // is to be resumed.
    if (needsRedirect_ && shouldRedirect_ && allowResumeForFileDownloads_) return;
    if (dataDelegate) {
        // The posted call runs later, when the stack buffer is gone, so it is given bytes of its
        // own. They are not kept in the request.
        ns::Data chunk = inflateNow ? std::move(inflated) : ns::Data(buffer, buffer + n);
        auto me = self();
        http::performOnMainThread(
            [me, chunk = std::move(chunk)] { me->passOnReceivedData(chunk); });
        return;
    }
    if (downloadDestinationPath_.empty()) {
        if (inflateNow) {
            rawResponseData_.insert(rawResponseData_.end(), inflated.begin(), inflated.end());
        } else {
            // Room is reserved before the first bytes only, and not for inflated ones, since the
            // announced length is the compressed size.
            if (rawResponseData_.empty()) reserveForAnnouncedLength();
            rawResponseData_.insert(rawResponseData_.end(), buffer, buffer + n);
        }
        return;
    }
    // The files are opened with the first stored bytes and stay open between reads until
    // handleStreamComplete closes them.
    if (!fileDownloadOutputStream_) {
        bool append = false;
        if (temporaryFileDownloadPath_.empty()) {
            temporaryFileDownloadPath_ = engine::temporaryFilePath();
        } else if (allowResumeForFileDownloads_ && requestHeaders_.count("Range")) {
            // Content-Range shows that the server kept to the requested range, so the new bytes go
            // behind the old ones. Without it the whole body comes again: the file is overwritten
            // and the part already counted is taken off the expected size.
            if (std::string_view range; findResponseField("Content-Range", &range)) {
                append = true;
            } else {
                incrementDownloadSizeBy(-static_cast<std::int64_t>(partialDownloadSize_));
                partialDownloadSize_ = 0;
            }
        }
        fileDownloadOutputStream_ =
            std::fopen(temporaryFileDownloadPath_.c_str(), append ? "ab" : "wb");
        if (inflateNow) {
            if (temporaryUncompressedDataDownloadPath_.empty())
                temporaryUncompressedDataDownloadPath_ = engine::temporaryFilePath();
            inflatedFileDownloadOutputStream_ =
                std::fopen(temporaryUncompressedDataDownloadPath_.c_str(), append ? "ab" : "wb");
        }
    }
    // The bytes are stored as they came even when they are also inflated; the inflated copy goes
    // to a second temporary file.
    if (fileDownloadOutputStream_)
        std::fwrite(buffer, 1, static_cast<std::size_t>(n), fileDownloadOutputStream_);
    if (inflateNow && inflatedFileDownloadOutputStream_) {
        std::FILE* out = inflatedFileDownloadOutputStream_;
        http::ErrorPtr e;
        if (!dataDecompressor_->uncompressBytesInto(
                buffer, static_cast<std::size_t>(n),
                [out](const std::uint8_t* bytes, std::size_t length) {
                    std::fwrite(bytes, 1, length, out);
                    return true;
                },
                &e) &&
            e)
            failWithError(e);
    }
}

void HTTPRequest::handleStreamComplete() {
    setStatusTimer(nullptr);
    downloadComplete_ = true;
    // An answer without a body may end before any bytes event, so its head is read here.
    if (!haveResponseHeaders_) readResponseHeaders();
    // Bytes that arrived with the end are read first.
    while (readStream_ && readStream_->hasBytesAvailable() && !error_ && !didUseCachedResponse_)
        handleBytesAvailable();
    // useDataFromCache has already reported this request finished or started its redirect, so
    // nothing may be reported again.
    if (didUseCachedResponse_) return;
    {
        std::lock_guard<std::recursive_mutex> lock(state().progressLock);
        lastBytesSent_ = totalBytesSent_;
        // The final count has to be fetched now, since the stream is destroyed further down.
        if (readStream_) totalBytesSent_ = readStream_->requestBytesWrittenCount();
        complete_ = true;
        // Without an announced length the bytes read become the length, so progress ends complete.
        if (!contentLength_) contentLength_ = totalBytesRead_;
        updateProgressIndicators();
        postBodyReadStream_.reset();  // closed by the read stream, on its thread
        dataDecompressor_.reset();
        // When credentials are asked for, the body files stay, because the request will need them
        // for its next attempt.
        if (didCreateTemporaryPostDataFile_ && authenticationNeeded_ == NoAuthenticationNeeded) {
            removeTemporaryUploadFile();
            removeTemporaryCompressedUploadFile();
        }
        if (!temporaryFileDownloadPath_.empty()) {
            // Closing writes out what is still buffered, so it has to come before the file is
            // moved or inflated.
            if (fileDownloadOutputStream_) std::fclose(fileDownloadOutputStream_);
            if (inflatedFileDownloadOutputStream_) std::fclose(inflatedFileDownloadOutputStream_);
            fileDownloadOutputStream_ = inflatedFileDownloadOutputStream_ = nullptr;
            // The partial file of a resumable download survives a redirect, as the next exchange
            // goes on with it.
            if (!(needsRedirect_ && allowResumeForFileDownloads_) &&
                !downloadDestinationPath_.empty()) {
                http::ErrorPtr fileError;
                // There are three ways to the destination: inflate the stored file now, move the
                // copy inflated on arrival, or move the plain file.
                if (isResponseCompressed() && shouldWaitToInflateCompressedResponses_) {
                    DataDecompressor::uncompressDataFromFile(temporaryFileDownloadPath_,
                                                             downloadDestinationPath_, &fileError);
                    removeTemporaryDownloadFile();
                } else if (isResponseCompressed()) {
                    std::error_code ec;
                    std::filesystem::remove(downloadDestinationPath_, ec);
                    std::filesystem::rename(temporaryUncompressedDataDownloadPath_,
                                            downloadDestinationPath_, ec);
                    if (ec)
                        fileError = engine::engineError(
                            FileManagementError,
                            "Failed to move file from '" + temporaryUncompressedDataDownloadPath_ +
                                "' to '" + downloadDestinationPath_ + "'",
                            http::makeError("NSPOSIXErrorDomain", ec.value(), ec.message()));
                    temporaryUncompressedDataDownloadPath_.clear();
                    removeTemporaryDownloadFile();
                } else {
                    // The old file at the destination goes first; if it cannot be removed, the
                    // move is not tried and fileError holds the reason.
                    if (removeFileAtPath(downloadDestinationPath_, &fileError)) {
                        std::error_code ec;
                        std::filesystem::rename(temporaryFileDownloadPath_,
                                                downloadDestinationPath_, ec);
                        if (ec) {
                            // across file systems a rename fails: copy instead
                            std::error_code ec2;
                            std::filesystem::copy_file(
                                temporaryFileDownloadPath_, downloadDestinationPath_,
                                std::filesystem::copy_options::overwrite_existing, ec2);
                            if (!ec2)
                                std::filesystem::remove(temporaryFileDownloadPath_, ec2);
                            else
                                fileError = engine::engineError(
                                    FileManagementError,
                                    "Failed to move file from '" + temporaryFileDownloadPath_ +
                                        "' to '" + downloadDestinationPath_ + "'",
                                    http::makeError("NSPOSIXErrorDomain", ec.value(),
                                                    ec.message()));
                        }
                        temporaryFileDownloadPath_.clear();
                    }
                }
                // An earlier error takes precedence. The error is only noted here and is reported
                // at the end of the method.
                if (fileError && !error_) error_ = fileError;
            }
        }
        // The answer is stored after its file has reached the destination. Redirects and
        // challenges are not final answers and are not offered to the cache.
        if (downloadCache_ && !didUseCachedResponse_ && !needsRedirect_ &&
            authenticationNeeded_ == NoAuthenticationNeeded)
            downloadCache_->storeResponseForRequest(*this, secondsToCache_);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        // unscheduleReadStream takes connectionsLock again, which works because the mutex is
        // recursive.
        if (!connectionCanBeReused_) unscheduleReadStream();
        if (connectionID_) {
            long id = *connectionID_;
            for (auto& e : state().pool)
                if (e->id == id) {
                    // Without a request the pool entry counts as idle, and its time to expire
                    // starts now. expirePersistentConnections closes it once that has passed.
                    e->request.reset();
                    e->expires = http::now() + persistentConnectionTimeoutSeconds_;
                }
        }
    }
    // If credentials are needed the stream is kept, and handleNetworkEvent goes on to
    // attemptToApplyCredentialsAndResume.
    if (authenticationNeeded_ == NoAuthenticationNeeded) destroyReadStream();
    if (!needsRedirect_ && authenticationNeeded_ == NoAuthenticationNeeded &&
        !didUseCachedResponse_) {
        if (error_) {
            http::ErrorPtr e = error_;
            // failWithError returns early when error_ is set, so without this reset the failure
            // would never be reported.
            error_.reset();
            failWithError(e);
        } else {
            requestFinished();
            markAsFinished();
        }
    }
}

bool HTTPRequest::removeFileAtPath(const std::string& path, http::ErrorPtr* error) {
    std::error_code ec;
    // A file that is not there counts as removed, so callers need not check first.
    if (!std::filesystem::exists(path, ec)) return true;
    if (std::filesystem::remove(path, ec) && !ec) return true;
    if (error)
        *error =
            engine::engineError(FileManagementError, "Failed to delete file at path '" + path + "'",
                                http::makeError("NSPOSIXErrorDomain", ec.value(), ec.message()));
    return false;
}

// Stamps out one remover for each temporary path. An empty path succeeds at once. A failed
// deletion fails the request, and the path is cleared either way, so a second call does nothing.
#define POS_REMOVE_TEMPORARY(fn, field)        \
    bool HTTPRequest::fn() {                   \
        if (field.empty()) return true;        \
        http::ErrorPtr e;                      \
        bool ok = removeFileAtPath(field, &e); \
        if (!ok) failWithError(e);             \
        field.clear();                         \
        return ok;                             \
    }
POS_REMOVE_TEMPORARY(removeTemporaryDownloadFile, temporaryFileDownloadPath_)
POS_REMOVE_TEMPORARY(removeTemporaryUncompressedDownloadFile,
                     temporaryUncompressedDataDownloadPath_)
POS_REMOVE_TEMPORARY(removeTemporaryUploadFile, postBodyFilePath_)
POS_REMOVE_TEMPORARY(removeTemporaryCompressedUploadFile, compressedPostBodyFilePath_)
#undef POS_REMOVE_TEMPORARY

void HTTPRequest::scheduleReadStream() {
    // Scheduling twice would raise the running count twice for one stream, while
    // unscheduleReadStream lowers it once.
    if (!readStream_ || readStreamIsScheduled_) return;
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        auto& s = state();
        ++s.runningRequestCount;
        if (s.shouldUpdateNetworkActivityIndicator) {
            // Each show and hide takes a new number. If a hide gets 2 and another connection
            // starts before it runs, that start takes 3, and the hide finds 3 instead of 2 and
            // does nothing.
            std::uint64_t generation = ++s.indicatorGeneration;
            // The indicator belongs to the screen: it is shown from the main thread, even when
            // the connection has ended meanwhile (its hide, half a second on, follows), unless
            // a later hide already ran.
            http::performOnMainThread([generation] {
                std::lock_guard<std::recursive_mutex> l(state().connectionsLock);
                if (state().indicatorHiddenGeneration < generation) state().indicatorVisible = true;
            });
        }
    }
    // The idle time starts here; shouldTimeOut would otherwise measure from the previous exchange.
    lastActivityTime_ = http::now();
    readStream_->scheduleWithRunLoop(runLoop().scheduler());
    readStreamIsScheduled_ = true;
}

void HTTPRequest::unscheduleReadStream() {
    // Several paths end here for the same stream, and this check lets the running count fall just
    // once.
    if (!readStream_ || !readStreamIsScheduled_) return;
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        auto& s = state();
        --s.runningRequestCount;
        if (s.shouldUpdateNetworkActivityIndicator && s.runningRequestCount == 0) {
            std::uint64_t generation = ++s.indicatorGeneration;
            // hide half a second later, unless a connection started meanwhile
            ns::mainQueue().after(0.5, [generation] {
                std::lock_guard<std::recursive_mutex> l(state().connectionsLock);
                if (state().runningRequestCount == 0 && state().indicatorGeneration == generation) {
                    state().indicatorVisible = false;
                    state().indicatorHiddenGeneration = generation;
                }
            });
        }
    }
    readStream_->unscheduleFromRunLoop();
    readStreamIsScheduled_ = false;
}

void HTTPRequest::destroyReadStream() {
    if (!readStream_) return;
    // The order matters: the stream leaves the run loop and loses its client before it is let go,
    // so no event can reach a request that has given it up.
    unscheduleReadStream();
    readStream_->setClient(0, nullptr);
    // A reusable connection stays open so that a later request can take it from the pool.
    if (!connectionCanBeReused_) readStream_->close();
    readStream_.reset();
}

void HTTPRequest::expirePersistentConnections() {
    std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
    auto& pool = state().pool;
    double t = http::now();
    for (auto it = pool.begin(); it != pool.end();) {
        // Entries in use or without an expiry time stay. Erasing returns the next position, so the
        // loop advances only in the other branch.
        if (!(*it)->request && (*it)->expires && *(*it)->expires <= t) {
            if ((*it)->stream) (*it)->stream->close();
            it = pool.erase(it);
        } else {
            ++it;
        }
    }
}

bool HTTPRequest::isNetworkInUse() {
    std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
    return state().runningRequestCount > 0;
}

void HTTPRequest::setShouldUpdateNetworkActivityIndicator(bool v) {
    std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
    state().shouldUpdateNetworkActivityIndicator = v;
}

bool HTTPRequest::isNetworkActivityIndicatorVisible() {
    std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
    return state().indicatorVisible;
}

std::vector<cf::HTTPCookie> HTTPRequest::sessionCookies() {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCookiesLock);
    // Callers get a copy made under the lock, so later changes to the list do not reach them.
    return state().sessionCookies;
}

void HTTPRequest::setSessionCookies(std::vector<cf::HTTPCookie> cookies) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCookiesLock);
    // The old cookies are deleted from the shared storage before the list that names them is
    // replaced. The new ones are put on the list but not into the storage.
    for (auto& c : state().sessionCookies) cf::HTTPCookieStorage::shared().deleteCookie(c);
    state().sessionCookies = std::move(cookies);
}

void HTTPRequest::addSessionCookie(const cf::HTTPCookie& cookie) {
    std::lock_guard<std::recursive_mutex> lock(state().sessionCookiesLock);
    auto& list = state().sessionCookies;
    // A cookie with the same identity is replaced, so repeated answers do not add duplicates. The
    // loop ends after the erase because the iterator is then invalid.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->sameIdentity(cookie)) {
            list.erase(it);
            break;
        }
    list.push_back(cookie);
}

void HTTPRequest::clearSession() {
    {
        // The lock for the credentials is released before the cookies are cleared under their own,
        // so the two are not held together here.
        std::lock_guard<std::recursive_mutex> lock(state().sessionCredentialsLock);
        state().sessionCredentials.clear();
    }
    // An empty list forgets the session's cookies and also removes them from the shared storage.
    setSessionCookies({});
    // In the default cache, if there is one, the answers stored for the session are cleared; those
    // under other policies are not asked for here.
    if (CacheDelegate* cache = defaultCache())
        cache->clearCachedResponsesForStoragePolicy(CacheForSessionDurationCacheStoragePolicy);
}

}  // namespace http
