#pragma once
// A table of payee records shown masked ("name 622588****1234"), each row with a dotted line at
// its bottom; pressing a row is reported to a delegate.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/TableView.h"

namespace core {
class Transfer;
}  // namespace core

namespace widgets {

class LabelTableViewDelegate {
  public:
    virtual ~LabelTableViewDelegate() = default;
    virtual void pressCellResponse(long index) = 0;
};

class LabelCell : public ui::TableViewCell {
  public:
    explicit LabelCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                       const std::string& reuseIdentifier = "");
    // A cell with a title and an image of the given width and height.
    LabelCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier,
              const std::string& title, const std::string& image, long width, long height);

    const std::string& l_title() const { return title_; }
    // Shows the new text on a cell already laid out (a reused cell gets its new row's text).
    void setL_title(const std::string& title);
    const std::string& l_image() const { return image_; }
    long l_width() const { return width_; }
    long l_height() const { return height_; }
    ui::Label* titleLabel() const { return label_.get(); }
    ui::ImageView* lineView() const { return line_.get(); }

    void createdl();

  private:
    std::string title_, image_;
    long width_ = 0, height_ = 0;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::ImageView> line_;
};

class LabelTableView : public ui::TableView,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
  public:
    explicit LabelTableView(const ui::Rect& frame = ui::Rect(),
                            ui::TableViewStyle style = ui::TableViewStyle::Plain);
    // One row per payee (rowText), each of the given height over the named dotted line image.
    LabelTableView(const ui::Rect& frame, ui::TableViewStyle style,
                   std::vector<std::shared_ptr<core::Transfer>> titleArray,
                   const std::string& lineName, long cellHeight);
    ~LabelTableView() override;

    const std::vector<std::shared_ptr<core::Transfer>>& titleArray() const { return titleArray_; }
    void setTitleArray(std::vector<std::shared_ptr<core::Transfer>> a) {
        titleArray_ = std::move(a);
        reloadData();
    }
    const std::string& dottedLineName() const { return dottedLineName_; }
    void setDottedLineName(const std::string& n) { dottedLineName_ = n; }
    long cellHeight() const { return cellHeight_; }
    void setCellHeight(long h) {
        cellHeight_ = h;
        reloadData();
    }
    LabelTableViewDelegate* ldelegate() const { return ldelegate_; }
    void setLdelegate(LabelTableViewDelegate* d) { ldelegate_ = d; }

    // The row text: payee name, a blank, the first 6 and the last 4 characters of the account.
    static std::string rowText(const core::Transfer& payee);

    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*,
                                                        ui::IndexPath path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath path) override;

  private:
    std::vector<std::shared_ptr<core::Transfer>> titleArray_;
    std::string dottedLineName_;
    long cellHeight_ = 0;
    LabelTableViewDelegate* ldelegate_ = nullptr;
};

}  // namespace widgets
