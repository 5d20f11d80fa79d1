/*
 * Declares the bar, which keeps its item list apart from the views made for those items, so a
 * change of items or style can take down the old views and build new ones.
 */
#pragma once
// A bar of items (buttons and spaces) laid out left to right.

#include <vector>

#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/View.h"

namespace ui {

enum class BarStyle { Default = 0, Black = 1, BlackTranslucent = 2 };

class Toolbar : public View {
  public:
    explicit Toolbar(const Rect& frame = Rect());

    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    BarStyle barStyle() const { return style_; }
    void setBarStyle(BarStyle s);
    Color tintColor() const { return tint_; }
    void setTintColor(const Color& c) {
        tint_ = c;
        setNeedsDisplay();
    }
    bool isTranslucent() const { return style_ == BarStyle::BlackTranslucent; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    std::vector<BarButtonItemPtr> items_;
    // The views setItems added, kept so that the next call removes exactly these and leaves other
    // subviews alone.
    std::vector<std::shared_ptr<View>> shown_;
    BarStyle style_ = BarStyle::Default;
    // Used by the Default style when not clear; the black styles ignore it.
    Color tint_;
};

}  // namespace ui
