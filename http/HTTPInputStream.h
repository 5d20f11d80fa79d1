#pragma once
// The stream through which a request body (bytes or a file) goes to the connection: it
// paces reads to the engine's upload budget and counts the bytes sent.

#include <memory>
#include <string>

#include "platform/cfnetwork/InputStream.h"
#include "platform/foundation/Value.h"

namespace http {

class HTTPRequest;

class HTTPInputStream : public cf::InputStream {
  public:
    static std::shared_ptr<HTTPInputStream> inputStreamWithFileAtPath(
        const std::string& path, const std::shared_ptr<HTTPRequest>& request);
    static std::shared_ptr<HTTPInputStream> inputStreamWithData(
        const ns::Data& data, const std::shared_ptr<HTTPRequest>& request);

    bool open() override;
    void close() override;
    long read(std::uint8_t* buffer, std::size_t maxLength) override;
    bool hasBytesAvailable() const override;
    Status streamStatus() const override;
    std::optional<std::uint64_t> length() const override;

    std::shared_ptr<cf::InputStream> stream() const { return stream_; }
    void setStream(std::shared_ptr<cf::InputStream> s) { stream_ = std::move(s); }
    std::shared_ptr<HTTPRequest> request() const { return request_.lock(); }
    void setRequest(const std::shared_ptr<HTTPRequest>& r) { request_ = r; }

  private:
    std::shared_ptr<cf::InputStream> stream_;
    std::weak_ptr<HTTPRequest> request_;
};

}  // namespace http
