#include "photos/TaskTakePhotoViewController.h"

#include <algorithm>
#include <cctype>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace photos {

namespace {
TaskTakePhotoViewController::TaskListReload& taskListReload() {
    static TaskTakePhotoViewController::TaskListReload f;
    return f;
}
}  // namespace

void TaskTakePhotoViewController::setTaskListReload(TaskListReload reload) {
    taskListReload() = std::move(reload);
}

std::string TaskTakePhotoViewController::rowText(const char* key) const {
    const ns::Value& v = taskDict_[key];
    return v.isNilOrNull() ? std::string() : v.stringValue();
}

std::string TaskTakePhotoViewController::placeholderAt(std::size_t slot) const {
    std::string name = textAt(infoLeftArray(), slot + 1);
    if (name.empty()) name = textAt(infoLeftArray(), 0);
    return name.empty() ? std::string("uploadPhoto") : name;
}

std::string TaskTakePhotoViewController::slotFileName(std::size_t slot) const {
    // One task's photos never show up in another's: the order names the files, spelled so
    // that it stays one plain file name whatever the server sent.
    std::string task;
    for (unsigned char c : orderId_) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            task += char(c);
        } else {
            static const char* const hex = "0123456789abcdef";
            task += '%';
            task += hex[c >> 4];
            task += hex[c & 15];
        }
    }
    if (task.empty()) task = "none";
    return "task_" + task + "_" + std::to_string(takeTypeAt(slot)) + ".jpg";
}

std::string TaskTakePhotoViewController::missingMessage(std::size_t slot) const {
    return "请拍摄" + textAt(infoTitleArray(), slot) + "照片";
}

std::string TaskTakePhotoViewController::authorizationURL() const {
    const std::string url = rowText("授权书链接");
    if (!url.empty()) return url;
    const std::string set = ns::Settings::shared().string("authorizationLetterURL");
    return set.empty() ? std::string(kDefaultAuthorizationURL) : set;
}

void TaskTakePhotoViewController::viewDidLoad() {
    UploadImageViewController::viewDidLoad();
    // The instruction and the authorisation link sit under the slots, above the submit.
    double y = 20 + double(infoTakeTypeArray().size()) * 110;
    auto* submit = view()->viewWithTag(kSubmitTag);
    if (!titleStrInfo_.empty()) {
        // As tall as its lines (the instructions come in three).
        const ui::Font font = ui::Font::systemFontOfSize(13);
        const double height = std::max(
            40.0,
            ui::sizeWithFont(titleStrInfo_, font, {300, 0}, ui::LineBreakMode::WordWrap).height);
        auto info = std::make_shared<ui::Label>(ui::Rect(10, y, 300, height));
        info->setBackgroundColor(ui::Color::clearColor());
        info->setNumberOfLines(0);
        info->setFont(font);
        info->setText(titleStrInfo_);
        view()->addSubview(info);
        y += height + 4;
    }
    if (rowText("授权书显示") == "1") {
        auto link = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 30));
        link->setTag(kAuthorizationTag);
        link->setTitle(rowText("授权书链接文字"), ui::ControlStateNormal);
        link->setTitleColor(ui::Color::blueColor(), ui::ControlStateNormal);
        auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
        link->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) authorizationAction();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(link);
        y += 34;
    }
    if (submit) {
        ui::Rect f = submit->frame();
        f.origin.y = y + 10;
        submit->setFrame(f);
    }
}

void TaskTakePhotoViewController::authorizationAction() {
    auto screen = ScreenRegistry::make(ScreenName::TaskAuthorization,
                                       ns::Dictionary{{kUrlKey, authorizationURL()}});
    if (auto* nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

void TaskTakePhotoViewController::sendPictures(const std::map<int, std::string>& pictures) {
    const std::string type = takeType_.empty() ? kWithdrawalPhoto : kOrderInquiry;
    ns::Dictionary dict{{"type", type},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@唯一标示", orderId_}};
    for (int n = 1; n <= kPictureKeys; ++n) {
        auto it = pictures.find(n);
        dict.set("@图片" + std::to_string(n), it == pictures.end() ? std::string() : it->second);
    }
    dict.set("schema", "oem_personal");
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, type));
}

void TaskTakePhotoViewController::onApiSucess(const ns::Dictionary& answer,
                                              const ns::Dictionary& requestDict) {
    const ns::Value reply(answer);
    if (!answerAccepted(reply)) return;
    const std::string type = ns::Value(requestDict)["type"].str();
    if (type != kOrderInquiry && type != kWithdrawalPhoto) return;
    removeStoredPhotos();
    taskDict_.set("isReadUserInfoFlagDict", "NO");
    taskDict_.set("提交时间", reply["@返回备注1"].stringValue());
    Review review;
    review.orderInquiry = type == kOrderInquiry;
    review.paramDict = taskDict_;
    if (review.orderInquiry) {
        review.taskName = taskName_;
        review.orderId = orderId_;
        review.inputTitle = inputTitle_;
        review.inputContent = inputContent_;
        review.inputAlter = inputAlter_;
    } else {
        review.taskName = kWithdrawalTaskName;
    }
    auto* nav = navigationController();
    if (!nav) return;
    if (auto screen = ScreenRegistry::makeWith(ScreenName::TaskReview, review)) {
        nav->pushViewController(screen, true);
        return;
    }
    nav->popViewControllerAnimated(true);
}

void TaskTakePhotoViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    if (taskListReload()) {
        for (const auto& vc : nav->viewControllers())
            if (vc.get() != this && taskListReload()(vc.get())) break;
    }
    nav->popViewControllerAnimated(true);
}

}  // namespace photos
