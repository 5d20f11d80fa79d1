// The simulated card reader's face in a small window beside the application: its display, a
// chip card to insert and a stripe card to swipe, its keys and a pad for the signature. A
// plug-in (libtolvane-readerface.so) that the simulated reader opens when the setting
// "simReaderFace" is "window"; it knows the reader only through ReaderFace.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "reader/sim/ReaderFace.h"

namespace {

using reader::FaceCard;
using reader::FaceKey;
using reader::FaceView;
using reader::ReaderFace;
using Waiting = FaceView::Waiting;

// The reader's display: kRows lines of kColumns columns, drawn cell by cell as an LCD does,
// a Chinese character over two cells.
class Display : public QWidget {
  public:
    explicit Display(QWidget* parent) : QWidget(parent) {
        font_ = QFont("Noto Sans Mono CJK SC");
        font_.setStyleHint(QFont::Monospace);
        font_.setPixelSize(21);
        const QFontMetrics m(font_);
        // A cell must fit a digit and also half a Chinese character, rounded up: a character 21
        // pixels wide needs cells of 11. Rounding down would let neighbouring characters overlap.
        column_ = std::max(m.horizontalAdvance(QLatin1Char('0')),
                           (m.horizontalAdvance(QChar(0x4E2D)) + 1) / 2);
        row_ = m.height() + 6;
        // The extra 24 and 14 pixels are the margins, 12 at each side and 7 above and below.
        // paintEvent() starts drawing at these same offsets, so they change together.
        setFixedSize(column_ * ReaderFace::kColumns + 24, row_ * ReaderFace::kRows + 14);
        setObjectName("display");
    }
    void setLines(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xB8, 0xD0, 0x9A));
        p.setPen(QPen(QColor(0x1E, 0x24, 0x1A), 3));
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
        p.setFont(font_);
        p.setPen(QColor(0x14, 0x1C, 0x10));
        const QFontMetrics m(font_);
        // drawText() takes the baseline, so the ascent is added to the top margin. The 3 is half
        // of the 6 pixels of spacing in row_.
        int y = 7 + m.ascent() + 3;
        for (const auto& line : lines_) {
            int x = 12;
            // Goes by code points and not by UTF-16 units, so a character outside the basic plane
            // still counts as one glyph.
            for (const uint cp : QString::fromStdString(line).toUcs4()) {
                const int cells = cp >= 0x2E80 ? 2 : 1;
                const QString glyph = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
                const int w = m.horizontalAdvance(glyph);
                // Centres the glyph in its one or two cells. x then moves on by whole cells
                // whatever the glyph's real width, which keeps the columns of different lines
                // aligned.
                p.drawText(x + (cells * column_ - w) / 2, y, glyph);
                x += cells * column_;
            }
            y += row_;
        }
    }

  private:
    QFont font_;
    int column_ = 10;
    int row_ = 24;
    std::vector<std::string> lines_;
};

// The pad the cardholder signs on with the mouse (or a touch).
class SignaturePad : public QWidget {
  public:
    explicit SignaturePad(QWidget* parent) : QWidget(parent) {
        setFixedHeight(80);
        setObjectName("signaturePad");
    }
    // Gives the points as fractions of the pad's size, so the receiver need not know its pixels:
    // on this pad, 80 high, y = 20 becomes 0.25. A drag that leaves the pad gives values below 0
    // or above 1.
    std::vector<ReaderFace::Stroke> strokes() const {
        std::vector<ReaderFace::Stroke> out;
        for (const auto& s : strokes_) {
            ReaderFace::Stroke t;
            for (const QPointF& q : s)
                t.emplace_back(static_cast<float>(q.x() / width()),
                               static_cast<float>(q.y() / height()));
            out.push_back(std::move(t));
        }
        return out;
    }
    void clear() {
        strokes_.clear();
        update();
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        // A press starts a new stroke with its first point, so no stroke is ever empty and front()
        // is valid in paintEvent().
        strokes_.push_back({e->position()});
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Without mouse tracking, moves arrive only while a button is held. The list can still be
        // empty if the pad was cleared in the middle of a drag; those moves are dropped until the
        // next press.
        if (!strokes_.empty()) strokes_.back().push_back(e->position());
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), isEnabled() ? Qt::white : QColor(0xE4, 0xE4, 0xE4));
        p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (strokes_.empty()) {
            p.drawText(rect(), Qt::AlignCenter, isEnabled() ? "在此签名" : "签名板");
            return;
        }
        p.setPen(QPen(QColor(0x10, 0x20, 0x60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto& s : strokes_) {
            QPainterPath path(s.front());
            for (const QPointF& q : s) path.lineTo(q);
            // A tap without movement has no length to draw, so a small circle makes it visible as
            // a dot.
            if (s.size() == 1) path.addEllipse(s.front(), 1, 1);
            p.drawPath(path);
        }
    }

  private:
    std::vector<std::vector<QPointF>> strokes_;
};

