#include "merchant/BusinessPhotoViewController.h"

#include <algorithm>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/PubAccVerifyViewController.h"
#include "photos/PhotoBook.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/RedButton.h"

using namespace core;
using photos::PhotoBook;

namespace merchant {

namespace {
const ui::Color kLabelColour = ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1);
}

BusinessPhotoViewController::BusinessPhotoViewController() {
    setHttpResponse_Delegate(this);
    setHttpQueue_Delegate(this);
    setNavBarBtn_Detegate(this);
}

BusinessPhotoViewController::~BusinessPhotoViewController() = default;

void BusinessPhotoViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    // The layout: the hint, then the licence slot with its picture.
    auto hint = std::make_shared<ui::Label>(ui::Rect(10, 10, 300, 40));
    hint->setNumberOfLines(2);
    hint->setFont(ui::Font::systemFontOfSize(14));
    hint->setBackgroundColor(ui::Color::clearColor());
    hint->setTextColor(kLabelColour);
    hint->setText("请拍摄营业执照正本或副本，确保照片清晰完整");
    view()->addSubview(hint);
    image_ = std::make_shared<ui::ImageView>(ui::Rect(60, 60, 200, 150));
    image_->setImage(ui::Image::imageNamed("uploadPhoto"));
    view()->addSubview(image_);
    button_ = std::make_shared<ui::Button>(ui::Rect(60, 60, 200, 176));
    button_->setTag(kPhotoTag);
    button_->setTitle("营业执照", ui::ControlStateNormal);
    button_->setTitleColor(kLabelColour, ui::ControlStateNormal);
    button_->setTitleEdgeInsets(ui::EdgeInsets{152, 0, 0, 0});
    button_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) takephoto(kPhotoTag);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(button_);
    view()->addSubview(widgets::redButton(
        ui::Rect(MarginLeft, button_->frame().maxY() + 10, ButtonWidth, ButtonHeight), kSubmitTag,
        kSubmitTitle, ui::Image::imageNamed("btnRed"), ui::Image::imageNamed("btnReded"),
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) submitAction();
        },
        ui::Font::boldSystemFontOfSize(18)));
}

void BusinessPhotoViewController::takephoto(int tag) {
    photoType_ = tag == kPhotoTag ? "business" : "";
    camera_.openCamera(std::size_t(tag));
}

void BusinessPhotoViewController::photoTaken(const ui::Image& taken) {
    if (photoType_.empty()) return;
    const std::string name = photoType_ + ".jpg";
    const auto path = PhotoBook::photoPath(name);
    if (!path || !PhotoBook::savePhoto(name, taken)) {
        CommonUtil::commonAlert("提示", "照片保存失败，请重新拍摄");
        return;
    }
    auto list = PhotoBook::readList(kListFile);
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        list.push_back(name);
        PhotoBook::writeList(kListFile, list);
    }
    // A new photo counts only once its own upload is confirmed.
    confirmed_ = false;
    filePath_ = *path;
    ns::Dictionary dict{{"@userNo", Global::getUserGid()},
                        {"@photoType", kUploadQuery},
                        {"@photoFlag", "0"},
                        {"queryType", kUploadQuery},
                        {"schema", "oem_personal"}};
    setHttpQueue_Delegate(this);
    HUDShowWithHTTPReq_("", requestConnForReturnDict(dict, kUploadQuery), filePath_,
                        std::int64_t(button_ ? button_->tag() : kPhotoTag));
}

void BusinessPhotoViewController::onQueueRequestSucess(const ns::Dictionary& answer,
                                                       const ns::Dictionary&, std::int64_t) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    if (reply["@请求类型"].stringValue() != kUploadQuery) return;
    const std::string handle = reply["@photoFlag"].stringValue();
    if (handle.empty()) {
        CommonUtil::commonAlert("提示", kUploadFailed);
        return;
    }
    if (auto photo = PhotoBook::loadPhoto(kPhotoFile)) image_->setImage(photo);
    Global::setBusinessPhotoFlag(ns::Value(handle));
    confirmed_ = true;
}

void BusinessPhotoViewController::onQueueFailure(const ns::Value&, const ns::Value&, std::int64_t) {
    CommonUtil::commonAlert("提示", kUploadFailed);
}

void BusinessPhotoViewController::submitAction() {
    if (PhotoBook::readList(kListFile).empty()) {
        CommonUtil::commonAlert("提示", kNoPhoto);
        return;
    }
    if (!confirmed_) {
        CommonUtil::commonAlert("提示", kNotUploaded);
        return;
    }
    ns::Dictionary dict{{"@备注1", "add_corporate_account2"},
                        {"@备注2", Global::getBusinessPhotoFlag().stringValue()},
                        {"type", kSubmitQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@银行卡号", ""},
                        {"schema", "oem_personal"},
                        {"@返回银行卡号", "?"},
                        {"@返回银行卡类型", "?"},
                        {"@返回银行卡开户行名", "?"},
                        {"@返回银行卡用户名", "?"},
                        {"@返回优先级", "?"},
                        {"@对公标识", 1},
                        {"@对公户名", ""},
                        {"@对公账户开户行名称", ""},
                        {"@渠道", "CPOS"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSubmitQuery));
}

void BusinessPhotoViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kSubmitQuery})) return;
    PhotoBook::writeList(kListFile, {});
    ns::Dictionary input = answer;
    input.set("isReadUserInfoFlagDict", "NO");
    auto review = std::make_shared<PubAccVerifyViewController>();
    review->setParamDict(std::move(input));
    if (auto* nav = navigationController()) nav->pushViewController(review, true);
}

void BusinessPhotoViewController::navBarLeftBtnForTVPAction() {
    if (queue()) queue()->cancelAllOperations();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
