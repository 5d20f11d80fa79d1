/*
 * Shows payee records as table rows with a masked account number. The table is its own data source
 * and delegate: for a row it reuses or builds a cell, fills it with the text made from the payee
 * record, and passes a press on to an outside delegate as a row index. A cell lays out its line
 * and label once, at construction, from the width and height given then; reuse changes the text
 * alone.
 */
#include "widgets/LabelTableView.h"

#include "core/model/Transfer.h"
#include "platform/foundation/Strings.h"

using namespace ui;

using namespace core;

namespace widgets {

namespace {
const char* kReuse = "labelCellType";
}

LabelCell::LabelCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : LabelCell(style, reuseIdentifier, "", "", 0, 0) {}

LabelCell::LabelCell(TableViewCellStyle style, const std::string& reuseIdentifier,
                     const std::string& title, const std::string& image, long width, long height)
    : TableViewCell(style, reuseIdentifier),
      title_(title),
      image_(image),
      width_(width),
      height_(height) {
    setBackgroundColor(Color::clearColor());
    createdl();
}

void LabelCell::createdl() {
    // The line takes the lowest point of the cell and the label keeps 10 points free on each side:
    // a 320 by 44 cell gets its line at y 43 and a label of 300 by 24.
    line_ = std::make_shared<ImageView>(Rect(0, double(height_ - 1), double(width_), 1));
    line_->setBackgroundColor(Color::clearColor());
    line_->setImage(Image::imageNamed(image_));
    contentView()->addSubview(line_);
    label_ = std::make_shared<Label>(Rect(10, 10, double(width_ - 20), double(height_ - 20)));
    label_->setBackgroundColor(Color::clearColor());
    label_->setFont(Font::boldSystemFontOfSize(15));
    label_->setTextColor(Color::blackColor());
    label_->setTextAlignment(TextAlignment::Left);
    label_->setText(title_);
    contentView()->addSubview(label_);
}

void LabelCell::setL_title(const std::string& title) {
    title_ = title;
    if (label_) label_->setText(title);
}

LabelTableView::LabelTableView(const Rect& frame, TableViewStyle style)
    : LabelTableView(frame, style, {}, "", 0) {}

LabelTableView::LabelTableView(const Rect& frame, TableViewStyle style,
                               std::vector<std::shared_ptr<Transfer>> titleArray,
                               const std::string& lineName, long cellHeight)
    : TableView(frame, style),
      titleArray_(std::move(titleArray)),
      dottedLineName_(lineName),
      cellHeight_(cellHeight) {
    TableView::setDelegate(this);
    setDataSource(this);
    setBackgroundColor(Color::clearColor());
    setSeparatorColor(Color::clearColor());
}

LabelTableView::~LabelTableView() {
    // The data source and delegate bases are destroyed before the TableView base, so its pointers
    // to them are cleared while they are still valid.
    TableView::setDelegate(nullptr);
    setDataSource(nullptr);
}

std::string LabelTableView::rowText(const Transfer& payee) {
    std::string name = payee.payeeName().value_or("");
    std::string account = payee.payeeAccount().value_or("");
    // From 6 units up both cuts stay inside the string: "6225880000001234" becomes
    // "622588****1234". A missing name or account counts as empty text.
    std::size_t n = ns::utf16Length(account);
    // Too short to mask: shown whole rather than cut past its ends.
    if (n < 6) return name + " " + account;
    return name + " " + ns::substringToIndex(account, 6) + "****" +
           ns::substringFromIndex(account, n - 4);
}

long LabelTableView::tableViewNumberOfRowsInSection(TableView*, long) {
    return long(titleArray_.size());
}

TableViewCellPtr LabelTableView::tableViewCellForRowAtIndexPath(TableView*, IndexPath path) {
    std::string text;
    // A row out of range or a null record leaves the text empty; the table still gets a cell.
    if (path.row >= 0 && std::size_t(path.row) < titleArray_.size() &&
        titleArray_[std::size_t(path.row)])
        text = rowText(*titleArray_[std::size_t(path.row)]);
    if (auto reused =
            std::dynamic_pointer_cast<LabelCell>(dequeueReusableCellWithIdentifier(kReuse))) {
        reused->setL_title(text);
        return reused;
    }
    return std::make_shared<LabelCell>(TableViewCellStyle::Default, kReuse, text, dottedLineName_,
                                       long(frame().width()), cellHeight_);
}

std::optional<double> LabelTableView::tableViewHeightForRowAtIndexPath(TableView*, IndexPath) {
    return double(cellHeight_);
}

void LabelTableView::tableViewDidSelectRowAtIndexPath(TableView*, IndexPath path) {
    // The delegate is a plain pointer the table does not own, so it must outlive the table or be
    // reset to null.
    if (ldelegate_) ldelegate_->pressCellResponse(path.row);
}

}  // namespace widgets
