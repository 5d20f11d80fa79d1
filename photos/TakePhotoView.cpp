/*
 * Builds a photo page from instructions given at run time instead of a fixed slot list. Setters
 * store the parallel arrays and the order number and rebuild the slots from them; the inherited
 * screen then works on those slots through the overrides here. Slot state lives in memory, and the
 * image files are removed with the page. After the uploads, control goes back to the screen that
 * the installed finisher recognises.
 */
#include "photos/TakePhotoView.h"

#include <cctype>

#include "photos/PhotoBook.h"
#include "platform/foundation/Paths.h"
#include "platform/uikit/NavigationController.h"

namespace photos {

namespace {

// A static inside the function is built on first use, so the finisher can be installed at any
// point of start-up.
TakePhotoView::ResultScreenTest& resultFinisher() {
    static TakePhotoView::ResultScreenTest finisher;
    return finisher;
}

// An index past the end and a nil or null element both read as empty text, so the arrays may
// differ in length.
std::string textAt(const ns::Array& array, std::size_t i) {
    return i < array.size() && !array[i].isNilOrNull() ? array[i].stringValue() : std::string();
}

// The order number as it may appear in a file name: letters, digits, '-' and '_' only.
std::string plainPart(const std::string& text) {
    std::string out;
    // The unsigned type matters, because std::isalnum is undefined for negative char values.
    // "A/12-3" becomes "A12-3".
    for (unsigned char c : text)
        if (std::isalnum(c) || c == '-' || c == '_') out.push_back(char(c));
    return out;
}

}  // namespace

void TakePhotoView::setResultScreenFinisher(ResultScreenTest finisher) {
    resultFinisher() = std::move(finisher);
}

TakePhotoView::TakePhotoView(const std::string&, const std::string&)
    : PhotoSetViewController(kTitle, {}), takeForSaleFlag_(kTransfer) {}

TakePhotoView::~TakePhotoView() {
    // The page's photos are done with once it is gone.
    for (const auto& slot : slots())
        if (auto path = PhotoBook::photoPath(slot.fileName)) ns::removeItem(*path);
}

// This and the next three setters each rebuild the whole list, so they can be called in any order.
void TakePhotoView::setInfoTakeTypeArray(ns::Array v) {
    infoTakeTypeArray_ = std::move(v);
    rebuildSlots();
}

void TakePhotoView::setInfoLeftArray(ns::Array v) {
    infoLeftArray_ = std::move(v);
    rebuildSlots();
}

void TakePhotoView::setInfoTitleArray(ns::Array v) {
    infoTitleArray_ = std::move(v);
    rebuildSlots();
}

void TakePhotoView::setPayOrderId(std::string v) {
    payOrderId_ = std::move(v);
    rebuildSlots();
}

void TakePhotoView::rebuildSlots() {
    std::vector<Slot> slots;
    const std::string order = plainPart(payOrderId_);
    // The take types alone decide how many slots there are. With order "A/7" and take types 1 and
    // 3, the second slot gets kind "3", key "slot_1" and file "payment_A7_1.jpg".
    for (std::size_t i = 0; i < infoTakeTypeArray_.size(); ++i) {
        Slot slot;
        slot.kind = std::to_string(infoTakeTypeArray_[i].intValue());
        // The key comes from the position, as two instructions may share a take type.
        slot.key = "slot_" + std::to_string(i);
        slot.caption = textAt(infoTitleArray_, i);
        slot.fileName = "payment_" + order + "_" + std::to_string(i) + ".jpg";
        const std::string placeholder = textAt(infoLeftArray_, i);
        if (!placeholder.empty()) slot.placeholder = placeholder;
        slots.push_back(std::move(slot));
    }
    replaceSlots(std::move(slots));
}

bool TakePhotoView::saveSlots(const ns::Dictionary& slots) const {
    // book_ is mutable so that this const override can keep the state that readSlots gives back.
    book_ = slots;
    return true;
}

std::string TakePhotoView::missingMessage(std::size_t slot) const {
    // The captions invite a tap ("点此开始拍摄真实头像"); the alert names the document only.
    std::string what = slot < slots().size() ? slots()[slot].caption : std::string();
    for (const char* lead : {"点此开始拍摄", "点此拍摄", "点击拍摄"}) {
        const std::string prefix(lead);
        // Only a lead at the very start is cut, and only one: "点此开始拍摄真实头像" ends up as "请拍摄真实头像照片".
        if (what.rfind(prefix, 0) == 0) {
            what = what.substr(prefix.size());
            break;
        }
    }
    return "请拍摄" + what + "照片";
}

void TakePhotoView::addUploadFields(ns::Dictionary& fields) const {
    // The server gets the order number unchanged; the reduced form is for file names only.
    fields.set("@订单号", payOrderId_);
}

void TakePhotoView::uploadsFinished(const ns::Value&) {
    auto* nav = navigationController();
    if (!nav) return;
    if (resultFinisher()) {
        const auto stack = nav->viewControllers();
        for (const auto& screen : stack) {
            // The finisher both recognises the screen and informs it, so the search stops at the
            // first true and this page is not asked.
            if (screen && screen.get() != this && resultFinisher()(*screen)) {
                nav->popToViewController(screen.get(), true);
                return;
            }
        }
    }
    // With no finisher installed or no screen recognised, the page just goes back one step.
    nav->popViewControllerAnimated(true);
}

}  // namespace photos
