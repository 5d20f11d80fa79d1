#include "merchant/RegistSignViewController.h"

#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "core/util/CommonUtil.h"
#include "core/util/CryptUtil.h"
#include "merchant/FormViews.h"
#include "merchant/VerifyViewController.h"
#include "photos/UploadImageViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"

using namespace core;

namespace merchant {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The lowest JPEG quality: the signature is black on white.
constexpr double kSignatureQuality = 0.00001;

std::string withoutBackslashes(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\\') out += c;
    return out;
}

// Only web addresses are opened; anything else in the table leaves the page empty.
bool isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

ns::Dictionary photoStepStart() {
    return ns::Dictionary{{"@验证类型", "pandu_improve"},
                          {"@验证付款卡号", ""},
                          {"@商户名称", ""},
                          {"@商铺地址", ""},
                          {"@经营期限", ""}};
}

}  // namespace

RegistSignViewController::RegistSignViewController() { setHttpResponse_Delegate(this); }

RegistSignViewController::~RegistSignViewController() {
    if (webView_ && webView_->delegate() == this) webView_->setDelegate(nullptr);
    if (signatureView_ && signatureView_->glkitView()->signaturDelegate() == this)
        signatureView_->glkitView()->setSignaturDelegate(nullptr);
    if (pageHUD_) pageHUD_->hide(false);
}

std::string RegistSignViewController::agreementAddress() const {
    const ns::Value table = Global::getWebAddressArray();
    const char* key = onImproveRoad() ? "商户签字协议地址3" : "个人签字协议地址3";
    return withoutBackslashes(table[key].stringValue());
}

void RegistSignViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    setTitle(kTitle);
    customNavBarView(onImproveRoad()
                         ? ns::Value(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")})
                         : ns::Value(),
                     ns::Value(), ns::Array{ns::Value(kTitle)});
    setNavBarBtn_Detegate(this);
    buildView();
    CustomDrawView();
    webView_->setDelegate(this);
    const std::string address = agreementAddress();
    if (isWebAddress(address)) webView_->loadRequest(ui::URLRequest::requestWithURL(address));
}

void RegistSignViewController::buildView() {
    ui::View* root = view().get();
    webView_ = std::make_shared<ui::WebView>(ui::Rect(0, 0, 320, 300));
    webView_->setScalesPageToFit(true);
    root->addSubview(webView_);

    signImgView_ = std::make_shared<ui::ImageView>(ui::Rect(10, 306, 300, 86));
    signImgView_->setBackgroundColor(ui::Color::whiteColor());
    signImgView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    signImgView_->layer().borderWidth = 1;
    signImgView_->layer().borderColor = ui::Color::lightGrayColor();
    root->addSubview(signImgView_);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto action = [weak](ui::Control* sender) {
        if (auto self = std::dynamic_pointer_cast<RegistSignViewController>(weak.lock()))
            self->btnAction(sender);
    };
    signBtn_ = FormViews::button(ui::Rect(10, 400, 300, 40), "签名");
    signBtn_->setTag(kSignTag);
    signBtn_->addTarget(action, ui::ControlEventTouchUpInside);
    root->addSubview(signBtn_);
    submitBtn_ = FormViews::button(ui::Rect(10, 450, 300, 40), "提交");
    submitBtn_->setTag(kSubmitTag);
    submitBtn_->addTarget(action, ui::ControlEventTouchUpInside);
    root->addSubview(submitBtn_);
}

// ---- the agreement page ----

void RegistSignViewController::webViewDidStartLoad(ui::WebView*) {
    hidePageOverlay();
    auto* nav = navigationController();
    ui::View* host = nav ? nav->view().get() : view().get();
    pageHUD_ = widgets::ProgressHUD::showHUDAddedTo(host, true);
    pageHUD_->setRemoveFromSuperViewOnHide(true);
    pageHUD_->setLabelText(kDefaultHUDLabel);
    setHUD(pageHUD_);
}

void RegistSignViewController::webViewDidFinishLoad(ui::WebView*) { hidePageOverlay(); }

void RegistSignViewController::webView(ui::WebView*, const ui::WebError&) {
    // A page that fails must not keep the overlay; the signature can still be given.
    hidePageOverlay();
    UIAlert_util("提示", "协议页面加载失败，请稍后再试");
}

void RegistSignViewController::hidePageOverlay() {
    if (!pageHUD_) return;
    pageHUD_->hide(true);
    pageHUD_.reset();
}

// ---- the pad ----

void RegistSignViewController::btnAction(ui::Control* sender) {
    if (!sender) return;
    if (sender->tag() == kSignTag)
        openPad();
    else if (sender->tag() == kSubmitTag)
        submitAction();
}

