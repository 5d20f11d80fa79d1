#include "core/json/JSONStreamParser.h"

#include <algorithm>

namespace core {

JSONStreamParser::JSONStreamParser()
    : state_(JSONStreamParserStateStart::sharedInstance()),
      errorState_(JSONStreamParserStateError::sharedInstance()) {
    stateStack_.reserve(maxDepth_);
}

void JSONStreamParser::setMaxDepth(std::size_t depth) {
    maxDepth_ = depth;
    stateStack_.reserve(std::min<std::size_t>(depth, 1024));
}

void JSONStreamParser::fail(std::string message) {
    error_ = std::move(message);
    state_ = errorState_;
}

JSONStreamParserStatus JSONStreamParser::parse(const ns::Data& data) {
    return parse(reinterpret_cast<const char*>(data.data()), data.size());
}

JSONStreamParserStatus JSONStreamParser::parse(const char* bytes, std::size_t length) {
    if (length > 0) tokeniser_.appendData(bytes, length);
    JSONStreamParserStatus status = run();
    // The caller's bytes are only borrowed for this call.
    tokeniser_.stream().retainUnread();
    return status;
}

JSONStreamParserStatus JSONStreamParser::run() {
    for (;;) {
        if (state_ == errorState_) return JSONStreamParserError;

        const int token = tokeniser_.getToken(token_);
        if (token == JSONTokenTypeError) {
            fail(tokeniser_.error());
            return JSONStreamParserError;
        }
        if (token == JSONTokenTypeEOF)
            return static_cast<JSONStreamParserStatus>(state_->parserShouldReturn(*this));

        if (!state_->parserShouldAcceptToken(*this, token)) {
            fail(std::string("Token '") + JSONTokenName(token) + "' not expected " +
                 state_->name());
            return JSONStreamParserError;
        }

        switch (token) {
            case JSONTokenTypeArrayStart:
            case JSONTokenTypeObjectStart:
                if (stateStack_.size() >= maxDepth_) {
                    fail("Input depth exceeds max depth of " + std::to_string(maxDepth_));
                    break;
                }
                if (delegate_) {
                    if (token == JSONTokenTypeArrayStart)
                        delegate_->parserFoundArrayStart(*this);
                    else
                        delegate_->parserFoundObjectStart(*this);
                }
                stateStack_.push_back(state_);
                state_ = token == JSONTokenTypeArrayStart
                             ? static_cast<JSONStreamParserState*>(
                                   JSONStreamParserStateArrayStart::sharedInstance())
                             : JSONStreamParserStateObjectStart::sharedInstance();
                break;
            case JSONTokenTypeArrayEnd:
            case JSONTokenTypeObjectEnd:
                // Only accepted inside a container, so the stack is not empty here.
                state_ = stateStack_.back();
                stateStack_.pop_back();
                state_->parserShouldTransitionTo(*this, token);
                if (delegate_) {
                    if (token == JSONTokenTypeArrayEnd)
                        delegate_->parserFoundArrayEnd(*this);
                    else
                        delegate_->parserFoundObjectEnd(*this);
                }
                break;
            case JSONTokenTypeValueSeparator:
            case JSONTokenTypeKeyValueSeparator:
                state_->parserShouldTransitionTo(*this, token);
                break;
            case JSONTokenTypeNumber:
                if (delegate_) delegate_->parserFoundNumber(*this, std::move(token_.number));
                state_->parserShouldTransitionTo(*this, token);
                break;
            case JSONTokenTypeString:
                if (delegate_) {
                    if (state_->needKey())
                        delegate_->parserFoundObjectKey(*this, std::move(token_.string));
                    else
                        delegate_->parserFoundString(*this, std::move(token_.string));
                }
                state_->parserShouldTransitionTo(*this, token);
                break;
            case JSONTokenTypeTrue:
            case JSONTokenTypeFalse:
                if (delegate_) delegate_->parserFoundBoolean(*this, token == JSONTokenTypeTrue);
                state_->parserShouldTransitionTo(*this, token);
                break;
            case JSONTokenTypeNull:
                if (delegate_) delegate_->parserFoundNull(*this);
                state_->parserShouldTransitionTo(*this, token);
                break;
            default:
                break;
        }
    }
}

}  // namespace core
