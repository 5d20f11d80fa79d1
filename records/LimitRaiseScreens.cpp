#include "records/LimitRaiseScreens.h"

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace records {

namespace {

// The text of a value, or the fallback when it is missing, null or empty.
std::string textOr(const ns::Value& v, const std::string& fallback) {
    const std::string s = v.stringValue();
    return s.empty() ? fallback : s;
}

}  // namespace

ui::ViewControllerPtr LimitRaiseScreens::verifyScreen(const ns::Value& paramDict) {
    const auto* flags = paramDict.dictionary();
    return ScreenRegistry::make(ScreenName::LimitRaiseReview, flags ? *flags : ns::Dictionary{});
}

ui::ViewControllerPtr LimitRaiseScreens::verifyPersonalScreen(const ns::Value& paramDict,
                                                              const std::string& word) {
    ns::Dictionary params;
    if (const auto* flags = paramDict.dictionary()) params = *flags;
    params.set(kWordKey, word);
    return ScreenRegistry::make(ScreenName::UpgradeCodeEntry, params);
}

void LimitRaiseScreens::push(ui::ViewController& from, const ui::ViewControllerPtr& screen) {
    if (auto* nav = from.navigationController(); nav && screen)
        nav->pushViewController(screen, true);
}

bool LimitRaiseScreens::takeHomeRefresh(const ns::Value& answer) {
    const ns::Value& rows = answer["@@结果集1"];
    if (!rows.isArray() || rows.count() == 0) return false;
    const ns::Value row = rows[std::size_t(0)];
    Global::setReTakePhotosStr(textOr(row["重拍照片"], "全部"));
    Global::setPhotosURLStr(textOr(row["照片中间URL"], "0"));
    Global::setCheckTakePhotoTypeStr(row["验证拍照类型"].stringValue());
    Global::setUserInfoFlagDict(row);
    Global::setNeedPhotoFlag(row["上传必要照片标识"]);
    return true;
}

ns::Dictionary LimitRaiseScreens::homeRefreshRequest() {
    return ns::Dictionary{{"type", kHomeRefresh},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()},
                          {"@@结果集1", "?"},
                          {"schema", "oem_personal"}};
}

}  // namespace records
