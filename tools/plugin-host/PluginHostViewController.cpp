/*
 * Runs the payment entry's operations with sample JSON requests and lists what comes back. A
 * tapped row goes to start(), which numbers the order, calls the entry method of that name and
 * presents the screen it returns. The entry answers through the delegate callbacks, which write a
 * line with hear() and then dismiss the plug-in. The table's second section is drawn from heard_,
 * and its first from operations(). The session lives in Global, filled by the constructor from the
 * settings or later through showLogin().
 */
#include "tools/plugin-host/PluginHostViewController.h"

#include <cstdio>

#include "core/session/Global.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"

namespace pluginhost {

namespace {

// The serial number the application's simulated reader reports, so that it is found and paid.
const char* kListSn =
    "\"listSn\":[{\"mac地址\":\"\",\"设备类型\":\"mpos\",\"用户备注\":\"\",\"小蜂鸟编号\":"
    "\"12345\"}]";

// Two decimals, so 5 becomes "5.00" and 12.34 stays "12.34".
std::string fmtMoney(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// position in this list is also the row in the table, so reordering it reorders the screen.
const std::vector<PluginHostViewController::Operation>& PluginHostViewController::operations() {
    // The fields shared by the order operations, without the outer braces, so an entry can add its
    // own after a comma: "pay" becomes "{", these fields, then
    // ",\"payMoney\":12.34,\"isInputMoney\":false}". The text HOST-0001 is what start() searches
    // for, so the two must stay the same.
    static const std::string order =
        "\"appSign\":\"E83B0C5A91D64F27B4A0C9E3D5F18B62\",\"appOrderid\":\"HOST-0001\","
        "\"addInfo\":\"\",\"payeeNo\":\"7\",\"payeeName\":\"演示商户\",\"flag\":\"15\","
        "\"navBtns\":{\"leftBtn\":\"返回\",\"rightBtn\":\"\"},\"partner\":\"64531471774\"";
    // The names are matched by the chain in start(), so a new entry here needs its branch there as
    // well. The requests with kListSn start from a std::string because two character pointers
    // cannot be joined with +.
    static const std::vector<Operation> ops = {
        {"pay", "{" + order + ",\"payMoney\":12.34,\"isInputMoney\":false}"},
        {"balance", "{" + order + "}"},
        {"bindBankCard", "{" + order + "}"},
        {"transfer", "{" + order + ",\"maxMoney\":50000}"},
        {"transferv2", "{" + order +
                           ",\"transferPayeeName\":\"李四\",\"payeeCardno\":\"6222020000000001\","
                           "\"payeeBankname\":\"工商银行\",\"transferMoney\":\"100.00\","
                           "\"payMoney\":\"102.00\",\"payerName\":\"张三\","
                           "\"payerPhone\":\"13800138000\",\"transferSpeed\":\"1\"}"},
        {"repayment", "{" + order + ",\"maxMoney\":50000}"},
        {"repaymentv2", "{" + order +
                            ",\"transferPayeeName\":\"李四\",\"payeeCardno\":\"6222020000000001\","
                            "\"payeeBankname\":\"工商银行\",\"transferMoney\":\"100.00\","
                            "\"payMoney\":\"101.00\"}"},
        {"getCardNo", "{\"appSign\":\"E83B0C5A91D64F27B4A0C9E3D5F18B62\"}"},
        {"getDeviceNumber", "{\"appSign\":\"E83B0C5A91D64F27B4A0C9E3D5F18B62\"}"},
        {"idCardAuth", "{" + order + "}"},
        {"tradeRecord", "{\"isShowNavLogo\":false,\"navBtns\":{\"leftBtn\":\"返回\"}}"},
        {"confimPay", "{" + order + ",\"payMoney\":5.00,\"isInputMoney\":false}"},
        {"WECconfimPay", "{" + order + ",\"payMoney\":5.00,\"isInputMoney\":false}"},
        {"scanAndBindMPOS",
         std::string("{\"userticket\":\"\",\"agentno\":\"674652797939\",") + kListSn + "}"},
        {"mPOSPay", std::string("{\"appSign\":\"\",\"payeeNo\":\"7\",\"payeeName\":\"7\","
                                "\"payeeSign\":\"\",\"payMoney\":\"\",\"isInputMoney\":true,") +
                        kListSn + "}"},
        {"mPOSBalance", std::string("{\"appSign\":\"\",\"payeeNo\":\"674652797939\","
                                    "\"payeeName\":\"测试\",\"payeeSign\":\"\",") +
                            kListSn + "}"},
    };
    return ops;
}

PluginHostViewController::PluginHostViewController()
    : entry_(std::make_shared<payment::TolvaneEntry>()) {
    // An outside application holds its merchant's session and hands it to the plug-in.
    const std::string user = ns::Settings::shared().string("hostUserNumber");
    const std::string credential = ns::Settings::shared().string("hostAccessCredential");
    // Both settings must be filled; with just one of them Global is left alone and the session has
    // to come from a login.
    if (!user.empty() && !credential.empty()) {
        core::Global::setUserGid(user);
        core::Global::setLoginFlag(credential);
        // Goes straight into the list, as the table is not made until viewDidLoad(), and shows up
        // when the table first loads. Only the user number is written, not the credential.
        heard_.push_back("会话: 用户编号 " + user + "（设置）");
    }
}

// Opens the login screen and also returns it, so a caller can reach its fields and button. Without
// a navigation controller nothing is pushed, and the returned pointer is then what keeps the
// screen alive.
std::shared_ptr<HostLoginViewController> PluginHostViewController::showLogin() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto login = std::make_shared<HostLoginViewController>([weak, this](const std::string& user) {
        // The login screen can outlive this one, so the raw this is used only after the weak
        // pointer shows that this screen still exists.
        if (!weak.lock()) return;
        hear("会话: 用户编号 " + user + "（登录）");
        if (navigationController()) navigationController()->popViewControllerAnimated(true);
    });
    if (navigationController()) navigationController()->pushViewController(login, true);
    return login;
}

void PluginHostViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("插件宿主");
    // The bar button belongs to this screen through its navigation item, so its handler holds the
    // screen weakly to avoid a cycle.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "登录", ui::BarButtonItemStyle::Plain, [weak, this](ui::BarButtonItem*) {
            if (weak.lock()) showLogin();
        }));
    table_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    // Follows the view to the space under the bar, so the last rows are not hidden below it.
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);
}

