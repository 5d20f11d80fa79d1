#pragma once
// Small views that screens place by code: the empty-list label, the red action button, the
// underlined text button and the step indicator of a multi-step flow.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace widgets {

class CommonView : public ui::View {
  public:
    using ui::View::View;
    // "暂无数据" as wide as the application frame and 21 high, at the origin.
    static std::shared_ptr<ui::Label> createLabelView(const void* unused = nullptr);
};

class CustomButton : public ui::Button {
  public:
    using TouchBlock = std::function<void(ui::Button*)>;
    explicit CustomButton(const ui::Rect& frame);
    const TouchBlock& touchBlock() const { return touchBlock_; }
    void setTouchBlock(TouchBlock b) { touchBlock_ = std::move(b); }
    void touchAction(ui::Button* sender);
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    void applyStyle();
    TouchBlock touchBlock_;
};

class UIUnderlinedButton : public ui::Button {
  public:
    explicit UIUnderlinedButton(const ui::Rect& frame = ui::Rect())
        : ui::Button(frame, ui::ButtonType::Custom) {}
    static std::shared_ptr<UIUnderlinedButton> underlinedButton();
    // The line under the title (in the title's colour), in the button's coordinates.
    std::pair<ui::Point, ui::Point> underline();
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;
};

class CustomStepView : public ui::View {
  public:
    // titles: none takes the flow type's default list; selected is 1-based (0: none).
    CustomStepView(const ui::Rect& frame, std::optional<std::vector<std::string>> titles,
                   int selected, int apiType);
    explicit CustomStepView(const ui::Rect& frame) : CustomStepView(frame, std::nullopt, 0, 0) {}

    // The names of the step images, in order.
    const std::vector<std::string>& stepImageNames() const { return names_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& stepViews() const { return steps_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrowViews() const { return arrows_; }
    std::shared_ptr<ui::ImageView> barView() const { return bar_; }

    static std::vector<std::string> defaultTitles(int apiType);

  private:
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<ui::ImageView>> steps_, arrows_;
    std::shared_ptr<ui::ImageView> bar_;
};

}  // namespace widgets
