#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "app/PluginScreenTable.h"
#include "core/screens/PluginState.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/store/Db.h"
#include "payment/PluginShared.h"
#include "payment/ResultViewController.h"
#include "payment/TolvaneEntry.h"
#include "photos/TakePhotoView.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Application.h"
#include "tests/support/screens/MerchantScreenFixture.h"

using namespace payment;
using namespace core;
using testsupport::PlatformReply;
using testsupport::PlatformRequest;

namespace {

// Every result the caller hears, as one line of text.
struct Caller : TolvaneDelegate {
    std::vector<std::string> heard;
    void payDidFinishWithRescode(int code, const std::string& msg, double money,
                                 const std::string& order) override {
        heard.push_back("pay " + std::to_string(code) + " '" + msg + "' " + std::to_string(money) +
                        " " + order);
    }
    void balanceDidFinishWithRescode(int code, const std::string&, double) override {
        heard.push_back("balance " + std::to_string(code));
    }
    void bindBankCardDidFinishWithRescode(int code, const std::string&) override {
        heard.push_back("bind " + std::to_string(code));
    }
    void transferDidFinishWithRescode(int code, const std::string&, const std::string& payer,
                                      const std::string& payee, const std::string& name,
                                      const std::string& money, const std::string& pay,
                                      const std::string& fee, const std::string& order) override {
        heard.push_back("transfer " + std::to_string(code) + " " + payer + " " + payee + " " +
                        name + " " + money + " " + pay + " " + fee + " " + order);
    }
    void repaymentDidFinishWithRescode(int code, const std::string&, const std::string& payer,
                                       const std::string& payee, const std::string& name,
                                       const std::string& money, const std::string& pay,
                                       const std::string& fee, const std::string& order) override {
        heard.push_back("repayment " + std::to_string(code) + " " + payer + " " + payee + " " +
                        name + " " + money + " " + pay + " " + fee + " " + order);
    }
};

struct Home : ui::ViewController {};

class ResultTest : public testsupport::MerchantScreenFixture {
  protected:
    // The PIN pad's stack has the result at its root.
    ResultTest()
        : MerchantScreenFixture(
              {.scheme = testsupport::PlatformDouble::Scheme::Http, .homeStack = false}) {}
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        PluginShared::shared().reset();
        core::ScreenRegistry::set(core::ScreenName::Home,
                                  [](const ns::Dictionary&) { return std::make_shared<Home>(); });
    }
    void TearDown() override {
        nav_.reset();
        screen_.reset();
        driver_.processEvents();
        PluginShared::shared().reset();
        MerchantScreenFixture::TearDown();
    }
    // The screen as the PIN pad pushes it after a card answer.
    void open(int op, int kind, std::vector<std::string> rows = {}, std::string resmsg = "",
              const std::function<void(ResultViewController&)>& configure = {}) {
        TolvaneEntry::start(ns::Dictionary{{"appOrderid", "APP-1"}, {"partner", "P-9"}}, caller_,
                            op);
        screen_ = std::make_shared<ResultViewController>();
        screen_->setResultType(kind);
        screen_->setResmsg(resmsg);
        screen_->setItemArray(std::move(rows));
        screen_->setApporderid("APP-1");
        screen_->setPayOrderId("SRV-88");
        ConsumeReq req;
        req.setPartner("P-9");
        req.setPhonetype("Linux");
        req.setPhoneeqno("EQ-1");
        req.setOsversion("6.1");
        req.setIpAddress("10.0.0.2");
        req.setCardno("6222021234567890123");
        req.setAppsign("AS-1");
        req.setPbcclientgid("G-1");
        screen_->setReq(req);
        if (configure) configure(*screen_);
        showAtRoot(screen_);
        driver_.processEvents();
    }
    void answer(const std::string& type, ns::Dictionary fields) {
        fields.set("@请求类型", type);
        server_.on(type, [fields](const PlatformRequest&) { return PlatformReply::json(fields); });
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& b : screen_->buttons()) out.push_back(b->currentTitle());
        return out;
    }
    void setTransfer() {
        Transfer t;
        t.setPayeeAccount("6225880011112222");
        t.setPayeeName("李四");
        t.setPayeeOpenBank("演示银行");
        t.setOrderId("TR-5");
        t.setAmount(100);
        t.setFee(1.5);
        t.setTotalAmount(101.5);
        PluginShared::shared().currTransfer = t;
        PluginShared::shared().currOrderNo = "CUR-3";
    }

    std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
    std::shared_ptr<ResultViewController> screen_;
};

