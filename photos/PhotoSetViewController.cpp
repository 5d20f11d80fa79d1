#include "photos/PhotoSetViewController.h"

#include <algorithm>
#include <sstream>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "photos/PhotoBook.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/RedButton.h"

using namespace core;

namespace photos {

namespace {

constexpr double kTop = 60;
constexpr double kRowPitch = 140;

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

}  // namespace

PhotoSetViewController::PhotoSetViewController(std::string title, std::vector<Slot> slots)
    : title_(std::move(title)), slots_(std::move(slots)), photos_(slots_.size()) {
    setHttpResponse_Delegate(this);
    setHttpQueue_Delegate(this);
    setNavBarBtn_Detegate(this);
}

void PhotoSetViewController::replaceSlots(std::vector<Slot> slots) {
    if (isViewLoaded()) return;
    slots_ = std::move(slots);
    photos_.assign(slots_.size(), nullptr);
}

PhotoSetViewController::~PhotoSetViewController() = default;

ui::ImagePtr PhotoSetViewController::photoAt(std::size_t slot) const {
    return slot < photos_.size() ? photos_[slot] : nullptr;
}

bool PhotoSetViewController::isUploadedAt(std::size_t slot) const {
    return slot < slots_.size() && photoAt(slot) && PhotoBook::isUploaded(book_[slots_[slot].key]);
}

void PhotoSetViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(title_)});
    // Three lines of 12 points take 54 points: the reasons end just above the first photo.
    reasons_ = std::make_shared<ui::Label>(ui::Rect(10, 4, 300, 55));
    reasons_->setBackgroundColor(ui::Color::clearColor());
    reasons_->setNumberOfLines(3);
    reasons_->setFont(ui::Font::systemFontOfSize(12));
    reasons_->setTextColor(ui::Color::redColor());
    view()->addSubview(reasons_);

    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const double x = i % 2 == 0 ? 15 : 165;
        const double y = kTop + double(i / 2) * kRowPitch;
        auto button = std::make_shared<ui::Button>(ui::Rect(x, y, 140, 100));
        button->setTag(kSlotTagBase + int(i));
        button->addTarget(
            [weak, this, i](ui::Control*) {
                if (auto alive = weak.lock()) slotAction(i);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        buttons_.push_back(button);
        // Two lines: the longer captions ("点此开始拍摄付款卡（正面）") are read whole.
        auto caption = std::make_shared<ui::Label>(ui::Rect(x, y + 101, 140, 38));
        caption->setBackgroundColor(ui::Color::clearColor());
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setNumberOfLines(2);
        caption->setLineBreakMode(ui::LineBreakMode::CharWrap);
        caption->setFont(ui::Font::systemFontOfSize(12));
        caption->setText(slots_[i].caption);
        view()->addSubview(caption);
    }
    const double y = kTop + double((slots_.size() + 1) / 2) * kRowPitch + 10;
    view()->addSubview(widgets::redButton(ui::Rect(10, y, 300, 44), kSubmitTag, submitTitle(),
                                          btnRedImg(), btnRedImgHighlighted(),
                                          [weak, this](ui::Control*) {
                                              if (auto alive = weak.lock()) submitAction();
                                          }));
}

void PhotoSetViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    // Read afresh on every showing: resets made elsewhere take effect here.
    book_ = readSlots();
    // Without an open batch the server holds none of these photos: all go up again.
    const std::string handle = batchHandle();
    if (handle.empty() || handle == "0") {
        bool changed = false;
        for (const auto& slot : slots_) {
            ns::Value* entry = book_.find(slot.key);
            if (entry && PhotoBook::isUploaded(*entry)) {
                entry->dictionary()->set(PhotoBook::kUploadFlag, PhotoBook::kNotUploaded);
                changed = true;
            }
        }
        if (changed) saveSlots(book_);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const std::string name = PhotoBook::imageNameOf(book_[slots_[i].key]);
        photos_[i] = name.empty() ? nullptr : PhotoBook::loadPhoto(name);
        showSlot(i);
    }
    showReasons();
}

void PhotoSetViewController::showReasons() {
    // The review's reasons, when the set under review is this one.
    const ns::Value info = Global::getShenheInfo();
    std::string shown;
    if (text(info["验证拍照类型"]) == uploadType()) {
        for (const char* key : {"用户提示", "客户端显示"}) {
            std::stringstream in(text(info[key]));
            std::string part;
            while (std::getline(in, part, '|'))
                if (!part.empty()) shown += (shown.empty() ? "" : "\n") + part;
        }
    }
    if (reasons_) reasons_->setText(shown);
}

void PhotoSetViewController::showSlot(std::size_t slot) {
    if (slot >= buttons_.size()) return;
    ui::ImagePtr shown = photoAt(slot);
    if (!shown) shown = ui::Image::imageNamed(slots_[slot].placeholder);
    buttons_[slot]->setBackgroundImage(shown, ui::ControlStateNormal);
}

void PhotoSetViewController::slotAction(std::size_t slot) {
    if (slot >= slots_.size() || uploading_) return;
    camera_.tap(slot);
}

