/*
 * Turns one sales record into a scrolling page of three cards, followed by the buttons its flags
 * call for. cardsFor does the text work without touching a view; viewDidLoad lays its result out
 * from top to bottom, with y as the running position. The record is read while the view loads, so
 * setDict has to come before that. Taps go to submitAction, which picks the next screen by the
 * button's tag and hands it the whole record.
 */
#include "records/XSDetailViewController.h"

#include "core/screens/ScreenRegistry.h"
#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordViews.h"

using namespace core;

namespace records {

namespace {
// Compared with the record's 订单类型 in viewDidLoad: orders of this type do not get the note about
// the POS terminal.
constexpr const char* kPhoneReaderOrder = "Zephra刷";
}  // namespace

XSDetailViewController::XSDetailViewController() { setNavBarBtn_Detegate(this); }

std::vector<XSDetailViewController::Card> XSDetailViewController::cardsFor(
    const ns::Dictionary& record) {
    const ns::Value r(record);
    auto text = [&](const char* key) { return r[key].stringValue(); };
    // Passes the value itself and not its text, so that the helper can tell a null from a string.
    auto orDash = [&](const char* key) { return CommonUtil::getCustomStrForNull(r[key]); };
    Card merchant{"代售商户信息",
                  {{"商户名称：", text("商户名称")}, {"商户编号：", text("商户编号")}}};
    // A 付款卡别 of 1 reads 借记卡 and any other value reads 信用卡. A bank "甲银行" with 1 gives "甲银行(借记卡)".
    Card payer{"付款用户信息",
               {{"付款卡别：", text("付款卡开户行") + "(" +
                                   (r["付款卡别"].intValue() == 1 ? "借记卡" : "信用卡") + ")"},
                {"付款卡号：", CommonUtil::getCryptoCardNo(text("付款卡号"))},
                {"付款金额：", text("付款金额") + "元"}}};
    Card sale{"代售交易信息",
              {{"批次号：", orDash("BPOS批次号")},
               {"凭证号：", orDash("BPOS凭证号")},
               {"终端编号：", orDash("BPOS终端编号")},
               {"交易时间：", text("交易时间")}}};
    // Rows appear in the order they are pushed. An empty commission gets no row, as the label
    // would otherwise show a bare "元".
    if (!text("代售佣金").empty()) sale.rows.push_back({"代售佣金：", text("代售佣金") + "元"});
    sale.rows.push_back({"交易状态：", text("交易状态")});
    // "88" leaves the settlement row out altogether. "2" reads 已结算, and every other value, the
    // empty text included, reads 未结算.
    if (text("结算状态") != "88")
        sale.rows.push_back({"结算状态：", text("结算状态") == "2" ? "已结算" : "未结算"});
    sale.rows.push_back({"财富值抵扣：", orDash("财富值抵扣") + "点"});
    // Rows that appear when the record has text for them, with yuan telling whether the unit is
    // added. A 退款金额 of "12.50" shows as "12.50元"; an empty one adds no row.
    struct Optional {
        const char* label;
        const char* key;
        bool yuan;
    };
    for (const Optional& o :
         {Optional{"退款状态：", "退款状态", false}, Optional{"退款金额：", "退款金额", true},
          Optional{"结算时间：", "结算时间", false}, Optional{"未结算金额：", "未结算金额", true},
          Optional{"预计结算时间：", "预计结算时间", false}})
        if (!text(o.key).empty())
            sale.rows.push_back({o.label, text(o.key) + (o.yuan ? "元" : "")});
    return {merchant, payer, sale};
}

void XSDetailViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 0, app.size.width, app.size.height - 44));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    scrollView_->setShowsVerticalScrollIndicator(false);

    auto top = ui::Image::imageNamed("xsdetailTop");
    auto center = ui::Image::imageNamed("xsdetailCenter");
    auto bottom = ui::Image::imageNamed("xsdetailBottom");
    const ui::Size topSize = top ? top->size() : ui::Size{308.5, 20};
    const ui::Size bottomSize = bottom ? bottom->size() : ui::Size{308.5, 20};
    const ui::Font font = ui::Font::systemFontOfSize(17);
    double y = MarginTop;
    for (const Card& card : cardsFor(dict_)) {
        // The background pieces are collected first and inserted after the labels, since the
        // height of the centre piece is known only once the rows are laid out.
        std::vector<std::shared_ptr<ui::View>> behind;
        auto topView = std::make_shared<ui::ImageView>(
            ui::Rect(5.75, y - 10, topSize.width, topSize.height + 10));
        topView->setImage(top);
        behind.push_back(topView);
        const double y0 = y;
        y += 2;
        auto title = recordLabel(ui::Rect(20, y - 10, topSize.width - 20, 21), card.title, font);
        title->setTextAlignment(ui::TextAlignment::Center);
        scrollView_->addSubview(title);
        y += measure(card.title, font, topSize.width - 20).height;
        for (const auto& [labelText, valueText] : card.rows) {
            auto label = recordLabel(ui::Rect(20, y - 5, 300, 21), labelText, font);
            // The label is measured first because the value starts where it ends. A label 85 wide
            // puts the value at x = 105, and the value may use the rest of the width up to
            // MarginRight.
            const ui::Size ls = measure(labelText, font, 300);
            label->setFrame(ui::Rect(20, y - 5, ls.width, ls.height));
            const double vx = 20 + ls.width;
            const double vw = app.size.width - vx - MarginRight;
            auto value = recordLabel(ui::Rect(vx, y - 5, vw, 21), valueText, font);
            const ui::Size vs = measure(valueText, font, vw);
            value->setFrame(ui::Rect(vx, y - 5, vs.width, vs.height));
            scrollView_->addSubview(label);
            scrollView_->addSubview(value);
            // A value that wraps pushes the next row down by its full height. When the value
            // measures zero, the label's height is used, so the rows do not fall onto one another.
            y += vs.height > 0 ? vs.height : ls.height;
        }
        // The centre piece ends where the bottom one begins. With y0 = 20 and y = 200 it starts at
        // 12, is 178 high and ends at 190, which is y - 10.
        auto centerView =
            std::make_shared<ui::ImageView>(ui::Rect(5.75, y0 - 8, topSize.width, y - (y0 + 2)));
        centerView->setImage(center);
        behind.push_back(centerView);
        auto bottomView = std::make_shared<ui::ImageView>(
            ui::Rect(5.75, y - 10, bottomSize.width, bottomSize.height));
        bottomView->setImage(bottom);
        behind.push_back(bottomView);
        // Each insert at index 0 goes beneath everything already there, so the pieces end up under
        // the text. Going backwards leaves the top piece lowest, then the centre, then the bottom
        // piece.
        for (auto it = behind.rbegin(); it != behind.rend(); ++it)
            scrollView_->insertSubview(*it, 0);
        // With y = 200 and a bottom piece 20 high, that piece ends at 210; y becomes 230 and the
        // next card's top starts at 220, a gap of 10.
        y += bottomSize.height + 10;
    }

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Captures y by reference and places the button at its current value without moving it; the
    // caller adds the 40 points.
    auto addButton = [&](const std::string& titleText, int tag, bool visible) {
        auto button = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 40));
        button->setTitle(titleText);
        button->setTitleColor(ui::Color::whiteColor());
        button->setTag(tag);
        button->setHidden(!visible);
        button->addTarget(
            [weak, this](ui::Control* sender) {
                if (weak.lock()) submitAction(sender);
            },
            ui::ControlEventTouchUpInside);
        scrollView_->addSubview(button);
        return button;
    };
    const ns::Value r(dict_);
    const int buttons = r["显示按钮标识"].intValue();
    if (buttons == 1) {
        // The void button is created hidden and the note takes its place. The 40 points are used
        // up even when the order type leaves the note out.
        addButton("撤销交易", kVoidTag, false);
        if (r["订单类型"].stringValue() != kPhoneReaderOrder) {
            auto note = recordLabel(ui::Rect(10, y, 300, 40), "*如需撤销交易，请在POS终端操作！");
            scrollView_->addSubview(note);
        }
        y += 40;
    } else if (buttons != 0) {
        addButton(buttons == 2 ? "退款" : "", kRefundTag, true);
        y += 40;
    }
    // Tested apart from 显示按钮标识, so this button can stand directly below a refund button.
    if (r["可加急结算标识"].intValue() == 1) {
        addButton("加急结算", kUrgentTag, true);
        y += 40;
    }
    // Leaves 55 points below the last block, so that it can be scrolled clear of the screen's
    // edge.
    scrollView_->setContentSize(ui::Size{320, y + 55});
    view()->addSubview(scrollView_);
    CustomDrawView();
}

// Any tag other than kUrgentTag leads to SaleRefund, so a button with a new action needs its own
// case here.
void XSDetailViewController::submitAction(ui::Control* sender) {
    if (!sender) return;
    auto screen = ScreenRegistry::make(
        sender->tag() == kUrgentTag ? ScreenName::UrgentSettlement : ScreenName::SaleRefund, dict_);
    if (auto* nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void XSDetailViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