TEST_F(ResultTest, EachKindBuildsItsPage) {
    const struct {
        int op, kind;
        std::string resmsg, title;
        bool red;
        std::vector<std::string> buttons;
        std::size_t rows;
    } cases[] = {
        {0, 1, "支付成功", "支付成功", false, {"签名"}, 2},
        {0, 2, "", "交易失败!", true, {"重新支付", "完成"}, 2},
        {3, 2, "", "交易失败!", true, {"完成"}, 2},
        {0, 3, "", "交易结果未知!", true, {"4008008000", "刷新结果"}, 0},
        {0, 4, "", "交易结果未知!", true, {"4008008000", "刷新结果"}, 0},
        // A balance query has no order to ask about: it is left with its result.
        {1, 4, "", "交易结果未知!", true, {"4008008000", "完成"}, 0},
        {1, 5, "", "查询余额成功", false, {"确定"}, 2},
        {2, 5, "", "银行卡校验成功", false, {"确定"}, 2},
        {1, 6, "", "查询余额失败!", true, {"重新刷卡", "完成"}, 2},
        {3, 7, "转账成功\\n预计2小时到账", "转账成功\n预计2小时到账", false, {"确定"}, 2},
        {4, 8, "还款已受理", "还款已受理", false, {"刷新结果"}, 2},
        {4, 9, "", "交易失败!", true, {"完成"}, 2},
        {3, 10, "", "交易结果未知!", true, {"4008008000", "刷新结果"}, 0},
        {2, 11, "", "银行卡校验失败!", true, {"完成"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + "/" + std::to_string(c.kind));
        open(c.op, c.kind, {"订单编号 : APP-1", "red3ABCDEF"}, c.resmsg);
        EXPECT_EQ(screen_->title(), "交易结果");
        EXPECT_EQ(screen_->navigationItem().leftBarButtonItem(), nullptr);
        EXPECT_EQ(screen_->titleLabel()->text(), c.title);
        EXPECT_EQ(screen_->titleLabel()->textColor() == ui::Color::redColor(), c.red);
        EXPECT_EQ(titles(), c.buttons);
        EXPECT_EQ(screen_->rowViews().size(), c.rows);
        if (c.op == 0 && c.kind == 1) driver_.saveScreenshot("payment-result-success");
        if (c.op == 0 && c.kind == 2) driver_.saveScreenshot("payment-result-failure");
        if (c.op == 0 && c.kind == 3) driver_.saveScreenshot("payment-result-unknown");
    }
    EXPECT_TRUE(server_.requests().empty());
}

TEST(ResultRows, ColourMarkupSplitsPlainAndRed) {
    const struct {
        std::string entry, plain, red;
    } cases[] = {
        {"red3ABCDEF", "ABC", "DEF"},
        {"ree10ABCDEFGHIJKL", "ABCDEFGHIJ", "KL"},
        {"red2交易金额", "交易", "金额"},
        {"付款卡号 : 622202******0123", "付款卡号 : 622202******0123", ""},
    };
    for (const auto& c : cases) {
        const auto row = ResultViewController::splitRow(c.entry);
        EXPECT_EQ(row.plain, c.plain) << c.entry;
        EXPECT_EQ(row.red, c.red) << c.entry;
    }
}

TEST_F(ResultTest, TheFirstButtonAnswersTheHostByOperationAndKind) {
    const struct {
        int op, kind;
        std::string heard;  // empty: no callback
    } cases[] = {
        {0, 2, "pay -1 '' 0.000000 APP-1"},
        {7, 11, "pay -3 '' 0.000000 APP-1"},
        {10, 2, "pay -1 '' 0.000000 APP-1"},
        {1, 5, "balance 1"},
        {1, 6, "balance -1"},
        {1, 11, "balance -3"},
        {2, 5, "bind 1"},
        {2, 11, "bind -3"},
        {3, 7, "transfer 1 6222021234567890123 6225880011112222 李四 100.00 101.50 1.50 CUR-3"},
        {3, 9, "transfer -1 6222021234567890123 6225880011112222 李四 100.00 101.50 1.50 CUR-3"},
        {4, 7, "repayment 1 6222021234567890123 6225880011112222 李四 100.00 101.50 1.50 CUR-3"},
        {4, 11, "repayment -3 6222021234567890123 6225880011112222 李四 100.00 101.50 1.50 CUR-3"},
        {5, 2, ""},
        {8, 6, ""},
        {9, 9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + "/" + std::to_string(c.kind));
        caller_->heard.clear();
        open(c.op, c.kind);
        setTransfer();
        screen_->complete();
        driver_.processEvents();
        EXPECT_EQ(caller_->heard,
                  c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard});
    }
    // Kind 3 of a payment (no button of its own) would ask the host to let the holder pay again;
    // "重新支付" does the same.
    caller_->heard.clear();
    open(0, 3);
    screen_->complete();
    open(0, 2);
    ASSERT_TRUE(driver_.tap(screen_->buttonTitled("重新支付")));
    EXPECT_EQ(caller_->heard,
              (std::vector<std::string>{"pay -2 '' 0.000000 APP-1", "pay -2 '' 0.000000 APP-1"}));
}

