#include "merchant/UpgradeCode.h"

#include "core/session/Global.h"
#include "core/util/CommonUtil.h"

using namespace core;

namespace merchant {

ns::Dictionary UpgradeCode::request(const std::string& interface, const std::string& code,
                                    const std::optional<std::string>& kind) {
    ns::Dictionary dict{{"type", interface},
                        {"@@结果集1", "?"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"schema", "oem_personal"},
                        {"@升级码", code}};
    if (kind) dict.set("@备注1", *kind);
    return dict;
}

bool UpgradeCode::filter(ui::TextField* field, bool isCodeField, ns::Range range,
                         const std::string& typed) {
    if (!field) return true;
    std::string current = field->text();
    const bool allowed =
        isCodeField
            ? CommonUtil::Custom_textField(current, range, typed, kMaxLength, false, true, true,
                                           false)
            : CommonUtil::Custom_textField(current, range, typed, 32, false, false, false, false);
    if (!allowed && current != field->text()) field->setText(current);
    return allowed;
}

}  // namespace merchant
