#pragma once
// Wheels of rows in one or more components, with a data source and delegate.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/View.h"

namespace ui {

class PickerView;

class PickerViewDataSource {
  public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView*) = 0;
    virtual long pickerViewNumberOfRowsInComponent(PickerView*, long component) = 0;
};

// Optional answers are "not answered" when empty.
class PickerViewDelegate {
  public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> pickerViewTitleForRow(PickerView*, long, long) {
        return std::nullopt;
    }
    // A view of its own for a row (the last argument is a view to reuse, or null); null: the title.
    virtual std::shared_ptr<View> pickerViewViewForRow(PickerView*, long, long,
                                                       std::shared_ptr<View>) {
        return nullptr;
    }
    virtual std::optional<double> pickerViewWidthForComponent(PickerView*, long) {
        return std::nullopt;
    }
    virtual std::optional<double> pickerViewRowHeightForComponent(PickerView*, long) {
        return std::nullopt;
    }
    virtual void pickerViewDidSelectRow(PickerView*, long /*row*/, long /*component*/) {}
};

class PickerView : public View {
  public:
    explicit PickerView(const Rect& frame = Rect(0, 0, 320, 216));

    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(PickerViewDataSource* d) {
        dataSource_ = d;
        reloadAllComponents();
    }
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PickerViewDelegate* d) {
        delegate_ = d;
        reloadAllComponents();
    }
    bool showsSelectionIndicator() const { return indicator_; }
    void setShowsSelectionIndicator(bool on) {
        indicator_ = on;
        setNeedsDisplay();
    }

    long numberOfComponents() const;
    long numberOfRowsInComponent(long component) const;
    // -1 when the component has no rows.
    long selectedRowInComponent(long component) const;
    void selectRow(long row, long component, bool animated);
    void reloadComponent(long component);
    void reloadAllComponents();
    // The title shown for a row (empty when the delegate gives none).
    std::string titleForRow(long row, long component) const;
    double rowHeightForComponent(long component) const;
    Rect rectForComponent(long component) const;

    // A turn of the wheel by the user: selects the row and tells the delegate.
    void spinToRow(long row, long component);

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesMoved(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;

  private:
    void clampSelection();
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    bool indicator_ = false;
    std::vector<long> selected_;
    std::vector<long> rows_;
    std::vector<std::vector<std::shared_ptr<View>>> rowViews_;
    Point touchStart_;
    double dragged_ = 0;
};

}  // namespace ui
