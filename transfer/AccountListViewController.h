#pragma once
// The transfer agreement accounts of a reader: the rows of "查询协议账户" (handed over, or asked
// for again when the device dictionary's "isLoadList" is "YES"), a row's review through
// "查询协议账户明细", and the right button to the page that adds one.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ScrollView.h"

namespace transfer {

class AccountListViewController : public core::BaseViewController {
  public:
    static constexpr const char* kTitle = "转账协议账户";
    static constexpr const char* kListQuery = "查询协议账户";
    static constexpr const char* kDetailQuery = "查询协议账户明细";
    static constexpr const char* kAddPageTitle = "添加转账协议账户";
    static constexpr int kAddPageType = 2;

    AccountListViewController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const ns::Dictionary& dInfoDict() const { return dInfoDict_; }
    void setDInfoDict(ns::Dictionary d) { dInfoDict_ = std::move(d); }
    const ns::Array& requestListArray() const { return requestListArray_; }
    void setRequestListArray(ns::Array rows) { requestListArray_ = std::move(rows); }

    void reqList();
    void reqDetail(std::size_t row);
    void addAction();
    void reloadRows();
    // The text shown for a row.
    std::string rowText(const ns::Value& row);
    const std::vector<std::shared_ptr<ui::Button>>& rowButtons() const { return rowButtons_; }

  private:
    void onList(const ns::Value& answer);
    void onDetail(const ns::Value& answer, std::size_t row);
    void failed();
    void showOverlay();

    ns::Dictionary dInfoDict_;
    ns::Array requestListArray_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<ui::Button>> rowButtons_;
};

}  // namespace transfer
