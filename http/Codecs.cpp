/*
 * Implements gzip compression and gzip or zlib decompression on top of zlib streams. Each codec
 * object owns one z_stream whose state carries over from chunk to chunk, while the static
 * whole-buffer and file calls use a local object of their own. Both file calls go through
 * fileToFile, which reads chunks, hands them to a codec step and lets that step write its output.
 * Failures travel through an optional error slot, and the first one found is the one reported. A
 * stream has to be set up before use, which the constructors do, and is ended once by closeStream
 * or the destructor.
 */
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "http/DataCompressor.h"
#include "http/DataDecompressor.h"

namespace http {

namespace {

constexpr std::size_t kFileChunk = 262144;
// Inflating into a file or a sink goes in output steps of this size: flat memory at any ratio.
constexpr std::size_t kInflateStep = 262144;
// Far above any answer of the platform; a bomb stops here instead of taking the memory.
std::atomic<std::uint64_t> maxInflated{64ull * 1024 * 1024};

http::ErrorPtr tooLargeError(std::uint64_t limit) {
    return http::makeError(NetworkRequestErrorDomain, CompressionError,
                           "Decompression of data failed: it inflates to more than " +
                               std::to_string(limit) + " bytes");
}

// The low-level cause, when there is one, travels as the underlying error beside the readable
// text.
http::ErrorPtr codecError(const std::string& text, http::ErrorPtr underlying = nullptr) {
    return http::makeError(NetworkRequestErrorDomain, CompressionError, text,
                           std::move(underlying));
}

http::ErrorPtr posixError(int err) {
    return http::makeError("NSPOSIXErrorDomain", err, std::strerror(err));
}

// Callers may pass a null slot when they want no details, so errors are written through here.
void store(http::ErrorPtr* slot, http::ErrorPtr e) {
    if (slot) *slot = std::move(e);
}

// Copies source to destination through a codec step, 256 KB at a time; the step hands its
// output to write(). A failed copy leaves no destination file behind.
template <typename Step, typename Finish>
bool fileToFile(const char* verb, const std::string& source, const std::string& destination,
                http::ErrorPtr* error, Step step, Finish finish) {
    // Opening with "wb" empties an existing destination before the source is even looked at, and a
    // later failure removes it. If this open fails, nothing is removed.
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    if (!out) {
        store(error, codecError(std::string(verb) + " of " + source +
                                " failed because we were to create a file at " + destination));
        return false;
    }
    // Reads errno at the moment it is called, so it has to run right after the failing write or
    // close, before other calls can change errno.
    auto writeError = [&] {
        return codecError(
            std::string(verb) + " of " + source +
                " failed because we were unable to write to the destination data file at " +
                destination,
            posixError(errno));
    };
    http::ErrorPtr failure;
    bool writeFailed = false;
    // The flag lets the loop tell a failed write from a codec failure, since the step returns
    // false for both.
    auto write = [&](const std::uint8_t* bytes, std::size_t n) {
        if (std::fwrite(bytes, 1, n, out) == n) return true;
        writeFailed = true;
        return false;
    };
    std::error_code ec;
    std::FILE* in = nullptr;
    if (!std::filesystem::exists(source, ec)) {
        failure =
            codecError(std::string(verb) + " of " + source + " failed the file does not exist");
    } else if (!(in = std::fopen(source.c_str(), "rb"))) {
        failure = codecError(std::string(verb) + " of " + source +
                                 " failed because we were unable to read from the source data file",
                             posixError(errno));
    }
    // Without an open source the buffer stays empty and the loop below is skipped, leaving just
    // the clean-up.
    std::vector<std::uint8_t> chunk(in ? kFileChunk : 0);
    while (in && !failure) {
        std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
        if (n == 0 && std::ferror(in)) {
            failure =
                codecError(std::string(verb) + " of " + source +
                               " failed because we were unable to read from the source data file",
                           posixError(errno));
            break;
        }
        // A short read at end of file marks the last chunk. A source of 300000 bytes is read as
        // 262144 and then 37856, which is last. One of 524288 bytes gives two full chunks, neither
        // of them last, and then a read of 0 that calls finish instead. An empty source goes
        // straight to finish.
        bool last = n < chunk.size() && std::feof(in);
        http::ErrorPtr e;
        bool ok = n ? step(chunk.data(), n, &e, last, write) : finish(&e, write);
        if (!ok) {
            failure = writeFailed ? writeError() : e;
            // A step may fail without filling in an error; the caller still gets a message.
            if (!failure) failure = codecError(std::string(verb) + " of " + source + " failed");
            break;
        }
        if (n == 0 || last) break;
    }
    if (in) std::fclose(in);
    // stdio buffers its output, so a full disk may show up only at this close. An earlier failure
    // is kept, as it is nearer the cause.
    if (std::fclose(out) != 0 && !failure) failure = writeError();
    if (failure) {
        std::filesystem::remove(destination, ec);
        store(error, failure);
        return false;
    }
    return true;
}

}  // namespace

// ---- inflate ----

std::shared_ptr<DataDecompressor> DataDecompressor::decompressor() {
    return std::make_shared<DataDecompressor>();
}

// A failed setup is not reported here; it leaves streamReady_ false, and later inflate calls then
// answer with Z_STREAM_ERROR.
DataDecompressor::DataDecompressor() { setupStream(); }
DataDecompressor::~DataDecompressor() {
    if (streamReady_) closeStream();
}

// The limit is shared by the whole process and read when uncompressData starts a stream; streams
// that callers make themselves use setOutputLimit.
void DataDecompressor::setMaximumInflatedLength(std::uint64_t bytes) { maxInflated = bytes; }
std::uint64_t DataDecompressor::maximumInflatedLength() { return maxInflated; }

http::ErrorPtr DataDecompressor::setupStream() {
    // Calling this on a ready stream changes nothing, so the running state and the output count
    // survive. After closeStream it starts a fresh stream.
    if (streamReady_) return nullptr;
    // Zeroed fields make zlib use its default allocators and see no pending input.
    zStream_ = z_stream{};
    // 47 is 15 + 32: the largest window, plus detection of a gzip or zlib header.
    int status = inflateInit2(&zStream_, 47);
    if (status != Z_OK) return inflateErrorWithCode(status);
    streamReady_ = true;
    produced_ = 0;
    return nullptr;
}

http::ErrorPtr DataDecompressor::closeStream() {
    if (!streamReady_) return nullptr;
    // Cleared before inflateEnd, so the destructor cannot end the stream a second time even when
    // this call fails.
    streamReady_ = false;
    int status = inflateEnd(&zStream_);
    return status == Z_OK ? nullptr : inflateErrorWithCode(status);
}

http::ErrorPtr DataDecompressor::inflateErrorWithCode(int code) {
    return codecError("Decompression of data failed with code " + std::to_string(code));
}

std::optional<ns::Data> DataDecompressor::uncompressBytes(const std::uint8_t* bytes,
                                                          std::size_t length,
                                                          http::ErrorPtr* error) {
    return inflateBytes(bytes, length, error, 0);
}

std::optional<ns::Data> DataDecompressor::inflateBytes(const std::uint8_t* bytes,
                                                       std::size_t length, http::ErrorPtr* error,
                                                       std::size_t sizeHint) {
    // No error is stored for empty input, so a caller tells it from a failure by the error slot.
    if (length == 0) return std::nullopt;
    if (!streamReady_) {
        store(error, inflateErrorWithCode(Z_STREAM_ERROR));
        return std::nullopt;
    }
    // Room this stream may still fill: one byte past the limit shows the limit was passed.
    auto room = [this]() -> std::uint64_t {
        // With a limit of 100, 40 bytes produced leave room for 61 and 100 produced leave room for
        // 1. The result is never 0, so a full buffer can still grow and the limit check below can
        // trigger.
        return outputLimit_ ? (produced_ < outputLimit_ ? outputLimit_ - produced_ : 0) + 1
                            : std::numeric_limits<std::uint64_t>::max();
    };
    // The output starts at 1.5 times the input and doubles when full (growing by half the
    // input each time would copy a large answer over and over), never past the limit.
    std::size_t first = std::max<std::size_t>(std::max(length + length / 2, sizeHint + 1), 1024);
    // The spare byte in sizeHint + 1 keeps output of exactly the hinted size from filling the
    // buffer, which would otherwise look like more output pending.
    ns::Data out(static_cast<std::size_t>(std::min<std::uint64_t>(first, room())));
    std::size_t used = 0;
    zStream_.next_in = const_cast<Bytef*>(bytes);
    zStream_.avail_in = static_cast<uInt>(length);
    for (;;) {
        if (used == out.size())
            out.resize(used + static_cast<std::size_t>(std::min<std::uint64_t>(used, room())));
        zStream_.next_out = out.data() + used;
        // zlib counts space in a uInt, so a huge buffer is offered in parts of at most 1 GB.
        zStream_.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - used, 1u << 30));
        int status = inflate(&zStream_, Z_NO_FLUSH);
        std::size_t before = used;
        // Taken from next_out because avail_out may describe just a part of the buffer.
        used = static_cast<std::size_t>(zStream_.next_out - out.data());
        produced_ += used - before;
        // Checked before the status, so a stream that ends in the same step that passes the limit
        // still fails.
        if (outputLimit_ && produced_ > outputLimit_) {
            store(error, tooLargeError(outputLimit_));
            return std::nullopt;
        }
        if (status == Z_STREAM_END) break;  // input after the end of the stream is ignored
        if (status == Z_BUF_ERROR && used == before) break;  // nothing more to give for now
        if (status != Z_OK) {
            store(error, inflateErrorWithCode(status));
            return std::nullopt;
        }
        // Go on while input remains, and while a full buffer may hide more pending output.
        if (zStream_.avail_in == 0 && used < out.size()) break;
    }
    // The result can be empty but present, for instance when a chunk held only part of the header.
    out.resize(used);
    return out;
}

