#pragma once
// The plug-in's Bluetooth scan-and-bind screen: scans for readers, lists the bound and the new
// ones, connects to the chosen reader, lets the cardholder confirm on the reader while the
// phone shows a confirmation screen, and sends the bind request. Reader events arrive on the
// driver's threads and are handled on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/request/HttpConnDelegate.h"
#include "core/screens/BaseViewController.h"
#include "payment/MPOS.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableView.h"
#include "reader/bt/BTDevice.h"

namespace payment {

class ScanAndBindMPOSViewController : public core::BaseViewController,
                                      public reader::BTReceiveDelegate,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::AlertViewDelegate {
  public:
    static constexpr const char* kDismissModalNotification = "NOTIFICATION_DISMISS_MODAL";
    static constexpr const char* kTitle = "设备绑定";
    static constexpr const char* kBind = "添加绑定小蜂鸟";

    ScanAndBindMPOSViewController();
    ~ScanAndBindMPOSViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const MPOS& mPOS() const { return mPOS_; }
    void setMPOS(MPOS m) { mPOS_ = std::move(m); }
    const std::vector<MPOS>& boundMPOSArray() const { return bound_; }
    const std::vector<MPOS>& scannedMPOSArray() const { return scanned_; }

    void scanning();
    void updateUIWithScanState(int state, const std::string& text);
    void back();
    void BTReceiveMessage(const std::shared_ptr<reader::Message>& message) override;
    void didHttpSucc(const std::string& reqData, const std::string& responseData);
    void didHttpFail(const std::string& reqData);
    void alertView(ui::AlertView* alert, long index) override;

    long numberOfSectionsInTableView(ui::TableView*) override { return 2; }
    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView*, long s) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;

    int scanState() const { return scanState_; }
    ui::Label* connectStateLbl() const { return connectStateLbl_.get(); }
    ui::TableView* tableView() const { return tableView_.get(); }
    // Times the reader link was stopped on a cancelled confirmation.
    int linkStops() const { return linkStops_; }

  private:
    void handle(const std::shared_ptr<reader::Message>& m);
    void req_bind();
    void dismissConfirm();
    void showAlert(const std::string& title, const std::string& msg, int tag);

    MPOS mPOS_;
    std::vector<MPOS> bound_, scanned_;
    std::optional<MPOS> selected_;
    std::shared_ptr<reader::BTDevice> device_;
    std::shared_ptr<core::HttpConnDelegate> receiver_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ImageView> scanStateImageView_;
    std::shared_ptr<ui::Label> connectStateLbl_;
    ui::BarButtonItemPtr rightBarButtonItem_;
    std::shared_ptr<ui::AlertView> alert_;
    bool isInitScanned_ = false;
    int scanState_ = 0;
    int linkStops_ = 0;
};

}  // namespace payment
