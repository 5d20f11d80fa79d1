#pragma once
// The photo upload queue: the photos taken and not yet confirmed by the server, each with its
// state, and a button that sends them again one at a time through the upload queue.
//
// Two lists feed it. Opened from the home screen ("fromBtnshangchuanduilie" = "1") it shows
// the store-photo queue of "upPhotos.plist", whose records are "imageName,photoType,
// uploadType"; a confirmed upload there keeps the batch handle, drops the record and marks the
// image uploaded in "uploadedList.plist". Opened by the receipt-name change it gets bare image
// names of "UPDATEMERCHANTNAME_upPhotos.plist"; a confirmed upload there keeps the receipt-name
// handle and moves every copy of the name to "UPDATEMERCHANTNAME_userUpSuc.plist".
//
// An upload counts as confirmed only for a "0000" answer to its own interface carrying a batch
// handle; anything else leaves the photo pending. Once every store photo is confirmed, the
// limit raise's photo step is done ("item3" "已完成", "item2_submit" the last answer's
// "@返回备注1") and the queue pops back to the limit-raise hub when one is on the stack.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TableView.h"

namespace photos {

class UploadQueueViewController : public core::UIViewControllerForTVP,
                                  public core::httpQueueDelegate,
                                  public core::navBarBtnForTVPDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "上传队列";
    static constexpr const char* kUploadTitle = "全部上传";
    static constexpr int kUploadTag = 100;
    static constexpr const char* kCloseTitle = "返回";
    static constexpr int kCloseTag = 101;
    // Store-photo queue.
    static constexpr const char* kStoreQueueFile = "upPhotos.plist";
    static constexpr const char* kStoreQuery = "新升级码_提额";
    // Receipt-name change.
    static constexpr const char* kReceiptPendingFile = "UPDATEMERCHANTNAME_upPhotos.plist";
    static constexpr const char* kReceiptDoneFile = "UPDATEMERCHANTNAME_userUpSuc.plist";
    static constexpr const char* kReceiptQuery = "resetReceipts";

    enum class State { Pending, Sending, Done, Failed, Missing };
    static const char* stateText(State s);

    UploadQueueViewController();
    ~UploadQueueViewController() override;

    void viewDidLoad() override;

    // Where the queue was opened from.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }
    // Queue records, one per image name.
    ns::Array uploadQueueArray() const { return uploadQueueArray_; }
    void setUploadQueueArray(ns::Array v) { uploadQueueArray_ = std::move(v); }

    bool isStoreQueue() const;
    std::size_t count() const { return items_.size(); }
    std::string imageNameAt(std::size_t i) const;
    State stateAt(std::size_t i) const;

    // Sends every photo not yet confirmed.
    void uploadAction();

    void onQueueRequestSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict,
                              std::int64_t tag) override;
    void onQueueFailure(const ns::Value& answer, const ns::Value& requestDict,
                        std::int64_t tag) override;
    void navBarLeftBtnForTVPAction() override;

    long tableViewNumberOfRowsInSection(ui::TableView*, long) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView*, ui::IndexPath) override;

  private:
    struct Item {
        std::string record, name, photoType, uploadType;
        State state = State::Pending;
    };
    void buildItems();
    void confirm(Item& item, const std::string& handle);
    void finishIfAllConfirmed(const ns::Value& answer);
    void reload();

    ns::Dictionary paramDict_;
    ns::Array uploadQueueArray_;
    std::vector<Item> items_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> uploadBtn_;
};

}  // namespace photos
