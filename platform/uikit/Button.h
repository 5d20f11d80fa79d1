/*
 * Declares a control that keeps its look in maps from a state number to a title, colour or image.
 * The value to show now comes from passing Control::state() to the per-state getters, so the look
 * follows the enabled, selected and highlighted flags held in the base class. Control's touch
 * handlers change the highlight through a virtual setter, which is how the override here gets to
 * run during a touch. Inset changes ask for a new layout through setNeedsLayout.
 */
#pragma once
// Buttons with per-state titles, title colours, images and background images.

#include <map>
#include <memory>
#include <string>

#include "platform/uikit/Control.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace ui {

enum class ButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
  public:
    explicit Button(const Rect& frame = Rect(), ButtonType type = ButtonType::Custom);
    // Shared ownership matters here: Control locks weak_from_this() to stay alive while its
    // actions run, and for a button not held by a shared_ptr that lock gives null and holds
    // nothing.
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    std::string titleForState(unsigned state) const;
    void setTitleColor(const Color& c, unsigned state = ControlStateNormal);
    Color titleColorForState(unsigned state) const;
    void setTitleShadowColor(const Color& c, unsigned state = ControlStateNormal);
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr imageForState(unsigned state) const;
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr backgroundImageForState(unsigned state) const;

    // state() is a bit mask, so combined states are asked for as one number: highlighted and
    // selected together ask for 1 | 4 = 5, not for 1 or 4 in turn.
    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view that show the current title and image (laid out by the button).
    Label* titleLabel();
    ImageView* imageView();

    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets e) {
        titleInsets_ = e;
        setNeedsLayout();
    }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets e) {
        imageInsets_ = e;
        setNeedsLayout();
    }
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets e) {
        contentInsets_ = e;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImage_; }
    // Stores the flag and nothing more; unlike the inset setters it requests no new pass.
    void setAdjustsImageWhenHighlighted(bool on) { adjustsImage_ = on; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool on) { showsTouch_ = on; }

    void setEnabled(bool on) override;
    void setSelected(bool on) override;
    // Control::touchesMoved calls this when the finger crosses the control's edge, not on each
    // move, so work done here is not repeated for every drag step.
    void setHighlighted(bool on) override;

    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    // T is deduced from both the map and the fallback, so the two must agree exactly. A bare
    // nullptr for an ImagePtr map, or a string literal for the titles, does not compile.
    template <class T>
    static T lookup(const std::map<unsigned, T>& m, unsigned state, T fallback);
    void refresh();

    // Has a getter but no setter, so the type is chosen at construction.
    ButtonType type_;
    // Key 0 is ControlStateNormal, the default state of the setters.
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, Color> shadowColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgrounds_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets titleInsets_, imageInsets_, contentInsets_;
    bool adjustsImage_ = true;
    bool showsTouch_ = false;
};

}  // namespace ui
