#include "records/LimitRaiseScreens.h"

#include "core/session/Global.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace records {

namespace {

struct Factories {
    LimitRaiseScreens::VerifyFactory verify;
    LimitRaiseScreens::VerifyPersonalFactory verifyPersonal;
    LimitRaiseScreens::SignFactory sign;
};

Factories& factories() {
    static Factories f;
    return f;
}

// The text of a value, or the fallback when it is missing, null or empty.
std::string textOr(const ns::Value& v, const std::string& fallback) {
    const std::string s = v.stringValue();
    return s.empty() ? fallback : s;
}

}  // namespace

void LimitRaiseScreens::setVerifyFactory(VerifyFactory f) { factories().verify = std::move(f); }
void LimitRaiseScreens::setVerifyPersonalFactory(VerifyPersonalFactory f) {
    factories().verifyPersonal = std::move(f);
}
void LimitRaiseScreens::setSignFactory(SignFactory f) { factories().sign = std::move(f); }

ui::ViewControllerPtr LimitRaiseScreens::verifyScreen(const ns::Value& paramDict) {
    return factories().verify ? factories().verify(paramDict) : nullptr;
}

ui::ViewControllerPtr LimitRaiseScreens::verifyPersonalScreen(const ns::Value& paramDict,
                                                              const std::string& word) {
    return factories().verifyPersonal ? factories().verifyPersonal(paramDict, word) : nullptr;
}

ui::ViewControllerPtr LimitRaiseScreens::signScreen() {
    return factories().sign ? factories().sign() : nullptr;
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
