#pragma once
// The upgrade-code check both limit-raise screens carry: the code field's filter (at most 20
// digits and ASCII letters) and the request that sends the code ("" kind: none sent).

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/TextField.h"

namespace merchant {

class UpgradeCode {
  public:
    static constexpr const char* kEmptyMessage = "账户升级码不能为空，请输入后进行操作";
    static constexpr int kMaxLength = 20;

    // The request fields of the check, in order; the kind goes as "@备注1" when it is given.
    static ns::Dictionary request(const std::string& interface, const std::string& code,
                                  const std::optional<std::string>& kind);
    // Whether the change may happen in the field; the code field may also be cut to length.
    static bool filter(ui::TextField* field, bool isCodeField, ns::Range range,
                       const std::string& typed);
};

}  // namespace merchant