bool DataDecompressor::uncompressBytesInto(const std::uint8_t* bytes, std::size_t length,
                                           const Sink& sink, http::ErrorPtr* error) {
    if (length == 0) return true;
    if (!streamReady_) {
        store(error, inflateErrorWithCode(Z_STREAM_ERROR));
        return false;
    }
    // Allocated on first use and kept for later chunks; uncompressBytes does not need it.
    if (step_.empty()) step_.resize(kInflateStep);
    zStream_.next_in = const_cast<Bytef*>(bytes);
    zStream_.avail_in = static_cast<uInt>(length);
    for (;;) {
        zStream_.next_out = step_.data();
        zStream_.avail_out = static_cast<uInt>(step_.size());
        int status = inflate(&zStream_, Z_NO_FLUSH);
        std::size_t got = step_.size() - zStream_.avail_out;
        produced_ += got;
        if (outputLimit_ && produced_ > outputLimit_) {
            store(error, tooLargeError(outputLimit_));
            return false;
        }
        // Output is delivered before the status is examined, so bytes decoded ahead of corrupt
        // data still reach the sink. A refusal by the sink stores no error: the sink knows its own
        // reason, as fileToFile does through writeFailed.
        if (got && !sink(step_.data(), got)) return false;
        if (status == Z_STREAM_END) return true;  // input after the end of the stream is ignored
        // Reached when the last output exactly filled the step buffer and the extra pass finds
        // nothing left.
        if (status == Z_BUF_ERROR) return true;   // nothing more to give for now
        if (status != Z_OK) {
            store(error, inflateErrorWithCode(status));
            return false;
        }
        // Space left over with no input remaining shows that zlib holds back no more output for
        // this chunk.
        if (zStream_.avail_in == 0 && zStream_.avail_out != 0) return true;
    }
}

