/*
 * Draws the home screen in code as regions stacked from the top, and runs it from requests whose
 * replies come back through onApiSucess. Taps push a screen at once or send a request whose reply
 * decides which screen to push. The home refresh feeds the shared state: refreshAnswer writes its
 * row to Global and to a few members, and later taps and redraws read it from there. Button and
 * notification callbacks hold a weak reference to the screen and lock it for the call, since they
 * may outlive it.
 */
#include "app/ViewController.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "app/AppServices.h"
#include "app/TerminalBinding.h"
#include "core/request/RequestEnvelope.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/CMNVerifyViewController.h"
#include "merchant/ChangeMerchantNameViewController.h"
#include "merchant/TaskCentViewController.h"
#include "payment/MposServiceViewController.h"
#include "payment/WebForPluginViewViewController.h"
#include "photos/UploadQueueViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/NavigationController.h"
#include "reader/screens/DeviceManagerViewController.h"
#include "records/AboutUsViewController.h"
#include "records/CaiFuZhiViewController.h"
#include "records/ConcernUsViewController.h"
#include "records/KRWebViewViewController.h"
#include "records/MsglistViewController.h"
#include "records/SZMXViewController.h"
#include "records/TXKmanagerViewController.h"
#include "records/UpdatePwdViewController.h"
#include "records/XSEDViewController.h"
#include "records/XSlistViewController.h"
#include "transfer/AccountViewController.h"
#include "transfer/TQHKViewController.h"
#include "urgent/KeJiajiViewController.h"
#include "widgets/CustomAlertView.h"

using namespace core;
using namespace merchant;
using namespace payment;
using namespace photos;
using namespace reader;
using namespace records;
using namespace transfer;
using namespace widgets;

namespace app {

namespace {

const ui::Color kPanelColor = ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255);

ui::Size imageSize(const ui::ImagePtr& image, ui::Size fallback) {
    return image ? image->size() : fallback;
}

// Missing or null reads as "".
std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

using app::flagValue;

// States of the refresh row's flags.
constexpr const char* kUrgentOffered = "1";      // "可加急结算标识"
constexpr const char* kNoBluetoothReader = "0";  // "MPOS绑定状态"
constexpr const char* kWithdrawalBlocked = "1";  // "是否限制提现"
constexpr int kUnread = 1, kAllRead = 0;         // "未读系统消息标识"
// With no reader bound and this login check flag ("@审核标识"), binding is offered at once.
constexpr int kNoReaders = 0;
constexpr int kCheckFlagOffersBinding = 1;
// Buttons of the two-button questions.
constexpr long kLogoutConfirmIndex = 1;  // "取消", "确定"
// The agreeing button sits at index 0 here but at index 1 in the logout question, so the two
// constants can't be swapped or merged.
constexpr long kBindReaderNowIndex = 0;  // "是", "否"

// Shown on a strip button whose artwork is missing, so that it can still be found and tapped.
const char* stripTitle(int tag) {
    // The tags are the ones bottomBtnAction switches on, so a title and its action have to change
    // together.
    switch (tag) {
        case 2:
            return "设备管理";
        case 3:
            return "财富值";
        case 4:
            return "常见问题";
        case 5:
            return "关于我们";
        case 6:
            return "客服热线";
        case 7:
            return "修改密码";
        case 8:
            return "消息";
        case 9:
            return "退出";
        case 10:
            return "上传队列";
        case 12:
            return "小票名称";
        case 13:
            return "收支明细";
        case 15:
            return "账户";
        default:
            return "";
    }
}

void showCustomAlert(std::shared_ptr<CustomAlertView> alert) { alert->show(); }

}  // namespace

// The home screen's policy opens the store page instead of the reply's address, ends the
// application on a refused check and speaks up when nothing newer exists.
ViewController::ViewController()
    : versionCheck_({.address = VersionCheck::UpdateAddress::StorePage,
                     .refusal = VersionCheck::Refusal::EndsApplication,
                     .saysUpToDate = true,
                     .forcedButtonTitle = "更新"}) {
    // Has to be in place before the first request goes out, which happens as early as
    // viewWillAppear.
    setHttpResponse_Delegate(this);
}

// The observer is registered under this object's raw address, so it must be removed before that
// address goes stale.
ViewController::~ViewController() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

// Null for an unknown key and before drawTopView has filled the map, so callers test the result.
ui::Label* ViewController::panelLabel(const std::string& key) const {
    const auto it = panelLabels_.find(key);
    return it == panelLabels_.end() ? nullptr : it->second.get();
}

