#pragma once
// Inflates gzip or zlib data (header detected automatically): whole buffers, chunks of a
// body as they arrive (the state carries over), or a file into another file.

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "http/Error.h"
#include "platform/foundation/Value.h"

namespace http {

class DataDecompressor {
  public:
    static std::shared_ptr<DataDecompressor> decompressor();
    DataDecompressor();
    ~DataDecompressor();
    DataDecompressor(const DataDecompressor&) = delete;
    DataDecompressor& operator=(const DataDecompressor&) = delete;

    http::ErrorPtr setupStream();
    http::ErrorPtr closeStream();
    // nullopt for empty input (no error) and on failure (error set when asked for).
    std::optional<ns::Data> uncompressBytes(const std::uint8_t* bytes, std::size_t length,
                                            http::ErrorPtr* error);
    static std::optional<ns::Data> uncompressData(const ns::Data& data, http::ErrorPtr* error);
    static bool uncompressDataFromFile(const std::string& source, const std::string& destination,
                                       http::ErrorPtr* error);
    static http::ErrorPtr inflateErrorWithCode(int code);
    bool streamReady() const { return streamReady_; }

    // Output beyond this many bytes in one stream counts as a failure (a decompression bomb).
    static void setMaximumInflatedLength(std::uint64_t bytes);
    static std::uint64_t maximumInflatedLength();

  private:
    std::optional<ns::Data> inflateBytes(const std::uint8_t* bytes, std::size_t length,
                                         http::ErrorPtr* error, std::size_t sizeHint);
    z_stream zStream_{};
    bool streamReady_ = false;
    std::uint64_t produced_ = 0;
};

}  // namespace http
