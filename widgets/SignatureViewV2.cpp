/*
 * Connects touch input to the signature geometry and paints the result. Gesture handlers pass view
 * coordinates to geometry_, which keeps the vertices and the recorded path, and then ask for a
 * redraw; drawRect turns the vertices back into view coordinates and fills them as triangles. The
 * same drawing routine produces the submitted picture. The container places the pad, an amount
 * label and two buttons, and the buttons call straight into the pad.
 */
#include "widgets/SignatureViewV2.h"

#include <cstdlib>

#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/GraphicsContext.h"

namespace widgets {

namespace {

// One source shared by all pads, created on first use. Setting an empty function brings back
// random().
SignatureViewV2::RandomSource& randomSource() {
    static SignatureViewV2::RandomSource source;
    return source;
}

long nextRandom() {
    auto& source = randomSource();
    return source ? source() : ::random();
}

}  // namespace

void SignatureViewV2::setRandomSource(RandomSource source) { randomSource() = std::move(source); }

SignatureViewV2::SignatureViewV2(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::whiteColor());
    setOpaque(false);
    geometry_.setBounds(frame.size);
    // The handlers capture a plain pointer: the view owns its recognizers, so a shared pointer to
    // the view inside them would form a cycle and neither would be freed.
    auto* self = this;
    panRecognizer_ = std::make_shared<ui::PanGestureRecognizer>([self](ui::GestureRecognizer* g) {
        self->pan(static_cast<ui::PanGestureRecognizer&>(*g));
    });
    tapRecognizer_ = std::make_shared<ui::TapGestureRecognizer>([self](ui::GestureRecognizer* g) {
        self->tap(static_cast<ui::TapGestureRecognizer&>(*g));
    });
    // A long press does nothing; it is there so that a resting finger draws no dot.
    longPressRecognizer_ = std::make_shared<ui::LongPressGestureRecognizer>();
    for (const std::shared_ptr<ui::GestureRecognizer>& g :
         {std::shared_ptr<ui::GestureRecognizer>(panRecognizer_),
          std::shared_ptr<ui::GestureRecognizer>(tapRecognizer_),
          std::shared_ptr<ui::GestureRecognizer>(longPressRecognizer_)}) {
        g->setCancelsTouchesInView(true);
        addGestureRecognizer(g);
    }
}

SignatureViewV2::~SignatureViewV2() = default;

void SignatureViewV2::setStrokeColor(std::optional<ui::Color> c) {
    strokeColor_ = c;
    setNeedsDisplay();
}

void SignatureViewV2::setBackgroundColor(const ui::Color& c) {
    ui::View::setBackgroundColor(c);
    // A pattern has no single red, green and blue, so the pad keeps its previous clearing colour.
    // Alpha is not carried over.
    if (!c.pattern) clearColor_ = ui::Color::colorWithRed(c.red, c.green, c.blue);
    setNeedsDisplay();
}

void SignatureViewV2::layoutSubviews() {
    ui::View::layoutSubviews();
    geometry_.setBounds(bounds().size);
}

void SignatureViewV2::pan(ui::PanGestureRecognizer& g) {
    // The geometry converts points as they arrive by dividing by its bounds, so the current size
    // must be in place before the first point, even if no layout pass has run since a resize.
    geometry_.setBounds(bounds().size);
    SmoothSignature::Phase phase = SmoothSignature::Phase::Changed;
    switch (g.state()) {
        case ui::GestureRecognizerState::Began:
            phase = SmoothSignature::Phase::Began;
            break;
        case ui::GestureRecognizerState::Changed:
            break;
        case ui::GestureRecognizerState::Ended:
        // A cancelled gesture also ends the stroke, so that it gets its closing vertices and
        // pen-up mark.
        case ui::GestureRecognizerState::Cancelled:
            phase = SmoothSignature::Phase::Ended;
            break;
        default:
            // Other states leave both the path and the drawing untouched.
            return;
    }
    geometry_.pan(phase, g.locationInView(this), g.velocityInView(this));
    setNeedsDisplay();
}

void SignatureViewV2::tap(ui::TapGestureRecognizer& g) {
    if (g.state() == ui::GestureRecognizerState::Ended) {
        geometry_.setBounds(bounds().size);
        // Two separate statements fix the order of the draws; as call arguments their order would
        // be unspecified, and a scripted source could give swapped radii.
        const long r1 = nextRandom();
        const long r2 = nextRandom();
        geometry_.tap(g.locationInView(this), r1, r2);
    }
    setNeedsDisplay();
}

void SignatureViewV2::erase() {
    geometry_.erase();
    setNeedsDisplay();
}

ui::ImagePtr SignatureViewV2::signatureImage() {
    if (!geometry_.hasSignature()) return nullptr;
    ui::ImageContext image(bounds().size, true);
    drawRect(image.context(), bounds());
    return image.image();
}

