/*
 * Wraps a file or memory stream so that reading an upload body obeys the bandwidth limit shared by
 * all requests. read() first cuts the wanted length to the current allowance, then reads, then
 * reports the bytes it got to the shared count. While throttling is on, it also posts the
 * request's pacing to the engine thread. The other methods pass through to the wrapped stream and
 * give a failure or empty answer when there is none.
 */
#include "http/HTTPInputStream.h"

#include <mutex>

#include "http/EngineLoop.h"
#include "http/HTTPRequest.h"

namespace http {

namespace {
// One lock for every stream, so concurrent uploads work out their allowances one at a time.
std::mutex& throttleLock() {
    static std::mutex m;
    return m;
}
}  // namespace

std::shared_ptr<HTTPInputStream> HTTPInputStream::inputStreamWithFileAtPath(
    const std::string& path, const std::shared_ptr<HTTPRequest>& request) {
    auto s = std::make_shared<HTTPInputStream>();
    s->stream_ = cf::InputStream::withFileAtPath(path);
    s->request_ = request;
    return s;
}

std::shared_ptr<HTTPInputStream> HTTPInputStream::inputStreamWithData(
    const ns::Data& data, const std::shared_ptr<HTTPRequest>& request) {
    auto s = std::make_shared<HTTPInputStream>();
    s->stream_ = cf::InputStream::withData(std::make_shared<const std::vector<std::uint8_t>>(data));
    s->request_ = request;
    return s;
}

bool HTTPInputStream::open() { return stream_ && stream_->open(); }
void HTTPInputStream::close() {
    if (stream_) stream_->close();
}
bool HTTPInputStream::hasBytesAvailable() const { return stream_ && stream_->hasBytesAvailable(); }
cf::InputStream::Status HTTPInputStream::streamStatus() const {
    return stream_ ? stream_->streamStatus() : Status::Error;
}

std::optional<std::uint64_t> HTTPInputStream::length() const {
    return stream_ ? stream_->length() : std::nullopt;
}

long HTTPInputStream::read(std::uint8_t* buffer, std::size_t maxLength) {
    if (!stream_) return -1;
    {
        std::lock_guard<std::mutex> lock(throttleLock());
        if (HTTPRequest::isBandwidthThrottled()) {
            std::uint64_t allowed = HTTPRequest::maxUploadReadLength();
            // With nothing left in the allowance one byte is still read, so the body creeps
            // forward instead of yielding nothing.
            if (allowed == 0)
                maxLength = 1;
            else if (allowed < maxLength)
                maxLength = static_cast<std::size_t>(allowed);
            // The read stream pulls bodies on its own thread: the request's pacing runs on its
            // loop.
            if (auto r = request_.lock()) {
                // The posted call holds the request weakly: waiting in the loop does not keep it
                // alive, and if it has gone by then the call does nothing.
                std::weak_ptr<HTTPRequest> weak = r;
                http::EngineLoop::engine().perform([weak] {
                    if (auto req = weak.lock()) {
                        // A synchronous request runs its loop on its caller's thread, so the
                        // engine thread leaves its pacing alone.
                        if (!req->isSynchronous_) {
                            std::lock_guard<std::recursive_mutex> l(req->cancelledLock_);
                            req->performThrottling();
                        }
                    }
                });
            }
        }
    }
    // Read outside the lock, so a slow source does not hold up other streams.
    long n = stream_->read(buffer, maxLength);
    if (n > 0) HTTPRequest::incrementBandwidthUsedInLastSecond(static_cast<std::uint64_t>(n));
    return n;
}

}  // namespace http
