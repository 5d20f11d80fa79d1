/*
 * Shows the points balance and a button that turns the commission deduction on or off. viewDidLoad
 * builds the page from the user flags in Global, and showSwitch sets the button and label for a
 * value. A press goes from btnAction to req_set, which keeps the sent value in pending_ until an
 * answer or a failure arrives. After an accepted answer, onApiSucess shows that value and writes
 * it back to Global, where viewDidLoad reads it.
 */
#include "records/CaiFuZhiViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "records/RecordViews.h"
#include "records/SessionRequest.h"

using namespace core;

namespace records {

namespace {
constexpr const char* kSwitchKey = "财富值开关标识";
}

CaiFuZhiViewController::CaiFuZhiViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void CaiFuZhiViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(defaultLeftArray(), ns::Value(), titleArray(kTitle));
    setTitle(kTitle);

    const ns::Value& flags = Global::getUserInfoFlagDict();
    const std::string balance =
        flags["财富值"].stringValue() + "点/可用" + flags["可用财富值"].stringValue() + "点";
    const int value = flags[kSwitchKey].intValue();

    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, 10, app.size.width, app.size.height - 54));
    scrollView_->setBackgroundColor(ui::Color::clearColor());
    const ui::Font font = ui::Font::systemFontOfSize(16);
    // Places an image card centred across the page at the given height. A missing image gets a
    // size of 310 by 40, so the labels still have a frame to sit in.
    auto card = [&](const char* image, double y) {
        auto img = ui::Image::imageNamed(image);
        const ui::Size size = img ? img->size() : ui::Size{310, 40};
        auto view = std::make_shared<ui::ImageView>(
            ui::Rect((app.size.width - size.width) / 2, y, size.width, size.height));
        view->setImage(img);
        view->setUserInteractionEnabled(true);
        scrollView_->addSubview(view);
        return view;
    };
    auto top = card("pos_home_txt_top", 10);
    const double w = top->frame().size.width;
    auto single = [&](const ui::Rect& r, const std::string& text) {
        auto l = recordLabel(r, text, font);
        l->setNumberOfLines(1);
        return l;
    };
    top->addSubview(single(ui::Rect(10, 5, 100, 21), "财富值："));
    lbl1_ = single(ui::Rect(w - 210, 5, 200, 21), balance);
    lbl1_->setTextAlignment(ui::TextAlignment::Right);
    top->addSubview(lbl1_);

    // The upper card starts at 10, so this sum is its lower edge: with a height of 40 the second
    // card begins at 50 and the two touch.
    auto bottom = card("pos_home_txt_bottom", top->frame().size.height + 10);
    bottom->addSubview(single(ui::Rect(10, 5, 150, 21), "财富值抵扣佣金："));
    lbl2_ = single(ui::Rect(w - 110, 5, 100, 21), "");
    lbl2_->setTextAlignment(ui::TextAlignment::Right);
    bottom->addSubview(lbl2_);

    const double y = bottom->frame().origin.y + bottom->frame().size.height + 10;
    btn_ = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 40));
    btn_->setBackgroundImage(ui::Image::imageNamed("btnRed"));
    btn_->setTitleColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    btn_->addTarget(
        [weak, this](ui::Control* sender) {
            if (weak.lock()) btnAction(sender);
        },
        ui::ControlEventTouchUpInside);
    scrollView_->addSubview(btn_);
    // Needs btn_ and lbl2_, so it runs after both are made.
    showSwitch(value);

    const std::string text =
        "如【开启】财富值抵扣，则财富值自动抵扣佣金，用完为止。\n"
        "如【关闭】财富值抵扣，则财富值不自动抵扣佣金，每笔销售正常收取佣金。";
    const double width = app.size.width - 20;
    // The height comes from measuring the text at the label's own width and font; the scroll
    // content then ends 30 below the label.
    lbl3_ = recordLabel(ui::Rect(10, y + 50, width, measure(text, font, width).height), text, font);
    scrollView_->addSubview(lbl3_);
    scrollView_->setContentSize(
        ui::Size{app.size.width, lbl3_->frame().origin.y + lbl3_->frame().size.height + 30});
    view()->addSubview(scrollView_);
    CustomDrawView();
}

// The button names the action to come and the label the present state: for 1 they read "关闭" and
// "已开启", for 0 "开启" and "已关闭". The tag keeps the value for btnAction.
void CaiFuZhiViewController::showSwitch(int value) {
    btn_->setTag(value);
    btn_->setTitle(value == 1 ? "关闭" : "开启");
    lbl2_->setText(value != 0 ? "已开启" : "已关闭");
}

void CaiFuZhiViewController::btnAction(ui::Control*) {
    if (pending_) return;
    req_set(btn_->tag() == 0 ? 1 : 0);
}

void CaiFuZhiViewController::req_set(int value) {
    // Blocks further presses until an answer or a failure clears it.
    pending_ = value;
    ns::Dictionary dict = sessionRequest(kSwitchType);
    dict.set("@开关标识", ns::Value(value));  // a JSON number
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSwitchType));
}

void CaiFuZhiViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    const std::optional<int> sent = pending_;
    // Cleared before the checks, so a refused answer also frees the button for another try.
    pending_.reset();
    if (!answerAccepted(reply)) return;
    if (response::type(reply) != kSwitchType || !sent) return;
    showSwitch(*sent);
    ns::Value& flags = Global::getUserInfoFlagDict();
    // The whole dictionary is copied and one key replaced, so the other flags stay as they were.
    ns::Dictionary stored = flags.dictionary() ? *flags.dictionary() : ns::Dictionary{};
    stored.set(kSwitchKey, ns::Value(*sent));
    Global::setUserInfoFlagDict(ns::Value(stored));
    Global::setIsDisplayTradeListIcon(true);
}

void CaiFuZhiViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    pending_.reset();
}

void CaiFuZhiViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
