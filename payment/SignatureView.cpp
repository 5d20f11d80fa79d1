/*
 * Records a handwritten signature twice at once: as a picture in drawImage_ and as a list of
 * points in signPath_. Touches inside the drawing area are shifted to the picture's coordinates,
 * added to the list and drawn, with marker points closing each stroke and each whole path.
 * Clearing moves the current path to clearSignPath_ and empties the picture, so discarded attempts
 * are kept. Submitting hands the delegate a reduced picture together with both records.
 */
#include "payment/SignatureView.h"

#include "core/util/CommonUtil.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/GraphicsContext.h"

namespace payment {

namespace {

// kNoPoint in lastPoint_ means there is no previous point to draw from. kPenUp follows each stroke
// and kEnd each path. Recorded points are measured from the area's corner and so start at zero,
// which keeps an x of -1 free for the markers.
constexpr ui::Point kNoPoint{0, 0};
constexpr ui::Point kPenUp{-1, 0};
constexpr ui::Point kEnd{-1, -1};

ui::ImagePtr named(const char* name) { return ui::Image::imageNamed(name); }

}  // namespace

SignatureView::SignatureView(const ui::Rect&) {
    // The argument is ignored and the frame comes from the screen with its sides swapped. On a 320
    // by 480 screen the view is 480 by 340, centred at (150, 220), and the picture is 432 by 262.
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    const double W = screen.size.width, H = screen.size.height;
    setFrame(ui::Rect(0, 0, H, W + 20));
    setCenter(ui::Point{(W - 20) / 2, H / 2 - 20});
    imageWidth_ = H - 48;
    imageHeight_ = W - 58;
    drawImage_ = std::make_shared<ui::ImageView>(
        ui::Rect(imageOffsetX_, imageOffsetY_, imageWidth_, imageHeight_));
    drawImage_->setBackgroundColor(ui::Color::clearColor());
    // The picture lies over this view, so it must let touches through for the handlers below to
    // get them.
    drawImage_->setUserInteractionEnabled(false);
    addSubview(drawImage_);
    signPath_.reserve(100);
    clearSignPath_.reserve(100);
    setBackgroundColor(ui::Color::whiteColor());
    if (auto bg = named("signature_bg")) setImage(bg->stretchableImageWithLeftCapWidth(55, 34));
    setUserInteractionEnabled(true);
}

// Every call adds a new set of subviews, so it should run once per view. W and H are the upright
// screen's sides, so H runs along the view's x axis.
void SignatureView::manualLayout() {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    const double W = screen.size.width, H = screen.size.height;
    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(42, 2, 200, 26));
    titleLabel_->setText("法人签名:");
    titleLabel_->setFont(ui::Font::boldSystemFontOfSize(20));
    titleLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(titleLabel_);

    auto clearImage = named("signature_clear");
    // A missing image still leaves a button of 30 by 30 to press.
    const ui::Size clearSize = clearImage ? clearImage->size() : ui::Size{30, 30};
    clearBtn_ =
        std::make_shared<ui::Button>(ui::Rect(H - 50, 40, clearSize.width, clearSize.height));
    clearBtn_->setImage(clearImage);
    clearBtn_->addTarget([this](ui::Control*) { clearBtnClicked(); },
                         ui::ControlEventTouchUpInside);
    addSubview(clearBtn_);

    hintLabel_ = std::make_shared<ui::Label>(ui::Rect(30, W - 20, 300, 18));
    hintLabel_->setText("请您正楷签名，保证您的签名清晰可认");
    hintLabel_->setFont(ui::Font::systemFontOfSize(13));
    hintLabel_->setTextColor(ui::Color::whiteColor());
    hintLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(hintLabel_);

    submitBtn_ = std::make_shared<ui::Button>(ui::Rect(H - 110, W - 60, 80, 38));
    submitBtn_->setBackgroundImage(named("btnRed"));
    submitBtn_->setTitle("提交");
    submitBtn_->setTitleColor(ui::Color::whiteColor());
    submitBtn_->addTarget([this](ui::Control*) { submitBtnClicked(); },
                          ui::ControlEventTouchUpInside);
    addSubview(submitBtn_);
}

// The edges count as inside, and comparing as float keeps tiny double rounding differences from
// rejecting a point on an edge. The extra 20 in y must stay equal to the one in adjustPoint.
bool SignatureView::isValidPoint(ui::Point p) const {
    const auto f = [](double v) { return static_cast<float>(v); };
    const float x = f(p.x), y = f(p.y);
    return x >= f(imageOffsetX_) && x <= f(imageOffsetX_ + imageWidth_) &&
           y >= f(imageOffsetY_ + 20) && y <= f(imageOffsetY_ + 20 + imageHeight_);
}

ui::Point SignatureView::adjustPoint(ui::Point p) const {
    // A touch 10 right of and 50 below the picture's offset becomes (10, 30).
    return ui::Point{p.x - imageOffsetX_, p.y - (imageOffsetY_ + 20)};
}

