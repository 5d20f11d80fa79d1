#pragma once
// The choice of the photo set that backs one urgent settlement (by the documents the platform
// asks for, "1" to "3"), and the withdrawal of the urgent settlement. A caller sets the inputs
// and pushes it; the chosen set gets the same inputs.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/TableView.h"

namespace urgent {

class ChoseTakePhotoTypeByJiaJiViewController : public core::UIViewControllerForTVP,
                                                public core::httpResponseDelegate,
                                                public core::navBarBtnForTVPDelegate,
                                                public ui::TableViewDataSource,
                                                public ui::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "拍摄资料";
    static constexpr const char* kCancelQuery = "加急结算_撤销加急";
    static constexpr int kCancelAlertTag = 2;
    static constexpr int kHotlineWebViewTag = 119;

    ChoseTakePhotoTypeByJiaJiViewController();
    ~ChoseTakePhotoTypeByJiaJiViewController() override;

    void viewDidLoad() override;

    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }
    const ns::Value& backCardNo() const { return backCardNo_; }
    void setBackCardNo(ns::Value v) { backCardNo_ = std::move(v); }
    const std::string& takePhotoType() const { return takePhotoType_; }
    void setTakePhotoType(std::string v) { takePhotoType_ = std::move(v); }
    const ns::Dictionary& infoDict() const { return infoDict_; }
    void setInfoDict(ns::Dictionary v) { infoDict_ = std::move(v); }

    const ns::Array& jiaJiArray() const { return jiaJiArray_; }
    ui::TableView* jiaJiTableView() const { return table_.get(); }

    void loadjiaJiArray();
    void quXiaoBtnClicked();
    // The hotline: the platform shows the number instead of dialling.
    void telPhone();

    void navBarLeftBtnForTVPAction() override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;
    void onApiFailure(const ns::Dictionary& failure, const ns::Dictionary& requestDict) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath) override;

  private:
    std::string orderId_, takePhotoType_;
    ns::Value backCardNo_;
    ns::Dictionary infoDict_;
    ns::Array jiaJiArray_;
    std::shared_ptr<ui::TableView> table_;
};

}  // namespace urgent