void SignatureViewV2::submitBtnClicked() {
    // finish() fails when no pan point has been recorded, so a pad holding only tap dots also gets
    // the prompt. On success it has already added the end marks that the delegate receives.
    if (!geometry_.finish()) {
        auto alert = std::make_shared<ui::AlertView>("提示", "请持卡人签名", nullptr, "确定");
        alert->show();
        return;
    }
    // The picture can be null here: erase() drops the drawing but not the recorded path.
    if (delegate_)
        delegate_->didSubmitBtnClickedWithSignImage(signatureImage(), geometry_.signPath(),
                                                    geometry_.clearSignPath(),
                                                    geometry_.velocity());
}

void SignatureViewV2::clearBtnClicked() {
    if (geometry_.clear()) setNeedsDisplay();
}

void SignatureViewV2::drawStrip(ui::GraphicsContext& context,
                                const std::vector<SmoothSignaturePoint>& strip,
                                std::size_t minimum) {
    if (strip.size() <= minimum) return;
    const double w = bounds().width(), h = bounds().height();
    auto at = [&](const SmoothSignaturePoint& p) {
        // Maps -1..1 with y pointing up to view points with y pointing down, the inverse of the
        // geometry's conversion. In a 200 by 100 view, (0.5, 0.5) becomes (150, 25).
        return ui::Point{(p.vertex[0] + 1) / 2 * w, (1 - p.vertex[1]) / 2 * h};
    };
    // Each run of three vertices is one triangle of the strip.
    context.beginPath();
    for (std::size_t i = 2; i < strip.size(); ++i) {
        const ui::Point a = at(strip[i - 2]), b = at(strip[i - 1]), c = at(strip[i]);
        context.moveToPoint(a.x, a.y);
        context.addLineToPoint(b.x, b.y);
        context.addLineToPoint(c.x, c.y);
        context.closePath();
    }
    context.fillPath();
}

void SignatureViewV2::drawRect(ui::GraphicsContext& context, const ui::Rect& rect) {
    context.setFillColor(clearColor_);
    context.fillRect(rect);
    // The vertices' own colours are not used; strokes and dots all take the pen colour.
    const ui::Color pen = strokeColor_ ? *strokeColor_ : ui::Color::blackColor();
    context.setFillColor(pen);
    drawStrip(context, geometry_.strip(), 2);
    drawStrip(context, geometry_.dots(), 0);
}

// ---- the container ----

TVV2SignatureView::TVV2SignatureView() {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    // Height and width are swapped for landscape. On a 320 by 480 screen the box is 480 by 320,
    // the pad ends at y 260, and the controls run from 270 to 310, with the buttons at x 250 and
    // 360.
    setFrame(ui::Rect(0, 0, screen.height(), screen.width()));
    setBackgroundColor(ui::Color::colorWithWhite(0.93));
    pad_ = std::make_shared<SignatureViewV2>(
        ui::Rect(10, 10, screen.height() - 20, screen.width() - 70));
    addSubview(pad_);
    payMoneyLabel_ = std::make_shared<ui::Label>(ui::Rect(10, screen.width() - 50, 200, 40));
    payMoneyLabel_->setBackgroundColor(ui::Color::clearColor());
    payMoneyLabel_->setFont(ui::Font::systemFontOfSize(17));
    addSubview(payMoneyLabel_);
    auto* self = this;
    auto button = [&](double x, const char* title, void (SignatureViewV2::*fn)()) {
        auto b = std::make_shared<ui::Button>(ui::Rect(x, screen.width() - 50, 100, 40));
        b->setTitle(title);
        b->setTitleColor(ui::Color::whiteColor());
        b->setBackgroundColor(ui::Color::colorWithRed(0.8, 0.15, 0.15));
        b->layer().cornerRadius = 5;
        // The pointer and the member function are captured by value because the target runs long
        // after this constructor's locals are gone.
        b->addTarget([self, fn](ui::Control*) { ((*self->pad_).*fn)(); },
                     ui::ControlEventTouchUpInside);
        addSubview(b);
        return b;
    };
    clear_ = button(screen.height() - 230, kClearTitle, &SignatureViewV2::clearBtnClicked);
    submit_ = button(screen.height() - 120, kSubmitTitle, &SignatureViewV2::submitBtnClicked);
}

// setPayMoney only stores the amount, so this must be called afterwards for the label to change.
void TVV2SignatureView::manualLayout() {
    // No amount is shown when none was given.
    payMoneyLabel_->setText(payMoney_.empty() ? std::string() : "￥" + payMoney_);
    payMoneyLabel_->setHidden(payMoney_.empty());
}

}  // namespace widgets
