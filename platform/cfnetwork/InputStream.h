#pragma once
// A pull stream of bytes: the body source handed to a read stream.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cf {

class InputStream {
  public:
    enum class Status { NotOpen, Open, AtEnd, Closed, Error };
    virtual ~InputStream() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    // Bytes read; 0 at the end; negative on error.
    virtual long read(std::uint8_t* buffer, std::size_t maxLength) = 0;
    virtual bool hasBytesAvailable() const = 0;
    virtual Status streamStatus() const = 0;
    // The number of bytes the stream yields from its start, when known (bytes in memory, a
    // file): a body of known length goes with its "Content-Length", never chunked.
    virtual std::optional<std::uint64_t> length() const { return std::nullopt; }

    static std::shared_ptr<InputStream> withData(
        std::shared_ptr<const std::vector<std::uint8_t>> data);
    // nullptr when the path is empty.
    static std::shared_ptr<InputStream> withFileAtPath(const std::string& path);
};

}  // namespace cf