// ---- life cycle ----

void ViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    view()->setBackgroundColor(ui::Color::colorWithRed(0.93, 0.94, 0.96));
    // Each draw call returns the y at which the next region starts, so these three calls can't
    // change places.
    double y = drawNavView(0);
    y = drawTopView(y);
    drawCenterView(y);
    // weak_from_this gives an empty reference unless a shared_ptr owns the screen; the callbacks
    // would then do nothing. Inside the block, alive keeps the screen from being destroyed while
    // updateMsgStatus runs.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ns::NotificationCenter::defaultCenter().addObserver(this, "newmsg",
                                                        [weak, this](const ns::Notification& n) {
                                                            if (auto alive = weak.lock())
                                                                updateMsgStatus(n.userInfo);
                                                        });
    // Asked here and not in viewWillAppear, so that coming back from another screen doesn't repeat
    // the question.
    if (ns::Value(posCount_).intValue() == kNoReaders &&
        Global::getCheckFlag() == kCheckFlagOffersBinding)
        posBingAlert();
}

void ViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    // The flag is cleared once it is used, so setting it leads to this request on one appearance
    // and not on the ones after.
    if (Global::getIsDisplayTradeListIcon()) {
        req_updateHomeInfo();
        Global::setIsDisplayTradeListIcon(false);
    }
    // The labels are first filled from what Global already holds, then leftBtnAction asks for
    // fresh values. The panel so shows the last known figures while the request runs.
    updateUserInfo();
    updateHomeView();
    leftBtnAction();
}

void ViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void ViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    // The hidden state belongs to the navigation controller and not to this screen, so without
    // this the next screen would come up without its bar.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void ViewController::viewDidDisappear(bool animated) {
    UIViewControllerForTVP::viewDidDisappear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void ViewController::viewDidLayoutSubviews() { app::alignWithTopLayoutGuide(*this); }

// ---- regions ----

double ViewController::drawNavView(double y) {
    const double width = ui::Screen::mainScreen().applicationFrame().width();
    auto navImage = ui::Image::imageNamed("navBg");
    const double height = imageSize(navImage, {width, 44}).height;
    auto nav = std::make_shared<ui::View>(ui::Rect(0, y, width, height));
    nav->setBackgroundColor(navImage ? ui::Color::colorWithPatternImage(navImage)
                                     : ui::Color::colorWithRed(0.8, 0.1, 0.1));
    view()->addSubview(nav);

    auto logoImage = ui::Image::imageNamed("indexLogo");
    const ui::Size logo = imageSize(logoImage, {80, 30});
    auto logoView = std::make_shared<ui::ImageView>(
        ui::Rect(10, (height - logo.height) / 2, logo.width, logo.height));
    logoView->setImage(logoImage);
    nav->addSubview(logoView);

    auto btnImage = ui::Image::imageNamed("pos_home_nav_btn");
    const ui::Size btn = imageSize(btnImage, {50, 30});
    auto refresh = std::make_shared<ui::Button>(
        ui::Rect(width - 10 - btn.width, (height - btn.height) / 2, btn.width, btn.height));
    refresh->setBackgroundImage(btnImage);
    refresh->setTitle("刷新");
    refresh->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    refresh->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) leftBtnAction();
        },
        ui::ControlEventTouchUpInside);
    nav->addSubview(refresh);
    // The last 5 is the gap below the region. From y 0 with no artwork the height is 44, and the
    // panel starts at 49.
    return y + height + 5;
}

