#include "platform/uikit/BarButtonItem.h"

#include "platform/uikit/Button.h"

namespace ui {

BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action)
    : title_(title), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(BarButtonSystemItem system, Action action)
    : system_(system), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action)
    : style_(style), image_(std::move(image)), action_(std::move(action)) {}

void BarButtonItem::setEnabled(bool on) {
    enabled_ = on;
    if (auto b = std::dynamic_pointer_cast<Button>(made_)) b->setEnabled(on);
}

void BarButtonItem::trigger() {
    if (!enabled_) return;
    if (action_) action_(this);
}

std::string BarButtonItem::displayTitle() const {
    switch (system_) {
        case BarButtonSystemItem::Done:
            return "完成";
        case BarButtonSystemItem::Cancel:
            return "取消";
        case BarButtonSystemItem::Edit:
            return "编辑";
        case BarButtonSystemItem::Save:
            return "存储";
        case BarButtonSystemItem::Add:
            return "+";
        case BarButtonSystemItem::Camera:
            return "拍照";
        case BarButtonSystemItem::Search:
            return "搜索";
        case BarButtonSystemItem::Refresh:
            return "刷新";
        default:
            return title_;
    }
}

std::shared_ptr<View> BarButtonItem::barView(bool darkBar) {
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!made_) {
        auto b = std::make_shared<Button>(Rect(), ButtonType::Custom);
        std::string t = displayTitle();
        bool bold = style_ == BarButtonItemStyle::Done || system_ == BarButtonSystemItem::Done;
        b->titleLabel()->setFont(bold ? Font::boldSystemFontOfSize(16)
                                      : Font::systemFontOfSize(16));
        b->setTitle(t);
        if (image_) b->setImage(image_);
        b->setEnabled(enabled_);
        Size s = b->sizeThatFits({});
        b->setFrame(Rect(0, 0, std::max(s.width + 16, width_), 30));
        b->addTarget([this](Control*) { trigger(); }, ControlEventTouchUpInside);
        made_ = b;
    }
    // The bar's background may change between showings: the title follows it.
    if (auto b = std::dynamic_pointer_cast<Button>(made_)) {
        Color c = darkBar ? Color::whiteColor() : Color::colorWithRed(0, 100 / 255.0, 220 / 255.0);
        b->setTitleColor(c);
        b->setTitleColor(c.withAlpha(0.4), ControlStateHighlighted);
        b->setTitleColor(c.withAlpha(0.35), ControlStateDisabled);
    }
    return made_;
}

}  // namespace ui