TEST_F(ResultTest, RefreshTurnsAnUnknownPaymentIntoThePlatformsAnswer) {
    answer("消费订单状态查询", ns::Dictionary{{"@请求响应码", "1"},
                                              {"@订单状态", "1"},
                                              {"@银行卡号", "6222021234567890123"},
                                              {"@开户行名称", "演示银行"},
                                              {"@银行卡类型", "1"},
                                              {"@修改时间", "2026-12-29 10:00:00"},
                                              {"@消费金额", "12.3"}});
    open(0, 3);
    ASSERT_TRUE(driver_.tap(screen_->buttonTitled("刷新结果")));
    ASSERT_TRUE(waitFor([&] { return screen_->resultType() == 1; }));
    const auto sent = server_.requests("消费订单状态查询");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].signatureValid);
    EXPECT_EQ(sent[0].fields.get("merchantNo").stringValue(), "P-9");
    const ns::Value& r = sent[0].req;
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"schema", "plugin"},       {"@订单类型", "消费"},    {"@订单号", "SRV-88"},
        {"@商户编号", "P-9"},       {"@商户流水号", "APP-1"}, {"@商户名称", "商户名称"},
        {"@插件版本号", "0.0.1"},   {"@手机类型", "Linux"},   {"@手机设备编号", "EQ-1"},
        {"@手机系统版本号", "6.1"}, {"@位置信息", ""},        {"@经度", "0.000000"},
        {"@纬度", "0.000000"},      {"@IP地址", "10.0.0.2"},  {"@订单状态", "?"}};
    for (const auto& [k, v] : fields) EXPECT_EQ(r[k].stringValue(), v) << k;
    EXPECT_EQ(screen_->itemArray(),
              (std::vector<std::string>{"订单编号 : APP-1", "交易时间 : 2026-12-29 10:00:00",
                                        "付款卡别 : 演示银行 借记卡", "付款卡号 : 622202******0123",
                                        "订单金额 : 12.30元"}));
    EXPECT_EQ(screen_->valueArray()[2], "演示银行 (借记卡)");
    EXPECT_EQ(screen_->rowViews().size(), 5u);
    EXPECT_EQ(titles(), std::vector<std::string>{"签名"});
}

