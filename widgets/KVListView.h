#pragma once
// A vertical list of key and value rows: the key on the left, its value right-aligned in the
// rest of the width, a separator under each complete row; plain or rich-text labels.

#include <memory>
#include <vector>

#include "platform/uikit/View.h"

namespace core {
class KVModels;
}  // namespace core

namespace widgets {

class KVListView : public ui::View {
  public:
    explicit KVListView(const ui::Rect& frame = ui::Rect());
    // One row per record; label style 0 plain labels, 1 rich-text labels.
    KVListView(const ui::Rect& frame, std::vector<std::shared_ptr<core::KVModels>> records,
               int labelStyle);

    const std::vector<std::shared_ptr<core::KVModels>>& KVArray() const { return records_; }
    void setKVArray(std::vector<std::shared_ptr<core::KVModels>> records);
    int kvListLabelStyle() const { return style_; }
    void setKvListLabelStyle(int style);

    void setFrame(const ui::Rect& frame) override;
    // Lays the rows out (once for the current records, style and width) in the drawing pass.
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
    // The rows' views, top to bottom (key, value and separator views).
    const std::vector<ui::ViewPtr>& rowViews() const { return rows_; }
    void layoutRows();

  private:
    void invalidateRows();
    std::vector<std::shared_ptr<core::KVModels>> records_;
    int style_ = 0;
    bool laidOut_ = false;
    std::vector<ui::ViewPtr> rows_;
};

}  // namespace widgets
