#pragma once
// The counter terminals bound to the account, each with its unbind button, and a button to
// bind another. Built once from the rows it is given.

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

namespace reader {

class POSManageViewController : public core::UIViewControllerForTVP,
                                public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "绑定POS管理";
    static constexpr int kAddTag = 11;

    POSManageViewController();

    void viewDidLoad() override;

    // Rows of "@@结果集1" of the binding list, each with "设备编号".
    ns::Value posArray() const { return posArray_; }
    void setPosArray(ns::Value v) { posArray_ = std::move(v); }

    void canleBangDingAction(ui::Control* sender);
    void addAction();
    void navBarLeftBtnForTVPAction() override;

  private:
    ns::Value posArray_;
};

}  // namespace reader
