#include "photos/UploadImageViewController.h"

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "core/util/CryptUtil.h"
#include "photos/CancelledPhotoReport.h"
#include "photos/PhotoBook.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/RedButton.h"

using namespace core;

namespace photos {

namespace {
constexpr double kSlotTop = 20;
constexpr double kSlotPitch = 110;
// The identity photo step of the cash withdrawal: its result screen belongs elsewhere.
constexpr const char* kWithdrawalCheck = "tixain_person";

}  // namespace

UploadImageViewController::UploadImageViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// A picker or preview still open stops reporting with the camera round.
UploadImageViewController::~UploadImageViewController() = default;

std::string UploadImageViewController::textAt(const ns::Array& array, std::size_t i) {
    return i < array.size() ? array[i].stringValue() : std::string();
}

int UploadImageViewController::takeTypeAt(std::size_t slot) const {
    return slot < infoTakeTypeArray_.size() ? infoTakeTypeArray_[slot].intValue() : 0;
}

std::string UploadImageViewController::photoFileName(int takeType) {
    return "uploadImage_" + std::to_string(takeType) + ".jpg";
}

std::string UploadImageViewController::placeholderAt(std::size_t slot) const {
    return textAt(infoLeftArray_, slot);
}

std::string UploadImageViewController::slotFileName(std::size_t slot) const {
    return photoFileName(takeTypeAt(slot));
}

std::string UploadImageViewController::missingMessage(std::size_t slot) const {
    const std::string message = textAt(infoErrorArray_, slot);
    return message.empty() ? "请拍摄" + textAt(infoTitleArray_, slot) + "照片" : message;
}

void UploadImageViewController::removeStoredPhotos() {
    for (std::size_t i = 0; i < infoTakeTypeArray_.size(); ++i) {
        if (auto path = PhotoBook::photoPath(slotFileName(i))) ns::removeItem(*path);
    }
}

ui::ImagePtr UploadImageViewController::photoAt(std::size_t slot) const {
    auto it = photos_.find(slot);
    return it == photos_.end() ? nullptr : it->second;
}

void UploadImageViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(screenTitle())});
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    for (std::size_t i = 0; i < infoTakeTypeArray_.size(); ++i) {
        const double y = kSlotTop + double(i) * kSlotPitch;
        auto button = std::make_shared<ui::Button>(ui::Rect(20, y, 140, 90));
        button->setTag(kSlotTagBase + int(i));
        button->addTarget(
            [weak, this, i](ui::Control*) {
                if (auto alive = weak.lock()) slotAction(i);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        slotButtons_.push_back(button);

        auto caption = std::make_shared<ui::Label>(ui::Rect(170, y + 20, 140, 50));
        caption->setBackgroundColor(ui::Color::clearColor());
        caption->setNumberOfLines(2);
        caption->setFont(ui::Font::systemFontOfSize(14));
        caption->setText(textAt(infoTitleArray_, i));
        view()->addSubview(caption);
    }
    const double y = kSlotTop + double(infoTakeTypeArray_.size()) * kSlotPitch + 10;
    view()->addSubview(widgets::redButton(ui::Rect(10, y, 300, 44), kSubmitTag, kSubmitTitle,
                                          btnRedImg(), btnRedImgHighlighted(),
                                          [weak, this](ui::Control*) {
                                              if (auto alive = weak.lock()) submitAction();
                                          }));
}

void UploadImageViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    // Photos taken before are read back each time the screen shows.
    for (std::size_t i = 0; i < slotButtons_.size(); ++i) {
        if (!photoAt(i)) {
            if (auto stored = PhotoBook::loadPhoto(slotFileName(i))) photos_[i] = stored;
        }
        showSlot(i);
    }
}

void UploadImageViewController::showSlot(std::size_t slot) {
    if (slot >= slotButtons_.size()) return;
    ui::ImagePtr shown = photoAt(slot);
    if (!shown) shown = ui::Image::imageNamed(placeholderAt(slot));
    if (!shown) shown = ui::Image::imageNamed("uploadPhoto");  // an unknown placeholder name
    slotButtons_[slot]->setBackgroundImage(shown, ui::ControlStateNormal);
}

void UploadImageViewController::slotAction(std::size_t slot) {
    if (slot >= slotButtons_.size()) return;
    camera_.tap(slot);
}

void UploadImageViewController::photoTaken(std::size_t slot, const ui::Image& taken) {
    if (slot >= slotButtons_.size()) return;
    // Kept as it will be sent; a photo that cannot be stored is still used on this screen.
    ui::ImagePtr reduced = PhotoBook::reducedForUpload(taken);
    if (!reduced) return;
    PhotoBook::savePhoto(slotFileName(slot), *reduced);
    photos_[slot] = reduced;
    showSlot(slot);
}

void UploadImageViewController::submitAction() {
    std::map<int, std::string> pictures;
    for (std::size_t i = 0; i < infoTakeTypeArray_.size(); ++i) {
        const ui::ImagePtr photo = photoAt(i);
        if (!photo) {
            CommonUtil::commonAlert("提示", missingMessage(i));
            return;
        }
        const int n = takeTypeAt(i);
        if (n < 1 || n > kPictureKeys) continue;  // no key can carry it
        pictures[n] = CryptUtil::tobase64(PhotoBook::uploadJPEG(*photo)).value_or("");
    }
    sendPictures(pictures);
}

void UploadImageViewController::sendPictures(const std::map<int, std::string>& pictures) {
    ns::Dictionary dict{{"type", kQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()}};
    for (const auto& [key, value] : paramDict_) dict.set(key, value);
    dict.set("@验证用户姓名", Global::getLoginName());
    for (int n = 1; n <= kPictureKeys; ++n) {
        auto it = pictures.find(n);
        dict.set("@图片" + std::to_string(n), it == pictures.end() ? std::string() : it->second);
    }
    dict.set("schema", "oem_personal");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void UploadImageViewController::onApiSucess(const ns::Dictionary& answer,
                                            const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    if (ns::Value(requestDict)["type"].str() != kQuery) return;
    // Sent and accepted: the stored photos are done with.
    accepted_ = true;
    removeStoredPhotos();
    if (paramDict_["@验证类型"].str() == kWithdrawalCheck) {
        auto* nav = navigationController();
        if (!nav) return;
        if (auto result = ScreenRegistry::make(ScreenName::WithdrawalResult, paramDict_))
            nav->pushViewController(result, true);
        else
            nav->popViewControllerAnimated(true);
        return;
    }
    ns::Dictionary start = paramDict_;
    start.set("isReadUserInfoFlagDict", "NO");
    start.set("提交时间", reply["@返回备注1"].stringValue());
    auto verify = core::ScreenRegistry::make(core::ScreenName::RegistrationReview, start);
    if (auto* nav = navigationController(); nav && verify) nav->pushViewController(verify, true);
}

void UploadImageViewController::navBarLeftBtnForTVPAction() {
    // Leaving the withdrawal's photo untaken is reported to the platform.
    if (paramDict_["@验证类型"].str() == kWithdrawalCheck && !accepted_)
        CancelledPhotoReport::send();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace photos