// Builds four rows, each with a title on the left. Rows 0 to 2 also get a value on the right, row
// 1 the urgent button and row 3 the detail button. Returns the y just below the last row.
double ViewController::drawTopView(double y) {
    const double width = ui::Screen::mainScreen().applicationFrame().width() - 10;
    const char* titles[4] = {"商户编号：", "待结算货款：", "可提取货款：", "财富值"};
    // The two amounts are only initial texts: viewWillAppear calls updateHomeView, which
    // overwrites both.
    const std::string rightTexts[3] = {Global::getUserGid(), "1000元", "2000元"};
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    for (int i = 0; i < 4; ++i) {
        // The rows follow one another without a gap, so the top, centre and bottom pieces join
        // into a single panel.
        const char* imageName =
            i == 0 ? "pos_home_txt_top" : (i == 3 ? "pos_home_txt_bottom" : "pos_home_txt_center");
        auto bgImage = ui::Image::imageNamed(imageName);
        const double height = imageSize(bgImage, {width, 40}).height;
        auto row = std::make_shared<ui::View>(ui::Rect(5, y, width, height));
        row->setBackgroundColor(ui::Color::clearColor());
        auto bg = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, height));
        bg->setImage(bgImage);
        if (!bgImage) bg->setBackgroundColor(ui::Color::whiteColor());
        row->addSubview(bg);

        auto styled = [](const std::shared_ptr<ui::Label>& l) {
            l->setFont(ui::Font::systemFontOfSize(16));
            l->setTextColor(kPanelColor);
            l->setBackgroundColor(ui::Color::clearColor());
        };
        auto left = std::make_shared<ui::Label>(ui::Rect(5, (height - 21) / 2, 150, 21));
        styled(left);
        left->setText(titles[i]);
        row->addSubview(left);
        panelLabels_["leftLbl_" + std::to_string(i)] = left;

        if (i < 3) {
            auto right =
                std::make_shared<ui::Label>(ui::Rect(width - 5 - 180, (height - 21) / 2, 180, 21));
            styled(right);
            right->setTextAlignment(ui::TextAlignment::Right);
            right->setText(rightTexts[i]);
            row->addSubview(right);
            // Kept by key so that a label can be found after drawing; updateUserInfo reaches the
            // merchant number as "rightLbl_0".
            panelLabels_["rightLbl_" + std::to_string(i)] = right;
            // Row 1 is the amount awaiting settlement and row 2 the amount ready to withdraw.
            // updateHomeView relies on this pairing, so it has to follow any change in the order
            // of the titles.
            if (i == 1) lbl4_ = right;
            if (i == 2) lbl5_ = right;
        }
        auto btnImage = ui::Image::imageNamed("pos_home_btn");
        // Small enough to leave the amounts readable.
        const ui::Size btn{60, 26};
        if (i == 1) {
            // The button lies over the left part of the amount label. The label spans width - 185
            // to width - 5 and is right-aligned, the button width - 155 to width - 95, which
            // leaves 90 points for the amount.
            jiajiBtn_ = std::make_shared<ui::Button>(
                ui::Rect(width - 150 - 5, (height - btn.height) / 2, btn.width, btn.height));
            jiajiBtn_->setBackgroundImage(btnImage);
            jiajiBtn_->setTitle("可加急");
            jiajiBtn_->setTitleColor(kPanelColor);
            jiajiBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(12));
            jiajiBtn_->addTarget(
                [weak, this](ui::Control*) {
                    if (auto alive = weak.lock()) kejiaji();
                },
                ui::ControlEventTouchUpInside);
            row->addSubview(jiajiBtn_);
        }
        if (i == 3) {
            auto detail = std::make_shared<ui::Button>(
                ui::Rect(width - 5 - btn.width, (height - btn.height) / 2, btn.width, btn.height));
            detail->setBackgroundImage(btnImage);
            detail->setTitle("明细");
            detail->setTitleColor(kPanelColor);
            detail->titleLabel()->setFont(ui::Font::systemFontOfSize(12));
            detail->addTarget(
                [weak, this](ui::Control*) {
                    if (auto alive = weak.lock()) caifuzhiListAction();
                },
                ui::ControlEventTouchUpInside);
            row->addSubview(detail);
        }
        view()->addSubview(row);
        y += height;
    }
    return y;
}

