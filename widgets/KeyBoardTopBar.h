#pragma once
// A bar above the keyboard of a form: "上一项" / "下一项" move the focus through the form's
// fields, "完成" closes the keyboard and tells the form.

#include <memory>
#include <vector>

#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/Toolbar.h"

namespace widgets {

class KeyBoardTopBarDelegate {
  public:
    virtual ~KeyBoardTopBarDelegate() = default;
    virtual void keyBoardBtnOkClick() = 0;
};

class KeyBoardTopBar {
  public:
    KeyBoardTopBar();
    KeyBoardTopBar(const KeyBoardTopBar&) = delete;
    KeyBoardTopBar& operator=(const KeyBoardTopBar&) = delete;

    std::shared_ptr<ui::Toolbar> view() const { return view_; }
    void setView(std::shared_ptr<ui::Toolbar> v) { view_ = std::move(v); }
    ui::BarButtonItemPtr prevButtonItem() const { return prev_; }
    ui::BarButtonItemPtr nextButtonItem() const { return next_; }
    ui::BarButtonItemPtr spaceButtonItem() const { return space_; }
    ui::BarButtonItemPtr hiddenButtonItem() const { return done_; }

    void setTextFieldsArray(std::vector<std::shared_ptr<ui::TextField>> fields) {
        fields_ = std::move(fields);
    }
    const std::vector<std::shared_ptr<ui::TextField>>& textFields() const { return fields_; }
    std::shared_ptr<ui::TextField> currentTextField() const { return current_; }
    void setAllowShowPreAndNext(bool on) { allowPrevNext_ = on; }
    bool allowShowPreAndNext() const { return allowPrevNext_; }
    void setIsInNavigationController(bool on) { inNav_ = on; }
    bool isInNavigationController() const { return inNav_; }
    void setOffset(int offset) { offset_ = offset; }
    int offset() const { return offset_; }
    // Not owned: the form outlives its bar.
    KeyBoardTopBarDelegate* delegate() const { return delegate_; }
    void setDelegate(KeyBoardTopBarDelegate* d) { delegate_ = d; }

    // Called by the form when a field begins editing.
    void ShowBar(const std::shared_ptr<ui::TextField>& field, int offset);
    void ShowPrevious();
    void ShowNext();
    void HiddenKeyBoard();
    void hiddenToolBar(bool hidden);

  private:
    long indexOf(const ui::TextField* field) const;
    void move(long delta);
    std::shared_ptr<ui::Toolbar> view_;
    ui::BarButtonItemPtr prev_, next_, space_, done_;
    std::vector<std::shared_ptr<ui::TextField>> fields_;
    std::shared_ptr<ui::TextField> current_;
    bool allowPrevNext_ = true;
    bool inNav_ = true;
    int offset_ = 0;
    KeyBoardTopBarDelegate* delegate_ = nullptr;
};

}  // namespace widgets
