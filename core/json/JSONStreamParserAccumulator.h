/*
 * Serves as the adapter's delegate and holds the latest finished array or object until the caller
 * reads it or moves it out.
 */
#pragma once
// Keeps the top-level value the adapter hands over.

#include "core/json/JSONStreamParserAdapter.h"
#include "platform/foundation/Value.h"

namespace core {

class JSONStreamParserAccumulator : public JSONStreamParserAdapterDelegate {
  public:
    void parserFoundArray(JSONStreamParser& parser, ns::Value&& array) override;
    void parserFoundObject(JSONStreamParser& parser, ns::Value&& object) override;

    const ns::Value& value() const { return value_; }
    // Leaves value_ moved-from, so take it once per parsed value.
    ns::Value takeValue() { return std::move(value_); }

  private:
    ns::Value value_;
};

}  // namespace core
