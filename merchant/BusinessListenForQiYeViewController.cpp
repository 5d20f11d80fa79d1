#include "merchant/BusinessListenForQiYeViewController.h"

#include "core/session/Global.h"
#include "merchant/BussinessForGeTiViewController.h"
#include "platform/foundation/Strings.h"

using namespace core;

namespace merchant {

using Kind = BusinessFormViewController::Row::Kind;

std::vector<BusinessFormViewController::Row> BusinessListenForQiYeViewController::rows() const {
    return {
        {Kind::Header, "以下请按照营业执照载明信息填写:", ""},
        {Kind::Label, "经营者姓名或者法人：", ""},
        {Kind::Field, "例：李某某", "faren"},
        {Kind::Label, "营业执照注册号：", ""},
        {Kind::Field, "请输入营业执照注册号", kRegistrationNumber},
        {Kind::Label, "执照名称：", ""},
        {Kind::Field, "例：北京美满有限公司", "licenceName"},
        {Kind::Label, "经营场所：", ""},
        {Kind::Region, "", ""},
        {Kind::Field, "请填写营业执照上载明的经营场所", "premises", true},
        {Kind::Label, "营业执照有效期：", ""},
        {Kind::Field, "例：20140216-20240216，没有截止日期的写“长期”", "validity"},
        {Kind::Header, "以下请按照其他证件载明信息填写：", ""},
        {Kind::Label, "税务登记证号：", ""},
        {Kind::Field, "没有的请填写“无”", "tax"},
        {Kind::Label, "实际经营地址：", ""},
        {Kind::Note, "注:请填写店铺所在实际经营地址，否则会影响您的提额申请及交易结算。", ""},
        {Kind::Field, "例:*省*市*区*街道*门牌号/摊位号", "address"},
        {Kind::Label, "小票名称：", ""},
        {Kind::Note, "注：请按照营业执照名称或门头名称填写，格式为“地区+名称+主营业务”。", ""},
        {Kind::Field, "北京美满超市（请填写6-18个字符）", "receiptName"},
        {Kind::Label, "经营期限【选填】", ""},
        {Kind::Field, "到目前为止您的营业时间，以月为单位", kMonthsInBusiness},
    };
}

std::vector<std::pair<std::string, std::string>> BusinessListenForQiYeViewController::defaultsKeys()
    const {
    return {{"faren3", "faren"},
            {"businessno3", kRegistrationNumber},
            {"zhizhaomingcheng3", "licenceName"},
            {"b_province3", kProvince},
            {"b_city3", kCity},
            {"zhizhaozhusuo3", "premises"},
            {"zhizhaoyouxiaoqi3", "validity"},
            {"shuiwudengji3", "tax"},
            {"b_address3", "address"},
            {"b_merchantName3", "receiptName"},
            {"b_openTime3", kMonthsInBusiness}};
}

std::optional<std::string> BusinessListenForQiYeViewController::firstFailure() const {
    if (text("faren").empty()) return "法人姓名不能为空，请输入后进行操作";
    const std::size_t number = ns::utf16Length(text(kRegistrationNumber));
    if (number == 0) return "注册号不能为空，请输入后进行操作";
    if (number <= 4) return "您输入的注册号有误，请正确输入";
    if (text("licenceName").empty()) return "营业执照名称不能为空，请输入后进行操作";
    if (text(kProvince).empty()) return "请选省份!";
    if (text(kCity).empty()) return "请选城市!";
    if (text("premises").empty()) return "营业执照住所不能为空，请输入后进行操作";
    if (text("validity").empty()) return "营业执照有效期不能为空，请输入后进行操作";
    if (text("tax").empty()) return "税务登记证号不能为空，请输入后进行操作";
    if (text("address").empty()) return "请填写店铺的经营地址";
    if (text("receiptName").empty()) return "请填写商户的名称";
    if (!receiptNameFits(text("receiptName"))) return "商户名称栏请填写6-18个字符";
    return std::nullopt;
}

ns::Dictionary BusinessListenForQiYeViewController::formRequest() const {
    return ns::Dictionary{{"type", kQuery},
                          {"@用户编号", Global::getUserGid()},
                          {"@访问凭证", Global::getLoginFlag()},
                          {"@商铺名称", text("receiptName")},
                          {"@商铺地址", text("address")},
                          {"@经营期限", text(kMonthsInBusiness)},
                          {"@法人姓名", text("faren")},
                          {"@营业执照编号", text(kRegistrationNumber)},
                          {"@营业执照名称", text("licenceName")},
                          {"@营业执照省份", text(kProvince)},
                          {"@营业执照城市", text(kCity)},
                          {"@营业执照住所", text("premises")},
                          {"@营业执照有效期", text("validity")},
                          {"@税务登记证号", text("tax")},
                          {"schema", "oem_personal"},
                          {"@备注1", text(kRegistrationNumber)}};
}

ui::ViewControllerPtr BusinessListenForQiYeViewController::nextScreen() const {
    auto other = std::make_shared<BussinessForGeTiViewController>();
    other->setShopData({text("receiptName"), text("address"), text(kMonthsInBusiness),
                        text("faren"), text(kRegistrationNumber), text(kProvince), text(kCity)});
    return other;
}

}  // namespace merchant
