#pragma once
// One withdrawal: amount, account, application time, state and arrival.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class TQdetailViewController : public core::UIViewControllerForTVP,
                               public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "提取货款详情";

    TQdetailViewController();

    void viewDidLoad() override;

    const ns::Dictionary& dict() const { return dict_; }
    void setDict(ns::Dictionary d) { dict_ = std::move(d); }

    // The five (caption, value) pairs of a record.
    static std::vector<std::pair<std::string, std::string>> rowsFor(const ns::Dictionary& record);

    void navBarLeftBtnForTVPAction() override;
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

  private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    ns::Dictionary dict_;
};

}  // namespace records
