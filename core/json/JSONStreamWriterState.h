/*
 * Declares the hooks the writer calls around each token: first the checks, then separator and
 * whitespace, and the transition once the token is out. A subclass overrides just the hooks where
 * its position in the document differs from the permissive base. Since the instances are shared
 * between writers, anything that belongs to one writer has to live in that writer.
 */
#pragma once
// The writer's states. Each class has one shared, immutable instance; the writer holds a pointer
// to the current one and a stack of the states to return to when a container closes.

namespace core {

class JSONStreamWriter;

class JSONStreamWriterState {
  public:
    virtual ~JSONStreamWriterState() = default;
    // The base class has no shared instance.
    static JSONStreamWriterState* sharedInstance() { return nullptr; }

    // True refuses the write; an override must also set the writer's error, because the caller
    // just returns false.
    virtual bool isInvalidState(JSONStreamWriter& writer) const;
    virtual void appendSeparator(JSONStreamWriter& writer) const;
    // True where only a string may come next. Strings are written without asking this.
    virtual bool expectingKey(JSONStreamWriter& writer) const;
    virtual void transitionState(JSONStreamWriter& writer) const;
    // Called only for human-readable output; the indentation follows the size of the writer's
    // state stack.
    virtual void appendWhitespace(JSONStreamWriter& writer) const;
};

class JSONStreamWriterStateStart : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateStart* sharedInstance();
    void transitionState(JSONStreamWriter& writer) const override;
    void appendSeparator(JSONStreamWriter& writer) const override;
};

// Reached after the single top-level value; it refuses further writes and closes alike.
class JSONStreamWriterStateComplete : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateComplete* sharedInstance();
    bool isInvalidState(JSONStreamWriter& writer) const override;
};

class JSONStreamWriterStateError : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateError* sharedInstance();
};

// Directly after the opening brace: the first key needs no comma.
class JSONStreamWriterStateObjectStart : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateObjectStart* sharedInstance();
    void transitionState(JSONStreamWriter& writer) const override;
    bool expectingKey(JSONStreamWriter& writer) const override;
};

// After a complete key and value. It shares the key rule and the move to the value state with the
// start of an object, and differs only in writing a comma first.
class JSONStreamWriterStateObjectKey : public JSONStreamWriterStateObjectStart {
  public:
    static JSONStreamWriterStateObjectKey* sharedInstance();
    void appendSeparator(JSONStreamWriter& writer) const override;
};

class JSONStreamWriterStateObjectValue : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateObjectValue* sharedInstance();
    void appendSeparator(JSONStreamWriter& writer) const override;
    void appendWhitespace(JSONStreamWriter& writer) const override;
    void transitionState(JSONStreamWriter& writer) const override;
};

// Has no separator of its own, so the first element follows the bracket directly; later elements
// are handled by the array value state.
class JSONStreamWriterStateArrayStart : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateArrayStart* sharedInstance();
    void transitionState(JSONStreamWriter& writer) const override;
};

class JSONStreamWriterStateArrayValue : public JSONStreamWriterState {
  public:
    static JSONStreamWriterStateArrayValue* sharedInstance();
    void appendSeparator(JSONStreamWriter& writer) const override;
    void transitionState(JSONStreamWriter& writer) const override;
};

}  // namespace core
