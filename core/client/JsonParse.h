#pragma once
// Reads the answers of the block client and keeps what two interfaces return in the session:
// the web-address table of the version check and the unread mark of the system messages
// (posted as "newmsg"). A throwaway object per answer; main thread.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace core {

struct JsonParseError {
    // The one code both kinds of failure carry.
    static constexpr long kFailed = 1;
    std::string domain;  // the parser's domain, or the server's text for a refusal
    long code = 0;
};

class JsonParse {
  public:
    // The parsed value (an object, an array, or nil when the bytes are not JSON). A parse
    // failure, or a refusal (an object whose "@请求响应码" is not "0000", which also shows the
    // server's text), sets the error when a place is given.
    ns::Value jsonParse(const ns::Data& data, std::optional<JsonParseError>* error);

    // "初始化": the first row of "@@结果集1" becomes the session's web-address table.
    void parseQueryTypeInit(const ns::Dictionary& answer);
    // "NPOS更多_系统消息列表": whether a row is unread, posted as "newmsg"; stops the poll.
    void parseQueryTypeMsgList(const ns::Dictionary& answer);

    static constexpr const char* kNewMessageNotification = "newmsg";
};

}  // namespace core
