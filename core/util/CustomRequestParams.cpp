/*
 * Builds the text body of a request from a parameter record in two layers. The record's fields
 * first become one JSON text under Chinese keys; that text then goes into a four-field envelope,
 * which is flattened to "key=value" pairs. An empty string is the one failure answer, so callers
 * must test for it before using the body.
 */
#include "core/util/CustomRequestParams.h"

#include "core/json/JSONWriter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "platform/system/Device.h"

namespace core {

namespace {

// Fixed text appended to the "encryptData" value; a setting like every fixed identity value.
constexpr const char* kSuffixKey = "requestParamsSuffix";

}  // namespace

CustomRequestParams CustomRequestParams::initWithInitParams() {
    CustomRequestParams p;
    const sys::DeviceFacts device = sys::Device::facts();
    p.setDeviceModel(device.systemName);
    p.setDeviceSystemName(device.systemVersion);
    return p;
}

ns::Dictionary CustomRequestParams::reqLogin(ns::Dictionary dict,
                                             const CustomRequestParams& params) {
    dict.set("@返回备注4", params.remark1());
    return dict;
}

std::string CustomRequestParams::createRequestLogin(const CustomRequestParams& p, int requestType) {
    ns::Dictionary dict;
    dict.set("@商户编号", p.partnerNo());
    dict.set("@终端类型", p.deviceModel());
    dict.set("@终端系统", p.deviceSystemName());
    dict.set("@手机串号", p.UUID());
    dict.set("@版本号", p.versionNo());
    dict.set("@渠道", p.chanel());
    dict.set("@版本名", p.versionName());
    dict.set("@位置信息", p.locationInfo());
    dict.set("@经度", p.longitude());
    dict.set("@纬度", p.latitude());
    dict.set("@IP地址", p.Ip());
    dict.set("@备注1", p.remark1());
    dict.set("@备注2", p.remark2());
    dict.set("@备注3", p.remark3());
    dict.set("@备注4", p.remark4());
    dict.set("@返回接口类型", p.queryType());
    dict.set("@请求响应码", p.returnCode());
    dict.set("@请求响应描述", p.returnMsg());
    // All four return remarks carry remark1.
    dict.set("@返回备注1", p.remark1());
    dict.set("@返回备注2", p.remark1());
    dict.set("@返回备注3", p.remark1());
    dict.set("@返回备注4", p.remark1());
    // The dictionary is moved into the helper and assigned back, so it is valid again for the JSON
    // step.
    if (requestType == 0) dict = reqLogin(std::move(dict), p);

    const auto text = JSONRepresentation(ns::Value(std::move(dict)));
    if (!text) return "";

    ns::Dictionary envelope;
    envelope.set("req", *text);
    // The same JSON text as in "req", with the suffix directly after it and no separator.
    envelope.set("encryptData", *text + ns::Settings::shared().string(kSuffixKey));
    envelope.set("queryType", p.queryType());
    envelope.set("merchantNo", p.partnerNo());

    std::string body;
    // Counts the fields written so that "&&" stands only between them: four fields, three
    // separators.
    std::size_t i = 0;
    for (const auto& [key, value] : envelope) {
        const std::string v = value.stringValue();
        // Values are not escaped on this road, so one holding the separator would change how
        // the server splits the fields: refuse it.
        if (ns::containsString(v, "&&")) return "";
        // A partner number "A&&B" would reach this point as merchantNo and is refused above, while
        // a single "&" inside a value passes.
        body += key + "=" + v;
        if (++i < envelope.size()) body += "&&";
    }
    return body;
}

}  // namespace core
