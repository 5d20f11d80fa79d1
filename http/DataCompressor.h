/*
 * Declares a compressor that wraps one zlib deflate stream. Chunks passed to compressBytes extend
 * the same gzip stream until one asks to finish; after that, closeStream followed by setupStream
 * begins another. The static calls need no object from the caller.
 */
#pragma once
// Gzips data: whole buffers, chunks (finishing the stream on request), or file to file.

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "http/Error.h"
#include "platform/foundation/Value.h"

namespace http {

class DataCompressor {
  public:
    static std::shared_ptr<DataCompressor> compressor();
    DataCompressor();
    ~DataCompressor();
    // zlib's internal state belongs to one z_stream, and a copy would end the same state twice.
    DataCompressor(const DataCompressor&) = delete;
    DataCompressor& operator=(const DataCompressor&) = delete;

    http::ErrorPtr setupStream();
    http::ErrorPtr closeStream();
    // nullopt for empty input (no error) and on failure.
    std::optional<ns::Data> compressBytes(const std::uint8_t* bytes, std::size_t length,
                                          http::ErrorPtr* error, bool shouldFinish);
    static std::optional<ns::Data> compressData(const ns::Data& data, http::ErrorPtr* error);
    static bool compressDataFromFile(const std::string& source, const std::string& destination,
                                     http::ErrorPtr* error);
    static http::ErrorPtr deflateErrorWithCode(int code);
    bool streamReady() const { return streamReady_; }

  private:
    std::optional<ns::Data> run(const std::uint8_t* bytes, std::size_t length,
                                http::ErrorPtr* error, int flush);
    z_stream zStream_{};
    // True between a successful setup and the close, so deflateEnd runs once per setup.
    bool streamReady_ = false;
    // Set when deflate reports the end of the stream, cleared by the next setup.
    bool finished_ = false;
};

}  // namespace http
