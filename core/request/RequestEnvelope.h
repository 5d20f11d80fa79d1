#pragma once
// The one definition of an OEM-road request: the common fields every request dictionary is
// completed with, its compact JSON text, the MD5 signature over that text and the signing key,
// and the four-field envelope ("req", "encryptData", "queryType", "merchantNo") that travels as
// a form post. Merchant screens and POSApi build with the same rules; they differ only in
// "@版本名" and in whether a sender's "@备注2".."@备注4" survive.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace core {

class RequestEnvelope {
  public:
    enum class Variant {
        MerchantScreen,  // UIViewControllerForTVP and the plug-in screens through it
        POSApi,          // requests built outside screens
    };

    RequestEnvelope() = delete;

    // The start of a request of the logged-in merchant's session: its interface type, the
    // schema, the user number and the access token.
    static ns::Dictionary sessionRequest(const std::string& type);

    // Completes the dictionary in place with the common fields, in their fixed order.
    static ns::Dictionary& completeCommonFields(ns::Dictionary& dict, Variant variant);

    // Completes the dictionary, writes it and signs it. An empty envelope when the dictionary
    // cannot be written as JSON.
    static ns::Dictionary build(ns::Dictionary& dict, std::string_view queryType, Variant variant);

    // Upper-case hex MD5 of the text followed by the signing key (setting "signingKey").
    static std::string sign(std::string_view text);

    // The envelope as "key=value" pairs joined by "&&", in the envelope's order, values as they
    // are. With signEncryptData the "encryptData" value is replaced by sign() of itself. Values
    // are not escaped on this road, so a key or value that would change how the text splits
    // (a key holding "=" or "&", a value holding "&&" or beginning or ending with "&") is
    // refused: nullopt. An empty envelope gives "".
    static std::optional<std::string> keyValueText(const ns::Dictionary& envelope,
                                                   bool signEncryptData);
};

}  // namespace core