// Looks the operation up by name, and an unknown name returns false without a line in the list.
// The result otherwise tells only whether a screen was opened; the outcome of the operation
// arrives later in a delegate callback.
bool PluginHostViewController::start(const std::string& name) {
    // Set here and not in the constructor, because shared_from_this() works only once a shared_ptr
    // owns the screen. It yields the base class, so it is cast down before it can serve as the
    // delegate.
    entry_->setTolvaneDelegate(
        std::static_pointer_cast<PluginHostViewController>(shared_from_this()));
    for (const auto& op : operations()) {
        if (op.name != name) continue;
        // Each operation is a new order of the host's, as a real host's are: an order is paid
        // once.
        std::string r = op.request;
        const std::string firstOrder = "HOST-0001";
        // The first order started is HOST-0001, the next HOST-0002, and so on across all
        // operations. Requests without an order number, such as "getCardNo" or "tradeRecord", are
        // sent unchanged and do not use up a number.
        if (const auto at = r.find(firstOrder); at != std::string::npos) {
            char order[32];
            std::snprintf(order, sizeof order, "HOST-%04d", ++orderSerial_);
            r.replace(at, firstOrder.size(), order);
        }
        payment::TolvaneEntry& e = *entry_;
        // The last branch has no test of its own: a name from the list that matches none of the
        // others is run as mPOSBalance.
        payment::TolvaneEntry::NavPtr nav =
            name == "pay"               ? e.pay(r)
            : name == "balance"         ? e.balance(r)
            : name == "bindBankCard"    ? e.bindBankCard(r)
            : name == "transfer"        ? e.transfer(r)
            : name == "transferv2"      ? e.transferv2(r)
            : name == "repayment"       ? e.repayment(r)
            : name == "repaymentv2"     ? e.repaymentv2(r)
            : name == "getCardNo"       ? e.getCardNo(r)
            : name == "getDeviceNumber" ? e.getDeviceNumber(r)
            : name == "idCardAuth"      ? e.idCardAuth(r)
            : name == "tradeRecord"     ? e.tradeRecord(r)
            : name == "confimPay"       ? e.confimPay(r)
            : name == "WECconfimPay"    ? e.WECconfimPay(r, ns::Dictionary{{"source", "host"}})
            : name == "scanAndBindMPOS" ? e.scanAndBindMPOS(r)
            : name == "mPOSPay"         ? e.mPOSPay(r)
                                        : e.mPOSBalance(r);
        // The entry gave no screen, so there is nothing to present or close. The line in the list
        // is the user's only sign of it.
        if (!nav) {
            hear(name + ": 此版本尚无该操作的首屏");
            return false;
        }
        hear(name + ": 已打开");
        // Climbs to the outermost controller, so the plug-in is presented from there and not from
        // inside the host's navigation stack. closePlugin() climbs the same way to find what was
        // presented.
        ui::ViewController* host = this;
        while (host->parentViewController()) host = host->parentViewController();
        host->presentViewController(nav, true);
        return true;
    }
    return false;
}