// Places the strip first, measured from the bottom edge, because the main buttons share out the
// height left between y and the strip's top. Returns that top.
double ViewController::drawCenterView(double y) {
    const double width = ui::Screen::mainScreen().applicationFrame().width();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();

    // Feature strip at the bottom.
    auto stripImage = ui::Image::imageNamed("pos_home_bottombg");
    const double stripHeight = imageSize(stripImage, {width, 49}).height;
    // A view 568 high with the fallback strip of 49 gives 519, or 499 when the 20 points below are
    // taken off as well.
    double stripTop = view()->frame().height() - stripHeight;
    // A full-screen system's view reaches under the status bar only when it is as high as the
    // screen.
    if (app::isFullScreenSystem() &&
        view()->frame().height() >= ui::Screen::mainScreen().bounds().height())
        stripTop -= 20;
    auto strip = std::make_shared<ui::ImageView>(ui::Rect(0, stripTop, width, stripHeight));
    strip->setImage(stripImage);
    // An image view ignores touches by default and shuts its subviews off from them too, so
    // without this neither the strip's buttons nor the end pieces would react.
    strip->setUserInteractionEnabled(true);
    view()->addSubview(strip);
    auto leftImage = ui::Image::imageNamed("pos_home_bottomleft");
    auto rightImage = ui::Image::imageNamed("pos_home_bottomright");
    // A missing end piece counts as 0 wide: the scroll view takes over its room, and no tap area
    // is made for it.
    const double leftWidth = imageSize(leftImage, {0, 0}).width;
    const double rightWidth = imageSize(rightImage, {0, 0}).width;
    auto scroll = std::make_shared<ui::ScrollView>(
        ui::Rect(leftWidth, 0, width - leftWidth - rightWidth, stripHeight));
    // The end pieces point along the strip: a tap on one turns it a visible width that way.
    auto endPiece = [&](const ui::ImagePtr& image, double x, double w, double direction) {
        auto end = std::make_shared<ui::ImageView>(image);
        end->setFrame(ui::Rect(x, 0, w, stripHeight));
        end->setContentMode(ui::ContentMode::Center);
        end->setUserInteractionEnabled(true);
        // The end piece must not keep the scroll view alive through its gesture; a tap after the
        // scroll view is gone does nothing.
        std::weak_ptr<ui::ScrollView> weakScroll = scroll;
        end->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [weakScroll, direction](ui::GestureRecognizer*) {
                auto s = weakScroll.lock();
                if (!s) return;
                ui::Point o = s->contentOffset();
                // The clamp stops a turn at the ends of the content. With a visible width of 300
                // and a largest offset of 450, two taps on the right piece go from 0 to 300 and
                // then to 450, not 600.
                o.x = std::clamp(o.x + direction * s->bounds().width(), s->minimumContentOffset().x,
                                 s->maximumContentOffset().x);
                s->setContentOffset(o, true);
            }));
        strip->addSubview(end);
    };
    if (leftImage) endPiece(leftImage, 0, leftWidth, -1);
    if (rightImage) endPiece(rightImage, width - rightWidth, rightWidth, 1);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setBackgroundColor(ui::Color::clearColor());
    strip->addSubview(scroll);
    double x = 6;
    for (int tag : kStripTags) {
        const std::string name = "pos_home_b_" + std::to_string(tag);
        auto image = ui::Image::imageNamed(name);
        const ui::Size size = imageSize(image, {64, 36});
        auto button = std::make_shared<ui::Button>(
            ui::Rect(x, (stripHeight - size.height) / 2, size.width, size.height));
        button->setTag(tag);
        button->setBackgroundImage(image);
        // The pressed artwork has the same name with "ed" added, so tag 2 uses "pos_home_b_2" and
        // "pos_home_b_2ed".
        button->setBackgroundImage(ui::Image::imageNamed(name + "ed"), ui::ControlStateHighlighted);
        if (!image) {
            button->setTitle(stripTitle(tag));
            button->setTitleColor(kPanelColor);
            button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
        }
        // The tag is captured by value, as the loop variable no longer exists when the tap comes.
        button->addTarget(
            [weak, this, tag](ui::Control*) {
                if (auto alive = weak.lock()) bottomBtnAction(tag);
            },
            ui::ControlEventTouchUpInside);
        scroll->addSubview(button);
        // The first button made carries the new-message badge, whatever its tag, so the first
        // entry of kStripTags decides where the badge appears.
        if (!msgBarBtn_) msgBarBtn_ = button;
        x += size.width + 10;
    }
    // x now stands 10 past the last button. Three buttons of the fallback width 64 give 6 + 3 * 74
    // = 228; content wider than the scroll view is what makes the strip scroll.
    scroll->setContentSize({x, stripHeight});

    // Main buttons between the panel and the strip.
    auto region = std::make_shared<ui::View>(ui::Rect(0, y, width, stripTop - y));
    region->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(region);
    // One image sets the size for all six buttons, which keeps the grid even although each button
    // has its own artwork.
    const ui::Size size = imageSize(ui::Image::imageNamed("pos_home_1"), {90, 90});
    // The free space is split into equal gaps, four across and three down. A width of 320 with
    // buttons 90 wide gives (320 - 270) / 4 = 12.5.
    const double gapX = (width - 3 * size.width) / 4;
    const double gapY = (region->frame().height() - 2 * size.height) / 3;
    for (int tag = 0; tag < 6; ++tag) {
        // Tags run along the rows: tag 4 falls in column 1 of row 1, the middle of the lower row.
        const int col = tag % 3, rowIndex = tag / 3;
        const std::string name = "pos_home_" + std::to_string(tag);
        auto button = std::make_shared<ui::Button>(ui::Rect(gapX + col * (size.width + gapX),
                                                            gapY + rowIndex * (size.height + gapY),
                                                            size.width, size.height));
        button->setTag(tag);
        button->setBackgroundImage(ui::Image::imageNamed(name));
        button->setBackgroundImage(ui::Image::imageNamed(name + "ed"), ui::ControlStateHighlighted);
        button->addTarget(
            [weak, this, tag](ui::Control*) {
                if (auto alive = weak.lock()) bottomBarAction(tag);
            },
            ui::ControlEventTouchUpInside);
        region->addSubview(button);
        auto badge = std::make_shared<ui::ImageView>(ui::Rect(215, 35, 32, 25));
        badge->setImage(ui::Image::imageNamed("Zintra"));
        badge->setHidden(true);
        region->addSubview(badge);
        jiajiBg_ = badge;
        // Tag 5 opens the task centre, so its button carries the task count. The bubble has no
        // picture or number until setIconNumber finds a count to show.
        if (tag == 5) {
            imgIconNumberBg_ = std::make_shared<ui::ImageView>(ui::Rect(-5, -5, 32, 25));
            imgIconNumberBg_->setHidden(true);
            button->addSubview(imgIconNumberBg_);
        }
    }
    return stripTop;
}

