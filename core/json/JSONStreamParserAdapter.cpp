/*
 * Folds a flat run of parse events into nested values. An opening event sets up a frame; scalars
 * go through found() into the innermost open frame. A closing event turns that frame into a value,
 * which goes through found() again one level up, or to the delegate when no frame is left open.
 */
#include "core/json/JSONStreamParserAdapter.h"

namespace core {

// Small starting stacks: most documents nest only a few levels, and a large first allocation
// would make the allocator tidy its whole free list on every parse.
JSONStreamParserAdapter::JSONStreamParserAdapter() {
    stack_.reserve(4);
    keyStack_.reserve(4);
}

void JSONStreamParserAdapter::start(ContainerType type) {
    // Closed frames stay in stack_, so one is added only when nesting goes deeper than before.
    if (stack_.size() <= depth_) stack_.emplace_back();
    Frame& f = stack_[depth_];
    f.type = type;
    f.holdsContainer = false;
    if (type == Array)
        f.array.clear();
    else
        f.dict.clear();
    ++depth_;
    currentType_ = type;
}

void JSONStreamParserAdapter::end(JSONStreamParser& parser) {
    // An end event with nothing open is ignored; depth_ is unsigned, so depth_ - 1 would wrap
    // round.
    if (depth_ == 0) return;
    Frame& f = stack_[depth_ - 1];
    ns::Value finished;
    if (f.type == Array) {
        finished = ns::Value(std::move(f.array));
        f.array = ns::Array();
    } else if (!f.holdsContainer) {
        // Only scalars inside: a cheap exact-size copy, and the buffer is reused.
        finished = ns::Value(ns::Dictionary(f.dict));
        f.dict.clear();
    } else {
        // Copying would copy the whole subtree; hand the buffer over instead.
        finished = ns::Value(std::move(f.dict));
        f.dict = ns::Dictionary();
    }
    // The parent must be current before found() runs, or the container would be stored in itself.
    // For {"a":[1]}, the ] takes depth_ from 2 to 1 and puts [1] under "a"; the } takes it to 0
    // and the object goes to the delegate.
    --depth_;
    currentType_ = depth_ == 0 ? None : stack_[depth_ - 1].type;
    found(parser, std::move(finished));
}

void JSONStreamParserAdapter::found(JSONStreamParser& parser, ns::Value&& value) {
    if (currentType_ == None) {
        if (delegate_) {
            if (value.isArray())
                delegate_->parserFoundArray(parser, std::move(value));
            else
                delegate_->parserFoundObject(parser, std::move(value));
        }
        return;
    }
    Frame& f = stack_[depth_ - 1];
    if (value.isArray() || value.isDictionary()) f.holdsContainer = true;
    if (currentType_ == Object) {
        // Keys of outer objects wait below inner ones: in {"a":{"b":1}} the stack holds a, b when
        // 1 arrives. b is used first, and a once the inner object closes. A value with no waiting
        // key is dropped.
        if (!keyStack_.empty()) {
            f.dict.set(std::move(keyStack_.back()), std::move(value));
            keyStack_.pop_back();
        }
    } else {
        f.array.push_back(std::move(value));
    }
}

void JSONStreamParserAdapter::parserFoundObjectStart(JSONStreamParser&) { start(Object); }
void JSONStreamParserAdapter::parserFoundObjectKey(JSONStreamParser&, std::string&& key) {
    keyStack_.push_back(std::move(key));
}
void JSONStreamParserAdapter::parserFoundObjectEnd(JSONStreamParser& parser) { end(parser); }
void JSONStreamParserAdapter::parserFoundArrayStart(JSONStreamParser&) { start(Array); }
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

}  // namespace core