// Can be called before the view is loaded; the line is then just stored and drawn later.
void PluginHostViewController::hear(const std::string& line) {
    heard_.push_back(line);
    if (!table_) return;
    // The reload must come before the scroll, since the table has to know the new row first. With
    // three lines heard, the scroll goes to row 2 of section 1.
    table_->reloadData();
    // The newest callback is brought into sight.
    table_->scrollToRowAtIndexPath(
        ui::IndexPath::indexPathForRow(static_cast<long>(heard_.size()) - 1, 1),
        ui::TableViewScrollPosition::Bottom, false);
}

long PluginHostViewController::tableViewNumberOfRowsInSection(ui::TableView*, long section) {
    return static_cast<long>(section == 0 ? operations().size() : heard_.size());
}

// The row indexes operations() or heard_ unchecked. It stays in range because
// tableViewNumberOfRowsInSection() reports the sizes of these same lists, and hear() reloads the
// table after adding a line.
ui::TableViewCellPtr PluginHostViewController::tableViewCellForRowAtIndexPath(ui::TableView*,
                                                                              ui::IndexPath p) {
    auto cell = std::make_shared<ui::TableViewCell>();
    const auto i = static_cast<std::size_t>(p.row);
    cell->textLabel()->setText(p.section == 0 ? operations()[i].name : heard_[i]);
    if (p.section == 0) cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<std::string> PluginHostViewController::tableViewTitleForHeaderInSection(
    ui::TableView*, long s) {
    return std::string(s == 0 ? "入口操作（演示平台：scripts/demo）" : "收到的回调");
}

void PluginHostViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* t, ui::IndexPath p) {
    t->deselectRowAtIndexPath(p, true);
    // Only the operations react to a tap; the heard lines do not. The result is dropped because
    // start() already lists a missing screen itself.
    if (p.section == 0) start(operations()[static_cast<std::size_t>(p.row)].name);
}

namespace {
// Dismisses from the outermost controller, the one start() presents on. The check makes it
// harmless when nothing is presented, for instance when a callback comes after the plug-in has
// closed.
void closePlugin(ui::ViewController* self) {
    ui::ViewController* host = self;
    while (host->parentViewController()) host = host->parentViewController();
    if (host->presentedViewController()) host->dismissViewControllerAnimated(true);
}
}  // namespace

// Like the callbacks below, it records the answer before closing, so the new line is already in
// the table when the host's screen comes back.
void PluginHostViewController::payDidFinishWithRescode(int code, const std::string& msg,
                                                       double money, const std::string& order) {
    hear("pay " + std::to_string(code) + " " + msg + " " + fmtMoney(money) + " " + order);
    closePlugin(this);
}
void PluginHostViewController::balanceDidFinishWithRescode(int code, const std::string& msg,
                                                           double balance) {
    hear("balance " + std::to_string(code) + " " + msg + " " + fmtMoney(balance));
    closePlugin(this);
}
void PluginHostViewController::bindBankCardDidFinishWithRescode(int code, const std::string& msg) {
    hear("bindBankCard " + std::to_string(code) + " " + msg);
    closePlugin(this);
}
// This result comes as a dictionary, of which only "rescode" and "resmsg" are listed.
void PluginHostViewController::transferDidFinishWithResultDict(const ns::Dictionary& r) {
    hear("transfer " + r.get("rescode").stringValue() + " " + r.get("resmsg").stringValue());
    closePlugin(this);
}
void PluginHostViewController::repaymentDidFinishWithResultDict(const ns::Dictionary& r) {
    hear("repayment " + r.get("rescode").stringValue() + " " + r.get("resmsg").stringValue());
    closePlugin(this);
}
// For example 6222020000000001 is listed as 622202******0001. A number of ten characters or fewer
// is left out altogether, because its first six and last four would give all of it away.
void PluginHostViewController::getCardNoAndEQDeviceNoDidFinishWithRescode(
    int code, const std::string& msg, const std::string& card, const std::string& reader) {
    // A card number is shown as its first six and last four digits only.
    const std::string shown =
        card.size() > 10 ? card.substr(0, 6) + "******" + card.substr(card.size() - 4) : "";
    hear("getCardNo " + std::to_string(code) + " " + msg + " " + shown + " " + reader);
    closePlugin(this);
}
void PluginHostViewController::getDeviceNumberDidFinishWithRescode(int code, const std::string& msg,
                                                                   const std::string& number) {
    hear("getDeviceNumber " + std::to_string(code) + " " + msg + " " + number);
    closePlugin(this);
}
void PluginHostViewController::getIdCardAuthDidFinishWithRescode(int code, const std::string& msg) {
    hear("idCardAuth " + std::to_string(code) + " " + msg);
    closePlugin(this);
}

}  // namespace pluginhost