void RegistSignViewController::openPad() {
    if (signatureView_) return;
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    signatureView_ = std::make_shared<widgets::TVV2SignatureView>();
    signatureView_->glkitView()->setSignaturDelegate(this);
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    ui::Point centre{screen.width() / 2, screen.height() / 2};
    // The view's own coordinates: centre on the screen whatever lies above the view.
    if (auto* window = view()->window()) centre = view()->convertPointFromView(centre, window);
    signatureView_->setCenter(centre);
    view()->addSubview(signatureView_);
    signatureView_->manualLayout();
    auto pad = signatureView_;
    ui::View::animateWithDuration(
        0.2, [pad] { pad->setTransform(ui::AffineTransform::makeRotation(kPi / 2)); });
}

void RegistSignViewController::didSubmitBtnClickedWithSignImage(
    const ui::ImagePtr& image, const std::vector<ui::Point>&,
    const std::vector<std::vector<ui::Point>>&, const std::vector<std::string>&) {
    signImgView_->setImage(image);
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::Portrait,
                                                                 true);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
    if (signatureView_) {
        signatureView_->glkitView()->setSignaturDelegate(nullptr);
        // Let go once the pad's own button has finished.
        auto closing = std::move(signatureView_);
        closing->removeFromSuperview();
        ns::mainQueue().async([closing] {});
    }
}

// ---- submit ----

void RegistSignViewController::submitAction() {
    std::optional<std::string> text;
    if (ui::ImagePtr image = signImgView_->image())
        text = CryptUtil::tobase64(image->JPEGRepresentation(kSignatureQuality));
    if (!text || text->empty()) {
        CommonUtil::commonAlert("提示", "签名不能为空，请先签名后再进行操作");
        return;
    }
    const bool improve = onImproveRoad();
    ns::Dictionary dict{{"type", "提额"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@验证类型", improve ? "agreement_sign" : "register_sign"},
                        {"@验证付款卡号", ""},
                        {"@验证用户姓名", Global::getLoginName()},
                        {"@商户名称", ""},
                        {"@商铺地址", ""},
                        {"@经营期限", ""}};
    for (int n = 1; n <= 7; ++n) dict.set("@图片" + std::to_string(n), "");
    dict.set("@图片8", improve ? "" : *text);
    dict.set("@图片9", improve ? *text : "");
    dict.set("schema", "oem_personal");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, "提额"));
}

void RegistSignViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    if (!answerAccepted(answer, {"提额"})) return;
    const ns::Value a(answer);
    if (onImproveRoad()) {
        // The progress dictionary is made when there is none yet, so the mark is kept.
        ns::Value progress = Global::getTGEDFlagDict();
        ns::Dictionary d = progress.dictionary() ? *progress.dictionary() : ns::Dictionary();
        d.set("item2", "已完成");
        d.set("item2_submit", a["@返回备注1"].stringValue());
        Global::setTGEDFlagDict(ns::Value(std::move(d)));
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    openNextStep(a);
}

void RegistSignViewController::openNextStep(const ns::Value& answer) {
    auto* nav = navigationController();
    if (!nav) return;
    ns::Dictionary start = photoStepStart();
    const int photos = Global::getUserInfoFlagDict()["自拍照_身份证号审核标识"].intValue();
    if (photos == ReviewFlagState::NotSubmitted || photos == ReviewFlagState::Failed) {
        auto upload = std::make_shared<photos::UploadImageViewController>();
        upload->setParamDict(std::move(start));
        upload->setInfoTakeTypeArray(ns::Array{ns::Value(3), ns::Value(4), ns::Value(2)});
        upload->setInfoLeftArray(ns::Array{ns::Value("uploadIdcard"), ns::Value("uploadIdcard"),
                                           ns::Value("uploadPhoto")});
        upload->setInfoTitleArray(ns::Array{ns::Value("点击拍摄二代身份证(正面)"),
                                            ns::Value("点击拍摄二代身份证(反面)"),
                                            ns::Value("点击拍摄真实头像")});
        upload->setInfoErrorArray(ns::Array{ns::Value("请先拍摄二代身份证(正面)再进行操作"),
                                            ns::Value("请先拍摄二代身份证(反面)再进行操作"),
                                            ns::Value("请先拍摄真实头像再进行操作")});
        nav->pushViewController(upload, true);
        return;
    }
    start.set("isReadUserInfoFlagDict", "NO");
    start.set("提交时间", answer["@返回备注1"].stringValue());
    auto verify = std::make_shared<VerifyViewController>();
    verify->setParamDict(std::move(start));
    nav->pushViewController(verify, true);
}

void RegistSignViewController::navBarLeftBtnForTVPAction() {
    if (!onImproveRoad()) return;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
