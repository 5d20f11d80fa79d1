#pragma once
// The photo upload queue. Its screen is still to come: for now an empty page under its title.

#include <utility>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/foundation/Value.h"

class UploadQueueViewController : public UIViewControllerForTVP {
  public:
    UploadQueueViewController() = default;

    void viewDidLoad() override;

    // Where the queue was opened from.
    ns::Dictionary paramDict() const { return paramDict_; }
    void setParamDict(ns::Dictionary v) { paramDict_ = std::move(v); }

    // Queue records, one per image name.
    ns::Array uploadQueueArray() const { return uploadQueueArray_; }
    void setUploadQueueArray(ns::Array v) { uploadQueueArray_ = std::move(v); }

    static constexpr const char* kTitle = "上传队列";

  private:
    ns::Dictionary paramDict_;
    ns::Array uploadQueueArray_;
};
