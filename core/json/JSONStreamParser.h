#pragma once
// Event-driven JSON parser: feeds the tokeniser, checks each token against the current state and
// reports what it finds to its delegate. Data may arrive in pieces.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JSONStreamParserState.h"
#include "core/json/JSONTokeniser.h"
#include "platform/foundation/Value.h"

namespace core {

enum JSONStreamParserStatus : int {
    JSONStreamParserComplete = 0,
    JSONStreamParserWaitingForData = 1,
    JSONStreamParserError = 2,
};

class JSONStreamParser;

class JSONStreamParserDelegate {
  public:
    virtual ~JSONStreamParserDelegate() = default;
    virtual void parserFoundObjectStart(JSONStreamParser& parser) = 0;
    virtual void parserFoundObjectKey(JSONStreamParser& parser, std::string&& key) = 0;
    virtual void parserFoundObjectEnd(JSONStreamParser& parser) = 0;
    virtual void parserFoundArrayStart(JSONStreamParser& parser) = 0;
    virtual void parserFoundArrayEnd(JSONStreamParser& parser) = 0;
    virtual void parserFoundBoolean(JSONStreamParser& parser, bool value) = 0;
    virtual void parserFoundNull(JSONStreamParser& parser) = 0;
    virtual void parserFoundNumber(JSONStreamParser& parser, ns::Value&& number) = 0;
    virtual void parserFoundString(JSONStreamParser& parser, std::string&& string) = 0;
};

class JSONStreamParser {
  public:
    JSONStreamParser();

    JSONStreamParserDelegate* delegate() const { return delegate_; }
    void setDelegate(JSONStreamParserDelegate* delegate) { delegate_ = delegate; }
    // Open arrays and objects allowed at once.
    std::size_t maxDepth() const { return maxDepth_; }
    void setMaxDepth(std::size_t depth);
    bool supportMultipleDocuments() const { return supportMultipleDocuments_; }
    void setSupportMultipleDocuments(bool support) { supportMultipleDocuments_ = support; }
    const std::string& error() const { return error_; }
    void setError(std::string error) { error_ = std::move(error); }

    JSONStreamParserState* state() const { return state_; }
    void setState(JSONStreamParserState* state) { state_ = state; }
    const std::vector<JSONStreamParserState*>& stateStack() const { return stateStack_; }
    JSONTokeniser& tokeniser() { return tokeniser_; }

    // Appends the bytes and parses as far as they go.
    JSONStreamParserStatus parse(const char* bytes, std::size_t length);
    JSONStreamParserStatus parse(std::string_view text) { return parse(text.data(), text.size()); }
    JSONStreamParserStatus parse(const ns::Data& data);

  private:
    JSONStreamParserStatus run();
    void fail(std::string message);

    JSONStreamParserDelegate* delegate_ = nullptr;
    std::size_t maxDepth_ = 32;
    bool supportMultipleDocuments_ = false;
    std::string error_;
    JSONStreamParserState* state_;
    JSONStreamParserState* const errorState_;
    std::vector<JSONStreamParserState*> stateStack_;
    JSONTokeniser tokeniser_;
    JSONTokenValue token_;
};

}  // namespace core
