/*
 * Holds the JSON grammar as a set of stateless shared objects: each says which tokens may come
 * next, and its transition puts the following state into the parser. Within an object the cycle is
 * key, colon, value, comma, key; within an array it is value, comma, value. Acceptance has to be
 * asked before the transition, because most transitions move on without looking at the token.
 * Having one state after a value and another after a comma is what refuses a trailing comma: in
 * {"a":1,} the comma leads to a state that accepts only a string.
 */
#include "core/json/JSONStreamParserState.h"

#include "core/json/JSONStreamParser.h"
#include "core/json/JSONTokeniser.h"

namespace core {

bool JSONStreamParserState::parserShouldAcceptToken(JSONStreamParser&, int) const { return false; }
// Running out of data is not an error by default; the answer asks for more. Only the complete and
// error states answer differently.
int JSONStreamParserState::parserShouldReturn(JSONStreamParser&) const {
    return JSONStreamParserWaitingForData;
}
void JSONStreamParserState::parserShouldTransitionTo(JSONStreamParser&, int) const {}
// True only in the two states where a string token is a key: at the beginning of an object and
// after a comma inside one. In the other states a string can only be a value.
bool JSONStreamParserState::needKey() const { return false; }
const char* JSONStreamParserState::name() const { return ""; }

namespace {

// The token number is the bit position, so it must be from 0 to 31 where unsigned has 32 bits; a
// token type numbered higher would need a wider mask.
constexpr unsigned bit(int token) { return 1u << token; }

// Tokens that can start a value.
constexpr unsigned kValueTokens = bit(JSONTokenTypeArrayStart) | bit(JSONTokenTypeObjectStart) |
                                  bit(JSONTokenTypeNumber) | bit(JSONTokenTypeString) |
                                  bit(JSONTokenTypeTrue) | bit(JSONTokenTypeFalse) |
                                  bit(JSONTokenTypeNull);

// Zero and negative tokens are refused before the shift, since shifting by a negative count is
// undefined. For token 3 the mask moves right by three places and its lowest bit gives the answer.
bool oneOf(int token, unsigned mask) { return token > 0 && ((mask >> token) & 1u) != 0; }

}  // namespace

// Defines one state: accepted tokens, status at the end of data, transition, key flag, name.
#define POS_JSON_STATE(Class, ACCEPT, RETURNS, TRANSITION, NEEDKEY, NAME)                      \
    Class* Class::sharedInstance() {                                                           \
        static Class instance;                                                                 \
        return &instance;                                                                      \
    }                                                                                          \
    bool Class::parserShouldAcceptToken(JSONStreamParser&, [[maybe_unused]] int token) const { \
        return ACCEPT;                                                                         \
    }                                                                                          \
    int Class::parserShouldReturn(JSONStreamParser&) const { return RETURNS; }                 \
    void Class::parserShouldTransitionTo([[maybe_unused]] JSONStreamParser& parser,            \
                                         [[maybe_unused]] int token) const {                   \
        TRANSITION;                                                                            \
    }                                                                                          \
    bool Class::needKey() const { return NEEDKEY; }                                            \
    const char* Class::name() const { return NAME; }

// The accept and transition arguments are pasted in as code that may use token and parser; a comma
// in them must stay inside parentheses, or the preprocessor would split the argument there. This
// state accepts only opening brackets, yet its transition tests for closing ones: the end of the
// outermost container leads to the complete state, which accepts nothing more. With multiple
// documents supported the state is left as it is, so another array or object may follow.
POS_JSON_STATE(JSONStreamParserStateStart,
               oneOf(token, bit(JSONTokenTypeArrayStart) | bit(JSONTokenTypeObjectStart)),
               JSONStreamParserWaitingForData,
               if ((token == JSONTokenTypeArrayEnd || token == JSONTokenTypeObjectEnd) &&
                   !parser.supportMultipleDocuments())
                   parser.setState(JSONStreamParserStateComplete::sharedInstance()),
               false, "before outer-most array or object")

POS_JSON_STATE(JSONStreamParserStateComplete, false, JSONStreamParserComplete, (void)0, false,
               "after outer-most array or object")

POS_JSON_STATE(JSONStreamParserStateError, false, JSONStreamParserError, (void)0, false, "in error")

POS_JSON_STATE(JSONStreamParserStateObjectStart,
               oneOf(token, bit(JSONTokenTypeObjectEnd) | bit(JSONTokenTypeString)),
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateObjectGotKey::sharedInstance()), true,
               "at beginning of object")

POS_JSON_STATE(JSONStreamParserStateObjectGotKey, token == JSONTokenTypeKeyValueSeparator,
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateObjectSeparator::sharedInstance()), false,
               "after object key")

POS_JSON_STATE(JSONStreamParserStateObjectSeparator, oneOf(token, kValueTokens),
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateObjectGotValue::sharedInstance()), false,
               "as object value")

POS_JSON_STATE(JSONStreamParserStateObjectGotValue,
               oneOf(token, bit(JSONTokenTypeObjectEnd) | bit(JSONTokenTypeValueSeparator)),
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateObjectNeedKey::sharedInstance()), false,
               "after object value")

POS_JSON_STATE(JSONStreamParserStateObjectNeedKey, token == JSONTokenTypeString,
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateObjectGotKey::sharedInstance()), true,
               "in place of object key")

POS_JSON_STATE(JSONStreamParserStateArrayStart,
               oneOf(token, bit(JSONTokenTypeArrayEnd) | kValueTokens),
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateArrayGotValue::sharedInstance()), false,
               "at array start")

POS_JSON_STATE(JSONStreamParserStateArrayGotValue,
               oneOf(token, bit(JSONTokenTypeArrayEnd) | bit(JSONTokenTypeValueSeparator)),
               JSONStreamParserWaitingForData,
               if (token == JSONTokenTypeValueSeparator)
                   parser.setState(JSONStreamParserStateArrayNeedValue::sharedInstance()),
               false, "after array value")

POS_JSON_STATE(JSONStreamParserStateArrayNeedValue, oneOf(token, kValueTokens),
               JSONStreamParserWaitingForData,
               parser.setState(JSONStreamParserStateArrayGotValue::sharedInstance()), false,
               "as array value")

}  // namespace core

#undef POS_JSON_STATE
