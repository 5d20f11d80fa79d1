/*
 * Shows one web page, picked by a type number, and handles the taps and load events around it.
 * viewDidLoad builds the views in setUp and then calls load, which does nothing until the web view
 * exists. Types 2 and 3 get a button under the page: at type 2 a tap turns the screen into type 3
 * and rebuilds its views, at type 3 it opens the AddPayee screen. requestWebURL takes another page
 * address from the server, and its answer reaches load through RuleAnswer. Button handlers and
 * RuleAnswer hold the screen weakly, so a late event does not touch a destroyed screen.
 */
#include "records/WebViewViewController.h"

#include "core/json/JSONParser.h"
#include "core/screens/ScreenRegistry.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/ProgressHUD.h"

using namespace core;

namespace records {

namespace {

// One source serves all instances. The static inside the function is built on first use, so
// installing a source does not depend on the order in which global objects are initialised.
WebViewViewController::ParamsSource& paramsSource() {
    static WebViewViewController::ParamsSource s;
    return s;
}

}  // namespace

// The answer of the rules-page request, held apart so that it can outlive nothing.
class WebViewViewController::RuleAnswer : public HttpConnDelegate {
  public:
    explicit RuleAnswer(std::weak_ptr<ui::ViewController> screen) : screen_(std::move(screen)) {}
    void didHttpSucc(const std::string&, const std::string& responseData) override {
        // The lock keeps the screen alive until the method ends. If the screen is gone, the
        // pointer is null, the cast of null gives null, and the answer is dropped.
        auto alive = screen_.lock();
        auto* page = dynamic_cast<WebViewViewController*>(alive.get());
        if (!page) return;
        if (page->HUD()) page->HUD()->hide(true);
        JSONParser parser;
        const ns::Value answer = parser.objectWithString(responseData);
        page->load(answer["ruleUrl"].stringValue());
    }
    // Takes the HUD down and leaves the page as it is; no alert is raised from here.
    void didHttpFail(const std::string&) override {
        auto alive = screen_.lock();
        auto* page = dynamic_cast<WebViewViewController*>(alive.get());
        if (page && page->HUD()) page->HUD()->hide(true);
    }

  private:
    std::weak_ptr<ui::ViewController> screen_;
};

void WebViewViewController::setPluginParamsSource(ParamsSource source) {
    paramsSource() = std::move(source);
}

WebViewViewController::WebViewViewController() : WebViewViewController("介绍", 0) {}

WebViewViewController::WebViewViewController(std::string navName, int type)
    : navName_(std::move(navName)), type_(type) {}

WebViewViewController::~WebViewViewController() {
    // The web view holds a plain pointer to this screen and may live on if something else shares
    // it. The delegate is cleared before stopLoading, so that stopping cannot call back into an
    // object being destroyed.
    if (webView_ && webView_->delegate() == this) {
        webView_->setDelegate(nullptr);
        webView_->stopLoading();
    }
}

std::string WebViewViewController::webBase() {
    std::string base = ns::Settings::shared().string("oemHost");
    // Callers append paths without a leading slash, so the base has to end in one. A setting that
    // already ends in a slash is kept, and an empty setting gives just "/".
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}

std::string WebViewViewController::pageURL(int type) {
    switch (type) {
        case 0:
            return webBase() + "business/gxq/transferNoticel.html";
        case 2:
        // Types 2 and 3 share a page address; what differs is the title and the action of the
        // button under it.
        case 3:
            return webBase() + "business/agreementAccount.html";
        case 4:
            return webBase() + "business/transfer.html";
        case 5:
            return webBase() + "business/CreditCardPayments.html";
        default:
            return "";
    }
}

void WebViewViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setUp();
    // Has to follow setUp, because load ignores the call while webView_ is null.
    load(pageURL(type_));
}

