#include "core/json/JSONStreamParserAdapter.h"

JSONStreamParserAdapter::JSONStreamParserAdapter() {
    stack_.reserve(32);
    keyStack_.reserve(32);
}

void JSONStreamParserAdapter::refreshCurrent() {
    array_ = nullptr;
    dict_ = nullptr;
    if (stack_.empty()) {
        currentType_ = None;
    } else if ((array_ = stack_.back().array())) {
        currentType_ = Array;
    } else {
        dict_ = stack_.back().dictionary();
        currentType_ = Object;
    }
}

void JSONStreamParserAdapter::start(ns::Value container, ContainerType) {
    ++depth_;
    stack_.push_back(std::move(container));
    refreshCurrent();
}

void JSONStreamParserAdapter::end(JSONStreamParser& parser) {
    if (stack_.empty()) return;
    --depth_;
    ns::Value finished = std::move(stack_.back());
    stack_.pop_back();
    refreshCurrent();
    found(parser, std::move(finished));
}

void JSONStreamParserAdapter::found(JSONStreamParser& parser, ns::Value&& value) {
    switch (currentType_) {
        case None:
            if (delegate_) {
                if (value.isArray())
                    delegate_->parserFoundArray(parser, std::move(value));
                else
                    delegate_->parserFoundObject(parser, std::move(value));
            }
            break;
        case Object:
            if (!keyStack_.empty()) {
                dict_->set(std::move(keyStack_.back()), std::move(value));
                keyStack_.pop_back();
            }
            break;
        case Array:
            array_->push_back(std::move(value));
            break;
    }
}

void JSONStreamParserAdapter::parserFoundObjectStart(JSONStreamParser&) {
    start(ns::Value(ns::Dictionary()), Object);
}
void JSONStreamParserAdapter::parserFoundObjectKey(JSONStreamParser&, std::string&& key) {
    keyStack_.push_back(std::move(key));
}
void JSONStreamParserAdapter::parserFoundObjectEnd(JSONStreamParser& parser) { end(parser); }
void JSONStreamParserAdapter::parserFoundArrayStart(JSONStreamParser&) {
    start(ns::Value(ns::Array()), Array);
}
void JSONStreamParserAdapter::parserFoundArrayEnd(JSONStreamParser& parser) { end(parser); }
void JSONStreamParserAdapter::parserFoundBoolean(JSONStreamParser& parser, bool value) {
    found(parser, ns::Value(value));
}
void JSONStreamParserAdapter::parserFoundNull(JSONStreamParser& parser) {
    found(parser, ns::Value::null());
}
void JSONStreamParserAdapter::parserFoundNumber(JSONStreamParser& parser, ns::Value&& number) {
    found(parser, std::move(number));
}
void JSONStreamParserAdapter::parserFoundString(JSONStreamParser& parser, std::string&& string) {
    found(parser, ns::Value(std::move(string)));
}
