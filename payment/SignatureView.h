#pragma once
// The cardholder's signature pad: strokes drawn by touch into an ink layer, every touched point
// recorded relative to the drawing area with pen-up (-1, 0) and wipe/submit (-1, -1) marks, a
// wipe that keeps what was wiped, and a submit that hands the picture and the points on.

#include <memory>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace payment {

class SignatureViewDelegate {
  public:
    virtual ~SignatureViewDelegate() = default;
    virtual void didSubmitBtnClickedWithSignImage(
        const ui::ImagePtr& image, const std::vector<ui::Point>& signPath,
        const std::vector<std::vector<ui::Point>>& clearSignPath) = 0;
};

class SignatureView : public ui::ImageView {
  public:
    static constexpr const char* kEmptyMessage = "签名不能为空，请先签名后再进行操作";
    static constexpr double kLineWidth = 5;

    // The frame is not used: the pad sizes itself from the main screen.
    explicit SignatureView(const ui::Rect& frame = ui::Rect());

    // Not owned; the creator clears it before it goes.
    SignatureViewDelegate* delegate() const { return delegate_; }
    void setDelegate(SignatureViewDelegate* d) { delegate_ = d; }

    void manualLayout();
    void clearBtnClicked();
    void submitBtnClicked();

    void touchesBegan(const std::vector<ui::Touch>& touches) override;
    void touchesMoved(const std::vector<ui::Touch>& touches) override;
    void touchesEnded(const std::vector<ui::Touch>& touches) override;

    ui::ImagePtr scaleToSize(ui::Size size) const;
    bool isValidPoint(ui::Point p) const;
    ui::Point adjustPoint(ui::Point p) const;

    const std::vector<ui::Point>& signPath() const { return signPath_; }
    const std::vector<std::vector<ui::Point>>& clearSignPath() const { return clearSignPath_; }
    ui::ImageView* drawImage() const { return drawImage_.get(); }
    ui::Button* clearBtn() const { return clearBtn_.get(); }
    ui::Button* submitBtn() const { return submitBtn_.get(); }
    double imageOffsetX() const { return imageOffsetX_; }
    double imageOffsetY() const { return imageOffsetY_; }
    double imageWidth() const { return imageWidth_; }
    double imageHeight() const { return imageHeight_; }

  private:
    void drawSegment(ui::Point from, ui::Point to);
    void append(ui::Point p);
    // Ends the stroke in the record once, however it ends (lifted, or leaving the area).
    void closeStroke();

    SignatureViewDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::ImageView> drawImage_;
    std::shared_ptr<ui::Label> titleLabel_, hintLabel_;
    std::shared_ptr<ui::Button> clearBtn_, submitBtn_;
    std::vector<ui::Point> signPath_;
    std::vector<std::vector<ui::Point>> clearSignPath_;
    ui::Point lastPoint_{0, 0};
    bool moved_ = false;
    bool strokeOpen_ = false;
    double imageOffsetX_ = 24, imageOffsetY_ = 28, imageWidth_ = 0, imageHeight_ = 0;
};

}  // namespace payment
