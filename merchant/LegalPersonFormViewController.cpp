#include "merchant/LegalPersonFormViewController.h"

#include "core/session/Global.h"

using namespace core;

namespace merchant {

using Kind = BusinessFormViewController::Row::Kind;

std::vector<BusinessFormViewController::Row> LegalPersonFormViewController::rows() const {
    const std::string header = "请填写营业执照法人" + shop_.faren + "的身份证信息:";
    return {
        {Kind::Header, header, ""},
        {Kind::Label, "法人身份证号：", ""},
        {Kind::Field, "身份证号的字母请大写填写", "idNumber"},
        {Kind::Label, "法人身份证有效期：", ""},
        {Kind::Field, "例：20140216-20340216", "idValidity"},
        {Kind::Header, header, ""},
        {Kind::Note,
         "注：建议添加工农中建交等大型商业银行的银行卡，地方性银行有可能存在打款延迟。提额成功后，"
         "您的货款将提现至该卡。",
         ""},
        {Kind::Label, "提现卡号：", ""},
        {Kind::Field, "例：6288880000123456", "cardNumber"},
        {Kind::Label, "提现卡开户行：", ""},
        {Kind::Field, "例：中信银行股份有限公司泰州分行", "cardBank"},
    };
}

std::vector<std::pair<std::string, std::string>> LegalPersonFormViewController::defaultsKeys()
    const {
    const std::string n = keySuffix();
    return {{"shenfenzheng" + n, "idNumber"},
            {"sfzyxq" + n, "idValidity"},
            {"kahao" + n, "cardNumber"},
            {"kaihuhang" + n, "cardBank"}};
}

std::optional<std::string> LegalPersonFormViewController::firstFailure() const {
    if (text("idNumber").empty()) return "法人身份证号不能为空，请输入后进行操作";
    if (text("idValidity").empty()) return "法人身份证有效期不能为空，请输入后进行操作";
    if (text("cardNumber").empty()) return "提现卡号不能为空，请输入后进行操作";
    if (text("cardBank").empty()) return "提现卡开户行不能为空，请输入后进行操作";
    return std::nullopt;
}

ns::Dictionary LegalPersonFormViewController::formRequest() const {
    return ns::Dictionary{{"type", kQuery},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()},
                          {"@商铺名称", shop_.mingcheng},
                          {"@商铺地址", shop_.dizhi},
                          {"@经营期限", shop_.qixian},
                          {"@法人身份证号", text("idNumber")},
                          {"@营业执照编号", shop_.bianhao},
                          {"@法人身份证有效期", text("idValidity")},
                          {"@提现卡号", text("cardNumber")},
                          {"@提现卡开户行", text("cardBank")},
                          {"schema", "oem_personal"}};
}

ui::ViewControllerPtr LegalPersonFormViewController::nextScreen() const {
    return photoSet(ns::Dictionary{
        {"businessNumber", shop_.bianhao}, {"province", shop_.province}, {"city", shop_.city}});
}

}  // namespace merchant
