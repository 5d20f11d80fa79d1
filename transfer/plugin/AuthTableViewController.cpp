/*
 * Draws a fixed two-column table, and buttons below it, for the identity screens derived from it.
 * Data arrives either as title/content rows or as two ready arrays; buildTable() brings both forms
 * to leftArray_ and rightArray_, which the table callbacks then read by row index. Subclasses
 * steer the result through headerHeight() and shownContent(), and the data has to be set before
 * buildTable() runs.
 */
#include "transfer/plugin/AuthTableViewController.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "widgets/FormRow.h"

namespace transfer {

// Scrolling is off, so the height passed in has to cover the header and all rows, or the lower
// ones cannot be reached.
void AuthTableViewController::buildTable(double height) {
    // Rows replace arrays set earlier. When the value is not an array, what setLeftArray() and
    // setRightArray() stored stays in use.
    if (const ns::Array* rows = displayInfoArray_.array()) {
        leftArray_.clear();
        rightArray_.clear();
        for (const ns::Value& row : *rows) {
            leftArray_.push_back(ns::Value(row["title"].stringValue()));
            rightArray_.push_back(ns::Value(row["content"].stringValue()));
        }
    }
    myTableView_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, view()->bounds().width(), height));
    myTableView_->setScrollEnabled(false);
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setBackgroundColor(ui::Color::clearColor());
    myTableView_->setDataSource(this);
    myTableView_->setDelegate(this);
    view()->addSubview(myTableView_);
}

long AuthTableViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    // The titles decide the row count: a content without a title is not shown, and a title without
    // a content gets an empty value.
    return long(leftArray_.size());
}

ui::TableViewCellPtr AuthTableViewController::tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                                             ui::IndexPath p) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // At a width of 320 the value column is 320 - 175 = 145 points, as wide as the caption, and
    // ends 15 points short of the edge.
    const double width = table->bounds().width();
    const std::string title = leftArray_[std::size_t(p.row)].stringValue();
    const std::string content = std::size_t(p.row) < rightArray_.size()
                                    ? rightArray_[std::size_t(p.row)].stringValue()
                                    : "";
    // Titles of nine characters ("日累计转账还款限额") need 144 points, the masked identity
    // number about as much: the two columns share the row evenly.
    const widgets::FormRow row = widgets::addFormRow(
        *cell->contentView(), ui::Rect(15, 0, 145, kRowHeight), title,
        ui::Rect(160, 0, width - 175, kRowHeight), shownContent(title, content));
    row.caption->setFont(ui::Font::systemFontOfSize(16));
    row.caption->setNumberOfLines(0);
    row.value->setFont(ui::Font::systemFontOfSize(16));
    // The rule takes the last point of the row, 29 of 30, and so stays inside the cell.
    widgets::addRule(*cell->contentView(), "xuxian", ui::Rect(10, kRowHeight - 1, width - 20, 1));
    return cell;
}

std::shared_ptr<ui::View> AuthTableViewController::tableViewViewForHeaderInSection(ui::TableView* t,
                                                                                   long) {
    const double width = t->bounds().width();
    // The 100 points match what AuthResultViewController returns from headerHeight(); the label
    // ends at 92.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 100));
    auto head = std::make_shared<ui::ImageView>(ui::Image::imageNamed("head"));
    // Centred: a width of 320 puts the 40-point picture at x 140.
    head->setFrame(ui::Rect((width - 40) / 2, 8, 40, 40));
    header->addSubview(head);
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 52, width, 40));
    label->setFont(ui::Font::boldSystemFontOfSize(28));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(kPassed);
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::Button> AuthTableViewController::addButton(double y, const std::string& title,
                                                               std::function<void()> action) {
    auto btn = std::make_shared<ui::Button>(ui::Rect(13, y, 293, 43));
    auto image = ui::Image::imageNamed("btn_big");
    if (image) image = image->stretchableImageWithLeftCapWidth(60, 20);
    btn->setBackgroundImage(image);
    btn->setTitle(title);
    btn->setTitleColor(ui::Color::blackColor());
    // Needs a screen already owned by a shared_ptr, so call this from viewDidLoad() or later, not
    // from a constructor. Callers' actions capture a bare this, and the lock keeps them from
    // running once the screen is gone.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    btn->addTarget(
        [weak, action = std::move(action)](ui::Control*) {
            if (weak.lock()) action();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(btn);
    return btn;
}

}  // namespace transfer
