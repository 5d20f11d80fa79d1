#include "platform/uikit/Keyboard.h"

#include <algorithm>

#include "platform/uikit/Application.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/TextView.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/detail/Keyboard.h"
#include "platform/uikit/detail/Responder.h"

namespace ui {

namespace {

enum class Page { Letters, Numbers, Symbols, NumberPad, DecimalPad, PhonePad };

const Color kBoard = Color::colorWithRed(209 / 255.0, 213 / 255.0, 219 / 255.0);
const Color kKey = Color::whiteColor();
const Color kFunctionKey = Color::colorWithRed(172 / 255.0, 179 / 255.0, 190 / 255.0);
const Color kPressed = Color::colorWithRed(150 / 255.0, 157 / 255.0, 170 / 255.0);
const Color kInk = Color::colorWithWhite(0.1);
const Color kAction = Color::colorWithRed(0, 110 / 255.0, 230 / 255.0);

bool isFunctionKey(const std::string& name) {
    return name == "shift" || name == "delete" || name == "return" || name == "hide" ||
           name == "letters" || name == "numbers" || name == "symbols";
}

std::string returnTitle(ReturnKeyType type) {
    switch (type) {
        case ReturnKeyType::Go:
            return "前往";
        case ReturnKeyType::Google:
        case ReturnKeyType::Yahoo:
        case ReturnKeyType::Search:
            return "搜索";
        case ReturnKeyType::Join:
            return "加入";
        case ReturnKeyType::Next:
            return "下一项";
        case ReturnKeyType::Route:
            return "路线";
        case ReturnKeyType::Send:
            return "发送";
        case ReturnKeyType::Done:
            return "完成";
        case ReturnKeyType::EmergencyCall:
            return "紧急呼叫";
        default:
            return "换行";
    }
}

class KeyboardKey : public Control {
  public:
    KeyboardKey(std::string name, std::string title, bool accent)
        : name_(std::move(name)), title_(std::move(title)), accent_(accent) {
        setOpaque(false);
    }
    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }
    // No trace of the key pressed while a password is typed.
    void setQuiet(bool on) { quiet_ = on; }
    void setOn(bool on) { on_ = on; }
    void setHighlighted(bool on) override { Control::setHighlighted(on && !quiet_); }

    void drawRect(GraphicsContext& ctx, const Rect& b) override {
        bool fn = isFunctionKey(name_);
        Color face = isHighlighted() ? kPressed : (accent_ ? kAction : (fn ? kFunctionKey : kKey));
        Rect key = b.insetBy(0, 0.5);
        ctx.setFillColor(Color::colorWithWhite(0.45, 0.6));
        ctx.beginPath();
        ctx.addRoundedRect(Rect(key.x(), key.y() + 1, key.width(), key.height()), 5);
        ctx.fillPath();
        ctx.setFillColor(face);
        ctx.beginPath();
        ctx.addRoundedRect(key, 5);
        ctx.fillPath();
        Color ink = accent_ ? Color::whiteColor() : kInk;
        Point c{b.midX(), b.midY()};
        ctx.setStrokeColor(ink);
        ctx.setFillColor(ink);
        ctx.setLineWidth(1.6);
        if (name_ == "shift") {
            ctx.beginPath();
            ctx.moveToPoint(c.x, c.y - 9);
            ctx.addLineToPoint(c.x + 8, c.y);
            ctx.addLineToPoint(c.x + 4, c.y);
            ctx.addLineToPoint(c.x + 4, c.y + 8);
            ctx.addLineToPoint(c.x - 4, c.y + 8);
            ctx.addLineToPoint(c.x - 4, c.y);
            ctx.addLineToPoint(c.x - 8, c.y);
            ctx.closePath();
            if (on_)
                ctx.fillPath();
            else
                ctx.strokePath();
        } else if (name_ == "delete") {
            ctx.beginPath();
            ctx.moveToPoint(c.x - 12, c.y);
            ctx.addLineToPoint(c.x - 5, c.y - 7);
            ctx.addLineToPoint(c.x + 11, c.y - 7);
            ctx.addLineToPoint(c.x + 11, c.y + 7);
            ctx.addLineToPoint(c.x - 5, c.y + 7);
            ctx.closePath();
            ctx.strokePath();
            ctx.strokeLine({c.x - 1, c.y - 3.5}, {c.x + 6, c.y + 3.5});
            ctx.strokeLine({c.x + 6, c.y - 3.5}, {c.x - 1, c.y + 3.5});
        } else if (name_ == "hide") {
            // A keyboard over a downward chevron.
            ctx.setLineWidth(1.2);
            ctx.strokeRect(Rect(c.x - 10, c.y - 10, 20, 12));
            for (int i = 0; i < 4; ++i) ctx.fillRect(Rect(c.x - 7.5 + i * 4.2, c.y - 7, 2.2, 2));
            ctx.fillRect(Rect(c.x - 5, c.y - 2.5, 10, 1.6));
            ctx.setLineWidth(1.6);
            ctx.strokeLine({c.x - 5, c.y + 5}, {c.x, c.y + 9});
            ctx.strokeLine({c.x, c.y + 9}, {c.x + 5, c.y + 5});
        } else {
            bool single = ns::utf16Length(title_) == 1;
            Font f = single ? Font::systemFontOfSize(21) : Font::systemFontOfSize(15);
            double h = f.lineHeight();
            ctx.drawText(title_, Rect(b.x(), b.midY() - h / 2, b.width(), h), f, ink,
                         TextAlignment::Center, LineBreakMode::Clip);
        }
    }

