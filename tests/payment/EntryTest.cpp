/*
 * Calls the operations of TolvaneEntry with JSON request strings and checks what they leave
 * behind: the returned navigation stack, the operation type in PluginState, the delegate, and the
 * order data in PluginShared. Four first screens are replaced by Marker through named factories,
 * so a test can read the arguments the entry handed over without building the real screen.
 * Defaults, plug-in state and factories are shared by the whole process, so the fixture resets
 * them before and after a test. Saved readers go through a real Db, because their presence decides
 * which screen opens first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/model/Device.h"
#include "core/screens/BaseViewController.h"
#include "core/screens/PluginState.h"
#include "core/store/Db.h"
#include "payment/PluginShared.h"
#include "payment/ScanAndBindMPOSViewController.h"
#include "payment/SwipeViewController.h"
#include "payment/TolvaneEntry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;

namespace {

// Overrides nothing, since the tests use it for its identity: a pointer comparison tells which
// delegate an operation recorded.
struct Caller : TolvaneDelegate {};

// A screen standing for a first screen made outside this folder.
struct Marker : ui::ViewController {
    // Takes the arguments by value and keeps them, so they can still be read after the entry call
    // that built them has returned.
    explicit Marker(TolvaneEntry::ScreenArgs a) : args(std::move(a)) {}
    TolvaneEntry::ScreenArgs args;
};

class EntryTest : public testsupport::MerchantScreenFixture {
  protected:
    // The entry is called before any login; it makes its own stacks.
    EntryTest() : MerchantScreenFixture({.loggedIn = false, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        ns::UserDefaults::resetStandardForTests();
        PluginShared::shared().reset();
        // No operation tested here records -1, so a later match proves that the call wrote its
        // type.
        PluginState::gapiType() = -1;
        // Factories are looked up by these exact strings, spelling included. SwipeViewController
        // and ScanAndBindMPOSViewController are not in the list, so tests that reach them get the
        // real screens.
        for (const char* name : {"AmountViewController", "EnterNumberViewController",
                                 "ConfimViewController", "ConnectMPOSViewController"})
            TolvaneEntry::setScreenFactory(name, [](const TolvaneEntry::ScreenArgs& a) {
                return std::make_shared<Marker>(a);
            });
        entry_.setTolvaneDelegate(caller_);
    }
    void TearDown() override {
        // An empty function takes the place of the Marker factory, which would otherwise outlive
        // the fixture and serve later tests in the same process.
        for (const char* name : {"AmountViewController", "EnterNumberViewController",
                                 "ConfimViewController", "ConnectMPOSViewController"})
            TolvaneEntry::setScreenFactory(name, {});
        PluginShared::shared().reset();
        ns::UserDefaults::resetStandardForTests();
        MerchantScreenFixture::TearDown();
    }
    // Gives null both for a missing stack and for a top screen of another type. The pointer does
    // not own the screen, so the caller must keep the stack alive while using it.
    Marker* marker(const TolvaneEntry::NavPtr& nav) {
        return nav ? dynamic_cast<Marker*>(nav->topViewController().get()) : nullptr;
    }
    // Adds the readers in the given order, which matters when two carry flag 1. An empty list
    // still creates the table, giving a store with no readers. A failed ASSERT leaves this helper
    // but not the calling test.
    void saveReaders(const std::vector<std::pair<std::string, int>>& readers) {
        Db db;
        ASSERT_TRUE(db.open());
        db.createDeviceTable();  // false when it is there already
        for (const auto& [number, flag] : readers) {
            Device d;
            d.setNumber(number);
            d.setDriverType("T26");
            d.setDriverVersion("1");
            d.setDriverName("t26");
            d.setCurrFlag(flag);
            ASSERT_TRUE(db.addDevice(d));
        }
    }

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    TolvaneEntry entry_;
};

// The last four inputs are valid JSON but not objects, so parsing alone is not enough to accept a
// request. The values recorded by start must survive both a reader entry and a plain one.
TEST_F(EntryTest, RequestThatIsNotAJsonObjectChangesNothing) {
    auto earlier = std::make_shared<Caller>();
    TolvaneEntry::start(ns::Dictionary{{"appSign", "A"}}, earlier, 3);
    for (const char* bad : {"", "{", "[1,2]", "\"text\"", "42", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(entry_.mPOSPay(bad), nullptr);
        EXPECT_EQ(entry_.balance(bad), nullptr);
        EXPECT_EQ(TolvaneEntry::pluginDelegate(), earlier);
        EXPECT_EQ(PluginState::gapiType(), 3);
        EXPECT_EQ(TolvaneEntry::pluginParamDict().get("appSign").str(), "A");
    }
}

TEST_F(EntryTest, EachOperationRecordsItsTypeAndOpensItsFirstScreen) {
    // With a reader saved, an operation may go straight to the swipe screen, and marker would then
    // return null.
    saveReaders({});
    struct Case {
        const char* name;
        std::function<TolvaneEntry::NavPtr(const std::string&)> call;
        int type;
    };
    // Neighbouring rows have different types, so a call that forgot to record its own would be
    // caught by the value left from the row before. The mPOS forms share types 0 and 1 with pay
    // and balance.
    const std::vector<Case> cases = {
        {"pay amount", [&](auto& r) { return entry_.pay(r); }, 0},
        {"confimPay", [&](auto& r) { return entry_.confimPay(r); }, 7},
        {"WEC",
         [&](auto& r) {
             return entry_.WECconfimPay(r, ns::Dictionary{{"k", "v"}});
         },
         10},
        {"balance", [&](auto& r) { return entry_.balance(r); }, 1},
        {"bindBankCard", [&](auto& r) { return entry_.bindBankCard(r); }, 2},
        {"getCardNo", [&](auto& r) { return entry_.getCardNo(r); }, 5},
        {"idCardAuth", [&](auto& r) { return entry_.idCardAuth(r); }, 8},
        {"mPOSPay", [&](auto& r) { return entry_.mPOSPay(r); }, 0},
        {"mPOSBalance", [&](auto& r) { return entry_.mPOSBalance(r); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PluginShared::shared().reset();
        // The amount is sent once as a JSON number and otherwise as a string, since callers may
        // use either form. The listSn entries matter to the mPOS operations, which pick a reader
        // number from them.
        const std::string request =
            std::string(c.name) == "pay amount"
                ? "{\"isInputMoney\":true,\"payMoney\":12.5}"
                : "{\"payMoney\":\"12.50\",\"listSn\":[{\"设备类型\":\"pos\",\"小蜂鸟编号\":\"X\"},"
                  "{\"设备类型\":\"mpos\",\"小蜂鸟编号\":\"MP02\"},"
                  "{\"设备类型\":\"mpos\",\"小蜂鸟编号\":\"MP03\"}]}";
        auto nav = c.call(request);
        ASSERT_NE(marker(nav), nullptr);
        EXPECT_EQ(PluginState::gapiType(), c.type);
        EXPECT_EQ(TolvaneEntry::pluginDelegate(), caller_);
        EXPECT_TRUE(TolvaneEntry::pluginParamDict().contains("payMoney"));
    }
    // The Bluetooth entries give the reader record the first "mpos" entry's number.
    EXPECT_EQ(marker(entry_.mPOSPay("{\"listSn\":[{\"设备类型\":\"pos\",\"小蜂鸟编号\":\"X\"},"
                                    "{\"设备类型\":\"mpos\",\"小蜂鸟编号\":\"MP02\"}]}"))
                  ->args.mPOS.SN,
              "MP02");
    // An empty object is still a valid request: the screen opens, and without listSn the reader
    // number stays empty.
    EXPECT_EQ(marker(entry_.mPOSPay("{}"))->args.mPOS.SN, "");
    // A confirmed order carries the amount and the information dictionary.
    ns::Dictionary info;
    info.set("k", ns::Value("v"));
    auto confirmNav = entry_.WECconfimPay("{\"payMoney\":3}", info);
    Marker* confirm = marker(confirmNav);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->args.amount, 3.0);
    EXPECT_TRUE(confirm->args.isUpdateCodeSign);
    EXPECT_EQ(confirm->args.infoDict.size(), 1u);
    EXPECT_EQ(confirm->args.infoDict.get("k").str(), "v");
}

TEST_F(EntryTest, SavedReaderChoiceAndTheDriverTableCheck) {
    // R1 and R3 both carry flag 1, so the choice between them rests on the order in which they
    // were saved.
    saveReaders({{"R1", 1}, {"R2", 0}, {"R3", 1}});
    ns::UserDefaults::standard().setObject(ns::Value("0.0.1"),
                                           BaseViewController::kDriverLastUpdateKey);
    // The later of two current readers is the current one; pay skips the table check.
    auto nav = entry_.pay("{\"payMoney\":5,\"appOrderid\":\"O1\"}");
    auto* swipe =
        nav ? dynamic_cast<SwipeViewController*>(nav->topViewController().get()) : nullptr;
    ASSERT_NE(swipe, nullptr);
    ASSERT_NE(swipe->currDevice(), nullptr);
    EXPECT_EQ(swipe->currDevice()->number().value_or(""), "R3");

    // Another table version: the saved readers go and the reader-number entry opens.
    ns::UserDefaults::standard().setObject(ns::Value("0.0.0"),
                                           BaseViewController::kDriverLastUpdateKey);
    // Unlike pay, balance compares the stored table version. The mismatch empties the reader table
    // before the first screen is chosen, so deviceList is empty too.
    auto enterNav = entry_.balance("{}");
    Marker* enter = marker(enterNav);
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->args.deviceList.empty());
    Db db;
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(db.getDeviceList().value_or(std::vector<Device>{}).empty());
}

TEST_F(EntryTest, TransferOrderFillsTheSharedTransfer) {
    saveReaders({});
    auto enterNav = entry_.transferv2(
        "{\"transferPayeeName\":\"李四\",\"payeeCardno\":\"6222\",\"payeeBankname\":\"工行\","
        "\"transferMoney\":\"100.00\",\"payMoney\":\"102.50\",\"payerName\":\"张三\","
        "\"payerPhone\":\"138\",\"transferSpeed\":\"1\"}");
    Marker* enter = marker(enterNav);
    ASSERT_NE(enter, nullptr);
    // The order has two sums: payMoney, 102.50, becomes the amount of the screen, while
    // transferMoney, 100.00, becomes the amount of the shared transfer.
    EXPECT_EQ(enter->args.amount, 102.5);
    const auto& t = PluginShared::shared().currTransfer;
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->payeeName().value_or(""), "李四");
    EXPECT_EQ(t->amount(), 100.0);
    EXPECT_EQ(PluginState::gapiType(), 3);
}

TEST_F(EntryTest, ScreensNotInThisBuildReturnNothing) {
    EXPECT_EQ(entry_.transfer("{}"), nullptr);
    EXPECT_EQ(entry_.getDeviceNumber("{}"), nullptr);
    auto scan =
        entry_.scanAndBindMPOS("{\"listSn\":[{\"设备类型\":\"mpos\",\"小蜂鸟编号\":\"S9\"}]}");
    ASSERT_NE(scan, nullptr);
    auto* screen = dynamic_cast<ScanAndBindMPOSViewController*>(scan->topViewController().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mPOS().SN, "S9");
    EXPECT_EQ(PluginState::gapiType(), 6);
}

TEST_F(EntryTest, RouteChangesAndTheLocationNotice) {
    std::vector<std::string> heard;
    PluginShared::shared().routeChangeAction = [&](const std::string& s) { heard.push_back(s); };
    // Reason 1 is passed on as "1" and reason 2 as "0". Reason 3 reaches no listener, so two
    // entries are expected from three calls.
    for (int reason : {1, 2, 3}) TolvaneEntry::audioRouteChanged(reason);
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "0"}));

    entry_.locationManagerDidChangeAuthorizationStatus(nullptr, 1);
    EXPECT_EQ(entry_.locationWindow(), nullptr);
    entry_.locationManagerDidChangeAuthorizationStatus(nullptr, 2);
    ASSERT_NE(entry_.locationWindow(), nullptr);
    // Kept to compare identity after the second refusal, and read again after the exit notice,
    // which hides the window while the entry still holds it.
    ui::Window* first = entry_.locationWindow();
    EXPECT_EQ(first->tag(), TolvaneEntry::kLocationWindowTag);
    EXPECT_EQ(first->frame().origin.y, 64);
    EXPECT_TRUE(first->isKeyWindow());
    entry_.locationManagerDidChangeAuthorizationStatus(nullptr, 2);
    EXPECT_EQ(entry_.locationWindow(), first);  // brought to the front, not built again
    ns::NotificationCenter::defaultCenter().postNotification(TolvaneEntry::kExitPluginNotification);
    EXPECT_TRUE(first->isHidden());
}

}  // namespace
