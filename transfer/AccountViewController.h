#pragma once
// The merchant's account overview: "BPOS_商户_账户概览" when the screen opens, its answer's
// fields and the rows of its first result set as a list of keys and values.

#include <memory>
#include <vector>

#include "core/model/KVModels.h"
#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"
#include "widgets/KVListView.h"

namespace transfer {

class AccountViewController : public core::UIViewControllerForTVP,
                              public core::httpResponseDelegate,
                              public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "账户概览";
    static constexpr const char* kQuery = "BPOS_商户_账户概览";

    AccountViewController();

    void viewDidLoad() override;
    void req_overview();

    // The rows shown for an answer: each of its own fields ("@" dropped; the reply's code,
    // description and interface name left out), then each field of each row of "@@结果集1".
    static std::vector<std::shared_ptr<core::KVModels>> rowsFor(const ns::Dictionary& answer);

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

    widgets::KVListView* listView() const { return listView_.get(); }
    ui::Label* messageLbl() const { return messageLbl_.get(); }

  private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<widgets::KVListView> listView_;
    std::shared_ptr<ui::Label> messageLbl_;
};

}  // namespace transfer