// Shows the state of a ReaderFace and sends the user's actions back to it. Buttons and keyboard
// both end in press(), which either works on the signature pad or passes the key to the reader.
// The window does not track the reader's progress itself: refresh() takes a new FaceView each time
// and sets the widgets from it.
class FaceWindow : public QWidget {
  public:
    explicit FaceWindow(std::shared_ptr<ReaderFace> face) : face_(std::move(face)) {
        setWindowTitle("刷卡器");
        setObjectName("readerFace");
        // The rules with # match object names, so the names given to the window and to the cancel,
        // clear and OK keys must agree with them.
        setStyleSheet(
            "#readerFace { background: #3A3F47; }"
            "QLabel { color: #E8E8E8; }"
            "QPushButton { min-height: 34px; border-radius: 5px; background: #F2F2F2;"
            " color: #222; font-size: 16px; padding: 0 4px; }"
            "QPushButton:disabled { background: #6B7079; color: #A0A4AA; }"
            "QPushButton#cancel { background: #D9423A; color: white; }"
            "QPushButton#clear { background: #E8B930; color: #222; }"
            "QPushButton#ok { background: #3A9A4A; color: white; }");
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(14, 10, 14, 12);
        col->setSpacing(8);

        auto* top = new QHBoxLayout;
        name_ = new QLabel(this);
        name_->setStyleSheet("font-weight: bold; font-size: 15px;");
        status_ = new QLabel(this);
        status_->setObjectName("status");
        top->addWidget(name_);
        top->addStretch();
        top->addWidget(status_);
        col->addLayout(top);
        display_ = new Display(this);
        col->addWidget(display_, 0, Qt::AlignHCenter);
        hint_ = new QLabel(this);
        hint_->setObjectName("hint");
        hint_->setStyleSheet("color: #9FD3FF;");
        col->addWidget(hint_);

        auto* cards = new QGridLayout;
        cards->setSpacing(6);
        insert_ =
            button("插入芯片卡", "insertChip", [this] { face_->presentCard(FaceCard::Chip); });
        swipe_ =
            button("刷磁条卡", "swipeStripe", [this] { face_->presentCard(FaceCard::Stripe); });
        remove_ = button("拔出芯片卡", "removeCard", [this] { face_->removeCard(); });
        cards->addWidget(insert_, 0, 0);
        cards->addWidget(swipe_, 0, 1);
        cards->addWidget(remove_, 1, 0, 1, 2);
        col->addLayout(cards);

        pad_ = new SignaturePad(this);
        col->addWidget(pad_);

        auto* keys = new QGridLayout;
        keys->setSpacing(6);
        const char* digits = "123456789";
        // The digit at index i has the key value i + 1 and fills a grid of three columns: i = 4 is
        // "5", in row 1, column 1. The cast relies on FaceKey numbering its digits by their own
        // value.
        for (int i = 0; i < 9; ++i)
            keys->addWidget(key(QString(QChar(digits[i])), static_cast<FaceKey>(i + 1)), i / 3,
                            i % 3);
        keys->addWidget(key("0", FaceKey::D0), 3, 1);
        auto* cancel = key("取消", FaceKey::Cancel);
        // Replaces the name "key" that key() gave it, so that the red style applies. The clear and
        // OK keys are renamed for the same reason.
        cancel->setObjectName("cancel");
        auto* clear = key("清除", FaceKey::Clear);
        clear->setObjectName("clear");
        auto* ok = key("确认", FaceKey::Ok);
        ok->setObjectName("ok");
        keys->addWidget(cancel, 0, 3);
        keys->addWidget(clear, 1, 3);
        // Spans rows 2 and 3. A push button keeps its height by default, so the Expanding policy
        // below is needed to fill both.
        keys->addWidget(ok, 2, 3, 2, 1);
        ok->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        col->addLayout(keys);

        setFixedWidth(300);
        // The window itself takes the keyboard focus, as its buttons refuse it.
        setFocusPolicy(Qt::StrongFocus);
        // Must stay last, because it uses the labels, buttons and pad created above.
        refresh();
    }

