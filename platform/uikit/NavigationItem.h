/*
 * Holds the title, title view and bar buttons of one screen, and reports edits through a single
 * callback. Setters store the new value first and then call changed(), so a handler that reads the
 * item back sees the new state. Without a handler the edits are just stored, which lets a screen
 * fill in its item before it is shown.
 */
#pragma once
// What a screen shows in the navigation bar while it is on top.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/View.h"

namespace ui {

class NavigationItem {
  public:
    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) {
        title_ = t;
        changed();
    }
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> v) {
        titleView_ = std::move(v);
        changed();
    }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool on, bool animated = false) {
        (void)animated;
        hidesBack_ = on;
        changed();
    }
    BarButtonItemPtr backBarButtonItem() const { return back_; }
    // NavigationController reads this item's title when another screen lies directly above this
    // one, and falls back to a default text if the item is null or its title is empty.
    void setBackBarButtonItem(BarButtonItemPtr b) {
        back_ = std::move(b);
        changed();
    }

    BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    // Replaces the whole left list, not just its first entry. Null leaves the list empty, so no
    // null pointer is stored by this path.
    void setLeftBarButtonItem(BarButtonItemPtr item, bool animated = false) {
        (void)animated;
        left_.clear();
        if (item) left_.push_back(std::move(item));
        changed();
    }
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false) {
        (void)animated;
        left_ = std::move(items);
        changed();
    }
    BarButtonItemPtr rightBarButtonItem() const {
        return right_.empty() ? nullptr : right_.front();
    }
    void setRightBarButtonItem(BarButtonItemPtr item, bool animated = false) {
        (void)animated;
        right_.clear();
        if (item) right_.push_back(std::move(item));
        changed();
    }
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false) {
        (void)animated;
        right_ = std::move(items);
        changed();
    }

    // Set by the navigation bar that shows the item.
    void setChangeHandler(std::function<void()> fn) { onChange_ = std::move(fn); }

  private:
    // Calls the handler synchronously, even when the value set equals the old one.
    void changed() {
        if (onChange_) onChange_();
    }
    std::string title_;
    std::shared_ptr<View> titleView_;
    bool hidesBack_ = false;
    BarButtonItemPtr back_;
    std::vector<BarButtonItemPtr> left_, right_;
    // There is room for one handler; setting another replaces it.
    std::function<void()> onChange_;
};

}  // namespace ui
