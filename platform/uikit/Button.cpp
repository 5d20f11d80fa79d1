#include "platform/uikit/Button.h"

#include <algorithm>

#include "platform/uikit/GraphicsContext.h"

namespace ui {

Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFontOfSize(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::MiddleTruncation);
    imageView_ = std::make_shared<ImageView>();
    addSubview(imageView_);
    addSubview(titleLabel_);
    Color normal =
        type == ButtonType::Custom ? Color::whiteColor() : Color::colorWithRed(0, 122 / 255.0, 1);
    titleColors_[ControlStateNormal] = normal;
    if (type == ButtonType::RoundedRect) {
        titleColors_[ControlStateHighlighted] = Color::colorWithRed(0, 122 / 255.0, 1, 0.3);
    }
    refresh();
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(Rect(), type);
}

template <class T>
T Button::lookup(const std::map<unsigned, T>& m, unsigned state, T fallback) {
    auto it = m.find(state);
    if (it != m.end()) return it->second;
    // Highlighted-and-selected falls back to selected, then to normal.
    if (state & ControlStateSelected) {
        it = m.find(ControlStateSelected);
        if (it != m.end()) return it->second;
    }
    it = m.find(ControlStateNormal);
    if (it != m.end()) return it->second;
    return fallback;
}

void Button::setTitle(const std::string& title, unsigned state) {
    titles_[state] = title;
    refresh();
}
std::string Button::titleForState(unsigned state) const {
    return lookup<std::string>(titles_, state, "");
}
void Button::setTitleColor(const Color& c, unsigned state) {
    titleColors_[state] = c;
    refresh();
}
Color Button::titleColorForState(unsigned state) const {
    return lookup<Color>(titleColors_, state, Color::whiteColor());
}
void Button::setTitleShadowColor(const Color& c, unsigned state) {
    shadowColors_[state] = c;
    refresh();
}
void Button::setImage(ImagePtr image, unsigned state) {
    images_[state] = std::move(image);
    refresh();
}
ImagePtr Button::imageForState(unsigned state) const {
    return lookup<ImagePtr>(images_, state, nullptr);
}
void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    backgrounds_[state] = std::move(image);
    refresh();
}
ImagePtr Button::backgroundImageForState(unsigned state) const {
    return lookup<ImagePtr>(backgrounds_, state, nullptr);
}

Label* Button::titleLabel() { return titleLabel_.get(); }
ImageView* Button::imageView() { return imageView_.get(); }

void Button::setEnabled(bool on) {
    Control::setEnabled(on);
    refresh();
}
void Button::setSelected(bool on) {
    Control::setSelected(on);
    refresh();
}
void Button::setHighlighted(bool on) {
    Control::setHighlighted(on);
    refresh();
}

void Button::refresh() {
    unsigned s = state();
    titleLabel_->setText(titleForState(s));
    titleLabel_->setTextColor(titleColorForState(s));
    titleLabel_->setShadowColor(lookup<Color>(shadowColors_, s, Color::clearColor()));
    imageView_->setImage(imageForState(s));
    setNeedsLayout();
    setNeedsDisplay();
}

Rect Button::imageRectForContentRect(const Rect& c) const {
    ImagePtr img = currentImage();
    if (!img) return Rect(c.midX(), c.midY(), 0, 0);
    Size is = img->size();
    Size ts = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
    double total = is.width + ts.width;
    double x = c.x() + (c.width() - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = c.x();
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = c.maxX() - total;
    return insetRect(Rect(x, c.y() + (c.height() - is.height) / 2, is.width, is.height),
                     imageInsets_);
}

Rect Button::titleRectForContentRect(const Rect& c) const {
    if (titleLabel_->text().empty()) return Rect(c.midX(), c.midY(), 0, 0);
    ImagePtr img = currentImage();
    double iw = img ? img->size().width : 0;
    Rect inner = insetRect(c, titleInsets_);
    // A title of several lines wraps in the room beside the image.
    double room = std::max(0.0, inner.width() - iw);
    Size ts = titleLabel_->numberOfLines() == 1 ? titleLabel_->sizeThatFits({})
                                                : titleLabel_->sizeThatFits({room, 0});
    double w = std::min(ts.width, room);
    double total = iw + w;
    double x = inner.x() + (inner.width() - total) / 2 + iw;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = inner.x() + iw;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = inner.maxX() - w;
    double h = std::min(ts.height, inner.height());
    double y = inner.y() + (inner.height() - h) / 2;
    if (contentVerticalAlignment() == ContentVerticalAlignment::Top) y = inner.y();
    if (contentVerticalAlignment() == ContentVerticalAlignment::Bottom) y = inner.maxY() - h;
    return Rect(x, y, w, h);
}

void Button::layoutSubviews() {
    Rect content = insetRect(bounds(), contentInsets_);
    titleLabel_->setFrame(titleRectForContentRect(content));
    imageView_->setFrame(imageRectForContentRect(content));
}

Size Button::sizeThatFits(Size) const {
    Size ts = titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({});
    ImagePtr img = const_cast<Button*>(this)->currentImage();
    Size is = img ? img->size() : Size{};
    ImagePtr bg = const_cast<Button*>(this)->currentBackgroundImage();
    Size bs = bg ? bg->size() : Size{};
    double w = ts.width + is.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(ts.height, is.height) + contentInsets_.top + contentInsets_.bottom;
    return {std::max(w, bs.width), std::max(h, bs.height)};
}

void Button::drawRect(GraphicsContext& ctx, const Rect& rect) {
    if (ImagePtr bg = currentBackgroundImage()) {
        ctx.drawImage(*bg, rect);
    } else if (type_ == ButtonType::RoundedRect && isHighlighted()) {
        ctx.setFillColor(Color::colorWithWhite(0.85));
        ctx.fillRect(rect);
    }
    if (isHighlighted() && !currentBackgroundImage() && type_ == ButtonType::Custom &&
        showsTouch_) {
        ctx.setFillColor(Color::colorWithWhite(1, 0.3));
        ctx.fillRect(rect);
    }
}

}  // namespace ui
