#pragma once
// Inflates gzip or zlib data (header detected automatically): whole buffers, chunks of a
// body as they arrive (the state carries over), or a file into another file.

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // Takes a piece of output; false stops the inflate (the sink's own failure).
    using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t length)>;
    // Inflates one chunk into the sink in bounded pieces (flat memory whatever the ratio).
    bool uncompressBytesInto(const std::uint8_t* bytes, std::size_t length, const Sink& sink,
                             http::ErrorPtr* error);
    // More output than this in the stream's life fails it (0: no limit, the default).
    void setOutputLimit(std::uint64_t bytes) { outputLimit_ = bytes; }
    static std::optional<ns::Data> uncompressData(const ns::Data& data, http::ErrorPtr* error);
    static bool uncompressDataFromFile(const std::string& source, const std::string& destination,
                                       http::ErrorPtr* error);
    static http::ErrorPtr inflateErrorWithCode(int code);
    bool streamReady() const { return streamReady_; }

    // How far an answer kept in memory may inflate (default 64 MB); beyond it the inflate
    // fails with a message that says so. A file takes whatever the data inflates to.
    static void setMaximumInflatedLength(std::uint64_t bytes);
    static std::uint64_t maximumInflatedLength();

  private:
    std::optional<ns::Data> inflateBytes(const std::uint8_t* bytes, std::size_t length,
                                         http::ErrorPtr* error, std::size_t sizeHint);
    z_stream zStream_{};
    bool streamReady_ = false;
    std::uint64_t produced_ = 0;
    std::uint64_t outputLimit_ = 0;
    std::vector<std::uint8_t> step_;
};

}  // namespace http
