/*
 * Builds a few small views whose look is fixed in code: a placeholder label, a button with
 * stretched background images, a button with a line under its title, and a row of step images with
 * arrows and a bar. The buttons do their extra work in drawRect, while the step view computes its
 * whole layout once, in the constructor, and does not adjust it to later frame changes.
 */
#include "widgets/SmallViews.h"

#include <cmath>

#include "platform/uikit/Application.h"
#include "platform/uikit/GraphicsContext.h"

using namespace ui;

namespace widgets {

// The argument is ignored. The width is read at the time of the call and does not follow later
// screen changes.
std::shared_ptr<Label> CommonView::createLabelView(const void*) {
    auto l =
        std::make_shared<Label>(Rect(0, 0, Screen::mainScreen().applicationFrame().width(), 21));
    l->setBackgroundColor(Color::clearColor());
    l->setTextColor(Color::colorWithRed(0, 35 / 255.0, 101 / 255.0, 1));
    l->setFont(Font::systemFontOfSize(16));
    l->setTextAlignment(TextAlignment::Center);
    l->setText("暂无数据");
    return l;
}

namespace {
ImagePtr stretched(const char* name) {
    ImagePtr img = Image::imageNamed(name);
    // A missing image stays null instead of being dereferenced.
    return img ? img->stretchableImageWithLeftCapWidth(60, 20) : nullptr;
}
}  // namespace

CustomButton::CustomButton(const Rect& frame) : Button(frame, ButtonType::Custom) {
    addTarget([this](Control* c) { touchAction(static_cast<Button*>(c)); },
              ControlEventTouchUpInside);
    applyStyle();
}

// Runs at construction and before each draw, so a different title colour or font set from outside
// lasts only until the next draw. Values are set only when they differ, since a setter called
// while drawing could request yet another draw.
void CustomButton::applyStyle() {
    // Loaded once: the same images each pass, so restyling does not ask for another pass.
    static ImagePtr normal = stretched("btnRed");
    static ImagePtr highlighted = stretched("btnReded");
    if (backgroundImageForState(ControlStateNormal) != normal)
        setBackgroundImage(normal, ControlStateNormal);
    if (backgroundImageForState(ControlStateHighlighted) != highlighted)
        setBackgroundImage(highlighted, ControlStateHighlighted);
    if (!(titleColorForState(ControlStateNormal) == Color::whiteColor()))
        setTitleColor(Color::whiteColor(), ControlStateNormal);
    if (!(titleLabel()->font() == Font::boldSystemFontOfSize(18)))
        titleLabel()->setFont(Font::boldSystemFontOfSize(18));
}

void CustomButton::touchAction(Button* sender) {
    // Calling an empty std::function would throw, so a button without a block ignores the touch.
    if (touchBlock_) touchBlock_(sender);
}

void CustomButton::drawRect(GraphicsContext& ctx, const Rect& rect) {
    applyStyle();
    Button::drawRect(ctx, rect);
}

std::shared_ptr<UIUnderlinedButton> UIUnderlinedButton::underlinedButton() {
    return std::make_shared<UIUnderlinedButton>();
}

std::pair<Point, Point> UIUnderlinedButton::underline() {
    // The title's frame is only current after layout. The descender is negative, so it lifts the
    // line from the label's bottom towards the baseline: y 10, height 20 and descender -4 give 26.
    layoutIfNeeded();
    Rect L = titleLabel()->frame();
    double y = L.y() + L.height() + titleLabel()->font().descender();
    return {{L.x(), y}, {L.x() + L.width(), y}};
}

void UIUnderlinedButton::drawRect(GraphicsContext& ctx, const Rect& rect) {
    Button::drawRect(ctx, rect);
    auto [from, to] = underline();
    ctx.setStrokeColor(titleLabel()->textColor());
    ctx.setLineWidth(1);
    ctx.strokeLine(from, to);
}

// The titles are parts of image file names, not displayed text. An unlisted type gives no steps at
// all.
std::vector<std::string> CustomStepView::defaultTitles(int apiType) {
    switch (apiType) {
        case 0:
            return {"1", "2", "3"};
        case 1:
            return {"1", "2", "4"};
        case 3:
        case 4:
        case 7:
            return {"0", "1", "2", "3"};
        case 5:
            return {"1"};
        default:
            return {};
    }
}

CustomStepView::CustomStepView(const Rect& frame, std::optional<std::vector<std::string>> titles,
                               int selected, int apiType)
    : View(frame) {
    // Only an absent list falls back to the defaults; an empty one means no steps.
    std::vector<std::string> t = titles ? *titles : defaultTitles(apiType);
    int n = int(t.size());
    int V = int(frame.width());
    int S = n > 3 ? 30 : 40;
    // The first step's image sets the size of every step; if it is missing, the steps get zero
    // size.
    Size one = Image::imageNamed("liucheng_1@2x.png")
                   ? Image::imageNamed("liucheng_1@2x.png")->size()
                   : Size{};
    double W = one.width / 2, H = one.height / 2;
    // Centres the row. With width 320, three steps 40 wide and gaps of 40, the row takes 200, so
    // it starts at 60 and the steps stand at 60, 140 and 220.
    int X0 = int((V - (S * (n - 1) + n * W)) * 0.5);
    ImagePtr arrow = Image::imageNamed("liucheng_go@2x.png");
    double Aw = arrow ? arrow->size().width / 2 : 0, Ah = arrow ? arrow->size().height / 2 : 0;
    for (int i = 0; i < n; ++i) {
        double x = X0 + i * (S + W);
        std::string title = t[std::size_t(i)];
        if (i == selected - 1) title += "ed";
        std::string name = "liucheng_" + title + "@2x.png";
        names_.push_back(name);
        auto step = std::make_shared<ImageView>(Rect(x, 5, W, H));
        step->setImage(Image::imageNamed(name));
        addSubview(step);
        steps_.push_back(step);
        if (i + 1 < n) {
            // Arrows stand only between steps, centred in the gap.
            auto a = std::make_shared<ImageView>(
                Rect(x + W + (S - Aw) * 0.5, (H - Ah) * 0.5 + 1, Aw, Ah));
            a->setImage(arrow);
            addSubview(a);
            arrows_.push_back(a);
        }
    }
    // With no steps the bar would get a negative width: it is left out.
    if (n > 0) {
        bar_ = std::make_shared<ImageView>(Rect(X0, H + 9, frame.width() - 2 * X0, 2));
        bar_->setImage(Image::imageNamed("liucheng_bx@2x.png"));
        addSubview(bar_);
    }
}

}  // namespace widgets
