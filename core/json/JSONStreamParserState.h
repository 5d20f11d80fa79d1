#pragma once
// The parser's states: which token may come next and where each token leads. Each class has one
// shared, immutable instance.

namespace core {

class JSONStreamParser;

class JSONStreamParserState {
  public:
    virtual ~JSONStreamParserState() = default;
    // The base class has no shared instance.
    static JSONStreamParserState* sharedInstance() { return nullptr; }

    virtual bool parserShouldAcceptToken(JSONStreamParser& parser, int token) const;
    // The parse status to answer when the data runs out in this state.
    virtual int parserShouldReturn(JSONStreamParser& parser) const;
    virtual void parserShouldTransitionTo(JSONStreamParser& parser, int token) const;
    virtual bool needKey() const;
    virtual const char* name() const;
};

#define POS_JSON_PARSER_STATE(Class)                                                       \
    class Class : public JSONStreamParserState {                                           \
      public:                                                                              \
        static Class* sharedInstance();                                                    \
        bool parserShouldAcceptToken(JSONStreamParser& parser, int token) const override;  \
        int parserShouldReturn(JSONStreamParser& parser) const override;                   \
        void parserShouldTransitionTo(JSONStreamParser& parser, int token) const override; \
        bool needKey() const override;                                                     \
        const char* name() const override;                                                 \
    };

POS_JSON_PARSER_STATE(JSONStreamParserStateStart)
POS_JSON_PARSER_STATE(JSONStreamParserStateComplete)
POS_JSON_PARSER_STATE(JSONStreamParserStateError)
POS_JSON_PARSER_STATE(JSONStreamParserStateObjectStart)
POS_JSON_PARSER_STATE(JSONStreamParserStateObjectGotKey)
POS_JSON_PARSER_STATE(JSONStreamParserStateObjectSeparator)
POS_JSON_PARSER_STATE(JSONStreamParserStateObjectGotValue)
POS_JSON_PARSER_STATE(JSONStreamParserStateObjectNeedKey)
POS_JSON_PARSER_STATE(JSONStreamParserStateArrayStart)
POS_JSON_PARSER_STATE(JSONStreamParserStateArrayGotValue)
POS_JSON_PARSER_STATE(JSONStreamParserStateArrayNeedValue)

}  // namespace core

#undef POS_JSON_PARSER_STATE
