#pragma once
// One system message's text, read-only.

#include <memory>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/TextView.h"

namespace records {

class MsgDetailViewController : public core::UIViewControllerForTVP,
                                public core::navBarBtnForTVPDelegate,
                                public ui::TextViewDelegate {
  public:
    MsgDetailViewController();
    ~MsgDetailViewController() override;

    void viewDidLoad() override;
    const ns::Value& infoDict() const { return infoDict_; }
    void setInfoDict(ns::Value row) { infoDict_ = std::move(row); }

    void navBarLeftBtnForTVPAction() override;
    bool textViewShouldBeginEditing(ui::TextView*) override { return false; }

    ui::TextView* contentTextView() const { return contentTextView_.get(); }

    static constexpr const char* kTitle = "系统消息";

  private:
    ns::Value infoDict_;
    std::shared_ptr<ui::TextView> contentTextView_;
};

}  // namespace records
