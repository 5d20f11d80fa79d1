#include "photos/UploadQueueViewController.h"

#include <algorithm>
#include <sstream>

#include "core/request/ResponseCode.h"
#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "photos/PhotoBook.h"
#include "photos/StorePhotoStep.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace photos {

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// "positive.jpg" -> "positive": the receipt-name slots name their photo kind so.
std::string kindOfFileName(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

const char* UploadQueueViewController::stateText(State s) {
    switch (s) {
        case State::Pending:
            return "待上传";
        case State::Sending:
            return "上传中";
        case State::Done:
            return "已上传";
        case State::Failed:
            return "上传失败";
        case State::Missing:
            return "照片不存在";
    }
    return "";
}

UploadQueueViewController::UploadQueueViewController() {
    setHttpQueue_Delegate(this);
    setNavBarBtn_Detegate(this);
}

UploadQueueViewController::~UploadQueueViewController() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool UploadQueueViewController::isStoreQueue() const {
    return paramDict_["fromBtnshangchuanduilie"].stringValue() == "1";
}

std::string UploadQueueViewController::imageNameAt(std::size_t i) const {
    return i < items_.size() ? items_[i].name : std::string();
}

UploadQueueViewController::State UploadQueueViewController::stateAt(std::size_t i) const {
    return i < items_.size() ? items_[i].state : State::Missing;
}

void UploadQueueViewController::buildItems() {
    items_.clear();
    for (const auto& v : uploadQueueArray_) {
        Item item;
        item.record = v.stringValue();
        const auto fields = split(item.record, ',');
        item.name = fields.empty() ? std::string() : fields[0];
        if (item.name.empty()) continue;
        if (isStoreQueue()) {
            item.photoType = fields.size() > 1 ? fields[1] : std::string();
            item.uploadType = fields.size() > 2 ? fields[2] : std::string();
        } else {
            item.photoType = kindOfFileName(item.name);
        }
        const auto path = PhotoBook::photoPath(item.name);
        if (!path || !ns::fileExists(*path)) item.state = State::Missing;
        items_.push_back(std::move(item));
    }
}

void UploadQueueViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    buildItems();
    const ui::Rect bounds = view()->bounds();
    table_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, bounds.width(), bounds.height() - 64));
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setRowHeight(60);
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);

    // Presented on its own there is no bar to go back with: a button of its own closes it.
    const bool bare = navigationController() == nullptr;
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    if (bare) {
        auto close = std::make_shared<ui::Button>(ui::Rect(10, bounds.height() - 54, 145, 44));
        close->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin);
        close->setTag(kCloseTag);
        close->setTitle(kCloseTitle, ui::ControlStateNormal);
        close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        close->setBackgroundImage(btnRedImg(), ui::ControlStateNormal);
        close->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
        close->addTarget(
            [weak, this](ui::Control*) {
                if (auto alive = weak.lock()) navBarLeftBtnForTVPAction();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(close);
    }
    uploadBtn_ = std::make_shared<ui::Button>(bare ? ui::Rect(165, bounds.height() - 54, 145, 44)
                                                   : ui::Rect(10, bounds.height() - 54, 300, 44));
    uploadBtn_->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin);
    uploadBtn_->setTag(kUploadTag);
    uploadBtn_->setTitle(kUploadTitle, ui::ControlStateNormal);
    uploadBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    uploadBtn_->setBackgroundImage(btnRedImg(), ui::ControlStateNormal);
    uploadBtn_->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
    uploadBtn_->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) uploadAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(uploadBtn_);
}

void UploadQueueViewController::reload() {
    if (table_) table_->reloadData();
}

void UploadQueueViewController::uploadAction() {
    const bool store = isStoreQueue();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.state != State::Pending && item.state != State::Failed) continue;
        const auto path = PhotoBook::photoPath(item.name);
        if (!path || !ns::fileExists(*path)) {
            item.state = State::Missing;
            continue;
        }
        ns::Dictionary dict{{"@userNo", Global::getUserGid()}};
        std::string query;
        if (store) {
            const std::string handle = Global::getPhotosURLStr();
            dict.set("@photoFlag", handle.empty() ? std::string("0") : handle);
            dict.set("@photoType", item.photoType);
            dict.set("@uploadType", item.uploadType);
            dict.set("type", kStoreQuery);
            query = kStoreQuery;
        } else {
            const std::string handle = Global::getMerchant_photoFlag();
            dict.set("@photoType", item.photoType);
            dict.set("@photoFlag", handle.empty() ? std::string("0") : handle);
            dict.set("queryType", kReceiptQuery);
            query = kReceiptQuery;
        }
        dict.set("schema", "oem_personal");
        item.state = State::Sending;
        HUDShowWithHTTPReq_("", requestConnForReturnDict(dict, query), *path, std::int64_t(i));
    }
    reload();
}

