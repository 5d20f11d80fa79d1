#pragma once
// The plug-in host's one screen: every entry operation with a sample request of its shape, and
// the list of delegate callbacks the host has heard.

#include <memory>
#include <string>
#include <vector>

#include "payment/TolvaneDelegate.h"
#include "payment/TolvaneEntry.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/ViewController.h"
#include "tools/plugin-host/HostLoginViewController.h"

namespace pluginhost {

class PluginHostViewController : public ui::ViewController,
                                 public payment::TolvaneDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
  public:
    struct Operation {
        std::string name;
        std::string request;
    };
    // The sixteen entry operations, each with its sample request.
    static const std::vector<Operation>& operations();

    PluginHostViewController();
    void viewDidLoad() override;

    // Starts one operation and presents what the entry returns; false when it returned nothing.
    bool start(const std::string& name);
    // The merchant's session that the entry's requests carry: taken from the settings
    // "hostUserNumber" and "hostAccessCredential" when both are set, else by logging in
    // (the bar's "登录", which opens this screen).
    std::shared_ptr<HostLoginViewController> showLogin();
    const std::vector<std::string>& heard() const { return heard_; }

    long numberOfSectionsInTableView(ui::TableView*) override { return 2; }
    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView*, long s) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView*, ui::IndexPath p) override;

    // Delegate callbacks: each is listed, then the plug-in is closed.
    void payDidFinishWithRescode(int code, const std::string& msg, double money,
                                 const std::string& order) override;
    void balanceDidFinishWithRescode(int code, const std::string& msg, double balance) override;
    void bindBankCardDidFinishWithRescode(int code, const std::string& msg) override;
    void transferDidFinishWithResultDict(const ns::Dictionary& result) override;
    void repaymentDidFinishWithResultDict(const ns::Dictionary& result) override;
    void getCardNoAndEQDeviceNoDidFinishWithRescode(int code, const std::string& msg,
                                                    const std::string& card,
                                                    const std::string& reader) override;
    void getDeviceNumberDidFinishWithRescode(int code, const std::string& msg,
                                             const std::string& number) override;
    void getIdCardAuthDidFinishWithRescode(int code, const std::string& msg) override;

  private:
    void hear(const std::string& line);

    std::shared_ptr<payment::TolvaneEntry> entry_;
    std::shared_ptr<ui::TableView> table_;
    std::vector<std::string> heard_;
    int orderSerial_ = 0;  // the host's orders so far
};

}  // namespace pluginhost
