#pragma once
// An on-screen transaction voucher: the paper, the label/value rows, the finish button, and the
// cardholder's signature once it is given. The sign and finish presses go to the delegate.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

namespace payment {

class ReceiptViewDelegate {
  public:
    virtual ~ReceiptViewDelegate() = default;
    virtual void didSignBtnClicked() = 0;
    virtual void didFinishBtnClicked() = 0;
};

class ReceiptView : public ui::View {
  public:
    static constexpr const char* kTitle = "交易凭证";

    explicit ReceiptView(const ui::Rect& frame = ui::Rect());

    // Not owned.
    ReceiptViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ReceiptViewDelegate* d) { delegate_ = d; }
    const std::vector<std::string>& keyArray() const { return keyArray_; }
    void setKeyArray(std::vector<std::string> v) {
        keyArray_ = std::move(v);
        setNeedsLayout();
    }
    const std::vector<std::string>& valueArray() const { return valueArray_; }
    void setValueArray(std::vector<std::string> v) {
        valueArray_ = std::move(v);
        setNeedsLayout();
    }
    // The sign and re-sign buttons and the signature's place are the owner's to make and place;
    // the voucher only shows and hides them.
    ui::Button* signBtn() const { return signBtn_.get(); }
    void setSignBtn(std::shared_ptr<ui::Button> b) { signBtn_ = std::move(b); }
    ui::Button* reSignBtn() const { return reSignBtn_.get(); }
    void setReSignBtn(std::shared_ptr<ui::Button> b) { reSignBtn_ = std::move(b); }
    ui::ImageView* signImgView() const { return signImgView_.get(); }
    void setSignImgView(std::shared_ptr<ui::ImageView> v) { signImgView_ = std::move(v); }
    ui::Button* finishBtn() const { return finishBtn_.get(); }
    ui::ImageView* contentView() const { return contentView_.get(); }
    bool isIgnoreSign() const { return isIgnoreSign_; }
    void setIsIgnoreSign(bool v) { isIgnoreSign_ = v; }

    void layoutSubviews() override;
    void signBtnClicked();
    void finishBtnClicked();
    void finishSignWithSignImage(const ui::ImagePtr& image);

  private:
    ReceiptViewDelegate* delegate_ = nullptr;
    std::vector<std::string> keyArray_, valueArray_;
    std::shared_ptr<ui::ImageView> contentView_, signImgView_;
    std::shared_ptr<ui::Button> signBtn_, finishBtn_, reSignBtn_;
    bool isIgnoreSign_ = false;
    bool signed_ = false;
};

}  // namespace payment