TEST_F(ResultTest, QueryAnswersByCodeAndState) {
    const struct {
        int op;
        std::string code, state;
        int kind;
        std::string firstRow;
    } cases[] = {
        {0, "1", "0", 3, "付款银行卡 : 622202******0123"},
        {0, "1", "3", 2, "失败原因: 订单已关闭"},
        {7, "-6", "", 11, "失败原因: 风控拒绝"},
        {0, "-2", "", 2, "失败原因: 风控拒绝"},
        {3, "1", "0", 10, ""},
        {3, "1", "3", 9, "失败原因: 风控拒绝"},
        {4, "-6", "", 11, "失败原因: 风控拒绝"},
        {4, "-1", "", 9, "失败原因: 订单已关闭"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " " + c.code + "/" + c.state);
        const std::string type = c.op == 3 || c.op == 4 ? "转账还款_订单查询" : "消费订单状态查询";
        answer(type, ns::Dictionary{{"@请求响应码", c.code},
                                    {"@请求响应描述", "风控拒绝"},
                                    {"@订单状态", c.state},
                                    {"@订单描述", "订单已关闭"},
                                    {"@银行卡号", "6222021234567890123"}});
        open(c.op, c.op == 3 || c.op == 4 ? 10 : 3);
        setTransfer();
        server_.clearRequests();
        screen_->checkorderstate();
        ASSERT_TRUE(waitFor([&] { return !server_.requests(type).empty(); }));
        ASSERT_TRUE(waitFor([&] { return screen_->HUD() == nullptr; }));
        driver_.advance(1);
        EXPECT_EQ(screen_->resultType(), c.kind);
        EXPECT_EQ(screen_->itemArray().empty() ? "" : screen_->itemArray()[0], c.firstRow);
    }
}

TEST_F(ResultTest, TransferStateTwoIsPaidAndRefreshesThePayeeBook) {
    answer("转账还款_订单查询",
           ns::Dictionary{
               {"@请求响应码", "1"}, {"@订单状态", "2"}, {"@订单描述", "转账已受理\\n请留意到账"}});
    open(3, 10);
    setTransfer();
    {
        Db db;
        ASSERT_TRUE(db.open());
        Transfer old;
        old.setPayeeAccount("6225880011112222");
        old.setPayeeName("旧名字");
        old.setPayeeOpenBank("旧银行");
        ASSERT_TRUE(db.addBankCardWithTransfer(old, 3));
    }
    screen_->checkorderstate();
    ASSERT_TRUE(waitFor([&] { return screen_->resultType() == 7; }));
    const ns::Value r = server_.requests("转账还款_订单查询")[0].req;
    EXPECT_EQ(r["@订单号"].stringValue(), "TR-5");
    EXPECT_EQ(r["@用户编号"].stringValue(), "7");
    EXPECT_EQ(r["@访问凭证"].stringValue(), "CRED-1");
    EXPECT_EQ(r["prefix"].stringValue(), "interface");
    EXPECT_EQ(PluginShared::shared().currOrderNo, "APP-1");
    EXPECT_EQ(screen_->titleLabel()->text(), "转账已受理\n请留意到账");
    Db db;
    ASSERT_TRUE(db.open());
    const auto book = db.getBankCardListWithAgentNo2("", 3);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 1u);
    EXPECT_EQ((*book)[0].payeeName().value_or(""), "李四");
}

TEST_F(ResultTest, RefreshWithoutAnOrderOrAnswerKeepsTheOutcomeOpen) {
    // No platform order number: nothing is asked about some other order.
    open(0, 3);
    screen_->setPayOrderId("");
    screen_->checkorderstate();
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), ResultViewController::kNoOrderMessage);
    driver_.tapAlertButton("确定");
    // A balance query has no order to ask about.
    open(1, 4);
    screen_->checkorderstate();
    EXPECT_EQ(screen_->HUD(), nullptr);
    // An answer that is not about the order leaves the page unknown.
    server_.on("消费订单状态查询",
               [](const PlatformRequest&) { return PlatformReply::text("<html>busy</html>"); });
    open(0, 3);
    screen_->checkorderstate();
    ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
    EXPECT_EQ(screen_->resultType(), 3);
    EXPECT_EQ(titles(), (std::vector<std::string>{"4008008000", "刷新结果"}));
    EXPECT_EQ(server_.requests("消费订单状态查询").size(), 1u);
}

TEST_F(ResultTest, HotlineShowsTheNumber) {
    open(0, 3);
    ASSERT_TRUE(driver_.tap(screen_->buttonTitled("4008008000")));
    auto* alert = driver_.currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "确定拨打客服电话");
    EXPECT_EQ(alert->message(), "4008008000");
    driver_.tapAlertButton("确定");
    const auto& urls = ui::Application::sharedApplication().openedURLs();
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.back(), "tel://4008008000");
}