// ---- requests ----

void ViewController::leftBtnAction() {
    // Runs on each appearance as well as on a tap of the refresh button. The reply reaches
    // refreshAnswer by way of onApiSucess.
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("BPOS_商户_刷新首页");
    // The value "?" asks for that output in the reply.
    dict.set("@@结果集1", "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_商户_刷新首页"));
}

// Sends the same request as leftBtnAction, but through HUDHideWithHTTPReq. Both replies carry the
// same type and are handled alike, so a change to the request belongs in both methods.
void ViewController::req_updateHomeInfo() {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("BPOS_商户_刷新首页");
    dict.set("@@结果集1", "?");
    HUDHideWithHTTPReq(requestConnForReturnDict(dict, "BPOS_商户_刷新首页"));
}

// TerminalBinding both prepares the request and reads its reply, so the output names stay in one
// place; this screen only passes the reply on.
void ViewController::req_Banding() {
    ns::Dictionary dict =
        TerminalBinding::request(core::RequestEnvelope::sessionRequest("BPOS_设备绑定列表"));
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_设备绑定列表"));
}

void ViewController::req_checkVersion() {
    ns::Dictionary dict =
        VersionCheck::request(core::RequestEnvelope::sessionRequest("版本号检查更新"));
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "版本号检查更新"));
}

void ViewController::req_list() {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("BPOS_提取货款");
    // Sends "guide" when the guide's "key3" says exactly that, and "no" for a missing or different
    // value.
    dict.set("@备注1", Global::getGuide()["key3"].str() == "guide" ? "guide" : "no");
    for (const char* key : {"@可提现金额", "@@结果集1", "@@结果集2", "@是否需要拍照"})
        dict.set(key, "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "BPOS_提取货款"));
}

// Asks how the last change of the receipt name was judged. The reply decides in onApiSucess
// whether the change form or the review screen opens.
void ViewController::req_changeMerchantNameResule() {
    ns::Dictionary dict = core::RequestEnvelope::sessionRequest("NPOS_小票名称修改结果");
    for (const char* key : {"@审核结果", "@审核结果描述", "@审核时间", "@旧小票名称", "@新小票名称",
                            "@照片URL", "@@结果集1"})
        dict.set(key, "?");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "NPOS_小票名称修改结果"));
}

// ---- buttons ----

void ViewController::push(const ui::ViewControllerPtr& vc, bool animated) {
    // Without a navigation controller the new screen is simply let go, so the button handlers need
    // no test of their own.
    if (auto* nav = navigationController()) nav->pushViewController(vc, animated);
}

void ViewController::bottomBtnAction(int tag) {
    switch (tag) {
        case 1:
            req_checkVersion();
            break;
        case 2:
            push(std::make_shared<DeviceManagerViewController>());
            break;
        case 3:
            push(std::make_shared<CaiFuZhiViewController>());
            break;
        case 4:
            push(std::make_shared<WebForPluginViewViewController>("常见问题", 0));
            break;
        case 5:
            push(std::make_shared<AboutUsViewController>());
            break;
        case 6:
            hotlineView_ = app::callServiceHotline(*view());
            break;
        case 7:
            push(std::make_shared<UpdatePwdViewController>());
            break;
        case 8:
            push(std::make_shared<MsglistViewController>());
            break;
        case 9:
            rightBtnAction();
            break;
        case 10:
            uploadQueue();
            break;
        case 11:
            push(std::make_shared<ConcernUsViewController>());
            break;
        case 12:
            req_changeMerchantNameResule();
            break;
        case 13: {
            auto vc = std::make_shared<SZMXViewController>();
            // One screen class serves two lists, told apart by this type; caifuzhiListAction
            // passes the other one.
            vc->setType("BPOS_商户_收支明细");
            push(vc);
            break;
        }
        case 14:
            push(std::make_shared<KRWebViewViewController>());
            break;
        case 15:
            push(std::make_shared<AccountViewController>());
            break;
        default:
            break;
    }
}