void PhotoSetViewController::photoTaken(std::size_t index, const ui::Image& taken) {
    if (index >= slots_.size()) return;
    const Slot& slot = slots_[index];
    if (!PhotoBook::savePhoto(slot.fileName, taken)) {
        CommonUtil::commonAlert("提示", "照片保存失败，请重新拍摄");
        return;
    }
    // Re-read before writing: nothing another screen wrote in between is lost.
    book_ = readSlots();
    PhotoBook::recordPhoto(book_, slot.key, slot.fileName);
    saveSlots(book_);
    photos_[index] = PhotoBook::loadPhoto(slot.fileName);
    showSlot(index);
}

void PhotoSetViewController::submitAction() {
    if (uploading_) return;
    lastUpload_ = ns::Value();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!photoAt(i)) {
            CommonUtil::commonAlert("提示", missingMessage(i));
            return;
        }
    }
    uploadNext();
}

std::string PhotoSetViewController::missingMessage(std::size_t slot) const {
    return "请拍摄" + (slot < slots_.size() ? slots_[slot].caption : std::string()) + "照片";
}

void PhotoSetViewController::uploadNext() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (isUploadedAt(i)) continue;
        const auto path = PhotoBook::photoPath(slots_[i].fileName);
        if (!path) {
            CommonUtil::commonAlert("提示", kUploadFailed);
            return;
        }
        const std::string handle = batchHandle();
        ns::Dictionary dict{{"@userNo", Global::getUserGid()},
                            {"@photoFlag", handle.empty() ? std::string("0") : handle},
                            {"@photoType", slots_[i].kind},
                            {"@uploadType", uploadType()}};
        addUploadFields(dict);
        dict.set("type", kUploadQuery);
        dict.set("schema", "oem_personal");
        uploading_ = true;
        HUDShowWithHTTPReq_("", requestConnForReturnDict(dict, kUploadQuery), *path,
                            std::int64_t(i));
        return;
    }
    uploadsFinished(lastUpload_);
}

std::string PhotoSetViewController::batchHandle() const { return Global::getPhotosURLStr(); }

void PhotoSetViewController::keepBatchHandle(const std::string& handle) {
    Global::setPhotosURLStr(handle);
}

void PhotoSetViewController::uploadsFinished(const ns::Value&) { commit(); }

void PhotoSetViewController::onQueueRequestSucess(const ns::Dictionary& answer,
                                                  const ns::Dictionary&, std::int64_t tag) {
    uploading_ = false;
    const ns::Value reply(answer);
    const std::string handle = text(reply["@photoFlag"]);
    const bool confirmed =
        text(reply["@请求类型"]) == kUploadQuery && response::succeeded(reply) && !handle.empty();
    if (!confirmed || tag < 0 || std::size_t(tag) >= slots_.size()) {
        const std::string message = response::description(reply);
        CommonUtil::commonAlert("提示", message.empty() ? kUploadFailed : message);
        return;
    }
    keepBatchHandle(handle);
    lastUpload_ = reply;
    book_ = readSlots();
    PhotoBook::markUploaded(book_, slots_[std::size_t(tag)].key);
    saveSlots(book_);
    uploadNext();
}

void PhotoSetViewController::onQueueFailure(const ns::Value&, const ns::Value&, std::int64_t) {
    uploading_ = false;
    CommonUtil::commonAlert("提示", kUploadFailed);
}

void PhotoSetViewController::commit() {
    const std::string handle = batchHandle();
    ns::Dictionary dict{{"type", kSubmitQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@照片URL", handle.empty() ? std::string("0") : handle},
                        {"schema", "oem_personal"},
                        {"@验证类型", uploadType()},
                        {"@备注1", text(infoDict_["businessNumber"])},
                        {"@备注2", text(infoDict_["province"])},
                        {"@备注3", text(infoDict_["city"])},
                        {"@备注4", ""}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kSubmitQuery));
}

void PhotoSetViewController::onApiSucess(const ns::Dictionary& answer,
                                         const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    if (ns::Value(requestDict)["type"].str() != kSubmitQuery) return;
    submitAccepted(reply);
}

void PhotoSetViewController::submitAccepted(const ns::Value& reply) {
    // The batch is closed only now that the submit is accepted.
    keepBatchHandle("0");
    const std::string submitted = text(reply["@返回备注1"]);
    if (!Global::getUserInfoFlagDict().dictionary()) Global::setUserInfoFlagDict(ns::Dictionary{});
    Global::getUserInfoFlagDict().dictionary()->set("isReadUserInfoFlagDict", "NO");
    Global::getUserInfoFlagDict().dictionary()->set("item2_submit", submitted);
    if (!Global::getTGEDFlagDict().dictionary()) Global::setTGEDFlagDict(ns::Dictionary{});
    Global::getTGEDFlagDict().dictionary()->set("item3", "已完成");
    auto* nav = navigationController();
    if (!nav) return;
    // An accepted submit opens the limit-raise review.
    if (auto review = ScreenRegistry::make(ScreenName::LimitRaiseReview)) {
        nav->pushViewController(review, true);
        return;
    }
    nav->popViewControllerAnimated(true);
}

void PhotoSetViewController::navBarLeftBtnForTVPAction() {
    if (queue()) queue()->cancelAllOperations();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace photos