    // Called on the main thread after the reader changed.
    void refresh() {
        // Everything below is set from this one view, so the widgets agree with each other even if
        // the reader changes meanwhile.
        const FaceView v = face_->faceView();
        setWindowTitle(QString::fromStdString("刷卡器 " + v.name));
        name_->setText(QString::fromStdString("刷卡器 " + v.name));
        status_->setText(v.connected ? "● 蓝牙已连接" : "○ 等待连接");
        display_->setLines(v.lines);
        // The reader's alert, shown beside what it waits for.
        QString hint = hintFor(v);
        // Two beeps while waiting for a card read "嘀×2   等待插卡或刷卡".
        if (v.beeps > 0) hint = QString("嘀×%1   ").arg(v.beeps) + hint;
        hint_->setText(hint);
        // Cards can be presented only while the reader waits for one, but a chip card can be
        // pulled out at any time while it is in the slot, even in the middle of another step.
        insert_->setEnabled(v.waiting == Waiting::Card);
        swipe_->setEnabled(v.waiting == Waiting::Card);
        remove_->setEnabled(v.cardInserted);
        remove_->setText(v.cardInserted ? "拔出芯片卡（卡在槽中）" : "拔出芯片卡");
        const bool signing = v.waiting == Waiting::Signature;
        // The pad is wiped only on entering the signature step. Later refreshes during that step
        // find signing_ already set and keep what has been drawn.
        if (signing && !signing_) pad_->clear();
        signing_ = signing;
        pad_->setEnabled(signing);
    }

    // Beside the application's window, once there is one.
    void placeBesideApplication() {
        // Takes the first other visible top-level window. If there is none, the position is left
        // to the window system.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || !w->isVisible() || !w->isWindow()) continue;
            const QRect r = w->frameGeometry();
            // right() is the last pixel inside the frame, so a window at x = 100 and 400 wide
            // gives 499, and the face starts at 515.
            move(r.right() + 16, r.top());
            return;
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        // Qt numbers the digit keys in sequence, so the difference is the digit itself: Key_7
        // gives 7. Keys not handled here go on to the base class.
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            press(static_cast<FaceKey>(k - Qt::Key_0));
        else if (k == Qt::Key_Return || k == Qt::Key_Enter)
            press(FaceKey::Ok);
        else if (k == Qt::Key_Escape)
            press(FaceKey::Cancel);
        else if (k == Qt::Key_Backspace)
            press(FaceKey::Clear);
        else
            QWidget::keyPressEvent(e);
    }

  private:
    // The switch has no default. When the reader waits for nothing, the hint is empty if it is
    // connected, and otherwise asks for the application to connect.
    static QString hintFor(const FaceView& v) {
        switch (v.waiting) {
            case Waiting::Key:
                return "等待按键：确认或取消";
            case Waiting::Amount:
                return "等待输入金额（分），按确认";
            case Waiting::Card:
                return "等待插卡或刷卡";
            case Waiting::Pin:
                return "等待输入密码（4-12位），按确认";
            case Waiting::Signature:
                return "等待持卡人签名，按确认提交";
            case Waiting::Phone:
                return "等待输入手机号，按确认";
            case Waiting::Nothing:
                break;
        }
        return v.connected ? "" : "应用连接读卡器后开始工作";
    }

    QPushButton* button(const QString& text, const char* name, std::function<void()> fn) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // A click must not move the focus to the button, or the keyboard would stop reaching
        // keyPressEvent() directly.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [fn] { fn(); });
        return b;
    }
    QPushButton* key(const QString& text, FaceKey k) {
        return button(text, "key", [this, k] { press(k); });
    }
    // While signing, OK and clear are handled here and not sent to the reader as keys; cancel and
    // the digits still go through. At all other times the reader gets every key.
    void press(FaceKey k) {
        // On the pad, OK hands the signature over and clear starts it again.
        if (signing_ && k == FaceKey::Ok) {
            // The strokes are copied out before the pad is cleared. If nothing was drawn, the
            // reader receives an empty list.
            face_->signWith(pad_->strokes());
            pad_->clear();
            return;
        }
        if (signing_ && k == FaceKey::Clear) {
            pad_->clear();
            return;
        }
        face_->pressKey(k);
    }

    std::shared_ptr<ReaderFace> face_;
    QLabel* name_ = nullptr;
    QLabel* status_ = nullptr;
    Display* display_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton *insert_ = nullptr, *swipe_ = nullptr, *remove_ = nullptr;
    SignaturePad* pad_ = nullptr;
    // The waiting state as of the last refresh(). It shows when a signature step begins and tells
    // press() what OK and clear mean.
    bool signing_ = false;
};

}  // namespace

// Opens the face window; it lives until the program ends.
extern "C" __attribute__((visibility("default"))) void tolvane_reader_face_open(
    const std::shared_ptr<ReaderFace>& face) {
    // Without a face or a running QApplication no window can be made, and the caller is not told.
    if (!face || !qApp) return;
    // Never deleted here, so the bare pointer in the listener below stays valid. Closing the
    // window only hides it, as delete-on-close is not set.
    auto* window = new FaceWindow(face);
    // The reader changes on its own threads; the window redraws on the main thread.
    face->setFaceListener([window] {
        QMetaObject::invokeMethod(
            window, [window] { window->refresh(); }, Qt::QueuedConnection);
    });
    // Removes the listener as the application quits, so that later reader changes no longer post
    // to the window.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [face] { face->setFaceListener({}); });
    window->adjustSize();
    window->placeBesideApplication();
    window->show();
}