void ViewController::bottomBarAction(int tag) {
    switch (tag) {
        // The status comes from the last refresh, and only "0" blocks. A missing status is stored
        // as an empty text and lets the screen open.
        case 0:
            if (MPOSisLoad_.str() == kNoBluetoothReader)
                CommonUtil::commonAlert("", "您目前尚未绑定MPOS，请到pos管理中绑定后再进行操作！");
            else
                push(std::make_shared<MposServiceViewController>());
            break;
        case 1:
            // With the block on, no withdrawal request is sent. The alert's answer arrives in
            // alertView, which recognises it by kTaskAlertTag and opens the task centre.
            if (xianzhitixianFlag_.str() == kWithdrawalBlocked) {
                auto alert = std::make_shared<ui::AlertView>(
                    "提示", "您有未处理任务，请先到“任务中心”完成后再进行操作。", this, "取消",
                    std::vector<std::string>{"确定"});
                alert->setTag(kTaskAlertTag);
                alert->show();
            } else {
                req_list();
            }
            break;
        case 2:
            push(std::make_shared<XSlistViewController>());
            break;
        case 3:
            push(std::make_shared<XSEDViewController>());
            break;
        case 4: {
            auto vc = std::make_shared<TXKmanagerViewController>();
            vc->setIsLoadList(true);
            push(vc);
            break;
        }
        case 5:
            push(std::make_shared<TaskCentViewController>());
            break;
        default:
            break;
    }
}

void ViewController::kejiaji() { push(std::make_shared<urgent::KeJiajiViewController>()); }

void ViewController::caifuzhiListAction() {
    auto vc = std::make_shared<SZMXViewController>();
    vc->setType("商户_财富值明细");
    push(vc);
}

// Asks first, and does nothing on "取消" or when the screen has gone in the meantime. The logout
// runs before the pop, so the root screen comes up with the session already ended.
void ViewController::rightBtnAction() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    showCustomAlert(std::make_shared<CustomAlertView>(
        "提示", "是否退出登录", nullptr, "取消", "确定", [weak](long index) {
            auto self = weak.lock();
            if (!self || index != kLogoutConfirmIndex) return;
            Global::logout();
            if (auto* nav = self->navigationController())
                nav->popToRootViewControllerAnimated(true);
        }));
}

void ViewController::posBingAlert() {
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    showCustomAlert(std::make_shared<CustomAlertView>(
        "提示", "您尚未绑定POS，是否现在绑定", nullptr, "是", "否", [weak](long index) {
            if (index != kBindReaderNowIndex) return;
            // The weak reference is to the base class, so a cast is needed to reach req_Banding.
            // An expired reference gives null here, and the answer is dropped.
            if (auto self = std::dynamic_pointer_cast<ViewController>(weak.lock()))
                self->req_Banding();
        }));
}

// Reads the stored queue as text, entries parted by ';', and hands the list to the queue screen.
// Empty content gives an empty list, and the screen opens all the same.
void ViewController::uploadQueue() {
    const std::string content = readFile("upPhotos.plist");
    ns::Array entries;
    std::set<std::string> seen;
    std::stringstream in(content);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        if (entry.empty()) continue;
        // The part before the first ',' is the entry's name, or the whole entry if it has no
        // comma. The first entry of a name wins: "a,1;b,2;a,3;" leaves "a,1" and "b,2".
        const std::string name = entry.substr(0, entry.find(','));
        if (!seen.insert(name).second) continue;
        entries.push_back(ns::Value(entry));
    }
    auto vc = std::make_shared<UploadQueueViewController>();
    vc->setParamDict(ns::Dictionary{{"fromBtnshangchuanduilie", "1"}});
    vc->setUploadQueueArray(std::move(entries));
    push(vc);
}

// ---- state on the screen ----

