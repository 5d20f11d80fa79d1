#pragma once
// A digit pad installed as a text field's input view: keeps its own text, at most max
// characters, and hands the whole text to its delegate after every accepted key.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/View.h"

namespace payment {

class UITVNumericKeyboardDelegate {
  public:
    virtual ~UITVNumericKeyboardDelegate() = default;
    virtual void didKeyPressed(const std::string& text) = 0;
};

class UITVNumericKeyboard : public ui::View {
  public:
    // The frame given is replaced by three key widths by four key heights.
    explicit UITVNumericKeyboard(const ui::Rect& frame = ui::Rect());

    void keyClicked(ui::Button* sender);

    int max() const { return max_; }
    void setMax(int m) { max_ = m; }
    std::shared_ptr<UITVNumericKeyboardDelegate> tvKeyboardDelegate() const { return delegate_; }
    void setTvKeyboardDelegate(std::shared_ptr<UITVNumericKeyboardDelegate> d) {
        delegate_ = std::move(d);
    }
    const std::vector<std::string>& keyArray() const { return keyArray_; }
    const std::string& buf() const { return buf_; }
    ui::Button* keyButton(const std::string& title) const;

    static constexpr double kKeyWidth = 106, kKeyHeight = 54;

  private:
    std::vector<std::string> keyArray_;
    std::string buf_;
    int max_ = 0;
    std::shared_ptr<UITVNumericKeyboardDelegate> delegate_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
};

}  // namespace payment
