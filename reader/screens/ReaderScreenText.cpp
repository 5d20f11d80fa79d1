#include "reader/screens/ReaderScreenText.h"

#include <algorithm>

#include "core/session/Global.h"
#include "platform/foundation/Strings.h"

namespace readerscreens {

std::string withLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

ns::Dictionary sessionRequest(const std::string& type) {
    return ns::Dictionary{{"type", type},
                          {"schema", "oem_personal"},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()}};
}

std::vector<std::string> typePrefixes(const std::vector<std::string>& types) {
    std::vector<std::string> prefixes;
    for (const std::string& type : types) {
        std::string prefix = ns::substringToIndex(type, 2);
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
            prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

}  // namespace readerscreens

namespace readerscreens {
std::string answeredType(const ns::Dictionary& answer, const ns::Dictionary& requestDict) {
    std::string type = ns::Value(requestDict)["type"].str();
    return type.empty() ? ns::Value(answer)["@返回接口类型"].str() : type;
}
}  // namespace readerscreens