void ViewController::updateUserInfo() {
    const ns::Value& flags = Global::getUserInfoFlagDict();
    userInfo_[0] = Global::getLoginName();
    userInfo_[1] = CommonUtil::getCryptoMobileNumber(Global::getLoginMobile());
    userInfo_[2] = Global::getUserGid();
    // Values of 120 and 80 read "120点/可用80点"; a missing value leaves just its unit.
    userInfo_[3] = text(flags["财富值"]) + "点/可用" + text(flags["可用财富值"]) + "点";
    if (auto* gid = panelLabel("rightLbl_0")) gid->setText(Global::getUserGid());
}

void ViewController::updateHomeView() {
    // Reads the flags from Global and not from a reply, so the same code serves a plain appearance
    // and a finished refresh.
    const ns::Value& flags = Global::getUserInfoFlagDict();
    if (lbl4_) lbl4_->setText(flags["待结算货款"].stringValue() + "元");
    if (lbl5_) lbl5_->setText(flags["可提取货款"].stringValue() + "元");
    const int unread = flagValue(ns::Value(text(flags["未读系统消息标识"])));
    // Any other value posts nothing and leaves the badge as it was. The state goes out as a
    // notification, which reaches this screen's own updateMsgStatus through the observer set in
    // viewDidLoad.
    if (unread == kUnread || unread == kAllRead)
        ns::NotificationCenter::defaultCenter().postNotification(
            "newmsg", ns::Value(ns::Dictionary{{"msg_status", unread == kUnread}}));
}

void ViewController::updateMsgStatus(const ns::Value& userInfo) {
    if (!msgBarBtn_) return;
    // Old badges go first, so repeated notifications don't pile them up. viewWithTag tests the
    // button itself too; the break keeps the loop from running forever should the button's own tag
    // equal kMsgBadgeTag.
    while (ui::View* old = msgBarBtn_->viewWithTag(kMsgBadgeTag)) {
        if (old == msgBarBtn_.get()) break;
        old->removeFromSuperview();
    }
    if (userInfo["msg_status"].intValue() == kUnread) {
        auto image = ui::Image::imageNamed("msgnew");
        auto badge = std::make_shared<ui::ImageView>(image);
        badge->setFrame(
            ui::Rect(0, 0, image ? image->size().width : 10, image ? image->size().height : 10));
        if (!image) badge->setBackgroundColor(ui::Color::redColor());
        badge->setTag(kMsgBadgeTag);
        msgBarBtn_->addSubview(badge);
    }
}

void ViewController::setIconNumber() {
    // The bubble doesn't exist before drawCenterView has run.
    if (!imgIconNumberBg_) return;
    if (tradeListCount_ < 1) {
        imgIconNumberBg_->setHidden(true);
        return;
    }
    // More digits get a wider picture placed further left. A count of 7 uses the first image at x
    // 12, 24 wide; 42 the second at x 8, 24 wide; 120 the second at x 4, 26 wide.
    const char* image = tradeListCount_ < 10 ? "tvp_icon_1.png" : "tvp_icon_2.png";
    const double x = tradeListCount_ < 10 ? 12 : (tradeListCount_ < 100 ? 8 : 4);
    const double w = tradeListCount_ < 100 ? 24 : 26;
    imgIconNumberBg_->setImage(ui::Image::imageNamed(image));
    imgIconNumberBg_->setFrame(ui::Rect(x, 0, w, 20));
    imgIconNumberBg_->setHidden(false);
    if (!numberLbl_) {
        numberLbl_ = std::make_shared<ui::Label>();
        numberLbl_->setBackgroundColor(ui::Color::clearColor());
        numberLbl_->setTextColor(ui::Color::whiteColor());
        numberLbl_->setFont(ui::Font::boldSystemFontOfSize(14));
        numberLbl_->setTextAlignment(ui::TextAlignment::Center);
    }
    // The label is made once and kept, while drawCenterView makes a new bubble each time it runs,
    // so the label may have to move over from an older one.
    if (numberLbl_->superview() != imgIconNumberBg_.get()) {
        numberLbl_->removeFromSuperview();
        imgIconNumberBg_->addSubview(numberLbl_);
    }
    numberLbl_->setFrame(ui::Rect(0, 0, w, 20));
    numberLbl_->setText(std::to_string(tradeListCount_));
}

// ---- answers ----

