#pragma once
// Items of navigation bars and toolbars: titled, custom-view, system and space items.

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

namespace ui {

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem {
    None,
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward
};

class BarButtonItem {
  public:
    using Action = std::function<void(BarButtonItem*)>;
    BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action = {});
    BarButtonItem(BarButtonSystemItem system, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);
    BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action = {});

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle s) { style_ = s; }
    BarButtonSystemItem systemItem() const { return system_; }
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> v) { customView_ = std::move(v); }
    ImagePtr image() const { return image_; }
    double width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    void setAction(Action a) { action_ = std::move(a); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // What a tap on the item does.
    void trigger();

    bool isSpace() const {
        return system_ == BarButtonSystemItem::FlexibleSpace ||
               system_ == BarButtonSystemItem::FixedSpace;
    }
    // The text shown for a system item ("完成", "取消", ...) or the title.
    std::string displayTitle() const;
    // The view a bar shows for the item (made once; the custom view when there is one).
    std::shared_ptr<View> barView(bool darkBar);

  private:
    std::string title_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    BarButtonSystemItem system_ = BarButtonSystemItem::None;
    std::shared_ptr<View> customView_;
    std::shared_ptr<View> made_;
    ImagePtr image_;
    double width_ = 0;
    bool enabled_ = true;
    int tag_ = 0;
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace ui