std::optional<ns::Data> DataDecompressor::uncompressData(const ns::Data& data,
                                                         http::ErrorPtr* error) {
    DataDecompressor d;
    d.setOutputLimit(maxInflated);
    // A whole gzip stream names its inflated size (modulo 4 GB) in its last four bytes: a
    // hint for the first buffer, never trusted beyond what deflate can expand to.
    std::size_t hint = 0;
    // 18 bytes is the smallest gzip frame, a 10-byte header and an 8-byte trailer, and 1f 8b is
    // the gzip signature. Zlib data has no such size field and keeps a hint of 0.
    if (data.size() >= 18 && data[0] == 0x1f && data[1] == 0x8b) {
        const std::uint8_t* t = data.data() + data.size() - 4;
        // The size is little-endian: 00 04 00 00 reads as 1024. The top byte is widened first,
        // since shifting 128 or more by 24 would not fit an int.
        std::uint64_t isize =
            t[0] | (t[1] << 8) | (t[2] << 16) | (static_cast<std::uint64_t>(t[3]) << 24);
        // For 2000 input bytes a claim above 2064000 is ignored, so a false trailer cannot force a
        // large allocation.
        if (isize <= data.size() * 1032ull && isize <= maxInflated)
            hint = static_cast<std::size_t>(isize);
    }
    return d.inflateBytes(data.data(), data.size(), error, hint);
}

bool DataDecompressor::uncompressDataFromFile(const std::string& source,
                                              const std::string& destination,
                                              http::ErrorPtr* error) {
    DataDecompressor d;  // a file takes what the data inflates to, a step at a time
    bool ok = fileToFile(
        "Decompression", source, destination, error,
        [&](const std::uint8_t* b, std::size_t n, http::ErrorPtr* e, bool, const Sink& write) {
            return d.uncompressBytesInto(b, n, write, e);
        },
        [](http::ErrorPtr*, const Sink&) { return true; });
    http::ErrorPtr closing = d.closeStream();
    // A closing error is stored only after a successful copy, so it does not replace the error
    // that stopped the copy.
    if (closing && ok) {
        store(error, closing);
        ok = false;
    }
    return ok;
}

// ---- deflate ----

