/*
 * Decides the punctuation between written tokens and which state follows each of them. Objects
 * alternate between a key state and a value state, arrays stay in one state after their first
 * element, and the start state leads to the complete state after one top-level value. The objects
 * hold no data; changes go through setState, setError and appendBytes on the writer passed in.
 */
#include "core/json/JSONStreamWriterState.h"

#include <string>

#include "core/json/JSONStreamWriter.h"

namespace core {

// By default a state permits writing, adds no separator, expects no key and stays current.
bool JSONStreamWriterState::isInvalidState(JSONStreamWriter&) const { return false; }
void JSONStreamWriterState::appendSeparator(JSONStreamWriter&) const {}
bool JSONStreamWriterState::expectingKey(JSONStreamWriter&) const { return false; }
void JSONStreamWriterState::transitionState(JSONStreamWriter&) const {}

void JSONStreamWriterState::appendWhitespace(JSONStreamWriter& writer) const {
    // One newline plus two spaces per open container: with two open, the string is five characters
    // long.
    std::string ws(1 + 2 * writer.stateStack().size(), ' ');
    ws[0] = '\n';
    writer.appendBytes(ws.data(), ws.size());
}

#define POS_JSON_SHARED(Class)       \
    Class* Class::sharedInstance() { \
        static Class instance;       \
        return &instance;            \
    }

POS_JSON_SHARED(JSONStreamWriterStateStart)
POS_JSON_SHARED(JSONStreamWriterStateComplete)
POS_JSON_SHARED(JSONStreamWriterStateError)
POS_JSON_SHARED(JSONStreamWriterStateObjectStart)
POS_JSON_SHARED(JSONStreamWriterStateObjectKey)
POS_JSON_SHARED(JSONStreamWriterStateObjectValue)
POS_JSON_SHARED(JSONStreamWriterStateArrayStart)
POS_JSON_SHARED(JSONStreamWriterStateArrayValue)

#undef POS_JSON_SHARED

void JSONStreamWriterStateStart::transitionState(JSONStreamWriter& writer) const {
    writer.setState(JSONStreamWriterStateComplete::sharedInstance());
}
void JSONStreamWriterStateStart::appendSeparator(JSONStreamWriter&) const {}

bool JSONStreamWriterStateComplete::isInvalidState(JSONStreamWriter& writer) const {
    // The query also records the message, so the writer can simply answer false.
    writer.setError("Stream is closed");
    return true;
}

void JSONStreamWriterStateObjectStart::transitionState(JSONStreamWriter& writer) const {
    writer.setState(JSONStreamWriterStateObjectValue::sharedInstance());
}
// Asked only for tokens that cannot be keys, so being asked is already the error. The state after
// an object value inherits this.
bool JSONStreamWriterStateObjectStart::expectingKey(JSONStreamWriter& writer) const {
    writer.setError("JSON object key must be string");
    return true;
}

void JSONStreamWriterStateObjectKey::appendSeparator(JSONStreamWriter& writer) const {
    writer.appendBytes(",", 1);
}

void JSONStreamWriterStateObjectValue::appendSeparator(JSONStreamWriter& writer) const {
    writer.appendBytes(":", 1);
}
// Replaces the line break with one space, so that a value stays on its key's line.
void JSONStreamWriterStateObjectValue::appendWhitespace(JSONStreamWriter& writer) const {
    writer.appendBytes(" ", 1);
}
void JSONStreamWriterStateObjectValue::transitionState(JSONStreamWriter& writer) const {
    // Goes to the key state and not back to the object's start state, so the next key gets a
    // comma.
    writer.setState(JSONStreamWriterStateObjectKey::sharedInstance());
}

void JSONStreamWriterStateArrayStart::transitionState(JSONStreamWriter& writer) const {
    writer.setState(JSONStreamWriterStateArrayValue::sharedInstance());
}

void JSONStreamWriterStateArrayValue::appendSeparator(JSONStreamWriter& writer) const {
    writer.appendBytes(",", 1);
}
void JSONStreamWriterStateArrayValue::transitionState(JSONStreamWriter& writer) const {
    writer.setState(JSONStreamWriterStateArrayValue::sharedInstance());
}

}  // namespace core
