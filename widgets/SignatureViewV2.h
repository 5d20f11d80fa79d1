#pragma once
// The smooth signature pad and its landscape container. The pad turns pan gestures into a
// speed-weighted stroke and taps into dots (geometry in SmoothSignature), draws them through
// the platform drawing context, and hands the picture and the recorded path to its delegate
// on submit. The container holds the pad, the amount label and the submit and clear buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/GestureRecognizer.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "widgets/SmoothSignature.h"

namespace widgets {

class SignatureViewV2Delegate {
  public:
    virtual ~SignatureViewV2Delegate() = default;
    // The picture, the path with its (-1, 0) pen-up and (-1, -1) end marks, the cleared
    // paths and the speeds.
    virtual void didSubmitBtnClickedWithSignImage(
        const ui::ImagePtr& image, const std::vector<ui::Point>& signPath,
        const std::vector<std::vector<ui::Point>>& clearSignPath,
        const std::vector<std::string>& velocity) = 0;
};

class SignatureViewV2 : public ui::View {
  public:
    explicit SignatureViewV2(const ui::Rect& frame);
    ~SignatureViewV2() override;

    SignatureViewV2Delegate* signaturDelegate() const { return delegate_; }
    void setSignaturDelegate(SignatureViewV2Delegate* d) { delegate_ = d; }

    // Pen colour; none (the default) is black.
    void setStrokeColor(std::optional<ui::Color> c);
    // The view's background, and the colour the pad is cleared with.
    void setBackgroundColor(const ui::Color& c);

    bool hasSignature() const { return geometry_.hasSignature(); }
    // Nullptr without a signature; else the pad as drawn.
    ui::ImagePtr signatureImage();
    void erase();
    void submitBtnClicked();
    void clearBtnClicked();

    // Where the tap dots' pseudo-random numbers come from (default: the C library's random()).
    using RandomSource = std::function<long()>;
    static void setRandomSource(RandomSource source);

    const SmoothSignature& geometry() const { return geometry_; }

    void layoutSubviews() override;
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    void pan(ui::PanGestureRecognizer& recognizer);
    void tap(ui::TapGestureRecognizer& recognizer);
    void drawStrip(ui::GraphicsContext& context, const std::vector<SmoothSignaturePoint>& strip,
                   std::size_t minimum);

    SmoothSignature geometry_;
    SignatureViewV2Delegate* delegate_ = nullptr;
    std::optional<ui::Color> strokeColor_;
    ui::Color clearColor_ = ui::Color::whiteColor();
    std::shared_ptr<ui::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<ui::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<ui::LongPressGestureRecognizer> longPressRecognizer_;
};

class TVV2SignatureView : public ui::View {
  public:
    static constexpr const char* kSubmitTitle = "确定";
    static constexpr const char* kClearTitle = "重写";

    // A landscape box: the main screen's height wide and its width high.
    TVV2SignatureView();

    SignatureViewV2* glkitView() const { return pad_.get(); }
    ui::Label* payMoneyLabel() const { return payMoneyLabel_.get(); }
    ui::Button* submitButton() const { return submit_.get(); }
    ui::Button* clearButton() const { return clear_.get(); }
    const std::string& payMoney() const { return payMoney_; }
    void setPayMoney(std::string v) { payMoney_ = std::move(v); }

    void manualLayout();

  private:
    std::shared_ptr<SignatureViewV2> pad_;
    std::shared_ptr<ui::Label> payMoneyLabel_;
    std::shared_ptr<ui::Button> submit_, clear_;
    std::string payMoney_;
};

}  // namespace widgets
