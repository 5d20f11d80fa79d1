#include "core/client/JsonParse.h"

#include "core/client/MyThread.h"
#include "core/json/JSONParser.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/StringUtil.h"
#include "platform/foundation/NotificationCenter.h"

namespace core {

ns::Value JsonParse::jsonParse(const ns::Data& data, std::optional<JsonParseError>* error) {
    JSONParser parser;
    ns::Value value = parser.objectWithData(data);
    if (value.isNil()) {
        if (error) *error = JsonParseError{JSONParserErrorDomain, JsonParseError::kFailed};
        return value;
    }
    const ns::Dictionary* answer = value.dictionary();
    if (!answer) return value;
    if (answer->get(core::response::kCodeKey).str() == core::response::kSuccess) {
        const std::string type = answer->get(core::response::kTypeKey).str();
        if (type == "初始化")
            parseQueryTypeInit(*answer);
        else if (type == "NPOS更多_系统消息列表")
            parseQueryTypeMsgList(*answer);
        return value;
    }
    const std::string text = answer->get(core::response::kDescriptionKey).str();
    StringUtil::alert(text);
    if (error) *error = JsonParseError{text, JsonParseError::kFailed};
    return value;
}

void JsonParse::parseQueryTypeInit(const ns::Dictionary& answer) {
    const ns::Array* rows = answer.get("@@结果集1").array();
    if (!rows || rows->empty()) return;
    Global::setWebAddressArray((*rows)[0]);
}

void JsonParse::parseQueryTypeMsgList(const ns::Dictionary& answer) {
    const ns::Array* rows = answer.get("@@结果集1").array();
    if (!rows || rows->empty()) return;
    bool unread = false;
    for (const ns::Value& row : *rows) {
        const ns::Dictionary* entries = row.dictionary();
        if (!entries) continue;
        for (const auto& [key, value] : *entries) {
            if (key == "阅读标识" && value.intValue() == 0) {
                unread = true;
                break;
            }
        }
        if (unread) break;
    }
    MyThread::Instance()->stopNotice();
    ns::NotificationCenter::defaultCenter().postNotification(
        kNewMessageNotification, ns::Dictionary{{"msg_status", ns::Value(unread)}});
    if (!unread) {
        if (auto* flags = Global::getUserInfoFlagDict().dictionary()) {
            ns::Dictionary updated = *flags;
            updated.set("未读系统消息标识", "0");
            Global::setUserInfoFlagDict(updated);
        }
    }
}

}  // namespace core
