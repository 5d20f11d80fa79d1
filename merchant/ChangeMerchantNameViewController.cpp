#include "merchant/ChangeMerchantNameViewController.h"

#include <algorithm>
#include <vector>

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/CMNVerifyViewController.h"
#include "photos/PhotoBook.h"
#include "photos/PhotoCapture.h"
#include "photos/UploadQueueViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "widgets/RedButton.h"
#include "widgets/StyledTextFields.h"

using namespace core;
using photos::PhotoBook;

namespace merchant {

namespace {
const ui::Color kLabelColour = ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1);

const ChangeMerchantNameViewController::Slot kSlotTable[] = {
    {"positive", "positive.jpg", "身份证正面", "请拍摄身份证正面或查看上传队列确认照片已上传成功"},
    {"nagive", "nagive.jpg", "身份证反面", "请拍摄身份证反面或查看上传队列确认照片已上传成功"},
    {"business", "business.jpg", "营业执照/经营场所",
     "请拍摄营业执照/经营场所或查看上传队列确认照片已上传成功"},
    {"scence", "scence.jpg", "门脸", "请拍摄门脸或查看上传队列确认照片已上传成功"},
};
const ChangeMerchantNameViewController::Slot kNoSlot = {"", "", "", ""};
}  // namespace

const ChangeMerchantNameViewController::Slot& ChangeMerchantNameViewController::slot(int tag) {
    return tag >= 1 && tag <= kSlots ? kSlotTable[tag - 1] : kNoSlot;
}

ChangeMerchantNameViewController::ChangeMerchantNameViewController() {
    setHttpResponse_Delegate(this);
    setHttpQueue_Delegate(this);
    setNavBarBtn_Detegate(this);
}

ChangeMerchantNameViewController::~ChangeMerchantNameViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

ui::ImageView* ChangeMerchantNameViewController::slotImage(int tag) const {
    return tag >= 1 && tag <= kSlots ? images_[std::size_t(tag - 1)].get() : nullptr;
}

void ChangeMerchantNameViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
    scroll_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height() - 44));
    view()->addSubview(scroll_);
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());

    // The layout: the name, the four photo slots two by two, the upload-queue button.
    auto nameLabel = std::make_shared<ui::Label>(ui::Rect(10, 10, 300, 22));
    nameLabel->setText("新小票名称");
    nameLabel->setTextColor(kLabelColour);
    nameLabel->setBackgroundColor(ui::Color::clearColor());
    scroll_->addSubview(nameLabel);
    nameField_ = std::make_shared<widgets::TVTableTextField>(ui::Rect(10, 34, 300, 44));
    nameField_->setPlaceholder("请输入新的小票名称");
    nameField_->setFont(ui::Font::systemFontOfSize(14));
    nameField_->setReturnKeyType(ui::ReturnKeyType::Done);
    nameField_->setBackground(ui::Image::imageNamed("textBg"));
    nameField_->setDelegate(this);
    scroll_->addSubview(nameField_);
    auto photoLabel = std::make_shared<ui::Label>(ui::Rect(10, 88, 190, 22));
    photoLabel->setText("请拍摄以下照片");
    photoLabel->setTextColor(kLabelColour);
    photoLabel->setBackgroundColor(ui::Color::clearColor());
    scroll_->addSubview(photoLabel);
    for (int tag = 1; tag <= kSlots; ++tag) {
        const double x = tag % 2 ? 10 : 165, y = tag <= 2 ? 116 : 256;
        auto image = std::make_shared<ui::ImageView>(ui::Rect(x, y, 145, 110));
        image->setImage(ui::Image::imageNamed("uploadPhoto"));
        scroll_->addSubview(image);
        auto button = std::make_shared<ui::Button>(ui::Rect(x, y, 145, 134));
        button->setTag(tag);
        button->setTitle(slot(tag).caption, ui::ControlStateNormal);
        button->setTitleColor(kLabelColour, ui::ControlStateNormal);
        button->setTitleEdgeInsets(ui::EdgeInsets{112, 0, 0, 0});
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
        button->addTarget(
            [weak, this, tag](ui::Control*) {
                if (auto alive = weak.lock()) takephoto(tag);
            },
            ui::ControlEventTouchUpInside);
        scroll_->addSubview(button);
        images_[std::size_t(tag - 1)] = image;
        buttons_[std::size_t(tag - 1)] = button;
    }
    upBtn_ = std::make_shared<ui::Button>(ui::Rect(210, 88, 100, 22));
    upBtn_->setTag(kUploadQueueTag);
    upBtn_->setTitle("查看上传队列", ui::ControlStateNormal);
    upBtn_->setTitleColor(ui::Color::redColor(), ui::ControlStateNormal);
    upBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    upBtn_->setHidden(true);
    upBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) upLoadAction();
        },
        ui::ControlEventTouchUpInside);
    scroll_->addSubview(upBtn_);

    const double top = buttons_[3]->frame().maxY() + 10;
    scroll_->addSubview(widgets::redButton(
        ui::Rect(MarginLeft, top, ButtonWidth, ButtonHeight), kSubmitTag, kSubmitTitle,
        ui::Image::imageNamed("btnRed"), ui::Image::imageNamed("btnReded"),
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) submitAction();
        },
        ui::Font::boldSystemFontOfSize(18)));
    scroll_->setContentSize(ui::Size{frame.width(), top + 2 * ButtonHeight + 20});

    tap_ = std::make_shared<ui::TapGestureRecognizer>([weak, this](ui::GestureRecognizer*) {
        if (auto alive = weak.lock()) dismissKeyboard();
    });
    tap_->setDelegate(this);
    view()->addGestureRecognizer(tap_);
}

void ChangeMerchantNameViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardWillShowNotification, [this](const ns::Notification&) {
        if (!scroll_) return;
        ui::EdgeInsets insets;
        insets.bottom = ui::KeyboardHeight;
        scroll_->setContentInset(insets);
        scroll_->setScrollIndicatorInsets(insets);
        if (nameField_) scroll_->scrollRectToVisible(nameField_->frame(), true);
    });
    center.addObserver(this, ui::KeyboardWillHideNotification, [this](const ns::Notification&) {
        if (!scroll_) return;
        scroll_->setContentInset(ui::EdgeInsets{});
        scroll_->setScrollIndicatorInsets(ui::EdgeInsets{});
    });
    restoreSlots();
    Global::setViewDirection("");
}

void ChangeMerchantNameViewController::viewWillDisappear(bool animated) {
    UIViewControllerForTVP::viewWillDisappear(animated);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ChangeMerchantNameViewController::restoreSlots() {
    for (const auto& name : PhotoBook::readList(kDoneFile)) {
        for (int tag = 1; tag <= kSlots; ++tag) {
            if (name != slot(tag).file) continue;
            if (auto photo = PhotoBook::loadPhoto(name))
                images_[std::size_t(tag - 1)]->setImage(photo);
            taken_[std::size_t(tag - 1)] = true;
        }
    }
}

bool ChangeMerchantNameViewController::gestureRecognizer(ui::GestureRecognizer*,
                                                         const ui::Touch& touch) {
    for (ui::View* v = touch.view; v; v = v->superview())
        if (dynamic_cast<ui::Control*>(v)) return false;
    return true;
}

void ChangeMerchantNameViewController::dismissKeyboard() {
    if (nameField_) nameField_->resignFirstResponder();
}

void ChangeMerchantNameViewController::takephoto(int tag) {
    dismissKeyboard();
    photoType_ = slot(tag).kind;
    camera_.openCamera(std::size_t(tag));
}

void ChangeMerchantNameViewController::photoTaken(int tag, const ui::Image& taken) {
    upBtn_->setHidden(false);
    if (photoType_.empty()) return;
    const std::string name = photoType_ + ".jpg";
    const auto path = PhotoBook::photoPath(name);
    // Reduced keeping its proportions; a photo that cannot be stored is not sent.
    if (!path || !PhotoBook::savePhoto(name, taken)) {
        CommonUtil::commonAlert("提示", "照片保存失败，请重新拍摄");
        return;
    }
    auto pending = PhotoBook::readList(kPendingFile);
    pending.push_back(name);
    PhotoBook::writeList(kPendingFile, pending);
    filePath_ = *path;
    upload(tag, filePath_);
}

void ChangeMerchantNameViewController::upload(int tag, const std::string& path) {
    const std::string handle = Global::getMerchant_photoFlag();
    ns::Dictionary dict{{"@userNo", Global::getUserGid()},
                        {"@photoType", slot(tag).kind},
                        {"@photoFlag", handle.empty() ? std::string("0") : handle},
                        {"queryType", kUploadQuery},
                        {"schema", "oem_personal"}};
    setHttpQueue_Delegate(this);
    HUDShowWithHTTPReq_("", requestConnForReturnDict(dict, kUploadQuery), path, std::int64_t(tag));
}

void ChangeMerchantNameViewController::onQueueRequestSucess(const ns::Dictionary& answer,
                                                            const ns::Dictionary&,
                                                            std::int64_t tag) {
    const ns::Value reply(answer);
    if (reply["@请求类型"].stringValue() != kUploadQuery) return;
    const std::string handle = reply["@photoFlag"].stringValue();
    // Only an accepted upload with its batch handle counts; anything else stays pending.
    if (!response::succeeded(reply) || handle.empty()) {
        CommonUtil::commonAlert("提示", kUploadFailed);
        return;
    }
    Global::setMerchant_photoFlag(handle);
    std::string confirmed;
    if (tag >= 1 && tag <= kSlots) {
        confirmed = slot(int(tag)).file;
        const auto i = std::size_t(tag - 1);
        if (auto photo = PhotoBook::loadPhoto(confirmed)) images_[i]->setImage(photo);
        taken_[i] = true;
    }
    std::vector<std::string> kept;
    auto done = PhotoBook::readList(kDoneFile);
    for (const auto& e : PhotoBook::readList(kPendingFile)) {
        if (!confirmed.empty() && e == confirmed)
            done.push_back(e);  // one success entry per copy
        else
            kept.push_back(e);
    }
    // The success list first: a name is never lost between the two files.
    PhotoBook::writeList(kDoneFile, done);
    PhotoBook::writeList(kPendingFile, kept);
}

void ChangeMerchantNameViewController::onQueueFailure(const ns::Value&, const ns::Value&,
                                                      std::int64_t) {
    CommonUtil::commonAlert("提示", kUploadFailed);
}

void ChangeMerchantNameViewController::upLoadAction() {
    if (queue()) queue()->cancelAllOperations();
    ns::Array names;
    std::vector<std::string> seen;
    for (const auto& e : PhotoBook::readList(kPendingFile)) {
        if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
        seen.push_back(e);
        names.push_back(ns::Value(e));
    }
    auto queueScreen = std::make_shared<photos::UploadQueueViewController>();
    queueScreen->setUploadQueueArray(names);
    photos::presenterOf(*this).presentViewController(queueScreen, true);
}

void ChangeMerchantNameViewController::submitAction() {
    dismissKeyboard();
    const std::string name = nameField_ ? nameField_->text() : std::string();
    if (name.empty()) {
        CommonUtil::commonAlert("提示", "请填写小票名称");
        return;
    }
    for (int tag = 1; tag <= kSlots; ++tag) {
        if (!taken_[std::size_t(tag - 1)]) {
            CommonUtil::commonAlert("提示", slot(tag).missing);
            return;
        }
    }
    ns::Dictionary dict{
        {"type", kSubmitQuery},
        {"@用户编号", Global::getUserGid()},
        {"@访问凭证", Global::getLoginFlag()},
        {"@照片URL", Global::getMerchant_photoFlag()},
        {"@照片类型", "小票"},
        {"@旧小票名称", oldMerchantName_.isNil() ? ns::Value("") : oldMerchantName_},
        {"@新小票名称", name},
        {"schema", "oem_personal"}};
    CS_HUDHideWithHTTPReq(requestConnForReturnDict(dict, kSubmitQuery));
}

void ChangeMerchantNameViewController::onApiSucess(const ns::Dictionary& answer,
                                                   const ns::Dictionary&) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply, {kSubmitQuery})) return;
    // The batch is closed only once the change was accepted.
    Global::setMerchant_photoFlag("0");
    PhotoBook::writeList(kDoneFile, {});
    taken_ = {};
    auto review = std::make_shared<CMNVerifyViewController>();
    review->setParamDict(
        ns::Dictionary{{"@审核结果", "0"}, {"@审核时间", ""}, {"@审核结果描述", ""}});
    if (auto* nav = navigationController()) nav->pushViewController(review, true);
}

void ChangeMerchantNameViewController::navBarLeftBtnForTVPAction() {
    if (queue()) queue()->cancelAllOperations();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace merchant