std::shared_ptr<DataCompressor> DataCompressor::compressor() {
    return std::make_shared<DataCompressor>();
}

DataCompressor::DataCompressor() { setupStream(); }
DataCompressor::~DataCompressor() {
    if (streamReady_) closeStream();
}

http::ErrorPtr DataCompressor::setupStream() {
    if (streamReady_) return nullptr;
    zStream_ = z_stream{};
    // 31 is 15 + 16: the largest window with a gzip header and trailer.
    int status =
        deflateInit2(&zStream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (status != Z_OK) return deflateErrorWithCode(status);
    streamReady_ = true;
    finished_ = false;
    return nullptr;
}

http::ErrorPtr DataCompressor::closeStream() {
    if (!streamReady_) return nullptr;
    streamReady_ = false;
    int status = deflateEnd(&zStream_);
    // An unfinished stream ends with Z_DATA_ERROR; that is not a failure of the caller's data.
    return (status == Z_OK || status == Z_DATA_ERROR) ? nullptr : deflateErrorWithCode(status);
}

http::ErrorPtr DataCompressor::deflateErrorWithCode(int code) {
    return codecError("Compression of data failed with code " + std::to_string(code));
}

std::optional<ns::Data> DataCompressor::run(const std::uint8_t* bytes, std::size_t length,
                                            http::ErrorPtr* error, int flush) {
    if (!streamReady_) {
        store(error, deflateErrorWithCode(Z_STREAM_ERROR));
        return std::nullopt;
    }
    // Both the first size and the growth step: 1000 input bytes start at 500 and grow by 500. The
    // floor of 64 gives the finishing call with no input something to write into.
    std::size_t half = length / 2 > 64 ? length / 2 : 64;
    ns::Data out(half);
    std::size_t used = 0;
    zStream_.next_in = const_cast<Bytef*>(bytes);
    zStream_.avail_in = static_cast<uInt>(length);
    for (;;) {
        if (used >= out.size()) out.resize(out.size() + half);
        zStream_.next_out = out.data() + used;
        zStream_.avail_out = static_cast<uInt>(out.size() - used);
        int status = deflate(&zStream_, flush);
        used = out.size() - zStream_.avail_out;
        if (status == Z_STREAM_END) {
            finished_ = true;
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            store(error, deflateErrorWithCode(status));
            return std::nullopt;
        }
        // When finishing, only Z_STREAM_END ends the loop, as the trailer must be out. Otherwise
        // spare output space with no input left means zlib is done for now; it may have kept the
        // data inside, so the returned piece can be empty.
        if (zStream_.avail_out != 0 && zStream_.avail_in == 0 && flush != Z_FINISH) break;
    }
    out.resize(used);
    return out;
}

std::optional<ns::Data> DataCompressor::compressBytes(const std::uint8_t* bytes, std::size_t length,
                                                      http::ErrorPtr* error, bool shouldFinish) {
    // Empty input returns before run, even with shouldFinish set, so it does not finish the
    // stream.
    if (length == 0) return std::nullopt;
    return run(bytes, length, error, shouldFinish ? Z_FINISH : Z_NO_FLUSH);
}

std::optional<ns::Data> DataCompressor::compressData(const ns::Data& data, http::ErrorPtr* error) {
    DataCompressor c;
    return c.compressBytes(data.data(), data.size(), error, true);
}

bool DataCompressor::compressDataFromFile(const std::string& source, const std::string& destination,
                                          http::ErrorPtr* error) {
    DataCompressor c;
    // A missing or empty piece without an error counts as success, because deflate often holds
    // input back until later. The error slot is new for each chunk, so a value in it belongs to
    // this step.
    auto put = [](const std::optional<ns::Data>& piece, http::ErrorPtr* e,
                  const DataDecompressor::Sink& write) {
        if (e && *e) return false;
        return !piece || piece->empty() || write(piece->data(), piece->size());
    };
    bool ok = fileToFile(
        "Compression", source, destination, error,
        [&](const std::uint8_t* b, std::size_t n, http::ErrorPtr* e, bool last,
            const DataDecompressor::Sink& write) {
            return put(c.compressBytes(b, n, e, last), e, write);
        },
        // The source ended on a chunk boundary: finish the stream on no input.
        [&](http::ErrorPtr* e, const DataDecompressor::Sink& write) {
            // Calls run directly, since compressBytes would turn away the empty input and leave
            // the file without its gzip trailer.
            return c.finished_ || put(c.run(nullptr, 0, e, Z_FINISH), e, write);
        });
    http::ErrorPtr closing = c.closeStream();
    if (closing && ok) {
        store(error, closing);
        ok = false;
    }
    return ok;
}

}  // namespace http