  private:
    std::string name_, title_;
    bool accent_ = false;
    bool quiet_ = false;
    bool on_ = false;
};

struct KeySpec {
    std::string name;
    double width;  // points; 0: one letter key; negative: the rest of the row
};

class KeyboardView : public View {
  public:
    KeyboardView() : View(Rect(0, 0, 320, KeyboardHeight)) { setBackgroundColor(kBoard); }

    // Follows the responder: its keyboard type picks the page, its return key type the title.
    void configure(View* responder) {
        KeyboardType type = KeyboardType::Default;
        ReturnKeyType ret = ReturnKeyType::Default;
        bool secure = false;
        if (auto* f = dynamic_cast<TextField*>(responder)) {
            type = f->keyboardType();
            ret = f->returnKeyType();
            secure = f->isSecureTextEntry();
        }
        bool changed = responder != responder_ || type != type_;
        responder_ = responder;
        type_ = type;
        ret_ = ret;
        secure_ = secure;
        if (changed) {
            shift_ = false;
            page_ = startPage(type);
        }
        rebuild();
    }

    void forget() { responder_ = nullptr; }

    const std::vector<std::shared_ptr<KeyboardKey>>& keys() const { return keys_; }

    void press(const std::string& name) {
        Window* w = window();
        View* responder = detail::firstResponder();
        if (!w || !responder) return;
        ViewPtr keep = sharedSelf();
        if (name == "shift") {
            shift_ = !shift_;
            rebuild();
        } else if (name == "letters" || name == "numbers" || name == "symbols") {
            page_ = name == "letters"   ? Page::Letters
                    : name == "numbers" ? Page::Numbers
                                        : Page::Symbols;
            shift_ = false;
            rebuild();
        } else if (name == "delete") {
            w->sendBackspace();
        } else if (name == "return") {
            w->sendReturn();
        } else if (name == "hide") {
            responder->resignFirstResponder();
        } else {
            w->sendText(name == "space" ? std::string(" ") : name);
            if (shift_) {
                shift_ = false;
                rebuild();
            }
        }
    }

  private:
    static Page startPage(KeyboardType type) {
        switch (type) {
            case KeyboardType::NumberPad:
                return Page::NumberPad;
            case KeyboardType::DecimalPad:
                return Page::DecimalPad;
            case KeyboardType::PhonePad:
                return Page::PhonePad;
            case KeyboardType::NumbersAndPunctuation:
                return Page::Numbers;
            default:
                return Page::Letters;
        }
    }

