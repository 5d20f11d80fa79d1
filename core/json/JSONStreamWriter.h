#pragma once
// Token-level JSON writer: emits one top-level value as compact (or indented) UTF-8 text into a
// byte sink. Failures answer false and leave one message in error().

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace core {

class JSONStreamWriter;
class JSONStreamWriterState;

// The byte sink; called once per emitted piece.
class JSONStreamWriterDelegate {
  public:
    virtual ~JSONStreamWriterDelegate() = default;
    virtual void writer(JSONStreamWriter& writer, const char* bytes, std::size_t length) = 0;
    // A sink that only collects bytes may hand out its string, so the writer appends to it
    // directly instead of calling writer() for every piece.
    virtual std::string* collectingBuffer() { return nullptr; }
};

class JSONStreamWriter {
  public:
    JSONStreamWriter();

    JSONStreamWriterDelegate* delegate() const { return delegate_; }
    void setDelegate(JSONStreamWriterDelegate* delegate) {
        delegate_ = delegate;
        direct_ = delegate ? delegate->collectingBuffer() : nullptr;
    }
    // Deepest nesting allowed; 0 means unlimited.
    std::size_t maxDepth() const { return maxDepth_; }
    void setMaxDepth(std::size_t depth);
    bool sortKeys() const { return sortKeys_; }
    void setSortKeys(bool sort) { sortKeys_ = sort; }
    bool humanReadable() const { return humanReadable_; }
    void setHumanReadable(bool readable) { humanReadable_ = readable; }
    const std::string& error() const { return error_; }
    void setError(std::string error) { error_ = std::move(error); }

    JSONStreamWriterState* state() const { return state_; }
    void setState(JSONStreamWriterState* state) { state_ = state; }
    const std::vector<JSONStreamWriterState*>& stateStack() const { return stateStack_; }

    bool writeObject(const ns::Dictionary& dict);
    bool writeArray(const ns::Array& array);
    bool writeString(std::string_view string);
    // Any number kind of ns::Value (bool, signed, unsigned, decimal, double).
    bool writeNumber(const ns::Value& number);
    bool writeBool(bool value);
    bool writeNull();
    bool writeValue(const ns::Value& value);

    bool writeObjectOpen();
    bool writeObjectClose();
    bool writeArrayOpen();
    bool writeArrayClose();

    void appendBytes(const char* bytes, std::size_t length) {
        if (direct_)
            direct_->append(bytes, length);
        else if (delegate_)
            delegate_->writer(*this, bytes, length);
    }

    // The platform's decimal not-a-number, refused like a double NaN.
    static const ns::Decimal& notANumber();

  private:
    bool open(JSONStreamWriterState* next, char bracket);
    bool close(char bracket);
    bool scalarPrologue();
    void emitToken(const char* bytes, std::size_t length) { appendBytes(bytes, length); }

    JSONStreamWriterDelegate* delegate_ = nullptr;
    std::string* direct_ = nullptr;
    std::size_t maxDepth_ = 32;
    bool sortKeys_ = false;
    bool humanReadable_ = false;
    std::string error_;
    JSONStreamWriterState* state_;
    std::vector<JSONStreamWriterState*> stateStack_;
    std::string scratch_;  // escaped form of the string being written
};

}  // namespace core
