#include "records/FormViews.h"

#include "core/util/CommonUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"

using namespace core;

namespace records {

std::shared_ptr<ui::TextField> addField(ui::View& parent, const ui::Rect& frame,
                                        const std::string& placeholder, bool secure) {
    auto f = std::make_shared<ui::TextField>(frame);
    f->setPlaceholder(placeholder);
    f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(ui::Color::whiteColor());
    f->setFont(ui::Font::systemFontOfSize(16));
    f->setSecureTextEntry(secure);
    f->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    parent.addSubview(f);
    return f;
}

std::shared_ptr<ui::Label> addLabel(ui::View& parent, const ui::Rect& frame,
                                    const std::string& text, double fontSize) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setText(text);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setFont(ui::Font::systemFontOfSize(fontSize));
    parent.addSubview(l);
    return l;
}

std::shared_ptr<ui::Button> addButton(ui::View& parent, const ui::Rect& frame,
                                      const std::string& title, int tag) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTag(tag);
    b->setTitle(title, ui::ControlStateNormal);
    parent.addSubview(b);
    return b;
}

bool passwordFieldTakes(ui::TextField& field, ns::Range range, const std::string& replacement) {
    std::string text = field.text();
    return CommonUtil::Custom_textField(text, range, replacement, 32, false, true, true, false);
}

bool digitFieldTakes(ui::TextField& field, ns::Range range, const std::string& replacement,
                     int maxLength) {
    std::string text = field.text();
    return CommonUtil::Custom_textField(text, range, replacement, maxLength, false, true, false,
                                        false);
}

void KeyboardObserver::start(std::weak_ptr<ui::ViewController> screen, Handler shown,
                             Handler hidden) {
    stop();
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardWillShowNotification,
                       [screen, shown](const ns::Notification& n) {
                           if (auto alive = screen.lock()) shown(n.userInfo);
                       });
    center.addObserver(this, ui::KeyboardWillHideNotification,
                       [screen, hidden](const ns::Notification& n) {
                           if (auto alive = screen.lock()) hidden(n.userInfo);
                       });
    observing_ = true;
}

void KeyboardObserver::stop() {
    if (!observing_) return;
    auto& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::KeyboardWillShowNotification);
    center.removeObserver(this, ui::KeyboardWillHideNotification);
    observing_ = false;
}

}  // namespace records
