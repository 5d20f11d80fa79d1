/*
 * Supplies bytes from a shared block of memory or from a file behind one pull interface. The
 * factories only build a stream; open() must come before read(), which moves the position forward
 * and sets the status that later calls report. Neither kind rewinds while open.
 */
#include "platform/cfnetwork/InputStream.h"

#include <cstring>
#include <filesystem>

namespace cf {

namespace {

class DataInputStream : public InputStream {
  public:
    explicit DataInputStream(std::shared_ptr<const std::vector<std::uint8_t>> data)
        : data_(std::move(data)) {}
    bool open() override {
        status_ = Status::Open;
        return true;
    }
    void close() override { status_ = Status::Closed; }
    long read(std::uint8_t* buffer, std::size_t maxLength) override {
        // Without data even an open stream answers -1; after the last byte the answer is 0.
        if (status_ != Status::Open || !data_) return status_ == Status::AtEnd ? 0 : -1;
        std::size_t left = data_->size() - offset_;
        std::size_t n = left < maxLength ? left : maxLength;
        if (n) std::memcpy(buffer, data_->data() + offset_, n);
        offset_ += n;
        // The read that takes the last byte already sets AtEnd, yet still returns its count; the
        // next one returns 0.
        if (offset_ >= data_->size()) status_ = Status::AtEnd;
        return static_cast<long>(n);
    }
    bool hasBytesAvailable() const override { return data_ && offset_ < data_->size(); }
    Status streamStatus() const override { return status_; }
    std::optional<std::uint64_t> length() const override { return data_ ? data_->size() : 0; }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
    std::size_t offset_ = 0;
    Status status_ = Status::NotOpen;
};

class FileInputStream : public InputStream {
  public:
    explicit FileInputStream(std::string path) : path_(std::move(path)) {}
    ~FileInputStream() override { close(); }
    bool open() override {
        // A second open() keeps the file and its position, and leaks no handle.
        if (file_) return true;
        file_ = std::fopen(path_.c_str(), "rb");
        status_ = file_ ? Status::Open : Status::Error;
        return file_ != nullptr;
    }
    void close() override {
        if (file_) std::fclose(file_);
        // Cleared so that the destructor's close() does not close the file twice.
        file_ = nullptr;
        // An error outlives close(), so the owner can still see it.
        if (status_ != Status::Error) status_ = Status::Closed;
    }
    long read(std::uint8_t* buffer, std::size_t maxLength) override {
        if (!file_) return status_ == Status::AtEnd ? 0 : -1;
        std::size_t n = std::fread(buffer, 1, maxLength, file_);
        // Only a count of 0 tells the end from an error. A 10-byte file read 8 at a time gives 8,
        // 2, then 0, and hasBytesAvailable() stays true until that 0.
        if (n == 0) {
            if (std::ferror(file_)) {
                status_ = Status::Error;
                return -1;
            }
            status_ = Status::AtEnd;
        }
        return static_cast<long>(n);
    }
    bool hasBytesAvailable() const override { return file_ && status_ == Status::Open; }
    Status streamStatus() const override { return status_; }
    std::optional<std::uint64_t> length() const override {
        std::error_code ec;
        // Asks the path, not the open file, so it works before open(). The error_code form reports
        // failure without throwing, and the length is then unknown.
        auto size = std::filesystem::file_size(path_, ec);
        if (ec) return std::nullopt;
        return static_cast<std::uint64_t>(size);
    }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    Status status_ = Status::NotOpen;
};

}  // namespace

std::shared_ptr<InputStream> InputStream::withData(
    std::shared_ptr<const std::vector<std::uint8_t>> data) {
    return std::make_shared<DataInputStream>(std::move(data));
}

std::shared_ptr<InputStream> InputStream::withFileAtPath(const std::string& path) {
    if (path.empty()) return nullptr;
    return std::make_shared<FileInputStream>(path);
}

}  // namespace cf
