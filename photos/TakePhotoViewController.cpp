/*
 * Keeps the two store photos in step with two records on disk: a mark for each image in a
 * bookkeeping file shared with the lease set, and a list of uploads still to be done. readSlots
 * turns marks into the slot entries the inherited screen works with, and saveSlots turns entries
 * back into marks and list records. The second button passes the open records to the business
 * form, while finished uploads close the step and lead back to the hub.
 */
#include "photos/TakePhotoViewController.h"

#include "core/screens/ScreenRegistry.h"
#include "core/session/Global.h"
#include "photos/PhotoBook.h"
#include "photos/StorePhotoStep.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/NavigationController.h"

using namespace core;

namespace photos {

namespace {

// "a.jpg,x,y" gives "a.jpg"; a record without a comma is returned whole, since find then answers
// npos.
std::string nameOfRecord(const std::string& record) { return record.substr(0, record.find(',')); }

}  // namespace

TakePhotoViewController::TakePhotoViewController()
    : PhotoSetViewController(kTitle,
                             {
                                 {"store_scence", "scence", "门头", "store_scence.jpg"},
                                 {"store_i_scence", "i_scence", "店内", "store_i_scence.jpg"},
                             }) {}

void TakePhotoViewController::viewDidLoad() {
    // The base class goes first because the submit button is looked up by its tag right after.
    PhotoSetViewController::viewDidLoad();
    const ui::View* submit = view()->viewWithTag(kSubmitTag);
    // The form button sits 10 points below the submit button, so a bottom edge at 300 puts it at
    // 310; without a submit button it goes to 360.
    const double y = submit ? submit->frame().maxY() + 10 : 360;
    auto form = std::make_shared<ui::Button>(ui::Rect(10, y, 300, 44));
    form->setTag(kFormTag);
    form->setTitle(kFormTitle, ui::ControlStateNormal);
    form->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    form->setBackgroundImage(btnRedImg(), ui::ControlStateNormal);
    form->setBackgroundImage(btnRedImgHighlighted(), ui::ControlStateHighlighted);
    // The handler may run only while the screen exists: the weak pointer guards the raw this, and
    // alive holds the screen until formAction returns.
    auto weak = std::weak_ptr<ui::ViewController>(weak_from_this());
    form->addTarget(
        [weak, this](ui::Control*) {
            if (auto alive = weak.lock()) formAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(form);
}

ns::Dictionary TakePhotoViewController::readSlots() const {
    // The marks are the queue's: "0" or "1" under the image name; anything else is no mark.
    const ns::Dictionary book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    ns::Dictionary slots;
    for (const auto& slot : this->slots()) {
        // The file has a bare mark per image name, while the screen expects a dictionary per slot
        // key, so the entry is put together here.
        const ns::Value mark = book[slot.fileName];
        if (!mark.isString()) continue;
        slots.set(slot.key, ns::Dictionary{{PhotoBook::kImageName, slot.fileName},
                                           {PhotoBook::kUploadFlag, mark.str()}});
    }
    return slots;
}

bool TakePhotoViewController::saveSlots(const ns::Dictionary& slots) const {
    // Re-read: the other entries of the shared file stay as they are.
    ns::Dictionary book = PhotoBook::load(PhotoBook::kLicenceFreeListFile);
    std::vector<std::string> queue;
    // The records of this screen's images are dropped first and the open ones added again below.
    // Saving twice therefore makes no duplicates, and a confirmed photo leaves the list, while
    // other screens' records keep their order.
    for (const auto& record : PhotoBook::readList(kQueueFile)) {
        bool ours = false;
        for (const auto& slot : this->slots()) ours = ours || nameOfRecord(record) == slot.fileName;
        if (!ours) queue.push_back(record);
    }
    for (const auto& slot : this->slots()) {
        const ns::Value entry = slots[slot.key];
        // A slot without an image name gets neither a new mark nor a list record.
        if (PhotoBook::imageNameOf(entry).empty()) continue;
        const bool uploaded = PhotoBook::isUploaded(entry);
        book.set(slot.fileName, uploaded ? PhotoBook::kUploaded : PhotoBook::kNotUploaded);
        // The record starts with the image name because nameOfRecord finds its owner by the text
        // before the first comma, as in "store_scence.jpg,scence," followed by the upload type.
        if (!uploaded) queue.push_back(slot.fileName + "," + slot.kind + "," + kUploadType);
    }
    // The queue first: a photo is never marked without being either confirmed or queued.
    const bool queued = PhotoBook::writeList(kQueueFile, queue);
    return PhotoBook::save(PhotoBook::kLicenceFreeListFile, book) && queued;
}

// Read from disk at each call, so the form gets the list as last saved, in file order and limited
// to this screen's images.
ns::Array TakePhotoViewController::uploadQueueArray() const {
    ns::Array out;
    for (const auto& record : PhotoBook::readList(kQueueFile))
        for (const auto& slot : slots())
            if (nameOfRecord(record) == slot.fileName) out.push_back(ns::Value(record));
    return out;
}

void TakePhotoViewController::formAction() {
    auto* nav = navigationController();
    if (!nav) return;
    ns::Dictionary params = paramDict_;
    // A function flag already given by the opener wins; the default goes into the copy, so
    // paramDict_ stays unchanged.
    if (!params.find(kFunctionFlag)) params.set(kFunctionFlag, kOwnFunction);
    if (auto form = ScreenRegistry::makeWith(ScreenName::StoreBusinessForm,
                                             FormArgs{params, uploadQueueArray()}))
        nav->pushViewController(form, true);
}

void TakePhotoViewController::uploadsFinished(const ns::Value& lastAnswer) {
    auto* nav = navigationController();
    // The step is finished before nav is tested, so progress is recorded even without a navigation
    // controller. The single pop is for a stack without the hub.
    if (!finishStorePhotoStep(nav, lastAnswer) && nav) nav->popViewControllerAnimated(true);
}

}  // namespace photos
