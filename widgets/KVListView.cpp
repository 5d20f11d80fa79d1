#include "widgets/KVListView.h"

#include "core/model/KVModels.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "widgets/RichLabel.h"

using namespace ui;

using namespace core;

namespace widgets {

namespace {
Font rowFont() { return Font::systemFontOfSize(17); }
Color rowColor() { return Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1); }
}  // namespace

KVListView::KVListView(const Rect& frame) : KVListView(frame, {}, 0) {}

KVListView::KVListView(const Rect& frame, std::vector<std::shared_ptr<KVModels>> records,
                       int labelStyle)
    : View(frame), records_(std::move(records)), style_(labelStyle) {
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
}

void KVListView::setKVArray(std::vector<std::shared_ptr<KVModels>> records) {
    records_ = std::move(records);
    invalidateRows();
}

void KVListView::setKvListLabelStyle(int style) {
    style_ = style;
    invalidateRows();
}

void KVListView::setFrame(const Rect& frame) {
    bool widthChanged = frame.width() != this->frame().width();
    View::setFrame(frame);
    if (widthChanged) invalidateRows();
}

void KVListView::invalidateRows() {
    laidOut_ = false;
    setNeedsDisplay();
}

void KVListView::drawRect(GraphicsContext&, const Rect&) {
    if (!laidOut_) layoutRows();
}

void KVListView::layoutRows() {
    // The rows of an earlier pass go first, so each record shows once.
    for (auto& v : rows_) v->removeFromSuperview();
    rows_.clear();
    laidOut_ = true;
    if (style_ != 0 && style_ != 1) return;
    const double Wv = frame().width();
    double y = 0;
    for (const auto& record : records_) {
        if (!record) continue;
        std::string keyText = record->keyText(), valueText = record->valueText();
        if (style_ == 0) {
            Size ks = sizeWithFont(keyText, rowFont(), {Wv, 9999}, LineBreakMode::WordWrap);
            auto key = std::make_shared<Label>(Rect(0, y, ks.width, ks.height));
            key->setBackgroundColor(Color::clearColor());
            key->setText(keyText);
            key->setFont(rowFont());
            key->setTextColor(rowColor());
            key->setNumberOfLines(0);
            double k = ks.width;
            double h =
                sizeWithFont(valueText, rowFont(), {Wv - k, 9999}, LineBreakMode::WordWrap).height;
            auto value = std::make_shared<Label>(Rect(k, y, Wv - k, h));
            value->setBackgroundColor(Color::clearColor());
            value->setText(valueText);
            value->setFont(rowFont());
            value->setTextColor(rowColor());
            value->setTextAlignment(TextAlignment::Right);
            value->setNumberOfLines(0);
            addSubview(key);
            addSubview(value);
            rows_.push_back(key);
            rows_.push_back(value);
            y += h;
        } else {
            auto key = std::make_shared<RichLabel>(Rect(0, y, Wv, 0));
            key->setFont(rowFont());
            key->setTextColor(rowColor());
            key->setText(keyText);
            Size ks = key->optimumSize();
            key->setFrame(Rect(0, y, ks.width, ks.height));
            double k = ks.width;
            auto value = std::make_shared<RichLabel>(Rect(k, y, Wv - k, 0));
            value->setFont(rowFont());
            value->setTextColor(rowColor());
            value->setTextAlignment(RichTextAlignmentRight);
            value->setText(valueText);
            double h = value->optimumSize().height;
            value->setFrame(Rect(k, y, Wv - k, h));
            addSubview(key);
            addSubview(value);
            rows_.push_back(key);
            rows_.push_back(value);
            y += h;
        }
        if (!keyText.empty() && !valueText.empty()) {
            ImagePtr line = Image::imageNamed("fengexian");
            auto separator =
                std::make_shared<ImageView>(Rect(0, y, Wv, line ? line->size().height : 0));
            separator->setImage(line);
            addSubview(separator);
            rows_.push_back(separator);
            y += 2;
        }
    }
}

}  // namespace widgets
