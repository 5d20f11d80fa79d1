#include "records/RecordCell.h"

#include <map>
#include <string>

#include "platform/uikit/Image.h"
#include "records/RecordViews.h"

namespace records {

std::shared_ptr<RecordCell> RecordCell::dequeue(ui::TableView* table) {
    if (table)
        if (auto reused = std::dynamic_pointer_cast<RecordCell>(
                table->dequeueReusableCellWithIdentifier(kReuseIdentifier)))
            return reused;
    return std::make_shared<RecordCell>();
}

ui::Rect RecordCell::homeFrame(int tag) {
    switch (tag) {
        case kTitle:
            return ui::Rect(15, 6, 190, 21);
        case kTime:
            return ui::Rect(15, 29, 190, 20);
        case kAmount:
            return ui::Rect(170, 6, 135, 21);
        case kState:
            return ui::Rect(170, 29, 135, 20);
        case kPicture:
            return ui::Rect(0, 0, 320, kRowHeight);
        default:
            return ui::Rect();
    }
}

RecordCell::RecordCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(ui::Rect(0, 0, 320, kRowHeight));
    picture_ = std::make_shared<ui::ImageView>(homeFrame(kPicture));
    picture_->setTag(kPicture);
    contentView()->addSubview(picture_);
    auto make = [&](int tag, double size, ui::TextAlignment align) {
        auto l = recordLabel(homeFrame(tag), "", ui::Font::systemFontOfSize(size));
        l->setNumberOfLines(1);
        l->setTag(tag);
        l->setTextAlignment(align);
        contentView()->addSubview(l);
        return l;
    };
    title_ = make(kTitle, 16, ui::TextAlignment::Left);
    time_ = make(kTime, 13, ui::TextAlignment::Left);
    amount_ = make(kAmount, 16, ui::TextAlignment::Right);
    state_ = make(kState, 13, ui::TextAlignment::Right);
}

ui::Label* RecordCell::label(int tag) {
    switch (tag) {
        case kTitle:
            return title_.get();
        case kTime:
            return time_.get();
        case kAmount:
            return amount_.get();
        case kState:
            return state_.get();
        default:
            return nullptr;
    }
}

void RecordCell::place(int tag, double dx, double dy) {
    ui::Rect r = homeFrame(tag);
    r.origin.x += dx;
    r.origin.y += dy;
    if (tag == kPicture)
        picture_->setFrame(r);
    else if (auto* l = label(tag))
        l->setFrame(r);
}

namespace {
// Row pictures are the same for every row: loaded once.
ui::ImagePtr rowImage(const std::string& name) {
    static std::map<std::string, ui::ImagePtr> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, ui::Image::imageNamed(name)).first;
    return it->second;
}
}  // namespace

void RecordCell::stripe(long row, const char* evenSelectedImage) {
    const bool odd = row % 2 == 1;
    const std::string selected = odd ? "listClearCellBg" : evenSelectedImage;
    if (selected == stripe_) return;
    stripe_ = selected;
    picture_->setImage(odd ? nullptr : rowImage("listCellBg"));
    setSelectedBackgroundView(std::make_shared<ui::ImageView>(rowImage(selected)));
}

}  // namespace records