// Runs once from viewDidLoad and again from submitClicked, so it makes new views each time and
// reads type_ and navName_ as they stand at that moment.
void WebViewViewController::setUp() {
    setTitle(navName_);
    setNavBarDelegate(this);
    // Calling an empty std::function throws, so with no source installed an empty value stands in
    // for the request.
    const ns::Value params = paramsSource() ? paramsSource()() : ns::Value();
    const std::string leftTitle = params["navBtns"]["leftBtn"].stringValue();
    if (!leftTitle.empty()) {
        auto image = ui::Image::imageNamed("bar_btn_back");
        const ui::Size size = image ? image->size() : ui::Size{30, 30};
        auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, size.width, size.height));
        button->setBackgroundImage(image, ui::ControlStateNormal);
        button->setTitle(leftTitle, ui::ControlStateNormal);
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setTitleEdgeInsets({0, 19, 0, 8});
        // The screen holds the button and the button holds this handler, so a strong pointer here
        // would form a cycle that keeps both alive. "this" is used after the lock has succeeded.
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        button->addTarget(
            [weak, this](ui::Control* sender) {
                if (auto alive = weak.lock()) leftBtnAction(sender);
            },
            ui::ControlEventTouchUpInside);
        navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
    }
    const int H = static_cast<int>(ui::Screen::mainScreen().applicationFrame().height());
    double webHeight = H;
    // Drops the button of an earlier setUp, so submitButton() is null for types that have none.
    submit_.reset();
    if (type_ == 2 || type_ == 3) {
        // With H = 460 the button runs from 360 to 406 and the page, H - 110 high, ends at 350,
        // which leaves 10 points between them.
        submit_ = std::make_shared<ui::Button>(ui::Rect(10, H - 100, 300, 46));
        auto big = ui::Image::imageNamed("btn_big");
        if (big) big = big->stretchableImageWithLeftCapWidth(60, 20);
        submit_->setBackgroundImage(big, ui::ControlStateNormal);
        submit_->setBackgroundImage(big, ui::ControlStateHighlighted);
        submit_->setTitle(type_ == 2 ? "立即添加协议账户" : "我已阅读并同意此内容",
                          ui::ControlStateNormal);
        submit_->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        submit_->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) submitClicked();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(submit_);
        webHeight = H - 110;
    }
    // On a second setUp the old web view must stop reporting here, or its late events would start
    // or stop the new spinner.
    if (webView_) webView_->setDelegate(nullptr);
    webView_ = std::make_shared<ui::WebView>(ui::Rect(0, 0, view()->bounds().width(), webHeight));
    webView_->setDelegate(this);
    webView_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(webView_);
    activity_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    const ui::Rect b = view()->bounds();
    activity_->setFrame(ui::Rect((b.width() - 100) / 2, (b.height() - 100) / 2, 100, 100));
    // Added last so that the spinner lies above the page.
    view()->addSubview(activity_);
}

void WebViewViewController::load(const std::string& url) {
    if (webView_) webView_->loadRequest(ui::URLRequest::requestWithURL(url));
}

void WebViewViewController::submitClicked() {
    if (type_ == 2) {
        // Has to change before setUp, which picks the button title from it; the next tap then
        // takes the type 3 branch.
        type_ = 3;
        // The list is copied before the loop, so removing views does not disturb the iteration.
        const auto subviews = view()->subviews();
        for (const auto& v : subviews) v->removeFromSuperview();
        setUp();
        load(webBase() + kNoticePath);
        // setUp has just shown the old navName_, so the title is set a second time with the new
        // one.
        navName_ = kNoticeTitle;
        setTitle(navName_);
    } else if (type_ == 3) {
        auto form = ScreenRegistry::make(ScreenName::AddPayee, dInfoDict_);
        if (auto* nav = navigationController(); nav && form) nav->pushViewController(form, true);
    }
}

void WebViewViewController::requestWebURL() {
    const std::string req = "{\"@商户编号\":\"\"}";
    ns::Dictionary envelope{
        {"req", req}, {"encryptData", req}, {"queryType", "sale"}, {"merchantNo", ""}};
    // Without a navigation controller no HUD is made here, which is why RuleAnswer tests HUD()
    // before hiding it.
    if (auto* nav = navigationController()) {
        auto hud = widgets::ProgressHUD::showHUDAddedTo(nav->view().get(), true);
        if (hud) hud->setLabelText("处理中，请稍候");
        setHUD(hud);
    }
    // Both objects are kept in members so that they last beyond this call, and a new request
    // replaces them. The delegate is set before requestConn, so an answer has somewhere to go from
    // the start.
    ruleAnswer_ = std::make_shared<RuleAnswer>(weak_from_this());
    api_ = std::make_shared<TolvaneApi>();
    api_->setHttpConnDelegate(ruleAnswer_);
    api_->requestConn(envelope);
}

void WebViewViewController::navBarLeftAction() {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WebViewViewController::webViewDidStartLoad(ui::WebView*) {
    if (activity_) activity_->startAnimating();
}

void WebViewViewController::webViewDidFinishLoad(ui::WebView*) {
    if (activity_) activity_->stopAnimating();
}

void WebViewViewController::webView(ui::WebView*, const ui::WebError& error) {
    // Stopping comes before the test for a cancelled load, so the silent return ends the spinner
    // too.
    if (activity_) activity_->stopAnimating();
    // A page left for another or stopped is no failure to tell.
    if (error.code == ui::WebError::Cancelled) return;
    auto alert = std::make_shared<ui::AlertView>("", "网络连接失败", nullptr, "确定",
                                                 std::vector<std::string>{});
    alert->show();
}

}  // namespace records
