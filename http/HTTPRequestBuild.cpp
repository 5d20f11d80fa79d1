// Request building and connection set-up.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "http/DataCompressor.h"
#include "http/EngineLoop.h"
#include "http/EngineState.h"
#include "http/HTTPInputStream.h"
#include "http/HTTPRequest.h"
#include "http/MainThread.h"
#include "platform/cfnetwork/Proxy.h"
#include "platform/cfnetwork/URLParts.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/system/Device.h"

namespace http {

using http::engine::state;

namespace {
constexpr std::size_t kChunk = 262144;

std::string bundleValue(const std::string& key) {
    // The bundle's info dictionary when it has one, else the settings of the same name.
    static const ns::Value info = [] {
        std::string path = ns::pathForResource("Info", "plist");
        return path.empty() || !ns::fileExists(path) ? ns::Value() : ns::Plist::read(path);
    }();
    std::string v = info[key].str();
    return v.empty() ? engine::settingString(key) : v;
}
}  // namespace

std::string HTTPRequest::requestMethod() const {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    return requestMethod_;
}

void HTTPRequest::setRequestMethod(const std::string& method) {
    std::lock_guard<std::recursive_mutex> lock(cancelledLock_);
    if (requestMethod_ != method) requestMethod_ = method;
    if (method == "POST" || method == "PUT" || !postBody_.empty() || !postBodyFilePath_.empty())
        shouldAttemptPersistentConnection_ = false;
}

void HTTPRequest::addRequestHeader(const std::string& name, const std::string& value) {
    requestHeaders_[name] = value;
}

void HTTPRequest::setPostBody(ns::Data body) {
    postBody_ = std::move(body);
    postLength_ = postBody_.size();
    haveBuiltPostBody_ = false;
    if (!postBody_.empty()) {
        shouldAttemptPersistentConnection_ = false;
    }
}

void HTTPRequest::setupPostBody() {
    if (shouldStreamPostDataFromDisk_) {
        if (postBodyFilePath_.empty()) {
            postBodyFilePath_ = engine::temporaryFilePath();
            didCreateTemporaryPostDataFile_ = true;
        }
        if (!postBodyWriteStream_)
            postBodyWriteStream_ = std::fopen(postBodyFilePath_.c_str(), "wb");
    }
}

void HTTPRequest::appendPostData(const ns::Data& data) {
    appendPostBytes(data.data(), data.size());
}

void HTTPRequest::appendPostBytes(const std::uint8_t* bytes, std::size_t length) {
    setupPostBody();
    if (length == 0) return;
    if (shouldStreamPostDataFromDisk_) {
        if (postBodyWriteStream_) std::fwrite(bytes, 1, length, postBodyWriteStream_);
    } else {
        postBody_.insert(postBody_.end(), bytes, bytes + length);
    }
}

void HTTPRequest::appendPostDataFromFile(const std::string& path) {
    setupPostBody();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return;
    ns::Data chunk(kChunk);
    for (;;) {
        std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
        if (n == 0) break;
        if (shouldStreamPostDataFromDisk_) {
            if (postBodyWriteStream_) std::fwrite(chunk.data(), 1, n, postBodyWriteStream_);
        } else {
            postBody_.insert(postBody_.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
        }
    }
    std::fclose(in);
}

void HTTPRequest::buildPostBody() {
    if (haveBuiltPostBody_) return;
    if (!postBodyFilePath_.empty()) {
        if (postBodyWriteStream_) {
            std::fclose(postBodyWriteStream_);
            postBodyWriteStream_ = nullptr;
        }
        std::string path = postBodyFilePath_;
        if (shouldCompressRequestBody_) {
            if (compressedPostBodyFilePath_.empty()) {
                compressedPostBodyFilePath_ = engine::temporaryFilePath();
                http::ErrorPtr e;
                if (!DataCompressor::compressDataFromFile(postBodyFilePath_,
                                                          compressedPostBodyFilePath_, &e)) {
                    failWithError(e);
                    return;
                }
            }
            path = compressedPostBodyFilePath_;
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            failWithError(engine::engineError(
                FileManagementError, "Failed to get attributes for file at path '" + path + "'"));
            return;
        }
        postLength_ = size;
    } else {
        if (shouldCompressRequestBody_ && !postBody_.empty()) {
            http::ErrorPtr e;
            auto c = DataCompressor::compressData(postBody_, &e);
            if (e) {
                failWithError(e);
                return;
            }
            compressedPostBody_ = c.value_or(ns::Data());
            postLength_ = compressedPostBody_.size();
        } else {
            postLength_ = postBody_.size();
        }
    }
    if (postLength_ > 0) {
        std::string m = requestMethod();
        if (m == "GET" || m == "DELETE" || m == "HEAD") setRequestMethod("POST");
        addRequestHeader("Content-Length", std::to_string(postLength_));
    }
    haveBuiltPostBody_ = true;
}

std::string HTTPRequest::defaultUserAgentString() {
    std::lock_guard<std::mutex> lock(state().classLock);
    auto& s = state();
    if (!s.haveDefaultUserAgent) {
        s.haveDefaultUserAgent = true;
        s.defaultUserAgent = bundleUserAgentString();
    }
    return s.defaultUserAgent;
}

std::string HTTPRequest::bundleUserAgentString() {
    std::string name = bundleValue("CFBundleDisplayName");
    if (name.empty()) name = bundleValue("CFBundleName");
    // The name's UTF-8 bytes are read back one character per byte (ISO Latin-1).
    std::string latin =
        decodeText(ns::Data(name.begin(), name.end()), ISOLatin1StringEncoding).value_or("");
    if (latin.empty()) return "";
    std::string shortVersion = bundleValue("CFBundleShortVersionString");
    std::string build = bundleValue("CFBundleVersion");
    std::string version;
    if (!shortVersion.empty() && !build.empty() && shortVersion != build)
        version = shortVersion + " rv:" + build;
    else
        version = !shortVersion.empty() ? shortVersion : build;
    // The same device the requests' fields describe.
    const sys::DeviceFacts device = sys::Device::facts();
    std::string locale;
    if (const char* l = std::getenv("LANG"); l && *l) locale = l;
    locale = locale.substr(0, locale.find('.'));
    if (locale.empty() || locale == "C" || locale == "POSIX") locale = "en_US";
    return latin + " " + version + " (" + device.model + "; " + device.systemName + " " +
           device.systemVersion + "; " + locale + ")";
}

void HTTPRequest::setDefaultUserAgentString(const std::string& ua) {
    std::lock_guard<std::mutex> lock(state().classLock);
    state().defaultUserAgent = ua;
    state().haveDefaultUserAgent = true;
}

void HTTPRequest::applyCookieHeader() {
    if (useCookiePersistence_) {
        auto stored = cf::HTTPCookieStorage::shared().cookiesForURL(url_);
        requestCookies_.insert(requestCookies_.end(), stored.begin(), stored.end());
    }
    const std::vector<cf::HTTPCookie>& cookies =
        mainRequest_ ? mainRequest_->requestCookies_ : requestCookies_;
    if (cookies.empty()) return;
    std::string header;
    for (auto& c : cookies) {
        if (!header.empty()) header += "; ";
        header += c.name + "=" + c.value;
    }
    addRequestHeader("Cookie", header);
}

void HTTPRequest::buildRequestHeaders() {
    if (haveBuiltRequestHeaders_) return;
    haveBuiltRequestHeaders_ = true;
    if (mainRequest_) {
        for (auto& [k, v] : mainRequest_->requestHeaders_) addRequestHeader(k, v);
        return;
    }
    applyCookieHeader();
    if (!requestHeaders_.count("User-Agent")) {
        std::string ua = !userAgentString_.empty() ? userAgentString_ : defaultUserAgentString();
        if (!ua.empty()) addRequestHeader("User-Agent", ua);
    }
    if (allowCompressedResponse_) addRequestHeader("Accept-Encoding", "gzip");
    if (shouldCompressRequestBody_) addRequestHeader("Content-Encoding", "gzip");
    updatePartialDownloadSize();
    if (partialDownloadSize_)
        addRequestHeader("Range", "bytes=" + std::to_string(partialDownloadSize_) + "-");
}

void HTTPRequest::updatePartialDownloadSize() {
    if (allowResumeForFileDownloads_ && !downloadDestinationPath_.empty() &&
        !temporaryFileDownloadPath_.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(temporaryFileDownloadPath_, ec)) {
            auto size = std::filesystem::file_size(temporaryFileDownloadPath_, ec);
            if (ec) {
                failWithError(engine::engineError(FileManagementError,
                                                  "Failed to get attributes for file at path '" +
                                                      temporaryFileDownloadPath_ + "'"));
                return;
            }
            partialDownloadSize_ = size;
        }
    }
}

long HTTPRequest::connectionID() const {
    if (!connectionID_) return 0;
    return *connectionID_;
}

void HTTPRequest::startRequest() {
    if (isCancelled()) return;
    auto me = self();
    if (hasReportTarget(startedBlock_)) http::performOnMainThread([me] { me->requestStarted(); });
    downloadComplete_ = false;
    complete_ = false;
    totalBytesRead_ = 0;
    lastBytesRead_ = 0;
    if (redirectCount_ == 0) originalURL_ = url_;
    if (totalBytesSent_ > 0) removeUploadProgressSoFar();
    lastBytesSent_ = 0;
    totalBytesSent_ = 0;
    contentLength_ = 0;
    responseHead_.reset();
    responseHeaders_.reset();
    announcedLength_.reset();
    haveResponseHeaders_ = false;
    if (downloadDestinationPath_.empty()) rawResponseData_.clear();
    readStreamIsScheduled_ = false;

    std::shared_ptr<cf::InputStream> body;
    if (shouldStreamPostDataFromDisk_) {
        std::error_code ec;
        std::string path = !compressedPostBodyFilePath_.empty() &&
                                   std::filesystem::exists(compressedPostBodyFilePath_, ec)
                               ? compressedPostBodyFilePath_
                               : postBodyFilePath_;
        if (!path.empty() && std::filesystem::exists(path, ec))
            body = HTTPInputStream::inputStreamWithFileAtPath(path, me);
    } else if (!postBody_.empty()) {
        if (shouldCompressRequestBody_ && !compressedPostBody_.empty())
            body = HTTPInputStream::inputStreamWithData(compressedPostBody_, me);
        else
            body = HTTPInputStream::inputStreamWithData(postBody_, me);
    }
    postBodyReadStream_ = std::static_pointer_cast<HTTPInputStream>(body);
    if (request_ && postLength_)
        request_->setHeaderFieldValue("Content-Length", std::to_string(postLength_));
    readStream_ = cf::ReadStream::createForHTTPRequest(request_, body);
    if (!readStream_) {
        failWithError(engine::engineError(InternalErrorWhileBuildingRequestType,
                                          "Unable to create read stream"));
        return;
    }
    auto parts = cf::parseURL(url_);
    if (parts && cf::equalsIgnoringCase(parts->scheme, "https")) {
        cf::SSLSettings ssl;
        if (!validatesSecureCertificate_) {
            ssl.allowsExpiredCertificates = true;
            ssl.allowsAnyRoot = true;
            ssl.validatesCertificateChain = false;
            ssl.checksPeerName = false;
        }
        ssl.caFile = !caFile_.empty() ? caFile_ : defaultCAFile();
        ssl.clientCertificateFile = clientCertificateFile_;
        ssl.clientKeyFile = clientKeyFile_;
        readStream_->setSSLSettings(ssl);
    }
    if (!proxyHost_.empty() && proxyPort_) {
        if (proxyType_.empty()) proxyType_ = cf::kProxyTypeHTTP;
        if (proxyType_ == cf::kProxyTypeSOCKS)
            readStream_->setSOCKSProxy(proxyHost_, proxyPort_);
        else
            readStream_->setHTTPProxy(proxyHost_, proxyPort_);
    }

    std::shared_ptr<cf::ReadStream> oldStream;
    {
        std::lock_guard<std::recursive_mutex> lock(state().connectionsLock);
        expirePersistentConnections();
        auto& pool = state().pool;
        std::string host = parts ? parts->host : std::string();
        int port = parts ? parts->port.value_or(0) : 0;
        std::string rawScheme = parts ? parts->scheme : std::string();
        if (host.empty() || rawScheme.empty()) {
            connectionID_.reset();
            shouldAttemptPersistentConnection_ = false;
        }
        if (shouldAttemptPersistentConnection_) {
            std::shared_ptr<engine::PoolEntry> entry;
            if (connectionID_) {
                long id = *connectionID_;
                for (auto& e : pool)
                    if (e->id == id) entry = e;
                if (entry &&
                    (entry->host != host || entry->scheme != rawScheme || entry->port != port))
                    entry.reset();
                if (entry && entry->expires && *entry->expires < http::now()) {
                    pool.erase(std::remove(pool.begin(), pool.end(), entry), pool.end());
                    entry.reset();
                }
                if (entry && entry->request && *entry->request != requestID_) entry.reset();
            }
            if (!entry) {
                for (auto& e : pool)
                    if (!e->request && e->host == host && e->scheme == rawScheme && e->port == port)
                        entry = e;
            }
            if (entry) oldStream = entry->stream;
            if (!entry) {
                entry = std::make_shared<engine::PoolEntry>();
                entry->id = ++state().nextConnectionID;
                entry->host = host;
                entry->port = port;
                entry->scheme = rawScheme;
                pool.push_back(entry);
            }
            if (!requestID_) requestID_ = ++state().nextRequestID;
            entry->request = requestID_;
            entry->stream = readStream_;
            connectionID_ = entry->id;
            readStream_->setAttemptPersistentConnection(true);
            readStream_->setStreamID(entry->id);
        } else {
            readStream_->setAttemptPersistentConnection(false);
        }
    }
    std::optional<double> wake;
    {
        std::lock_guard<std::mutex> lock(state().bandwidthLock);
        wake = state().throttleWakeUpTime;
    }
    if (!readStreamIsScheduled_ && (!wake || *wake <= http::now())) scheduleReadStream();

    std::weak_ptr<HTTPRequest> weak = me;
    bool ok = readStream_->setClient(26, [weak](int event) {
        if (auto r = weak.lock()) r->handleNetworkEvent(event);
    });
    ok = ok && readStream_->open();
    if (oldStream && oldStream != readStream_) oldStream->close();
    if (!ok) {
        connectionCanBeReused_ = false;
        destroyReadStream();
        failWithError(engine::engineError(InternalErrorWhileBuildingRequestType,
                                          "Unable to start HTTP connection"));
        return;
    }
    resetProgress();
    lastActivityTime_ = http::now();
    setStatusTimer(runLoop().scheduleRepeatingTimer(0.25, [weak](http::EngineTimer& t) {
        auto r = weak.lock();
        if (!r) {
            t.invalidate();
            return;
        }
        r->checkRequestStatus();
        if (!r->inProgress_) t.invalidate();
    }));
}

std::string HTTPRequest::mimeTypeForFileAtPath(const std::string& path, bool* exists) {
    std::error_code ec;
    bool there = std::filesystem::exists(path, ec);
    if (exists) *exists = there;
    if (!there) return {};
    static const std::pair<const char*, const char*> table[] = {
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"tif", "image/tiff"},
        {"tiff", "image/tiff"},
        {"webp", "image/webp"},
        {"heic", "image/heic"},
        {"txt", "text/plain"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"css", "text/css"},
        {"csv", "text/csv"},
        {"xml", "application/xml"},
        {"json", "application/json"},
        {"js", "application/javascript"},
        {"pdf", "application/pdf"},
        {"zip", "application/zip"},
        {"gz", "application/x-gzip"},
        {"plist", "application/x-plist"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/x-wav"},
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
        {"doc", "application/msword"},
        {"xls", "application/vnd.ms-excel"},
    };
    std::string ext = cf::lowercase(std::filesystem::path(path).extension().string());
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    for (auto& [e, type] : table)
        if (ext == e) return type;
    return "application/octet-stream";
}

}  // namespace http
