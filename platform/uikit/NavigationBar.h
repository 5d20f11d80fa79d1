#pragma once
// The 44-point bar at the top of a navigation stack.

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/Font.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/Toolbar.h"
#include "platform/uikit/View.h"

namespace ui {

enum class BarMetrics { Default, LandscapePhone };

class NavigationBar : public View {
  public:
    explicit NavigationBar(const Rect& frame = Rect());

    void setBackgroundImage(ImagePtr image, BarMetrics metrics = BarMetrics::Default);
    ImagePtr backgroundImage(BarMetrics metrics = BarMetrics::Default) const {
        (void)metrics;
        return background_;
    }
    BarStyle barStyle() const { return style_; }
    void setBarStyle(BarStyle s) {
        style_ = s;
        rebuild();
    }
    Color tintColor() const { return tint_; }
    void setTintColor(const Color& c) {
        tint_ = c;
        setNeedsDisplay();
    }
    Color barTintColor() const { return barTint_; }
    void setBarTintColor(const Color& c) {
        barTint_ = c;
        rebuild();
    }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool on) { translucent_ = on; }
    // Title text attributes: font and colour. Without a colour of its own the title, the back
    // button and the bar buttons are white on a dark bar and dark on a light one.
    void setTitleTextAttributes(const Font& font, const Color& color);
    // Whether the bar's background (style, tint or image) is dark.
    bool isDark() const;
    Font titleFont() const { return titleFont_; }
    Color titleColor() const { return titleColor_; }

    // Shows an item; back is the text of the back button (empty: none).
    void showItem(NavigationItem* item, const std::string& back, std::function<void()> onBack);
    NavigationItem* topItem() const { return item_; }
    // What the bar shows as title right now.
    std::string shownTitle() const;
    View* backButton() const { return backButton_.get(); }

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    void rebuild();
    NavigationItem* item_ = nullptr;
    std::string backTitle_;
    std::function<void()> onBack_;
    ImagePtr background_;
    BarStyle style_ = BarStyle::Default;
    Color tint_, barTint_;
    bool translucent_ = false;
    Font titleFont_ = Font::boldSystemFontOfSize(18);
    Color titleColor_ = Color::blackColor();
    bool titleColorSet_ = false;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> backButton_;
    std::vector<std::shared_ptr<View>> left_, right_;
    // Fixed spaces before each left / right view (a negative one moves it to the edge).
    std::vector<double> leftGaps_, rightGaps_;
};

}  // namespace ui
