#pragma once
// Builds arrays and dictionaries from the stream parser's events and hands each finished
// top-level value to its delegate. A repeated key keeps the last value.

#include <cstddef>
#include <string>
#include <vector>

#include "core/json/JSONStreamParser.h"
#include "platform/foundation/Value.h"

namespace core {

class JSONStreamParserAdapterDelegate {
  public:
    virtual ~JSONStreamParserAdapterDelegate() = default;
    virtual void parserFoundArray(JSONStreamParser& parser, ns::Value&& array) = 0;
    virtual void parserFoundObject(JSONStreamParser& parser, ns::Value&& object) = 0;
};

class JSONStreamParserAdapter : public JSONStreamParserDelegate {
  public:
    enum ContainerType { None = 0, Array = 1, Object = 2 };

    JSONStreamParserAdapter();

    JSONStreamParserAdapterDelegate* delegate() const { return delegate_; }
    void setDelegate(JSONStreamParserAdapterDelegate* delegate) { delegate_ = delegate; }
    std::size_t depth() const { return depth_; }
    ContainerType currentType() const { return currentType_; }

    void parserFoundObjectStart(JSONStreamParser& parser) override;
    void parserFoundObjectKey(JSONStreamParser& parser, std::string&& key) override;
    void parserFoundObjectEnd(JSONStreamParser& parser) override;
    void parserFoundArrayStart(JSONStreamParser& parser) override;
    void parserFoundArrayEnd(JSONStreamParser& parser) override;
    void parserFoundBoolean(JSONStreamParser& parser, bool value) override;
    void parserFoundNull(JSONStreamParser& parser) override;
    void parserFoundNumber(JSONStreamParser& parser, ns::Value&& number) override;
    void parserFoundString(JSONStreamParser& parser, std::string&& string) override;

  private:
    // One open container. Frames are reused level by level, so a dictionary fills a buffer that
    // keeps its capacity and is copied out at its exact size when it closes.
    struct Frame {
        ContainerType type = None;
        bool holdsContainer = false;
        ns::Array array;
        ns::Dictionary dict;
    };

    void found(JSONStreamParser& parser, ns::Value&& value);
    void start(ContainerType type);
    void end(JSONStreamParser& parser);

    JSONStreamParserAdapterDelegate* delegate_ = nullptr;
    std::size_t depth_ = 0;
    std::vector<Frame> stack_;  // stack_[0 .. depth_-1] are open
    std::vector<std::string> keyStack_;
    ContainerType currentType_ = None;
};

}  // namespace core