void UploadQueueViewController::confirm(Item& item, const std::string& handle) {
    item.state = State::Done;
    if (isStoreQueue()) {
        Global::setPhotosURLStr(handle);
        auto pending = PhotoBook::readList(kStoreQueueFile);
        pending.erase(std::remove_if(
                          pending.begin(), pending.end(),
                          [&](const std::string& e) { return split(e, ',').front() == item.name; }),
                      pending.end());
        PhotoBook::writeList(kStoreQueueFile, pending);
        ns::Dictionary book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
        book.set(item.name, PhotoBook::kUploaded);
        PhotoBook::save(PhotoBook::kLicenceFreeListFile, book);
        return;
    }
    Global::setMerchant_photoFlag(handle);
    std::vector<std::string> kept;
    auto done = PhotoBook::readList(kReceiptDoneFile);
    for (const auto& e : PhotoBook::readList(kReceiptPendingFile)) {
        if (e == item.name)
            done.push_back(e);  // one success entry per copy
        else
            kept.push_back(e);
    }
    // The success list first: a name is never lost between the two files.
    PhotoBook::writeList(kReceiptDoneFile, done);
    PhotoBook::writeList(kReceiptPendingFile, kept);
}

void UploadQueueViewController::finishIfAllConfirmed(const ns::Value& answer) {
    for (const auto& item : items_)
        if (item.state != State::Done) return;
    // The store photos are all with the server: the limit raise's photo step is done.
    finishStorePhotoStep(navigationController(), answer);
}

void UploadQueueViewController::onQueueRequestSucess(const ns::Dictionary& answer,
                                                     const ns::Dictionary&, std::int64_t tag) {
    if (tag < 0 || std::size_t(tag) >= items_.size()) return;
    Item& item = items_[std::size_t(tag)];
    const ns::Value reply(answer);
    const std::string expected = isStoreQueue() ? kStoreQuery : kReceiptQuery;
    const std::string handle = reply["@photoFlag"].stringValue();
    if (reply["@请求类型"].stringValue() == expected && response::succeeded(reply) &&
        !handle.empty()) {
        confirm(item, handle);
        if (isStoreQueue()) finishIfAllConfirmed(reply);
    } else {
        item.state = State::Failed;
        std::string message = response::description(reply);
        CommonUtil::commonAlert("提示", message.empty() ? "照片上传失败，请重新上传" : message);
    }
    reload();
}

void UploadQueueViewController::onQueueFailure(const ns::Value&, const ns::Value&,
                                               std::int64_t tag) {
    if (tag < 0 || std::size_t(tag) >= items_.size()) return;
    Item& item = items_[std::size_t(tag)];
    if (item.state != State::Sending) return;
    item.state = State::Failed;
    reload();
    CommonUtil::commonAlert("提示", "照片上传失败，请重新上传");
}

void UploadQueueViewController::navBarLeftBtnForTVPAction() {
    if (queue()) queue()->cancelAllOperations();
    // Presented by the receipt-name change, pushed by the home screen.
    auto* nav = navigationController();
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController().get() == this)
        nav->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

long UploadQueueViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(items_.size());
}

ui::TableViewCellPtr UploadQueueViewController::tableViewCellForRowAtIndexPath(ui::TableView* t,
                                                                               ui::IndexPath p) {
    auto cell = t->dequeueReusableCellWithIdentifier("queue");
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "queue");
    if (p.row < 0 || std::size_t(p.row) >= items_.size()) return cell;
    const Item& item = items_[std::size_t(p.row)];
    cell->textLabel()->setText(item.name);
    cell->detailTextLabel()->setText(stateText(item.state));
    ui::ImagePtr thumb = PhotoBook::loadPhoto(item.name);
    cell->imageView()->setImage(thumb ? thumb->scaledToSize({44, 44}) : nullptr);
    return cell;
}

}  // namespace photos
