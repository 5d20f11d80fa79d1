#pragma once
// What the two bound-reader lists share (the headset-jack readers and the Bluetooth reader):
// the table of "@@结果集1" rows with their "解绑" buttons, unbinding after the login password
// (a confirmation, a secure password prompt, then "解除绑定小蜂鸟"), binding a number the
// plug-in read ("添加绑定小蜂鸟"), and the query of the bound readers.

#include <memory>
#include <string>

#include "core/screens/UIViewControllerForTVP.h"
#include "payment/RERizOdazodIvar.h"
#include "payment/TolvaneDelegate.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"

namespace reader {

class BoundReaderListViewController : public core::UIViewControllerForTVP,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public core::httpResponseDelegate,
                                      public core::navBarBtnForTVPDelegate,
                                      public ui::TextFieldDelegate,
                                      public payment::TolvaneDelegate {
  public:
    static constexpr int kConfirmAlertTag = 1;
    static constexpr int kPasswordAlertTag = 2;
    static constexpr int kPasswordFieldTag = 100;
    static constexpr double kRowHeight = 45;

    BoundReaderListViewController();
    ~BoundReaderListViewController() override;

    // ---- outlets and fields ----
    std::shared_ptr<ui::TableView> myTableView() const { return myTableView_; }
    std::shared_ptr<ui::Label> msgLbl() const { return msgLbl_; }
    const ns::Array& listArray() const { return listArray_; }
    void setListArray(ns::Array rows) { listArray_ = std::move(rows); }
    std::shared_ptr<ui::Button> eqBtn() const { return eqBtn_; }
    int eqRow() const { return eqRow_; }
    void setEqRow(int row) { eqRow_ = row; }

    // ---- requests ----
    virtual void req_getDeviceInfo();
    virtual void req_addDeviceInfo(const std::string& number);
    void req_removeDevice(const std::string& passwordDigest);

    // ---- unbinding ----
    void removeDeviceAlert(ui::Control* sender);
    void willPresentAlertView(ui::AlertView* alert) override;
    void alertView(ui::AlertView* alert, long buttonIndex) override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& string) override;

    // ---- the plug-in's reader-number read ----
    void getDeviceNumberDidFinishWithRescode(int rescode, const std::string& resmsg,
                                             const std::string& deviceNumber) override;

    // ---- table ----
    long tableViewNumberOfRowsInSection(ui::TableView* table, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                        ui::IndexPath path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView*, ui::IndexPath) override {
        return kRowHeight;
    }
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView*,
                                                                   ui::IndexPath) override {
        return std::nullopt;
    }

    void navBarLeftBtnForTVPAction() override;

  protected:
    // The rules label, the message label and the table below it; answers the label's bottom.
    double buildList(const std::string& rules, double top);
    // The bound readers answered: rows shown, or the empty message.
    void showRows(const ns::Value& rows);
    // The reader the answered unbind named is gone from the list (row eqRow when the request
    // names none).
    void removeUnboundRow(const ns::Dictionary& requestDict);
    // The last "@@结果集1" query's extra inputs.
    virtual void addQueryFields(ns::Dictionary&) {}
    // "@用户编号" / "@访问凭证" of the bind request.
    virtual bool bindWithSession() const { return true; }
    void send(ns::Dictionary dict);
    std::shared_ptr<payment::RERizOdazodIvar> bridge_;

  private:
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::Label> msgLbl_;
    std::shared_ptr<ui::Button> eqBtn_;
    ns::Array listArray_;
    int eqRow_ = 0;
    std::shared_ptr<ns::Timer> removeTimer_;
};

}  // namespace reader