void SignatureView::append(ui::Point p) {
    signPath_.push_back(p);
    strokeOpen_ = true;
}

void SignatureView::closeStroke() {
    // Does nothing when no stroke is open, so a finger that leaves the area and is then lifted
    // outside adds one pen-up marker, not two.
    if (!strokeOpen_) return;
    signPath_.push_back(kPenUp);
    strokeOpen_ = false;
}

void SignatureView::touchesBegan(const std::vector<ui::Touch>& touches) {
    if (touches.empty()) return;
    moved_ = false;
    const ui::Point p = touches.front().locationInView(this);
    // A touch that starts outside records nothing; its stroke begins when the finger first moves
    // into the area.
    if (!isValidPoint(p)) {
        lastPoint_ = kNoPoint;
        return;
    }
    lastPoint_ = adjustPoint(p);
    append(lastPoint_);
}

void SignatureView::touchesMoved(const std::vector<ui::Touch>& touches) {
    if (touches.empty()) return;
    moved_ = true;
    const ui::Point p = touches.front().locationInView(this);
    if (!isValidPoint(p)) {
        // Leaving the area ends the stroke, in the record as on the paper.
        lastPoint_ = kNoPoint;
        closeStroke();
        return;
    }
    const ui::Point point = adjustPoint(p);
    append(point);
    // After coming in from outside there is no previous point, so the stroke starts with a dot
    // here instead of a line from where it left off.
    if (lastPoint_ == kNoPoint) lastPoint_ = point;
    drawSegment(lastPoint_, point);
    lastPoint_ = point;
}

void SignatureView::touchesEnded(const std::vector<ui::Touch>& touches) {
    if (touches.empty()) return;
    const ui::Point p = touches.front().locationInView(this);
    if (!isValidPoint(p)) {
        closeStroke();
        return;
    }
    append(adjustPoint(p));
    closeStroke();
    // A tap makes no move event, so its dot is drawn here. Its record is the same point twice,
    // then (-1, 0).
    if (!moved_) drawSegment(lastPoint_, lastPoint_);
}

void SignatureView::drawSegment(ui::Point from, ui::Point to) {
    const ui::Size size = drawImage_->frame().size;
    ui::ImageContext ctx(size);
    ui::GraphicsContext& g = ctx.context();
    // Each segment goes into a new bitmap, so the earlier picture must be copied in first or the
    // previous ink would be lost.
    if (auto current = drawImage_->image()) g.drawImageAtPoint(*current, ui::Point{0, 0});
    g.setStrokeColor(ui::Color::blackColor());
    g.setFillColor(ui::Color::blackColor());
    g.setLineCap(ui::LineCap::Round);
    g.setLineWidth(kLineWidth);
    if (from == to) {
        // A tap: a round dot as wide as the pen.
        g.fillEllipseInRect(
            ui::Rect(from.x - kLineWidth / 2, from.y - kLineWidth / 2, kLineWidth, kLineWidth));
    } else {
        g.beginPath();
        g.moveToPoint(from.x, from.y);
        g.addLineToPoint(to.x, to.y);
        g.strokePath();
    }
    drawImage_->setImage(ctx.image());
}

void SignatureView::clearBtnClicked() {
    // With nothing recorded there is nothing to keep, so pressing clear twice stores one attempt.
    if (signPath_.empty()) return;
    drawImage_->setImage(nullptr);
    // The stroke must be closed before the end marker is added, so a stored path of one stroke
    // reads p1, p2, (-1, 0), (-1, -1).
    closeStroke();
    signPath_.push_back(kEnd);
    clearSignPath_.push_back(signPath_);
    signPath_.clear();
    lastPoint_ = kNoPoint;
}

void SignatureView::submitBtnClicked() {
    // This looks at the current path alone, so after a clear the user must sign again before
    // submitting.
    if (signPath_.empty()) {
        core::CommonUtil::commonAlert("提示", kEmptyMessage);
        return;
    }
    // Both sides are divided by the same factor, which keeps the proportions: 432 by 262 becomes
    // about 151.6 by 91.9.
    ui::ImagePtr picture = scaleToSize(ui::Size{imageWidth_ / 2.85, imageHeight_ / 2.85});
    closeStroke();
    signPath_.push_back(kEnd);
    if (delegate_) delegate_->didSubmitBtnClickedWithSignImage(picture, signPath_, clearSignPath_);
}

ui::ImagePtr SignatureView::scaleToSize(ui::Size size) const {
    ui::ImageContext ctx(size);
    // With no ink the result is a blank picture of the requested size. The drawing on screen is
    // left as it is.
    if (auto current = drawImage_->image())
        ctx.context().drawImage(*current, ui::Rect(0, 0, size.width, size.height));
    return ctx.image();
}

}  // namespace payment