TEST_F(ResultTest, PhotosComeFirstAndTheFirstButtonReturnsAfterThem) {
    struct Args {
        std::string order, flag;
        std::size_t types = 0;
    } got;
    core::ScreenRegistry::setWith<ResultViewController::PhotoArgs>(
        core::ScreenName::SalePhotos,
        [&](const ResultViewController::PhotoArgs& a) -> ui::ViewControllerPtr {
            got = Args{a.payOrderId, a.takeForSaleFlag, a.takeTypes.size()};
            return std::make_shared<ui::ViewController>();
        });
    const auto photos = [](ResultViewController& s) {
        s.setTakePhotoInfoArray(ns::Array{ns::Value(ns::Array{ns::Value(1), ns::Value(2)}),
                                          ns::Value(ns::Array{ns::Value("tvp_photo")}),
                                          ns::Value(ns::Array{ns::Value("手持身份证")})});
    };
    const struct {
        int op, kind;
        std::string flag, notice, after, button;
    } cases[] = {
        {0, 1, "sale", "", "支付成功", "签名"},
        {3, 7, "transfer", "转账须知：", "转账信息已提交", "确定"},
        {4, 7, "transfer", "还款须知：", "还款信息已提交", "确定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        open(c.op, c.kind, {"订单编号 : APP-1"}, "支付成功", photos);
        EXPECT_EQ(titles(), std::vector<std::string>{"立即拍照"});
        EXPECT_EQ(driver_.findByText(c.notice.empty() ? "转账须知：" : c.notice) != nullptr,
                  !c.notice.empty());
        ASSERT_TRUE(driver_.tap(screen_->buttonTitled("立即拍照")));
        driver_.advance(1);
        EXPECT_EQ(got.order, "SRV-88");
        EXPECT_EQ(got.flag, c.flag);
        EXPECT_EQ(got.types, 2u);
        ASSERT_EQ(nav_->viewControllers().size(), 2u);
        // The photo screen's way back.
        screen_->setIsTakeFinish(true);
        nav_->popToViewController(screen_.get(), false);
        driver_.advance(1);
        EXPECT_FALSE(screen_->takePhotoInfoArray().has_value());
        EXPECT_EQ(screen_->titleLabel()->text(), c.after);
        EXPECT_EQ(titles(), std::vector<std::string>{c.button});
    }
}

TEST_F(ResultTest, TheInstalledPhotoPageIsTheDocumentPhotosOneAndFinishesThePage) {
    app::registerCardResultScreens();
    open(0, 1, {"订单编号 : APP-1"}, "支付成功", [](ResultViewController& s) {
        s.setTakePhotoInfoArray(ns::Array{ns::Value(ns::Array{ns::Value(1)}),
                                          ns::Value(ns::Array{ns::Value("tvp_photo")}),
                                          ns::Value(ns::Array{ns::Value("手持身份证")})});
    });
    ASSERT_TRUE(driver_.tap(screen_->buttonTitled("立即拍照")));
    driver_.advance(1);
    auto* page = dynamic_cast<photos::TakePhotoView*>(driver_.topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->payOrderId(), "SRV-88");
    EXPECT_EQ(page->takeForSaleFlag(), "sale");
    EXPECT_EQ(page->infoTitleArray().size(), 1u);
    photos::TakePhotoView::setResultScreenFinisher({});
    TolvaneEntry::setScreenFactory("ConfimViewController", {});
}

// ---- the signature ----

// Drawing-area points as pad points: the area starts 24 points in and 48 points down.
ui::Point pad(double x, double y) { return ui::Point{x + 24, y + 48}; }

TEST_F(ResultTest, DrawnSignatureIsUploadedAsItsPointList) {
    answer("订单签名", ns::Dictionary{{"@返回接口类型", "订单签名"}, {"@请求响应码", "0000"}});
    const struct {
        const char* name;
        std::vector<std::pair<ui::Point, ui::Point>> strokes;  // a tap when both are equal
        std::string list;
    } cases[] = {
        {"stroke",
         {{pad(10, 20), pad(30, 40)}},
         "[10.00,20.00,30.00,40.00,30.00,40.00,-1.00,0.00,-1.00,-1.00]"},
        {"tap", {{pad(10, 20), pad(10, 20)}}, "[10.00,20.00,10.00,20.00,-1.00,0.00,-1.00,-1.00]"},
        // Leaving the area ends the stroke in the record too.
        {"lifted outside", {{pad(10, 20), pad(-10, 20)}}, "[10.00,20.00,-1.00,0.00,-1.00,-1.00]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        open(0, 1, {"订单编号 : APP-1"}, "支付成功");
        ASSERT_TRUE(driver_.tap(screen_->buttonTitled("签名")));
        driver_.advance(1);
        SignatureView* sig = screen_->signatureView();
        ASSERT_NE(sig, nullptr);
        EXPECT_TRUE(nav_->isNavigationBarHidden());
        EXPECT_EQ(ui::Application::sharedApplication().statusBarOrientation(),
                  ui::InterfaceOrientation::LandscapeRight);
        for (const auto& [from, to] : c.strokes) {
            if (from == to)
                ASSERT_TRUE(driver_.mouseClick(sig->convertPointToView(from, nullptr)));
            else
                ASSERT_TRUE(driver_.mouseDrag(sig, from, to, 1));
        }
        if (std::string(c.name) == "stroke") {
            ASSERT_TRUE(driver_.mouseDrag(sig, pad(60, 60), pad(200, 120), 12));
            driver_.saveScreenshot("payment-signature-pad");
            // The screenshot's extra stroke goes with a wipe.
            sig->clearBtnClicked();
            ASSERT_TRUE(driver_.mouseDrag(sig, pad(10, 20), pad(30, 40), 1));
        }
        ASSERT_TRUE(driver_.tap(sig->submitBtn()));
        ASSERT_TRUE(waitFor([&] { return !server_.requests("订单签名").empty(); }));
        const ns::Value r = server_.requests("订单签名")[0].req;
        EXPECT_EQ(r["@订单签名"].stringValue(), c.list);
        EXPECT_EQ(r["@订单号"].stringValue(), "APP-1");
        EXPECT_EQ(r["@用户编号"].stringValue(), "7");
        EXPECT_EQ(r["schema"].stringValue(), "oem_personal");
        EXPECT_EQ(r["@经度"].stringValue(), "0.000000");
        EXPECT_EQ(screen_->signatureView(), nullptr);
        EXPECT_FALSE(nav_->isNavigationBarHidden());
        ASSERT_TRUE(waitFor([&] { return driver_.currentAlert() != nullptr; }));
        EXPECT_EQ(driver_.currentAlert()->message(), "交易成功");
        driver_.tapAlertButton("确定");
        driver_.advance(1);
        EXPECT_NE(dynamic_cast<Home*>(nav_->topViewController().get()), nullptr);
        EXPECT_TRUE(caller_->heard.empty());
    }
}

TEST_F(ResultTest, RefusedOrLostSignatureKeepsThePageToSignAgain) {
    const struct {
        const char* name;
        std::function<PlatformReply(const PlatformRequest&)> reply;
        std::string message;
    } cases[] = {
        {"refused",
         [](const PlatformRequest&) {
             return PlatformReply::json(ns::Dictionary{{"@返回接口类型", "订单签名"},
                                                       {"@请求响应码", "0096"},
                                                       {"@请求响应描述", "签名保存失败"}});
         },
         "签名保存失败"},
        {"lost", [](const PlatformRequest&) { return PlatformReply::text("oops", 500); },
         "网络连接失败，请检查您的网络，并稍候再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.on("订单签名", c.reply);
        open(0, 1, {"订单编号 : APP-1"}, "支付成功");
        screen_->complete();
        driver_.advance(1);
        ASSERT_TRUE(driver_.mouseDrag(screen_->signatureView(), pad(10, 20), pad(30, 40), 3));
        screen_->signatureView()->submitBtnClicked();
        ASSERT_TRUE(waitFor([&] {
                        auto* a = driver_.currentAlert();
                        return a && a->message() != "网络连接超时" &&
                               a->message() != "网络请求失败";
                    }) ||
                    driver_.currentAlert());
        // The request layer may show its own alert first; the page's alert follows it.
        while (driver_.currentAlert() && driver_.currentAlert()->message() != c.message)
            driver_.tapAlertButton("确定");
        ASSERT_NE(driver_.currentAlert(), nullptr);
        driver_.tapAlertButton("确定");
        EXPECT_EQ(screen_->HUD(), nullptr);
        EXPECT_EQ(titles(), std::vector<std::string>{"签名"});
        EXPECT_EQ(nav_->topViewController().get(), screen_.get());
        EXPECT_TRUE(caller_->heard.empty());
    }
}

TEST_F(ResultTest, EmptyPadIsRefused) {
    open(0, 1, {}, "支付成功");
    screen_->complete();
    driver_.advance(1);
    SignatureView* sig = screen_->signatureView();
    ASSERT_NE(sig, nullptr);
    sig->submitBtnClicked();
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "签名不能为空，请先签名后再进行操作");
    driver_.tapAlertButton("确定");
    // A wipe empties the pad as well.
    ASSERT_TRUE(driver_.mouseDrag(sig, pad(10, 20), pad(30, 40), 2));
    sig->clearBtnClicked();
    sig->submitBtnClicked();
    ASSERT_NE(driver_.currentAlert(), nullptr);
    EXPECT_EQ(driver_.currentAlert()->message(), "签名不能为空，请先签名后再进行操作");
    EXPECT_EQ(sig->clearSignPath().size(), 1u);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ResultTest, StrokeLeavingTheAreaIsRecordedAsTwoPieces) {
    open(0, 1, {}, "支付成功");
    screen_->complete();
    driver_.advance(1);
    SignatureView* sig = screen_->signatureView();
    ASSERT_NE(sig, nullptr);
    ui::Window& w = driver_.window();
    const auto at = [&](double x, double y) { return sig->convertPointToView(pad(x, y), nullptr); };
    w.sendTouchBegan(at(10, 20));
    w.sendTouchMoved(at(20, 20));
    w.sendTouchMoved(at(-10, 20));  // out of the area
    w.sendTouchMoved(at(30, 20));   // back in
    w.sendTouchEnded(at(40, 20));
    std::vector<ui::Point> expected = {{10, 20}, {20, 20}, {-1, 0}, {30, 20}, {40, 20}, {-1, 0}};
    ASSERT_EQ(sig->signPath().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(sig->signPath()[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(sig->signPath()[i].y, expected[i].y, 1e-6) << i;
    }
    EXPECT_NE(sig->drawImage()->image(), nullptr);
    // The picture handed on is the ink scaled down.
    const auto small =
        sig->scaleToSize(ui::Size{sig->imageWidth() / 2.85, sig->imageHeight() / 2.85});
    ASSERT_NE(small, nullptr);
    EXPECT_NEAR(small->size().width, (568 - 48) / 2.85, 1);
}

struct VoucherLog : ReceiptViewDelegate {
    std::vector<std::string> presses;
    void didSignBtnClicked() override { presses.push_back("sign"); }
    void didFinishBtnClicked() override { presses.push_back("finish"); }
};

TEST(ReceiptViewTest, RowsFinishButtonAndTheSignature) {
    VoucherLog log;
    ui::test::UiDriver driver;
    auto voucher = std::make_shared<ReceiptView>(ui::Rect(0, 0, 320, 480));
    voucher->setDelegate(&log);
    voucher->setKeyArray({"用户名称:", "交易金额:", "交易时间:"});
    voucher->setValueArray({"演示商户", "12.30元", "2026-12-29"});
    auto sign = std::make_shared<ui::Button>(ui::Rect(24, 300, 100, 30));
    auto picture = std::make_shared<ui::ImageView>(ui::Rect(24, 300, 100, 40));
    picture->setHidden(true);
    voucher->setSignBtn(sign);
    voucher->setSignImgView(picture);
    driver.show(voucher);
    voucher->layoutIfNeeded();
    EXPECT_NE(driver.findByText("交易凭证"), nullptr);
    auto* name = dynamic_cast<ui::Label*>(driver.findByText("演示商户"));
    auto* money = dynamic_cast<ui::Label*>(driver.findByText("12.30元"));
    auto* time = dynamic_cast<ui::Label*>(driver.findByText("2026-12-29"));
    ASSERT_TRUE(name && money && time);
    EXPECT_TRUE(name->font().bold);
    EXPECT_TRUE(money->font().bold);
    EXPECT_EQ(money->textColor(), ui::Color::redColor());
    EXPECT_FALSE(time->font().bold);
    ASSERT_TRUE(driver.tap(voucher->finishBtn()));
    voucher->signBtnClicked();
    EXPECT_EQ(log.presses, (std::vector<std::string>{"finish", "sign"}));
    voucher->finishSignWithSignImage(ui::Image::imageNamed("btnRed"));
    EXPECT_TRUE(sign->isHidden());
    EXPECT_FALSE(picture->isHidden());
    EXPECT_NE(picture->image(), nullptr);
}

TEST(SignatureText, PointListsAndTheSignatureDocument) {
    using P = ui::Point;
    EXPECT_EQ(ResultViewController::arr2json({}), "");
    EXPECT_EQ(ResultViewController::arr2json({P{3, 4}}), "[3.00,4.00]");
    EXPECT_EQ(ResultViewController::arr2json({P{12.5, 40}, P{13, 41.25}, P{-1, 0}}),
              "[12.50,40.00,13.00,41.25,-1.00,0.00]");
    EXPECT_EQ(ResultViewController::pathArray2pathJson({P{1, 2}, P{-1, -1}}, {}),
              "{\"finalSignData\":\"[1.00,2.00,-1.00,-1.00]\",\"cleanedSignData\":\"[]\"}");
    EXPECT_EQ(ResultViewController::pathArray2pathJson(
                  {P{1, 2}}, {{P{5, 6}, P{-1, 0}, P{-1, -1}}, {P{7, 8}, P{-1, -1}}}),
              "{\"finalSignData\":\"[1.00,2.00]\",\"cleanedSignData\":\"[[5.00,6.00,-1.00,0.00,"
              "-1.00,-1.00],[7.00,8.00,-1.00,-1.00]]\"}");
}

TEST_F(ResultTest, VoucherRoadReportsTheUploadsOutcome) {
    const struct {
        std::string flag, code;
        bool dialog;
        long answerIndex;
        std::string heard;
        std::size_t uploads;
    } cases[] = {
        {"2", "", false, -1, "pay 1 '' 0.000000 APP-1", 0},
        {"2", "", true, 2, "pay 4 '' 0.000000 APP-1", 0},
        {"0", "1", false, -1, "pay 1 '' 0.000000 APP-1", 1},
        // A refused upload is not reported as signed.
        {"0", "-1", false, -1, "pay -1 '' 0.000000 APP-1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + "/" + c.code);
        server_.clearRequests();
        caller_->heard.clear();
        server_.on("usersign", [code = c.code](const PlatformRequest&) {
            return PlatformReply::json(
                ns::Dictionary{{"@请求类型", "usersign"}, {"@请求响应码", code}});
        });
        open(0, 1, {}, "支付成功");
        TolvaneEntry::pluginParamDict().set("flag", c.flag);
        TolvaneEntry::pluginParamDict().set("isShowDialog", c.dialog);
        screen_->setSignPath({ui::Point{1, 2}, ui::Point{-1, -1}});
        screen_->didFinishBtnClicked();
        if (c.dialog) {
            ASSERT_NE(driver_.currentAlert(), nullptr);
            EXPECT_EQ(driver_.currentAlert()->title(), "是否添加交易描述?");
            driver_.tapAlertButtonAtIndex(c.answerIndex);
        }
        ASSERT_TRUE(waitFor([&] { return !caller_->heard.empty(); }));
        EXPECT_EQ(caller_->heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(server_.requests("usersign").size(), c.uploads);
        if (c.uploads) {
            EXPECT_NE(server_.requests("usersign")[0].body.find("finalSignData"),
                      std::string::npos);
        }
    }
}

}  // namespace
