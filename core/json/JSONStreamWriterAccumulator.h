#pragma once
// Byte sink that collects everything a stream writer emits.

#include <cstddef>
#include <string>

#include "core/json/JSONStreamWriter.h"

namespace core {

class JSONStreamWriterAccumulator : public JSONStreamWriterDelegate {
  public:
    JSONStreamWriterAccumulator();
    void writer(JSONStreamWriter& writer, const char* bytes, std::size_t length) override;
    std::string* collectingBuffer() override { return &data_; }

    // The collected bytes (UTF-8 text).
    const std::string& data() const { return data_; }
    std::string takeData() { return std::move(data_); }

  private:
    std::string data_;
};

}  // namespace core
