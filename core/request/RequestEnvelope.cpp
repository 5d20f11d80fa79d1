#include "core/request/RequestEnvelope.h"

#include "core/json/JSONWriter.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/Settings.h"
#include "platform/system/Device.h"

namespace core {

namespace {

std::string setting(const char* key) { return ns::Settings::shared().string(key); }

bool missingOrEmpty(const ns::Dictionary& dict, std::string_view key) {
    const ns::Value& v = dict.get(key);
    return v.isNilOrNull() || (v.isString() && v.str().empty());
}

void setWhenMissingOrEmpty(ns::Dictionary& dict, const char* key, std::string value) {
    if (missingOrEmpty(dict, key)) dict.set(key, std::move(value));
}

bool startsOrEndsWithAmpersand(const std::string& s) {
    return !s.empty() && (s.front() == '&' || s.back() == '&');
}

}  // namespace

ns::Dictionary RequestEnvelope::sessionRequest(const std::string& type) {
    return ns::Dictionary{{"type", type},
                          {"schema", "oem_personal"},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()}};
}

ns::Dictionary& RequestEnvelope::completeCommonFields(ns::Dictionary& dict, Variant variant) {
    const bool screen = variant == Variant::MerchantScreen;
    dict.set("@商户编号", setting("merchantNo"));
    // Model, system and version of one device: the screens' phone version is not among them.
    const sys::DeviceFacts device = sys::Device::facts();
    dict.set("@终端类型", device.model + "-" + device.systemVersion);
    dict.set("@终端系统", device.systemName);
    dict.set("@手机串号", "");
    dict.set("@版本号", setting("requestVersionNo"));
    // A present channel keeps its value, even an empty one.
    if (!dict.contains("@渠道")) dict.set("@渠道", setting("requestChannel"));
    dict.set("@版本名", setting(screen ? "requestVersionName" : "posApiVersionName"));

    // Absent before the first position fix: the three fields then go out as "".
    const ns::Value location = Global::getLocationInfoArray();
    setWhenMissingOrEmpty(dict, "@位置信息", location[0].stringValue());
    setWhenMissingOrEmpty(dict, "@经度", location[1].stringValue());
    setWhenMissingOrEmpty(dict, "@纬度", location[2].stringValue());

    dict.set("@IP地址", "");
    setWhenMissingOrEmpty(dict, "@备注1", "");
    for (const char* key : {"@备注2", "@备注3", "@备注4"}) {
        if (screen)
            setWhenMissingOrEmpty(dict, key, "");
        else
            dict.set(key, "");
    }
    for (const char* key : {"@返回接口类型", "@请求响应码", "@请求响应描述", "@返回备注1",
                            "@返回备注2", "@返回备注3", "@返回备注4"})
        dict.set(key, "?");
    return dict;
}

ns::Dictionary RequestEnvelope::build(ns::Dictionary& dict, std::string_view queryType,
                                      Variant variant) {
    completeCommonFields(dict, variant);
    // The text signed is the very text sent as "req".
    const std::optional<std::string> text = JSONRepresentation(ns::Value(dict));
    if (!text) return {};
    ns::Dictionary envelope;
    envelope.set("req", *text);
    envelope.set("encryptData", sign(*text));
    envelope.set("queryType", std::string(queryType));
    envelope.set("merchantNo", setting("merchantNo"));
    return envelope;
}

std::string RequestEnvelope::sign(std::string_view text) {
    std::string joined(text);
    joined += setting("signingKey");
    return CommonUtil::md5_sign(joined);
}

std::optional<std::string> RequestEnvelope::keyValueText(const ns::Dictionary& envelope,
                                                         bool signEncryptData) {
    std::string body;
    std::size_t i = 0;
    for (const auto& [key, value] : envelope) {
        std::string v = value.stringValue();
        if (signEncryptData && key == "encryptData") v = sign(v);
        if (key.find_first_of("=&") != std::string::npos) return std::nullopt;
        if (v.find("&&") != std::string::npos || startsOrEndsWithAmpersand(v)) return std::nullopt;
        body += key;
        body += '=';
        body += v;
        if (++i < envelope.size()) body += "&&";
    }
    return body;
}

}  // namespace core