    void addKey(const std::string& name, const Rect& frame) {
        std::string title = name;
        if (name == "return") {
            bool pad =
                page_ == Page::NumberPad || page_ == Page::DecimalPad || page_ == Page::PhonePad;
            // A pad has no new line to start: its plain return key ends the entry.
            title = pad && ret_ == ReturnKeyType::Default ? "完成" : returnTitle(ret_);
        }
        if (name == "space") title = "空格";
        if (name == "letters") title = "ABC";
        if (name == "numbers") title = "123";
        if (name == "symbols") title = "#+=";
        bool accent = name == "return" && ret_ != ReturnKeyType::Default;
        auto key = std::make_shared<KeyboardKey>(name, title, accent);
        key->setFrame(frame);
        key->setQuiet(secure_);
        key->setOn(name == "shift" && shift_);
        std::weak_ptr<View> weak = weak_from_this();
        key->addTarget(
            [weak, name](Control*) {
                if (auto self = std::static_pointer_cast<KeyboardView>(weak.lock()))
                    self->press(name);
            },
            ControlEventTouchUpInside);
        addSubview(key);
        keys_.push_back(key);
    }

    // Rows of keys: one letter key wide unless given, centred unless one key takes the rest.
    void layRows(const std::vector<std::vector<KeySpec>>& rows) {
        const double margin = 3, gap = 6, width = bounds().width();
        const double unit = (width - 2 * margin - 9 * gap) / 10;
        const double rowH = 42, top = 8, rowGap = 12;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& row = rows[r];
            double fixed = gap * double(row.size() - 1);
            bool flex = false;
            for (const auto& k : row) {
                if (k.width < 0)
                    flex = true;
                else
                    fixed += k.width == 0 ? unit : k.width;
            }
            double rest = std::max(0.0, width - 2 * margin - fixed);
            double x = flex ? margin : (width - fixed) / 2;
            double y = top + double(r) * (rowH + rowGap);
            for (const auto& k : row) {
                double w = k.width < 0 ? rest : (k.width == 0 ? unit : k.width);
                addKey(k.name, Rect(x, y, w, rowH));
                x += w + gap;
            }
        }
    }

    static std::vector<KeySpec> chars(const std::string& s) {
        std::vector<KeySpec> out;
        for (char c : s) out.push_back({std::string(1, c), 0});
        return out;
    }

    void rebuild() {
        for (auto& k : keys_) k->removeFromSuperview();
        keys_.clear();
        const std::vector<KeySpec> bottom = [&] {
            std::vector<KeySpec> b{{page_ == Page::Letters ? "numbers" : "letters", 40},
                                   {"hide", 40}};
            if (page_ == Page::Letters && type_ == KeyboardType::EmailAddress)
                b.push_back({"@", 30});
            if (page_ == Page::Letters && type_ == KeyboardType::URL) {
                b.push_back({"/", 30});
                b.push_back({".", 30});
            }
            b.push_back({"space", -1});
            if (page_ == Page::Letters && type_ == KeyboardType::EmailAddress)
                b.push_back({".", 30});
            b.push_back({"return", 74});
            return b;
        }();
        auto withEnds = [](const char* left, double lw, std::vector<KeySpec> mid, double rw) {
            mid.insert(mid.begin(), {left, lw});
            mid.push_back({"delete", rw});
            return mid;
        };
        switch (page_) {
            case Page::Letters: {
                std::string r0 = "qwertyuiop", r1 = "asdfghjkl", r2 = "zxcvbnm";
                if (shift_)
                    for (auto* s : {&r0, &r1, &r2})
                        for (char& c : *s) c = char(c - 'a' + 'A');
                layRows({chars(r0), chars(r1), withEnds("shift", 40, chars(r2), 40), bottom});
                break;
            }
            case Page::Numbers:
            case Page::Symbols: {
                bool num = page_ == Page::Numbers;
                std::vector<KeySpec> r2;
                for (char c : std::string(".,?!'")) r2.push_back({std::string(1, c), 36});
                layRows({chars(num ? "1234567890" : "[]{}#%^*+="),
                         chars(num ? "-/:;()$&@\"" : "_\\|~<>`"),
                         withEnds(num ? "symbols" : "numbers", 46, r2, 46), bottom});
                break;
            }
            default:
                layPad();
                break;
        }
        setNeedsDisplay();
    }

