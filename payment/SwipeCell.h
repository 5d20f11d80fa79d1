#pragma once
// The swipe screen's state cell: the headset-jack reader's state as an endless frame
// animation, a one-line state text and the hint of the current operation.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextView.h"

namespace payment {

class SwipeCell : public ui::TableViewCell {
  public:
    static constexpr double kHeight = 230;

    SwipeCell();

    // 0 detecting, 1 insert the reader, 2 detection failed, 3 swipe now, 4 swipe failed,
    // 5 number obtained; other values change nothing.
    void setState(int state, const std::string& eqStyle);
    void setProcessTxt(const std::string& text);
    // "\n" written as two characters counts as a line break.
    void setHintTxt(const std::string& text);

    int state() const { return state_; }
    ui::ImageView* stateImageView() const { return stateImageView_.get(); }
    ui::Label* processLbl() const { return processLbl_.get(); }
    ui::TextView* hintTxtView() const { return hintTxtView_.get(); }
    // The frame names and cycle of a state (empty for 5 and unknown states).
    static std::vector<std::string> frameNames(int state);
    static double cycleSeconds(int state);
    static std::string stateText(int state);
    // The hint of an operation; false when the operation sets none.
    static bool hintFor(int gapiType, std::string& hint);

  private:
    std::shared_ptr<ui::ImageView> stateImageView_;
    std::shared_ptr<ui::Label> processLbl_;
    std::shared_ptr<ui::TextView> hintTxtView_;
    int state_ = -1;
};

}  // namespace payment