void ViewController::refreshAnswer(const ns::Value& answer) {
    const ns::Value& rows = answer["@@结果集1"];
    // A reply without rows changes nothing, and the state of the last refresh stays in force.
    if (!rows.array() || rows.count() == 0) return;
    const ns::Value row = rows[std::size_t(0)];
    const bool urgent = text(row["可加急结算标识"]) == kUrgentOffered;
    // Only "1" shows the urgent button; a missing flag hides it.
    if (jiajiBtn_) jiajiBtn_->setHidden(!urgent);
    if (jiajiBg_) jiajiBg_->setHidden(!urgent);
    MPOSisLoad_ = ns::Value(text(row["MPOS绑定状态"]));
    const std::string bubble = text(row["气泡提示语"]);
    if (!bubble.empty()) UIAlert_util("", bubble);
    Global::setNeedPhotoFlag(row["上传必要照片标识"]);
    Global::setNewtieFlag(row["提升额度标识"].isNil() ? 0 : flagValue(row["提升额度标识"]));
    // Has to come before updateHomeView, which reads this row back from Global; the other way
    // round the labels would show the previous figures.
    Global::setUserInfoFlagDict(row);
    const std::string retake = text(row["重拍照片"]);
    // An empty value is replaced by "全部" before it is stored, so readers of Global don't meet an
    // empty text. The photo address below gets "0" in the same way.
    Global::setReTakePhotosStr(retake.empty() ? std::string("全部") : retake);
    const std::string photos = text(row["照片中间URL"]);
    Global::setPhotosURLStr(photos.empty() ? std::string("0") : photos);
    Global::setCheckTakePhotoTypeStr(row["验证拍照类型"].stringValue());
    updateHomeView();
    tradeListCount_ = row["任务个数"].isNil() ? 0 : flagValue(row["任务个数"]);
    // Uses tradeListCount_, so it has to follow the line that sets it.
    setIconNumber();
    const ns::Value& limit = row["是否限制提现"];
    // Stored as text because bottomBarAction compares it with "1". A missing limit becomes "0",
    // which lets withdrawals go on.
    xianzhitixianFlag_ = ns::Value(limit.isNilOrNull() ? std::string("0") : limit.stringValue());
    Global::setTieJinDu(
        ns::Value(row["提额进度"].isNil() ? std::string() : row["提额进度"].stringValue()));
}

void ViewController::onApiSucess(const ns::Dictionary& answerDict, const ns::Dictionary&) {
    const ns::Value answer(answerDict);
    const std::string type = response::type(answer);
    // These two replies deal with refusals in their own way, with their own tagged alerts, so they
    // are taken out before answerAccepted.
    if (type == "版本号检查更新") {
        versionCheck_.answer(answer, this);
        return;
    }
    if (type == "BPOS_设备绑定列表") {
        TerminalBinding::answer(answer, navigationController(), this);
        return;
    }
    // Replies of other types are left alone before answerAccepted is asked about them.
    if (type != "BPOS_商户_刷新首页" && type != "BPOS_提取货款" && type != "NPOS_小票名称修改结果")
        return;
    if (!answerAccepted(answer)) return;
    if (type == "BPOS_商户_刷新首页") {
        refreshAnswer(answer);
    } else if (type == "BPOS_提取货款") {
        // With no card in the list the withdrawal screen isn't opened; the user is told to add one
        // first.
        if (answer["@@结果集1"].count() == 0) {
            UIAlert_util("提示", "提现卡列表为空，请先添加提现卡");
            return;
        }
        auto vc = std::make_shared<TQHKViewController>();
        // The flag is taken only when the second result set has exactly one row. With none or
        // several it is left unset, and the screen still gets the whole reply.
        if (answer["@@结果集2"].count() == 1)
            vc->setJuzi1(answer["@@结果集2"][std::size_t(0)]["是否存在银盛结算订单"]);
        vc->setResponseResult(answerDict);
        push(vc);
    } else {
        const ns::Value& result = answer["@审核结果"];
        // No review result means there is no earlier change to report, so the form opens with the
        // present name filled in. Any text in the result leads to the review screen instead.
        if (result.isNilOrNull() || result.stringValue().empty()) {
            auto vc = std::make_shared<ChangeMerchantNameViewController>();
            vc->setOldMerchantName(answer["@旧小票名称"]);
            push(vc);
        } else {
            auto vc = std::make_shared<CMNVerifyViewController>();
            vc->setParamDict(answerDict);
            push(vc);
        }
    }
}

// A failed request leaves the labels and flags of the last refresh in place.
void ViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {}

void ViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    // The version check goes first and claims tags 2, 3 and 5, so kTaskAlertTag must be none of
    // these. The terminal refusal's tag 4 is not claimed there.
    if (versionCheck_.alertView(alert, buttonIndex)) return;
    if (alert->tag() == kTaskAlertTag && buttonIndex == kTaskAlertOpenIndex)
        push(std::make_shared<TaskCentViewController>());
    // Every other alert only closes (the session-expired one included).
}

}  // namespace app
