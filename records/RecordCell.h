#pragma once
// The row of the record lists, 55 points high: title (101), time (102), amount (103), row
// picture (105) and state (106). Screens move views from their home frames, so a reused
// cell never drifts.

#include <memory>
#include <string>

#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableView.h"

namespace records {

class RecordCell : public ui::TableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "Cell";
    static constexpr double kRowHeight = 55;
    enum Tag { kTitle = 101, kTime = 102, kAmount = 103, kPicture = 105, kState = 106 };

    // A reused cell of the table, else a new one.
    static std::shared_ptr<RecordCell> dequeue(ui::TableView* table);

    RecordCell();

    ui::Label* label(int tag);
    ui::ImageView* picture() { return picture_.get(); }
    // The frame the view has in a fresh cell.
    static ui::Rect homeFrame(int tag);
    // The view at its home frame moved by dx, dy.
    void place(int tag, double dx, double dy = 0);
    // Odd rows clear the row picture and select with "listClearCellBg"; even rows keep it and
    // select with the given image.
    void stripe(long row, const char* evenSelectedImage);

  private:
    std::shared_ptr<ui::Label> title_, time_, amount_, state_;
    std::shared_ptr<ui::ImageView> picture_;
    std::string stripe_;  // the selected-background image in place
};

}  // namespace records
