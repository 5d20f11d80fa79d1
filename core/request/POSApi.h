#pragma once
// Builds OEM-road request envelopes outside the screens (version check, message list, statement
// detail). Sending goes through the HTTP engine's client.

#include <string_view>

#include "platform/foundation/Value.h"

class POSApi {
  public:
    // The same dictionary, completed in place with the common fields (queryType is not used).
    ns::Dictionary& getReqParams(ns::Dictionary& dict, std::string_view queryType);
    // Completes, writes and signs the dictionary: a new four-field envelope (empty when the
    // dictionary cannot be written). Sends nothing.
    ns::Dictionary requestConnForReturnDict(ns::Dictionary& dict, std::string_view queryType);
};
