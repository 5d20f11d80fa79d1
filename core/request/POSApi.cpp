#include "core/request/POSApi.h"

#include "core/request/RequestEnvelope.h"

ns::Dictionary& POSApi::getReqParams(ns::Dictionary& dict, std::string_view) {
    return RequestEnvelope::completeCommonFields(dict, RequestEnvelope::Variant::POSApi);
}

ns::Dictionary POSApi::requestConnForReturnDict(ns::Dictionary& dict, std::string_view queryType) {
    return RequestEnvelope::build(dict, queryType, RequestEnvelope::Variant::POSApi);
}