    // Four columns: the digits on three, delete, return and hide on the last.
    void layPad() {
        const double gap = 6, width = bounds().width(), height = bounds().height();
        const double cw = (width - 5 * gap) / 4, rh = (height - 5 * gap) / 4;
        auto cell = [&](int col, int row, int rows = 1) {
            return Rect(gap + col * (cw + gap), gap + row * (rh + gap), cw,
                        rh * rows + gap * (rows - 1));
        };
        for (int d = 1; d <= 9; ++d) addKey(std::to_string(d), cell((d - 1) % 3, (d - 1) / 3));
        addKey("0", cell(1, 3));
        addKey("delete", cell(3, 0));
        if (page_ == Page::PhonePad) {
            addKey("*", cell(0, 3));
            addKey("#", cell(2, 3));
            addKey("+", cell(3, 1));
            addKey("return", cell(3, 2));
        } else {
            if (page_ == Page::DecimalPad) addKey(".", cell(0, 3));
            addKey("return", cell(3, 1, 2));
        }
        addKey("hide", cell(3, 3));
    }

    View* responder_ = nullptr;
    KeyboardType type_ = KeyboardType::Default;
    ReturnKeyType ret_ = ReturnKeyType::Default;
    bool secure_ = false;
    bool shift_ = false;
    Page page_ = Page::Letters;
    std::vector<std::shared_ptr<KeyboardKey>> keys_;
};

// Never destroyed: views may still point at it while the program ends.
std::shared_ptr<KeyboardView>& board() {
    static auto* kb = new std::shared_ptr<KeyboardView>(std::make_shared<KeyboardView>());
    return *kb;
}

// A field's own input panel while it stands in place of the keys.
std::shared_ptr<View>& panel() {
    static auto* p = new std::shared_ptr<View>();
    return *p;
}

// The height of what was put up last, for the notifications of its going too.
double& shownHeight() {
    static double h = KeyboardHeight;
    return h;
}

void removePanel() {
    if (auto& p = panel()) {
        p->removeFromSuperview();
        p.reset();
    }
}

KeyboardKey* findKey(const std::string& name) {
    if (!Keyboard::view() || panel()) return nullptr;
    for (auto& k : board()->keys())
        if (k->name() == name) return k.get();
    return nullptr;
}

}  // namespace

View* Keyboard::view() {
    if (auto& p = panel(); p && p->window() && detail::keyboardVisible()) return p.get();
    auto& kb = board();
    return kb->window() && detail::keyboardVisible() ? kb.get() : nullptr;
}

View* Keyboard::key(const std::string& name) { return findKey(name); }

std::vector<std::string> Keyboard::keyNames() {
    std::vector<std::string> out;
    if (!view() || panel()) return out;
    for (auto& k : board()->keys()) out.push_back(k->name());
    return out;
}

std::string Keyboard::keyTitle(const std::string& name) {
    KeyboardKey* k = findKey(name);
    return k ? k->title() : std::string();
}

namespace detail {

void installKeyboard(View* responder) {
    Window* w = responder ? responder->window() : nullptr;
    if (!w) w = Application::sharedApplication().keyWindow();
    auto& kb = board();
    if (!w) {
        kb->removeFromSuperview();
        removePanel();
        return;
    }
    View* layer = w->overlayLayer();
    Rect b = w->bounds();
    auto* field = dynamic_cast<TextField*>(responder);
    if (std::shared_ptr<View> custom = field ? field->inputView() : nullptr) {
        // The field's own panel, at its own size, takes the keys' place.
        kb->forget();
        kb->removeFromSuperview();
        if (panel() != custom) removePanel();
        panel() = custom;
        if (custom->superview() != layer) layer->addSubview(custom);
        Rect f = custom->frame();
        shownHeight() = f.height();
        custom->setFrame(
            Rect((b.width() - f.width()) / 2, b.height() - f.height(), f.width(), f.height()));
        return;
    }
    removePanel();
    shownHeight() = KeyboardHeight;
    if (kb->superview() != layer) layer->addSubview(kb);
    kb->setFrame(Rect(0, b.height() - KeyboardHeight, b.width(), KeyboardHeight));
    kb->configure(responder);
}

View* keyboardView() { return panel() ? panel().get() : board().get(); }

double keyboardHeight() { return shownHeight(); }

void removeKeyboard() {
    auto& kb = board();
    kb->forget();
    kb->removeFromSuperview();
    removePanel();
}

}  // namespace detail

}  // namespace ui
