// Draws the bundle's images: flat shapes, gradients and Chinese labels of our own.
//   pos_artwork <output folder>
// Each entry gives the size in points; "@2x" files are drawn at twice that many pixels.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One image to make. table() builds these rows and main() turns each into a file of w × scale by h
// × scale pixels. A row holds no picture, just the recipe, so building the whole list costs little
// and nothing is painted until main() calls draw.
struct Art {
    // Also the key main() uses to detect duplicates, so it has to be unique in the table. It is
    // written exactly as given, extension included.
    QString file;  // file name in the bundle
    // Halves are allowed as long as the scale makes them whole: 308.5 points at scale 2 is 617
    // pixels. main() cuts any fraction left after that.
    double w, h;   // points
    // Nothing ties this to the "@2x" in the name, so the two must be kept in step by hand: 2 for
    // the "@2x" names, 1 for the rest.
    int scale;     // pixels per point
    // The rectangle it receives starts at (0, 0) and is measured in pixels, not points. Fixed
    // numbers inside the drawings are therefore pixels too: a corner radius of 6 in an "@2x" image
    // shows as 3 points. Several drawings use r.width() * x as a position without adding r.left(),
    // which works because of that origin.
    std::function<void(QPainter&, QRectF)> draw;
};

// The dark shades serve as the lower end of gradients and, for red, as the pressed look, so
// changing one of these colours alters many images at once.
const QColor kRed(220, 60, 50), kRedDark(170, 35, 30), kBlue(30, 110, 200), kBlueDark(20, 75, 150);
const QColor kGrey(198, 198, 198);

// The size is in pixels, so the result doesn't depend on the screen resolution Qt reports.
// Fractions are dropped: 22.88 becomes 22. The families are tried in order, and the first one
// carries the Chinese glyphs the labels need.
QFont font(double px, bool bold = true) {
    QFont f;
    f.setFamilies({"Noto Sans CJK SC", "DejaVu Sans"});
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

// The gradient is laid out in the painter's own coordinates along the left edge of r, so it spans
// exactly this box wherever the box sits. Filling through a path leaves the painter's pen and
// brush as they were. A radius of 0 gives a plain rectangle, which the bars use, and r.height() /
// 2 gives fully round ends.
void gradientBox(QPainter& p, QRectF r, QColor top, QColor bottom, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, g);
}

// Leaves its pen and font set on the painter. A caller that draws outlines afterwards has to set
// its own pen again, and one that needs an outline first must draw it before calling this.
void label(QPainter& p, QRectF r, const QString& text, QColor c, double px) {
    p.setPen(c);
    p.setFont(font(px));
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws one numbered step of the indicator. At 120 pixels the circle is inset by 9.6 on each side
// and its pen is 6 wide. Half of that pen, 3 pixels, falls outside the outline, so the ring still
// stays within the image.
void stepCircle(QPainter& p, QRectF r, const QString& n, bool selected) {
    QRectF c =
        r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08);
    p.setPen(QPen(selected ? kRedDark : kGrey, r.width() * 0.05));
    p.setBrush(selected ? kRed : QColor(245, 245, 245));
    p.drawEllipse(c);
    // Comes after the ellipse because label() replaces the pen the ring is drawn with.
    label(p, c, n, selected ? Qt::white : QColor(120, 120, 120), r.height() * 0.5);
}

// A flat pictogram on a 24-unit grid, drawn in one ink on a layer of its own (so that holes
// are cut through it) and laid into the box.
void pictogram(QPainter& p, QRectF box, const QString& id, QColor ink) {
    // Rounded up so that a fractional box still gets a whole number of pixels: a side of 38.72
    // makes a 39-pixel layer, which drawImage() fits back into 38.72 at the end. The box must not
    // be empty, since a layer without pixels can't be painted on.
    QImage layer(int(std::ceil(box.width())), int(std::ceil(box.height())),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in memory. Without this fill the area around the pictogram
    // would be garbage.
    layer.fill(Qt::transparent);
    QPainter q(&layer);
    q.setRenderHint(QPainter::Antialiasing);
    // From here on every coordinate, pen width and font size is in grid units. A 72-pixel box
    // gives 3 pixels per unit. The two directions are scaled separately, so a box that isn't
    // square stretches the picture.
    q.scale(layer.width() / 24.0, layer.height() / 24.0);
    // Round caps and joins reach half the width past the end points, which is why strokes end a
    // little short of the grid's edge. The width grows with the box because it is in grid units.
    auto stroke = [&](const QPainterPath& path, double w = 2) {
        q.strokePath(path, QPen(ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    auto fill = [&](const QPainterPath& path) { q.fillPath(path, ink); };
    // The Clear mode wipes colour and alpha wherever the path covers, so the black given here
    // never shows. The normal mode has to be restored straight away, or the next fill() or
    // stroke() would erase instead of draw. Holes must be cut after the shape they go through,
    // since a later fill would cover them again.
    auto clear = [&](const QPainterPath& path) {
        q.setCompositionMode(QPainter::CompositionMode_Clear);
        q.fillPath(path, Qt::black);
        q.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    auto rounded = [](double x, double y, double w, double h, double r) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), r, r);
        return path;
    };
    auto circle = [](double cx, double cy, double r) {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        return path;
    };
    // Joins the points in order and leaves the path open. With a single point it yields just a
    // starting position, which the "account" figure uses as the beginning of its curve.
    auto line = [](std::initializer_list<QPointF> points) {
        QPainterPath path;
        bool first = true;
        for (QPointF pt : points) {
            if (first)
                path.moveTo(pt);
            else
                path.lineTo(pt);
            first = false;
        }
        return path;
    };
    // addText() takes the left end of the baseline, not a box, so the centring is worked out here.
    // With an ascent of 12 and a descent of 4 the baseline goes 4 below the centre, and the text
    // then reaches 8 above and 8 below it. Returning a path lets the text be cut out with clear().
    auto text = [&](QRectF r, const QString& t, double px) {
        QPainterPath path;
        QFont f = font(px);
        QFontMetricsF m(f);
        path.addText(r.center().x() - m.horizontalAdvance(t) / 2,
                     r.center().y() + (m.ascent() - m.descent()) / 2, f, t);
        return path;
    };
    // The ids are plain strings matched one after the other. One that matches no branch leaves the
    // layer transparent, so the button appears without an icon and no error is raised; check the
    // spelling when adding a row to table().
    if (id == "payment") {  // a card terminal
        fill(rounded(5, 1.5, 14, 21, 2.5));
        clear(rounded(7.5, 4, 9, 5.5, 1));
        // Nine keys with centres at 9, 12 and 15 across and 13, 16 and 19 down, all within the
        // body that fill() laid just before.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) clear(circle(9 + col * 3, 13 + row * 3, 1.1));
    } else if (id == "withdrawal") {  // a banknote leaving upwards
        stroke(rounded(2, 11, 20, 10, 1.5), 1.8);
        stroke(circle(12, 16, 2.4), 1.6);
        stroke(line({{12, 9}, {12, 1.8}}), 2.2);
        stroke(line({{8.5, 5.2}, {12, 1.8}, {15.5, 5.2}}), 2.2);
    } else if (id == "records") {  // a list on a sheet
        stroke(rounded(4.5, 2, 15, 20, 2), 1.8);
        // Four rows at heights 7, 10.8, 14.6 and 18.4, each a dot and a line, inside a sheet that
        // spans 2 to 22.
        for (int i = 0; i < 4; ++i) {
            fill(circle(8, 7 + i * 3.8, 1));
            stroke(line({{10.5, 7 + i * 3.8}, {16.5, 7 + i * 3.8}}), 1.6);
        }
    } else if (id == "limits") {  // a gauge
        QPainterPath arc;
        // Angles are in degrees, counter-clockwise from three o'clock. The arc starts at 200 and
        // sweeps 220 clockwise over the top to -20, leaving the bottom open. Without arcMoveTo()
        // the arcTo() below would first draw a line from the grid's corner to the start of the
        // arc.
        arc.arcMoveTo(QRectF(2.5, 4.5, 19, 19), 200);
        arc.arcTo(QRectF(2.5, 4.5, 19, 19), 200, -220);
        stroke(arc, 2.2);
        // The needle starts at (12, 14), which is also the centre of the arc's rectangle, so it
        // turns about the middle of the dial.
        stroke(line({{12, 14}, {17, 8.5}}), 2.2);
        fill(circle(12, 14, 2));
        // Short marks between radius 6.2 and 7.2, inside the dial's 9.5. The sine is subtracted
        // because y grows downwards: at 90 degrees the mark runs from (12, 7.8) up to (12, 6.8).
        for (double a : {180.0, 135.0, 90.0, 45.0, 0.0}) {
            double rad = a * 3.14159265 / 180;
            stroke(line({{12 + 6.2 * std::cos(rad), 14 - 6.2 * std::sin(rad)},
                         {12 + 7.2 * std::cos(rad), 14 - 7.2 * std::sin(rad)}}),
                   1.2);
        }
    } else if (id == "cards") {  // a bank card
        fill(rounded(2, 5, 20, 14, 2));
        // The stripe is as wide as the card, so it cuts right through and whatever lies behind the
        // icon shows between the two parts.
        clear(rounded(2, 8.2, 20, 2.8, 0));
        clear(rounded(4.5, 13.5, 5, 3, 0.8));
    } else if (id == "tasks") {  // a clipboard with a tick
        stroke(rounded(4.5, 4, 15, 18, 2), 1.8);
        // Filled over the board's top outline, so that the clip hides the stroke running behind
        // it.
        fill(rounded(8.5, 2, 7, 4, 1.2));
        stroke(line({{8.3, 13.2}, {11, 16}, {16, 10.2}}), 2.2);
    } else if (id == "readers") {  // a card reader sending a signal
        fill(rounded(3, 8, 12, 14.5, 2.2));
        clear(rounded(5.3, 10.3, 7.4, 4, 0.8));
        // Four keys at 7 and 11 across, 17 and 19.7 down.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) clear(circle(7 + j * 4, 17 + i * 2.7, 0.9));
        // Two arcs about the same centre, (15, 7), each running counter-clockwise from -10 to 100
        // degrees, so they open up and to the right, away from the body.
        for (double r : {4.0, 7.5}) {
            QPainterPath wave;
            wave.arcMoveTo(QRectF(15 - r, 7 - r, 2 * r, 2 * r), -10);
            wave.arcTo(QRectF(15 - r, 7 - r, 2 * r, 2 * r), -10, 110);
            stroke(wave, 1.7);
        }
    } else if (id == "wealth") {  // a coin with a star
        stroke(circle(12, 12, 9.5), 1.8);
        QPainterPath star;
        // Ten corners, 36 degrees apart, alternate between radius 6 (tips) and 2.6 (notches). The
        // first angle is -90 degrees, so the star begins with a tip straight up at (12, 6.6). The
        // next corner, at -54 degrees, is a notch near (13.5, 10.5).
        for (int i = 0; i < 10; ++i) {
            double a = -3.14159265 / 2 + i * 3.14159265 / 5, r = i % 2 ? 2.6 : 6;
            // The star's centre is 0.6 lower than the coin's. A five-pointed star reaches 6 up but
            // only about 4.85 down, so this offset puts its top at 6.6 and its bottom near 17.45,
            // which is evenly placed about 12.
            QPointF pt(12 + r * std::cos(a), 12.6 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        fill(star);
    } else if (id == "faq") {  // a speech bubble with a question mark
        QPainterPath bubble = rounded(2, 2.5, 20, 15, 4);
        // The tail starts at y = 16 while the bubble ends at 17.5, so the two shapes overlap.
        bubble.addPolygon(QPolygonF({QPointF(6, 16), QPointF(6, 22), QPointF(12, 16)}));
        // A path is filled by the odd-even rule by default, under which the overlap of body and
        // tail would stay empty. simplified() merges them into one outline first.
        fill(bubble.simplified());
        clear(text(QRectF(2, 2.5, 20, 15), "?", 13));
    } else if (id == "about") {  // information
        stroke(circle(12, 12, 9.5), 1.8);
        fill(circle(12, 7.3, 1.5));
        fill(rounded(10.9, 10.3, 2.2, 7.8, 0.8));
    } else if (id == "hotline") {  // a headset
        QPainterPath band;
        // Half an ellipse over the top, from nine o'clock clockwise to three o'clock. Both ends
        // lie at y = 11.5, where the ear pads, which begin at 11, cover them.
        band.arcMoveTo(QRectF(4, 3, 16, 17), 180);
        band.arcTo(QRectF(4, 3, 16, 17), 180, -180);
        stroke(band, 2);
        fill(rounded(2.5, 11, 4.5, 7.5, 1.6));
        fill(rounded(17, 11, 4.5, 7.5, 1.6));
        // The arm begins at y = 18, inside the right pad that ends at 18.5, so no gap shows
        // between them.
        stroke(line({{19, 18}, {19, 20}, {14, 21.5}}), 1.6);
        fill(rounded(11, 20.2, 4, 2.6, 1.2));
    } else if (id == "password") {  // a padlock
        QPainterPath shackle = line({{8, 11}, {8, 7.5}});
        // The arc's rectangle is centred on (12, 7.5), so its start at 180 degrees is (8, 7.5),
        // just where the line ended. A change to one without the other would add a stray segment.
        // The arc comes down at (16, 7.5) and the next line takes it on to y = 11.
        shackle.arcTo(QRectF(8, 3, 8, 9), 180, -180);
        shackle.lineTo(16, 11);
        stroke(shackle, 2.2);
        // Starts at 10.5, above the ends of the shackle at 11, and so hides their round caps.
        fill(rounded(4.5, 10.5, 15, 11.5, 2));
        clear(circle(12, 15, 1.7));
        clear(rounded(11.3, 15.5, 1.4, 3.8, 0.5));
    } else if (id == "messages") {  // an envelope
        stroke(rounded(2.5, 5.5, 19, 13.5, 1.6), 1.8);
        stroke(line({{3, 6.5}, {12, 13.5}, {21, 6.5}}), 1.8);
    } else if (id == "logout") {  // power
        QPainterPath ring;
        // The ring runs counter-clockwise from 125 degrees through 290 to 415, which is 55
        // degrees. The 70 degrees left open are centred on the top, where the upright bar passes
        // through.
        ring.arcMoveTo(QRectF(3.5, 4, 17, 17), 125);
        ring.arcTo(QRectF(3.5, 4, 17, 17), 125, 290);
        stroke(ring, 2.2);
        stroke(line({{12, 2}, {12, 11}}), 2.2);
    } else if (id == "upload") {  // into the tray, upwards
        stroke(line({{3, 14}, {3, 20.5}, {21, 20.5}, {21, 14}}), 2);
        stroke(line({{12, 16}, {12, 3}}), 2.2);
        stroke(line({{7.5, 7.5}, {12, 3}, {16.5, 7.5}}), 2.2);
    } else if (id == "receipt") {  // a torn-off receipt
        QPainterPath slip = line({{5, 2}, {19, 2}, {19, 21.5}});
        // The torn edge, drawn from right to left. x goes 18, 16, ... 6 while y alternates between
        // 19.8 and 21.5, starting with 19.8. The edge begins and ends at 21.5 in the two corners,
        // so the seven points make a regular zigzag.
        for (int i = 0; i < 7; ++i) slip.lineTo(19 - (i + 0.5) * 2, i % 2 ? 21.5 : 19.8);
        slip.lineTo(5, 21.5);
        slip.closeSubpath();
        fill(slip);
        clear(rounded(8, 6, 8, 1.7, 0.5));
        clear(rounded(8, 10, 8, 1.7, 0.5));
        clear(rounded(8, 14, 5, 1.7, 0.5));
    } else if (id == "statements") {  // bars over a base line
        // Each bar's top and height add up to 20.5 (13 + 7.5, 8 + 12.5, 3.5 + 17), so they share
        // one foot just above the base line. Change both numbers together.
        fill(rounded(4, 13, 4, 7.5, 0.8));
        fill(rounded(10, 8, 4, 12.5, 0.8));
        fill(rounded(16, 3.5, 4, 17, 0.8));
        stroke(line({{2.5, 22}, {21.5, 22}}), 1.6);
    } else if (id == "account") {  // a person
        fill(circle(12, 7.5, 4.5));
        QPainterPath body = line({{3.5, 22}});
        // One curve makes both shoulders. Its control points are at y = 13.5, but the curve itself
        // rises only to about 15.6 in the middle, which leaves a gap below the head, whose lowest
        // point is 12.
        body.cubicTo(3.5, 13.5, 20.5, 13.5, 20.5, 22);
        body.closeSubpath();
        fill(body);
    } else if (id == "urgent") {  // a lightning bolt
        // The first point is repeated at the end to close the outline.
        fill(line({{14, 1.5}, {5, 13.5}, {11, 13.5}, {9, 22.5}, {19, 9.5}, {13, 9.5}, {14, 1.5}}));
    }
    // The layer's painter is finished before the image is read below.
    q.end();
    p.drawImage(box, layer);
}

// Draws a whole button of the home grid. For 180 pixels the icon is 72 wide and centred at 38% of
// the height, and the label takes the band from 62% to 92%, so the two don't meet. When pressed,
// the gradient starts at the colour where the normal one ends and goes on to a darker one.
void homeButton(QPainter& p, QRectF r, const QString& text, const QString& icon, QColor a, QColor b,
                bool pressed) {
    gradientBox(p, r.adjusted(2, 2, -2, -2), pressed ? b : a, pressed ? b.darker(130) : b,
                r.width() * 0.12);
    // The side comes from the width and the vertical positions from the height, so the proportions
    // hold for the square buttons that table() asks for.
    double side = r.width() * 0.4;
    pictogram(p,
              QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.38 - side / 2, side, side),
              icon, pressed ? QColor(255, 255, 255, 220) : Qt::white);
    label(p, QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.3), text,
          Qt::white, r.height() * 0.16);
}

// Lists all the images. The drawings stored here run in main(), after this function has returned,
// so each lambda must capture what it uses by value; a reference to a loop variable or another
// local would point at something gone. Order doesn't affect the files, but two rows with the same
// name make main() stop.
std::vector<Art> table() {
    std::vector<Art> t;
    // Takes its arguments by value and moves them into the row. It refers to the local list t,
    // which is fine because it is called only while table() runs; the drawings themselves must not
    // do the same.
    auto add = [&](QString file, double w, double h, int scale,
                   std::function<void(QPainter&, QRectF)> d) {
        t.push_back({std::move(file), w, h, scale, std::move(d)});
    };
    // Buttons and fields (stretchable with caps 60 / 20).
    add("btnRed@2x.png", 150, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed.lighter(115), kRed, 6); });
    // The pressed look begins with the red that the normal button ends with, so the whole face
    // gets darker. The other red button pairs below follow the same scheme.
    add("btnReded@2x.png", 150, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed, kRedDark, 6); });
    add("textBg@2x.png", 150, 44, 2, [](QPainter& p, QRectF r) {
        QPainterPath path;
        // A pen is centred on the outline, so half of the 2-pixel border lies outside it. The
        // inset of 1 keeps that half inside the image. The other bordered fields and buttons below
        // are inset for the same reason.
        path.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(kGrey, 2));
        // A fresh painter has no brush, so drawPath() adds just the border here. Where a drawing
        // has set a brush earlier, it has to reset it or the shape is filled as well.
        p.drawPath(path);
    });
    add("textXiala@2x.png", 15, 15, 2, [](QPainter& p, QRectF r) {
        QPainterPath path;
        path.moveTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.3);
        path.lineTo(r.right() - r.width() * 0.15, r.top() + r.height() * 0.3);
        path.lineTo(r.center().x(), r.bottom() - r.height() * 0.25);
        path.closeSubpath();
        p.fillPath(path, QColor(120, 120, 120));
    });
    // Bar buttons: their titles are drawn over them, so the artwork carries no text.
    auto barButton = [](QPainter& p, QRectF r, bool pointed, bool pressed) {
        QPainterPath path;
        // For a 60-pixel height the corners have a radius of 10.8 and the point takes up the first
        // 24 pixels. The plain shape has no point, so tip is 0 and unused there.
        double rad = r.height() * 0.18, tip = pointed ? r.height() * 0.4 : 0;
        // The outline starts at the tip, half-way down the left edge, and goes clockwise. The two
        // right corners are rounded by curves whose control point is the corner itself; the left
        // side stays angular.
        if (pointed) {
            path.moveTo(r.left() + 1, r.center().y());
            path.lineTo(r.left() + tip, r.top() + 1);
            path.lineTo(r.right() - rad, r.top() + 1);
            path.quadTo(r.right() - 1, r.top() + 1, r.right() - 1, r.top() + rad);
            path.lineTo(r.right() - 1, r.bottom() - rad);
            path.quadTo(r.right() - 1, r.bottom() - 1, r.right() - rad, r.bottom() - 1);
            path.lineTo(r.left() + tip, r.bottom() - 1);
            path.closeSubpath();
        } else {
            path.addRoundedRect(r.adjusted(1, 1, -1, -1), rad, rad);
        }
        // Both fills are mostly transparent, so the bar behind decides the final colour: the
        // normal button lightens it a little and the pressed one darkens it.
        p.fillPath(path, pressed ? QColor(0, 0, 0, 70) : QColor(255, 255, 255, 40));
        p.setPen(QPen(QColor(255, 255, 255, pressed ? 120 : 170), r.height() * 0.05));
        p.drawPath(path);
    };
    add("leftBtn@2x.png", 50, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, false, false); });
    add("leftBtned@2x.png", 50, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, false, true); });
    add("pos_nav_left_bar@2x.png", 50, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, true, false); });
    add("pos_nav_left_bared@2x.png", 50, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, true, true); });
    // Bars and backgrounds.
    for (QString name : {"navBg", "navBg2", "pos_nav_bg"})
        add(name + "@2x.png", 320, 44, 2,
            [](QPainter& p, QRectF r) { gradientBox(p, r, kBlue, kBlueDark, 0); });
    for (QString name : {"mainBg", "mainBg5", "text2Bg", "bankBg"})
        add(name + "@2x.png", 20, 20, 2, [name](QPainter& p, QRectF r) {
            // The name is captured because the drawing picks its colour by it: "bankBg" gets the
            // warmer tone, the other three the same cool grey.
            p.fillRect(r, name == "bankBg" ? QColor(250, 246, 238) : QColor(242, 244, 247));
            p.setPen(QPen(QColor(230, 233, 238), 1));
            p.drawLine(r.topLeft(), r.bottomRight());
        });
    add("indexLogo@2x.png", 90, 30, 2,
        [](QPainter& p, QRectF r) { label(p, r, "商户收款", Qt::white, r.height() * 0.6); });
    // On a plate of its own: it is shown on the bar, the login's blue and light screens alike.
    add("logo@2x.png", 90, 30, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, kBlue, kBlueDark, r.height() * 0.2);
        label(p, r, "商户收款", Qt::white, r.height() * 0.55);
    });
    add("loginLogo@2x.png", 120, 60, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, kRed.lighter(115), kRed, 10);
        label(p, r, "商户收款", Qt::white, r.height() * 0.4);
    });
    // The overlay's custom view: a tick.
    add("a.png", 37, 37, 1, [](QPainter& p, QRectF r) {
        // The pen is set for an open line: drawPolyline() neither closes the shape nor fills it.
        // The offsets below are whole pixels, and at scale 1 these are points as well.
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(r.left() + 7, r.center().y()),
                                  QPointF(r.center().x() - 2, r.bottom() - 9),
                                  QPointF(r.right() - 6, r.top() + 8)}));
    });
    // Step indicator: the screen halves the reported size, so these are 4 pixels per point shown.
    for (QString n : {"0", "1", "2", "3", "4"}) {
        add("liucheng_" + n + "@2x.png", 60, 60, 2,
            [n](QPainter& p, QRectF r) { stepCircle(p, r, n, false); });
        add("liucheng_" + n + "ed@2x.png", 60, 60, 2,
            [n](QPainter& p, QRectF r) { stepCircle(p, r, n, true); });
    }
    add("liucheng_go@2x.png", 32, 24, 2, [](QPainter& p, QRectF r) {
        // An arrow in one outline. On 64 by 48 pixels the shaft lies between heights 16.8 and
        // 31.2, the head starts at 38.4 across and takes the full height, and the tip is at the
        // middle of the right edge.
        QPainterPath path;
        path.moveTo(r.left(), r.top() + r.height() * 0.35);
        path.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.35);
        path.lineTo(r.left() + r.width() * 0.6, r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.left() + r.width() * 0.6, r.bottom());
        path.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.65);
        path.lineTo(r.left(), r.top() + r.height() * 0.65);
        path.closeSubpath();
        p.fillPath(path, kGrey);
    });
    add("liucheng_bx@2x.png", 32, 4, 2, [](QPainter& p, QRectF r) { p.fillRect(r, kGrey); });
    // Home screen grid, strips and badges.
    const char* names[] = {"收款", "提现", "交易记录", "额度", "提现卡", "任务中心"};
    const char* icons[] = {"payment", "withdrawal", "records", "limits", "cards", "tasks"};
    QColor colours[] = {QColor(236, 96, 60),  QColor(60, 160, 110),  QColor(50, 130, 210),
                        QColor(240, 160, 40), QColor(120, 100, 200), QColor(40, 170, 190)};
    // The count is written out, so it has to change together with the three lists above.
    // QString::fromUtf8() is used because the labels are narrow strings in UTF-8.
    for (int i = 0; i < 6; ++i) {
        QString text = QString::fromUtf8(names[i]), icon = icons[i];
        QColor c = colours[i];
        for (bool pressed : {false, true})
            add(QString("pos_home_%1%2@2x.png").arg(i).arg(pressed ? "ed" : ""), 90, 90, 2,
                [text, icon, c, pressed](QPainter& p, QRectF r) {
                    homeButton(p, r, text, icon, c.lighter(110), c, pressed);
                });
    }
    add("pos_home_btn@2x.png", 100, 30, 2, [](QPainter& p, QRectF r) {
        // The upper colour is slightly see-through, so this button takes on a little of what lies
        // behind it, and the image keeps its alpha channel.
        gradientBox(p, r, QColor(255, 255, 255, 230), QColor(235, 235, 235), 6);
    });
    // Its title is set by each screen ("刷新", "查询时间", "添加"), so the artwork carries none.
    // Wide enough for a four-character title such as "查询时间".
    add("pos_home_nav_btn@2x.png", 72, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, false, false); });
    add("pos_home_nav_btned@2x.png", 72, 30, 2,
        [barButton](QPainter& p, QRectF r) { barButton(p, r, false, true); });
    for (QString name : {"pos_home_txt_top", "pos_home_txt_center", "pos_home_txt_bottom"})
        add(name + "@2x.png", 310, 40, 2, [](QPainter& p, QRectF r) {
            p.fillRect(r, Qt::white);
            // One pixel, which is half a point, along the lower edge. The same line on all three
            // rows separates them when they are stacked.
            p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), kGrey);
        });
    add("pos_home_bottombg@2x.png", 320, 49, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(250, 250, 250), QColor(225, 225, 225), 0);
    });
    // The urgent-settlement badge: a bolt and its word.
    add("Zintra@2x.png", 32, 25, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, kRed, kRedDark, 6);
        // The bolt's box runs from 5.1 to 36.1 pixels and the word's box starts at 25.6, so the
        // two overlap. The bolt's ink fills only units 5 to 19 of its 24, so it ends near 29.7
        // pixels, well before its box does.
        double side = r.height() * 0.62;
        pictogram(p, QRectF(r.left() + r.width() * 0.08, r.center().y() - side / 2, side, side),
                  "urgent", QColor(255, 220, 90));
        label(p, QRectF(r.left() + r.width() * 0.4, r.top(), r.width() * 0.55, r.height()), "急",
              Qt::white, r.height() * 0.58);
    });
    add("msgnew@2x.png", 10, 10, 2, [](QPainter& p, QRectF r) {
        p.setBrush(kRed);
        // Without this the default pen would put a thin black line around the dot.
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
    });
    // Long and short buttons, the unbind button, the picker field and the plug-in's back arrow.
    add("redLongBtn@2x.png", 300, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed.lighter(115), kRed, 8); });
    add("redLongBtned@2x.png", 300, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed, kRedDark, 8); });
    add("pos_short_btn@2x.png", 70, 30, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed.lighter(115), kRed, 6); });
    add("btn_big@2x.png", 150, 46, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(252, 252, 252), QColor(222, 222, 222), 8);
        QPainterPath edge;
        edge.addRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
        p.setPen(QPen(kGrey, 2));
        p.drawPath(edge);
    });
    add("btnShortRed@2x.png", 140, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed.lighter(115), kRed, 8); });
    add("btnShortReded@2x.png", 140, 44, 2,
        [](QPainter& p, QRectF r) { gradientBox(p, r, kRed, kRedDark, 8); });
    add("jiebang_btn@2x.png", 60, 30, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(250, 250, 250), QColor(225, 225, 225), 6);
        QPainterPath edge;
        edge.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(QPen(kGrey, 2));
        p.drawPath(edge);
    });
    add("jiebang_btn_dwon@2x.png", 60, 30, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(215, 215, 215), QColor(190, 190, 190), 6);
    });
    add("pickerbtn_bg@2x.png", 300, 40, 2, [](QPainter& p, QRectF r) {
        QPainterPath path;
        path.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(kGrey, 2));
        p.drawPath(path);
        QPainterPath tri;
        // The arrow hangs on the height, not the width: at 80 pixels high its centre is 40 from
        // the right edge, and it is 40 wide and 20 high. It keeps its shape if the field is made
        // longer.
        double s = r.height() * 0.25, cx = r.right() - r.height() * 0.5, cy = r.center().y();
        tri.moveTo(cx - s, cy - s / 2);
        tri.lineTo(cx + s, cy - s / 2);
        tri.lineTo(cx, cy + s / 2);
        tri.closeSubpath();
        p.fillPath(tri, QColor(120, 120, 120));
    });
    // A filled back button with a narrow chevron at its left, wide enough for a two-character
    // title of 14 points between the title insets 19 and 8 its screen gives.
    add("bar_btn_back@2x.png", 56, 30, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(60, 110, 190), QColor(30, 70, 150), r.height() * 0.16);
        // The chevron's box is 0.6 of the height, 36 of the 60 pixels, which makes 18 points. That
        // keeps it within the left inset of 19 points; a wider box would push the sign towards the
        // title.
        label(p, QRectF(r.left(), r.top(), r.height() * 0.6, r.height()), "‹", Qt::white,
              r.height() * 0.7);
    });
    // The Bluetooth reader with its confirm key marked, behind the "press confirm" prompt.
    add("user_guide_mpos_button_confirm@2x.png", 320, 504, 2, [](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(240, 242, 245));
        // Everything on the reader is measured from this box, so moving or resizing it carries the
        // display and the keys along. On 640 by 1008 pixels it is 256 wide and about 343 high.
        QRectF body(r.width() * 0.3, r.height() * 0.08, r.width() * 0.4, r.height() * 0.34);
        gradientBox(p, body, QColor(70, 75, 85), QColor(35, 38, 45), r.width() * 0.04);
        // The right and bottom offsets are negative to move those edges inwards. The display
        // covers 8% to 40% of the body's height, and the keys start at 48%.
        QRectF screen = body.adjusted(body.width() * 0.1, body.height() * 0.08, -body.width() * 0.1,
                                      -body.height() * 0.6);
        p.fillRect(screen, QColor(170, 200, 170));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // The columns start at 14%, 40% and 66% of the body's width and each key takes
                // 20%, so the last ends at 86% and both margins are equal. The rows start at 48%,
                // 64% and 80% of the height.
                QRectF key(body.left() + body.width() * (0.14 + col * 0.26),
                           body.top() + body.height() * (0.48 + row * 0.16), body.width() * 0.2,
                           body.height() * 0.11);
                // The bottom right key. It is the last one drawn, so the red ring around it isn't
                // covered by a neighbour.
                bool confirm = row == 2 && col == 2;
                gradientBox(p, key, confirm ? QColor(90, 200, 90) : QColor(200, 200, 200),
                            confirm ? QColor(40, 150, 40) : QColor(160, 160, 160),
                            key.height() * 0.3);
                if (confirm) {
                    p.setPen(QPen(kRed, r.width() * 0.008));
                    // gradientBox() leaves the brush alone, but drawEllipse() would use it; with
                    // no brush the key stays visible inside the ring.
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(key.center(), key.width() * 0.9, key.width() * 0.9);
                }
            }
    });
    // Login: the remember box (empty and ticked) and the background.
    add("duigou@2x.png", 18, 18, 2, [](QPainter& p, QRectF r) { p.fillRect(r, Qt::white); });
    // The same white square as the empty box with a tick on top. Both are filled to the edge, so
    // main() stores them without alpha.
    add("duigoued@2x.png", 18, 18, 2, [](QPainter& p, QRectF r) {
        p.fillRect(r, Qt::white);
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.76);
        tick.lineTo(r.right() - r.width() * 0.15, r.top() + r.height() * 0.25);
        p.setPen(QPen(kRed, r.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
    // A smooth gradient needs no second pixel per point: one is drawn 1:1 on a plain screen.
    add("mainBgForLogin.png", 320, 548, 1, [](QPainter& p, QRectF r) {
        // A blue head behind the white title, fading into a light field behind the form.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kBlueDark);
        // The blue lasts to 22% of the height, about 121 of 548 pixels, and has turned light by
        // 36%, about 197. Text placed between those two lines has a changing background.
        g.setColorAt(0.22, kBlue);
        g.setColorAt(0.36, QColor(236, 241, 248));
        g.setColorAt(1, QColor(214, 224, 238));
        p.fillRect(r, g);
    });
    // Photo placeholders: an identity card and a picture.
    add("uploadIdcard@2x.png", 140, 90, 2, [](QPainter& p, QRectF r) {
        QPainterPath card;
        card.addRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.08, r.height() * 0.08);
        p.fillPath(card, QColor(245, 247, 250));
        p.setPen(QPen(kGrey, 3, Qt::DashLine));
        p.drawPath(card);
        p.setPen(Qt::NoPen);
        // The portrait on the card. Its width and height both come from r.width(), which keeps it
        // a circle although the image is wider than high.
        p.setBrush(QColor(200, 210, 225));
        p.drawEllipse(
            QRectF(r.width() * 0.1, r.height() * 0.22, r.width() * 0.22, r.width() * 0.22));
        // Three text lines at 28%, 45% and 62% of the height, to the right of the portrait.
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.width() * 0.42, r.height() * (0.28 + 0.17 * i), r.width() * 0.45,
                              r.height() * 0.07),
                       QColor(200, 210, 225));
    });
    add("uploadPhoto@2x.png", 90, 90, 2, [](QPainter& p, QRectF r) {
        QPainterPath box;
        box.addRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.08, r.height() * 0.08);
        p.fillPath(box, QColor(245, 247, 250));
        p.setPen(QPen(kGrey, 3, Qt::DashLine));
        p.drawPath(box);
        label(p, r, "+", QColor(170, 180, 195), r.height() * 0.5);
    });
    // A picker field: a white box with a drop-down arrow at the right.
    add("下拉按钮文本框@2x.png", 300, 52, 2, [](QPainter& p, QRectF r) {
        QPainterPath box;
        box.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.fillPath(box, Qt::white);
        p.setPen(QPen(kGrey, 2));
        p.drawPath(box);
        QPainterPath arrow;
        // Unlike the field above, the distances here are fixed pixels: the arrow's centre is 24
        // pixels, or 12 points, from the right edge whatever the size.
        const double cx = r.right() - 24, cy = r.center().y();
        arrow.moveTo(cx - 7, cy - 4);
        arrow.lineTo(cx + 7, cy - 4);
        arrow.lineTo(cx, cy + 5);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(120, 120, 120));
    });
    // Numbered photo placeholders of the task photo slots.
    for (int n = 1; n <= 9; ++n) {
        add(QString("uploadPhoto_%1@2x.png").arg(n), 90, 90, 2, [n](QPainter& p, QRectF r) {
            QPainterPath box;
            box.addRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.08, r.height() * 0.08);
            p.fillPath(box, QColor(245, 247, 250));
            p.setPen(QPen(kGrey, 3, Qt::DashLine));
            p.drawPath(box);
            // Moving the top and bottom edge by the same amount shifts the box without changing
            // its height. The plus sign ends up centred at 38% of the image, leaving room for the
            // number.
            label(p, r.adjusted(0, -r.height() * 0.12, 0, -r.height() * 0.12), "+",
                  QColor(170, 180, 195), r.height() * 0.4);
            // Here only the top edge moves, so the box is the lower 45% of the image and the digit
            // is centred at 77.5%.
            label(p, r.adjusted(0, r.height() * 0.55, 0, 0), QString::number(n),
                  QColor(120, 130, 150), r.height() * 0.2);
        });
    }
    // The after-payment photo placeholders: identity card, self-portrait, paying card.
    {
        const struct {
            const char* name;
            const char* mark;
        } kinds[] = {{"tvp_idcard", "证"}, {"tvp_photo", "像"}, {"tvp_paybankcard", "卡"}};
        for (const auto& k : kinds) {
            // Made into a string of its own so that the drawing can keep a copy; k belongs to a
            // list that is gone when the drawing runs.
            const QString mark = QString::fromUtf8(k.mark);
            add(QString("%1@2x.png").arg(k.name), 140, 100, 2, [mark](QPainter& p, QRectF r) {
                QPainterPath box;
                box.addRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.08, r.height() * 0.08);
                p.fillPath(box, QColor(245, 247, 250));
                p.setPen(QPen(kGrey, 3, Qt::DashLine));
                p.drawPath(box);
                label(p, r, mark, QColor(170, 180, 195), r.height() * 0.4);
            });
        }
    }
    // The home screen's strip: a button per feature (normal and pressed) and the two end arrows.
    {
        const struct {
            // Part of the file name and not an index: the numbers go from 10 to 12 and from 13 to
            // 15. Don't derive it from the position in the list.
            int tag;
            QString text, icon;
        } strip[] = {{2, "设备管理", "readers"},     {3, "财富值", "wealth"},
                     {4, "常见问题", "faq"},         {5, "关于我们", "about"},
                     {6, "客服热线", "hotline"},     {7, "修改密码", "password"},
                     {8, "消息", "messages"},        {9, "退出", "logout"},
                     {10, "上传队列", "upload"},     {12, "小票名称", "receipt"},
                     {13, "收支明细", "statements"}, {15, "账户", "account"}};
        const QColor ink(0, 35, 101);
        // The names bound here are aliases for the fields of one entry. The drawing captures them
        // as text = text and icon = icon, which copies them and is the form C++17 accepts for such
        // names.
        for (const auto& [tag, text, icon] : strip) {
            for (bool pressed : {false, true}) {
                QString file = QString("pos_home_b_%1%2@2x.png").arg(tag).arg(pressed ? "ed" : "");
                add(file, 64, 44, 2,
                    [text = text, icon = icon, pressed, ink](QPainter& p, QRectF r) {
                        // The normal state has no plate at all and so lets the strip's background
                        // through; the pressed one gets a pale plate and a red icon instead of a
                        // blue one.
                        if (pressed)
                            gradientBox(p, r, QColor(210, 220, 235), QColor(190, 202, 222),
                                        r.height() * 0.12);
                        // On a height of 88 pixels the icon is 38.7 high and spans 5% to 49%. The
                        // text box below starts at 50%, so neither touches the other.
                        double side = r.height() * 0.44;
                        pictogram(p,
                                  QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.05,
                                         side, side),
                                  icon, pressed ? kRed : kBlue);
                        p.setPen(ink);
                        // Sets the font by hand because label() always uses bold and these
                        // captions are in normal weight.
                        p.setFont(font(r.height() * 0.26, false));
                        p.drawText(QRectF(r.left(), r.top() + r.height() * 0.5, r.width(),
                                          r.height() * 0.45),
                                   Qt::AlignCenter, text);
                    });
            }
        }
        add("pos_home_bottomleft@2x.png", 14, 44, 2, [](QPainter& p, QRectF r) {
            label(p, r, "‹", QColor(120, 130, 150), r.height() * 0.6);
        });
        add("pos_home_bottomright@2x.png", 14, 44, 2, [](QPainter& p, QRectF r) {
            label(p, r, "›", QColor(120, 130, 150), r.height() * 0.6);
        });
    }
    // Pull-to-refresh arrows (pointing down; the list turns them) and the list separator.
    for (auto [name, colour] :
         {std::pair<QString, QColor>{"blueArrow@2x.png", kBlue},
          std::pair<QString, QColor>{"blackArrow@2x.png", QColor(60, 60, 60)}}) {
        add(name, 30, 55, 2, [colour = colour](QPainter& p, QRectF r) {
            // cx is the middle and shaft is half the shaft's width: 7.2 of 60 pixels, giving a bar
            // 14.4 wide.
            double cx = r.center().x(), shaft = r.width() * 0.12;
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRect(
                QRectF(cx - shaft, r.top() + r.height() * 0.08, 2 * shaft, r.height() * 0.6));
            // The head starts at 60% of the height while the shaft goes on to 68%. The overlap
            // makes sure no thin gap shows between the two shapes.
            QPainterPath head;
            head.moveTo(r.left() + r.width() * 0.12, r.top() + r.height() * 0.6);
            head.lineTo(r.right() - r.width() * 0.12, r.top() + r.height() * 0.6);
            head.lineTo(cx, r.bottom() - r.height() * 0.06);
            head.closeSubpath();
            p.fillPath(head, colour);
        });
    }
    add("fengexian@2x.png", 320, 1, 2, [](QPainter& p, QRectF r) { p.fillRect(r, kGrey); });
    // Review states: passed (a tick), failed (a cross), under review (a clock).
    for (auto [name, kind] : {std::pair<QString, int>{"uploadSucc@2x.png", 0},
                              std::pair<QString, int>{"uploadFail@2x.png", 1},
                              std::pair<QString, int>{"uploadShenhe@2x.png", 2}}) {
        add(name, 70, 70, 2, [kind = kind](QPainter& p, QRectF r) {
            // kind is the number from the list above: 0 green, 1 red, and anything else blue with
            // the clock.
            const QColor colour = kind == 0 ? QColor(46, 160, 90) : kind == 1 ? kRed : kBlue;
            QRectF disc = r.adjusted(r.width() * 0.04, r.height() * 0.04, -r.width() * 0.04,
                                     -r.height() * 0.04);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(disc);
            p.setPen(QPen(Qt::white, r.width() * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The disc's brush is still set at this point. Without the reset, drawPath() would
            // also fill the area between the tick's ends.
            p.setBrush(Qt::NoBrush);
            const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
            if (kind == 0) {
                QPainterPath tick;
                tick.moveTo(x + w * 0.28, y + h * 0.52);
                tick.lineTo(x + w * 0.44, y + h * 0.68);
                tick.lineTo(x + w * 0.73, y + h * 0.36);
                p.drawPath(tick);
            } else if (kind == 1) {
                p.drawLine(QPointF(x + w * 0.33, y + h * 0.33),
                           QPointF(x + w * 0.67, y + h * 0.67));
                p.drawLine(QPointF(x + w * 0.67, y + h * 0.33),
                           QPointF(x + w * 0.33, y + h * 0.67));
            } else {
                // The clock is just its two hands on the disc, one straight up and one to the
                // lower right, both starting at the centre.
                p.drawLine(QPointF(x + w * 0.5, y + h * 0.5), QPointF(x + w * 0.5, y + h * 0.27));
                p.drawLine(QPointF(x + w * 0.5, y + h * 0.5), QPointF(x + w * 0.68, y + h * 0.6));
            }
        });
    }
    // The limit-raise review: a photo with a red cross for rejected photos, and the hotline.
    add("提额拍照审核失败@2x.png", 90, 100, 2, [](QPainter& p, QRectF r) {
        QRectF frame(r.left() + 8, r.top() + 14, r.width() - 16, r.height() * 0.55);
        gradientBox(p, frame, QColor(236, 240, 246), QColor(214, 222, 234), 6);
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(frame.center(), frame.height() * 0.22, frame.height() * 0.22);
        // The badge sits over the frame's lower right corner. With a 180 by 200 image its centre
        // is (158, 128) and its radius 16, so it ends at 144, above the caption that starts at
        // 166.
        const QPointF c(r.right() - 22, frame.bottom() + 4);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(c, 16, 16);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
        p.drawLine(c + QPointF(6, -6), c + QPointF(-6, 6));
        label(p, QRectF(r.left(), r.bottom() - 34, r.width(), 32), "审核失败", kRed, 24);
    });
    add("提额客服热线@2x.png", 45, 48, 2,
        [](QPainter& p, QRectF r) { pictogram(p, r.adjusted(4, 6, -4, -6), "hotline", kBlue); });
    // Urgent-settlement photo slots, their upload bar, the photo-choice rows and the sales rows.
    for (bool pressed : {false, true})
        add(pressed ? "takephoto-hignt@2x.png" : "take_photo@2x.png", 100, 100, 2,
            [pressed](QPainter& p, QRectF r) {
                QPainterPath box;
                box.addRoundedRect(r.adjusted(2, 2, -2, -2), r.height() * 0.08, r.height() * 0.08);
                p.fillPath(box, pressed ? QColor(225, 230, 238) : QColor(245, 247, 250));
                p.setPen(QPen(kGrey, 3, Qt::DashLine));
                p.drawPath(box);
                QRectF body(r.width() * 0.28, r.height() * 0.36, r.width() * 0.44,
                            r.height() * 0.3);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(150, 160, 178));
                p.drawRoundedRect(body, r.height() * 0.04, r.height() * 0.04);
                // The camera's hump covers 31% to 37% of the height and the body starts at 36%, so
                // the two join without a seam.
                p.drawRect(QRectF(r.width() * 0.42, r.height() * 0.31, r.width() * 0.16,
                                  r.height() * 0.06));
                // The lens is painted in the paper colour of the normal state and not cut out, so
                // it stays the same when the slot is pressed.
                p.setBrush(QColor(245, 247, 250));
                p.drawEllipse(body.center(), r.width() * 0.09, r.width() * 0.09);
            });
    add("上传提额拍照进度条@2x.png", 100, 20, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(90, 200, 110), QColor(40, 150, 70), 4);
    });
    for (bool pressed : {false, true}) {
        add(pressed ? "cellbged@2x.png" : "cellbg@2x.png", 320, 52, 2,
            [pressed](QPainter& p, QRectF r) {
                p.fillRect(r, pressed ? QColor(232, 236, 242) : Qt::white);
                // Two pixels high, which is one point on the "@2x" scale. It is drawn after the
                // fill, which would otherwise cover it.
                p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), kGrey);
            });
    }
    // The photo sets' popups: the close button, the reason header and the sample pictures.
    for (bool pressed : {false, true})
        add(pressed ? "提示框返回高亮@2x.png" : "提示框返回@2x.png", 30, 30, 2,
            [pressed](QPainter& p, QRectF r) {
                p.setPen(Qt::NoPen);
                p.setBrush(pressed ? kRedDark : QColor(150, 160, 178));
                p.drawEllipse(r.adjusted(3, 3, -3, -3));
                label(p, r, "×", Qt::white, r.height() * 0.6);
            });
    // 25 points high: the review page's reasons table ends just above its next button.
    add("tiefailbg1@2x.png", 280, 25, 2, [](QPainter& p, QRectF r) {
        gradientBox(p, r, QColor(250, 236, 234), QColor(240, 220, 216), 4);
        // A 2-pixel rule down the middle, stopping 4 pixels short of both edges, parts the header
        // into two columns.
        p.fillRect(QRectF(r.center().x() - 1, r.top() + 4, 2, r.height() - 8), kGrey);
    });
    add("tiefailbg2@2x.png", 280, 30, 2, [](QPainter& p, QRectF r) {
        p.fillRect(r, Qt::white);
        p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), kGrey);
    });
    // One drawing for four samples, differing in the word on the sign and its colour. Three of the
    // names end in .jpg, but main() writes PNG data into them all the same.
    for (auto [name, word, colour] :
         {std::tuple<QString, QString, QColor>{"shili_yingyezhizhao@2x.png", "营业执照", kRed},
          std::tuple<QString, QString, QColor>{"shili_mentouzhao@2x.jpg", "门头", kBlue},
          std::tuple<QString, QString, QColor>{"shili_renzaishouyin@2x.jpg", "店内", kBlueDark},
          std::tuple<QString, QString, QColor>{"shili_jingyingshangpin@2x.jpg", "商品",
                                               QColor(40, 150, 70)}})
        add(name, 150, 100, 2, [word = word, colour = colour](QPainter& p, QRectF r) {
            p.fillRect(r, QColor(236, 240, 246));
            QRectF sign(r.width() * 0.1, r.height() * 0.15, r.width() * 0.8, r.height() * 0.3);
            gradientBox(p, sign, colour.lighter(120), colour, 6);
            label(p, sign, word, Qt::white, sign.height() * 0.55);
            // The shop front spans 50% to 90% of the height. The door drawn on it afterwards runs
            // from 60% to 90%, so both stand on the same line.
            p.fillRect(QRectF(r.width() * 0.2, r.height() * 0.5, r.width() * 0.6, r.height() * 0.4),
                       QColor(200, 208, 220));
            p.fillRect(
                QRectF(r.width() * 0.44, r.height() * 0.6, r.width() * 0.12, r.height() * 0.3),
                QColor(150, 160, 178));
        });
    add("listClearCellBg@2x.png", 320, 55, 2,
        [](QPainter& p, QRectF r) { p.fillRect(r, QColor(232, 236, 242)); });
    add("listCellBged@2x.png", 320, 55, 2,
        [](QPainter& p, QRectF r) { p.fillRect(r, QColor(225, 230, 238)); });
    for (QString name : {"tvp_icon_1.png", "tvp_icon_2.png"}) {
        // The width is chosen by the file name: 24 points for the "_1" image and 30 for the other,
        // with the same pill shape in both.
        double w = name.contains("_1") ? 24 : 30;
        add(name, w, 20, 1, [](QPainter& p, QRectF r) {
            p.setBrush(kRed);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        });
    }
    // Records: sale-detail cards, list rows, card rows, adverts.
    add("xsdetailTop@2x.png", 308.5, 12, 2, [](QPainter& p, QRectF r) {
        QPainterPath path;
        // The lower edge is pushed 60% of the height beyond the image, so only the top corners
        // come out round and the sides run straight off the bottom.
        path.addRoundedRect(r.adjusted(1, 1, -1, r.height() * 0.6), 10, 10);
        p.fillPath(path, Qt::white);
        p.fillRect(QRectF(r.left() + 1, r.center().y(), r.width() - 2, r.height() / 2), Qt::white);
    });
    add("xsdetailCenter@2x.png", 308.5, 10, 2,
        [](QPainter& p, QRectF r) { p.fillRect(r.adjusted(2, 0, -2, 0), Qt::white); });
    add("xsdetailBottom@2x.png", 308.5, 12, 2, [](QPainter& p, QRectF r) {
        QPainterPath path;
        // The opposite of the top piece: the upper edge is moved one full height above the image,
        // which leaves just the bottom corners round.
        path.addRoundedRect(r.adjusted(2, -r.height(), -2, -2), 10, 10);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(kGrey, 2));
        p.drawLine(QPointF(r.left() + 16, r.bottom() - 2), QPointF(r.right() - 16, r.bottom() - 2));
    });
    add("listCellBg@2x.png", 320, 55, 2, [](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(236, 240, 246));
        p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), kGrey);
    });
    for (bool pressed : {false, true})
        add(pressed ? "bankListed@2x.png" : "bankList@2x.png", 320, 70, 2,
            [pressed](QPainter& p, QRectF r) {
                // The card ends at 70% of the height, at 98 of 140 pixels, and the rest of the row
                // stays transparent as the gap to the next one.
                QRectF card = r.adjusted(20, 4, -20, -r.height() * 0.3);
                gradientBox(p, card, pressed ? QColor(225, 230, 240) : Qt::white,
                            pressed ? QColor(205, 212, 226) : QColor(238, 240, 245), 14);
                p.setPen(QPen(kGrey, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(card, 14, 14);
            });
    // The number in each name is the height in pixels: 568 points make 1136 and 480 make 960. The
    // drawing uses fractions of the height, so the same one serves both.
    for (auto [name, h] : {std::pair<QString, double>{"提现广告1136@2x.png", 568},
                           std::pair<QString, double>{"提现广告960@2x.png", 480}})
        add(name, 320, h, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, kRed.lighter(120), kRedDark, 0);
            label(p, QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.12),
                  "提现", Qt::white, r.height() * 0.08);
            label(p, QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.08),
                  "T+2 自动到账", Qt::white, r.height() * 0.04);
        });
    // The payment plug-in: its bar, back button, the Bluetooth reader's connect states and
    // buttons, and the location notice.
    {
        // A middle blue: the bar's dark navy title and the white titles some screens set both
        // stand out from it.
        add("导航栏背景128@2x.png", 320, 64, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, QColor(105, 148, 210), QColor(78, 122, 190), 0);
        });
        add("bar_btn_black@2x.png", 76, 30, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, QColor(70, 70, 75), QColor(35, 35, 40), 5);
        });
        add("bar_btn_blacked@2x.png", 76, 30, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, QColor(40, 40, 45), QColor(20, 20, 25), 5);
        });
        // The scan states: waves from the phone, or a struck-out search.
        for (QString name :
             {"mpos_scanning@2x.png", "mpos_scannfail@2x.png", "mpos_connecting1@2x.png"}) {
            // Decided by the name, as "mpos_scannfail" contains "fail". It turns the waves grey
            // and the dot red, and adds the cross. A copy is captured for the drawing.
            const bool failed = name.contains("fail");
            add(name, 180, 160, 2, [failed](QPainter& p, QRectF r) {
                const QPointF c(r.center().x(), r.height() * 0.55);
                p.setBrush(Qt::NoBrush);
                // Three waves with radii of 36, 72 and 108 pixels around the dot, at a width of
                // 360.
                for (int i = 1; i <= 3; ++i) {
                    p.setPen(QPen(failed ? kGrey : kBlue, r.width() * 0.025));
                    const double rad = r.width() * 0.1 * i;
                    // drawArc() counts in sixteenths of a degree, hence the factor of 16. The arc
                    // starts at 45 degrees and spans 90, the quarter that faces up.
                    p.drawArc(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), 45 * 16, 90 * 16);
                }
                p.setPen(Qt::NoPen);
                p.setBrush(failed ? kRed : kBlue);
                p.drawEllipse(c, r.width() * 0.05, r.width() * 0.05);
                if (failed) label(p, QRectF(c.x() - 30, c.y() + 8, 60, 40), "×", kRed, 40);
            });
        }
        // The back chevron sits in the left inset that the button's title leaves free.
        for (const bool pressed : {false, true}) {
            add(pressed ? "导航栏返回选中@2x.png" : "导航栏返回@2x.png", 50, 30, 2,
                [pressed](QPainter& p, QRectF r) {
                    gradientBox(p, r, pressed ? QColor(30, 70, 150) : QColor(60, 110, 190),
                                pressed ? QColor(20, 50, 115) : QColor(30, 70, 150), 5);
                    // The sign is centred in the first 33 of 100 pixels, so the rest is free for a
                    // title.
                    label(p, QRectF(r.left(), r.top(), r.height() * 0.55, r.height()), "‹",
                          Qt::white, r.height() * 0.8);
                });
        }
        const struct {
            QString name;
            QColor ring;
            QString mark;
        } states[] = {{"mpos_connectting@2x.png", kBlue, "…"},
                      {"mpos_connect_suc@2x.png", QColor(40, 160, 80), "✓"},
                      {"mpos_connect_failue@2x.png", kRed, "×"}};
        for (const auto& [name, ring, mark] : states) {
            add(name, 160, 160, 2, [ring = ring, mark = mark](QPainter& p, QRectF r) {
                QRectF body(r.width() * 0.3, r.height() * 0.12, r.width() * 0.4, r.height() * 0.7);
                gradientBox(p, body, QColor(70, 75, 85), QColor(35, 38, 45), r.width() * 0.05);
                p.fillRect(body.adjusted(body.width() * 0.12, body.height() * 0.08,
                                         -body.width() * 0.12, -body.height() * 0.6),
                           QColor(170, 200, 170));
                // The badge covers 60% to 90% in both directions and lies over the lower right
                // corner of the reader, which ends at 70% across and 82% down. It is drawn last so
                // that it stays in front.
                QRectF badge(r.width() * 0.6, r.height() * 0.6, r.width() * 0.3, r.height() * 0.3);
                p.setPen(Qt::NoPen);
                p.setBrush(ring);
                p.drawEllipse(badge);
                label(p, badge, mark, Qt::white, badge.height() * 0.7);
            });
        }
        add("mpos_btn_red@2x.png", 209, 42, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, QColor(230, 80, 70), QColor(190, 40, 35), 6);
        });
        add("mpos_btn_green@2x.png", 209, 42, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r, QColor(70, 190, 100), QColor(35, 150, 70), 6);
        });
        add("location_service@2x.png", 20, 20, 2,
            [](QPainter& p, QRectF r) { p.fillRect(r, QColor(245, 245, 245)); });
        for (QString name : {"location_setting_pro@2x.png", "location_setting_extend@2x.png"}) {
            add(name, 200, 200, 2, [](QPainter& p, QRectF r) {
                QPainterPath pin;
                const double cx = r.center().x(), top = r.height() * 0.15, w = r.width() * 0.25;
                pin.addEllipse(QPointF(cx, top + w), w, w);
                pin.moveTo(cx - w * 0.8, top + w * 1.5);
                pin.lineTo(cx, r.height() * 0.85);
                pin.lineTo(cx + w * 0.8, top + w * 1.5);
                pin.closeSubpath();
                p.fillPath(pin, kBlue);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(cx, top + w), w * 0.4, w * 0.4);
            });
        }
    }
    // The plug-in's result page, signature pad, voucher and order confirmation.
    {
        add("signature_bg@2x.png", 140, 100, 2, [](QPainter& p, QRectF r) {
            p.fillRect(r, QColor(245, 245, 240));
            // The band under the drawing area carries the white hint.
            p.fillRect(QRectF(0, r.height() * 0.6, r.width(), r.height() * 0.4), kBlueDark);
            p.setPen(QPen(kGrey, 2));
            // The frame's lower edge is 42% above the bottom, at 116 of 200 pixels, while the dark
            // band starts at 120. The 2-pixel pen therefore stays clear of the band.
            p.drawRect(r.adjusted(12, 12, -12, -r.height() * 0.42));
        });
        add("signature_clear@2x.png", 30, 30, 2, [](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            p.setPen(QPen(Qt::white, r.width() * 0.1, Qt::SolidLine, Qt::RoundCap));
            // a and b serve as both x and y, which works because the image is square and starts at
            // (0, 0).
            const double a = r.width() * 0.32, b = r.width() * 0.68;
            p.drawLine(QPointF(a, a), QPointF(b, b));
            p.drawLine(QPointF(b, a), QPointF(a, b));
        });
        for (QString name : {"receipt_bg@2x.png", "receipt_curl_bg@2x.png"}) {
            const bool curl = name.contains("curl");
            add(name, 303, 400, 2, [curl](QPainter& p, QRectF r) {
                gradientBox(p, r, QColor(255, 253, 245), QColor(246, 242, 228), 6);
                // Both receipts share the paper above; only the "curl" one goes on to get the grey
                // triangle in its lower right corner, 10% of the width and height.
                if (!curl) return;
                QPainterPath corner;
                corner.moveTo(r.width(), r.height() * 0.9);
                corner.lineTo(r.width() * 0.9, r.height());
                corner.lineTo(r.width(), r.height());
                corner.closeSubpath();
                p.fillPath(corner, kGrey);
            });
        }
        add("receipt_title@2x.png", 275, 30, 2,
            [](QPainter& p, QRectF r) { gradientBox(p, r, kRed.lighter(115), kRed, 4); });
    }
    {
        // The identity, payee-book and transfer screens of the plug-in: the check-passed head,
        // dashed and dotted rules, the swipe and bar buttons, the delete button and the field.
        // Heads every outcome (paid, failed, unknown, under review): a receipt, not a tick.
        add("head@2x.png", 40, 40, 2, [](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            const QRectF slip(r.width() * 0.32, r.height() * 0.24, r.width() * 0.36,
                              r.height() * 0.52);
            p.setBrush(Qt::white);
            p.drawRoundedRect(slip, r.width() * 0.04, r.width() * 0.04);
            p.setPen(QPen(kBlue, r.width() * 0.04, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 3; ++i) {
                // The lines lie at 28%, 50% and 72% of the slip, evenly placed about its middle.
                const double y = slip.top() + slip.height() * (0.28 + 0.22 * i);
                p.drawLine(QPointF(slip.left() + slip.width() * 0.2, y),
                           QPointF(slip.right() - slip.width() * 0.2, y));
            }
        });
        for (const auto& [name, dash] :
             {std::pair{"xuxian@2x.png", 6.0}, {"dotline@2x.png", 2.0}}) {
            add(name, 293, 1, 2, [dash = dash](QPainter& p, QRectF r) {
                // Each dash is followed by a gap of the same length, so the step is twice the
                // dash: 6 pixels on and 6 off for the first file, 2 and 2 for the second. The gaps
                // stay transparent.
                for (double x = 0; x < r.width(); x += dash * 2)
                    p.fillRect(QRectF(x, 0, dash, r.height()), kGrey);
            });
        }
        add("recipient_btn@2x.png", 43, 43, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r.adjusted(2, 2, -2, -2), kBlue, kBlueDark, 6);
            pictogram(p,
                      r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22,
                                 -r.height() * 0.22),
                      "cards", Qt::white);
        });
        for (const char* name : {"tvp_right_bar@2x.png", "btn_arrow_r@2x.png"}) {
            add(name, 50, 30, 2,
                [](QPainter& p, QRectF r) { gradientBox(p, r, kBlue, kBlueDark, 6); });
        }
        add("btn_round@2x.png", 60, 30, 2, [](QPainter& p, QRectF r) {
            // A radius of half the height turns the short sides into half circles.
            gradientBox(p, r, QColor(252, 252, 252), QColor(230, 230, 230), r.height() / 2);
            QPainterPath edge;
            edge.addRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2, r.height() / 2);
            p.setPen(QPen(kGrey, 2));
            p.drawPath(edge);
        });
        add("注册01@2x.png", 293, 43, 2, [](QPainter& p, QRectF r) {
            QPainterPath edge;
            edge.addRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
            p.fillPath(edge, Qt::white);
            p.setPen(QPen(kGrey, 2));
            p.drawPath(edge);
        });
    }
    // The headset-jack card road: the reader-state frames, the PIN pad's keys and field, the
    // digit pad's keys, the number field and where the reader number is printed.
    {
        // Shared by several frames below, which each keep a copy of it. It reads no local of
        // table(), so calling it later is fine.
        auto reader = [](QPainter& p, QRectF r, double plug, QColor ink) {
            // A small reader body with its jack plug, the plug moved in by `plug` (0..1).
            const QRectF body(r.width() * 0.25, r.height() * 0.3, r.width() * 0.5,
                              r.height() * 0.4);
            gradientBox(p, body, QColor(90, 90, 90), QColor(50, 50, 50), body.height() * 0.15);
            // At 0 the plug stands 18% of the image's width away from the body, 46.8 of 260
            // pixels, and at 1 it touches the body. Values in between slide it along.
            const double x = body.right() + r.width() * 0.18 * (1 - plug);
            p.fillRect(
                QRectF(x, r.center().y() - r.height() * 0.03, r.width() * 0.12, r.height() * 0.06),
                ink);
        };
        // Twelve frames for twelve bars: the file number minus 13 is the bar that is lit. Frame 16
        // lights bar 3, which stands at 90 degrees, or three o'clock.
        for (int i = 13; i <= 24; ++i) {
            add(QString("progress200%1@2x.png").arg(i), 130, 110, 2, [i](QPainter& p, QRectF r) {
                // A spinner of twelve bars, the lit one turning with the frame.
                const QPointF c = r.center();
                const double len = r.height() * 0.18, in = r.height() * 0.16;
                for (int k = 0; k < 12; ++k) {
                    // translate() and rotate() add to what is already set, so each bar starts from
                    // the saved state; otherwise the angles and offsets would pile up.
                    p.save();
                    p.translate(c);
                    // Positive angles turn clockwise on the screen, so the light moves clockwise
                    // as the file numbers rise.
                    p.rotate(30.0 * k);
                    p.setPen(QPen(k == (i - 13) ? kBlue : kGrey, r.width() * 0.025, Qt::SolidLine,
                                  Qt::RoundCap));
                    // Drawn upwards from the centre, which puts bar 0 at twelve o'clock. The inner
                    // 35.2 pixels stay empty to form the ring's hole.
                    p.drawLine(QPointF(0, -in), QPointF(0, -in - len));
                    p.restore();
                }
            });
        }
        // The plug's position is (i - 21) / 7.0, from 0 in the first file to 1 in the last. The
        // decimal matters: dividing by a whole 7 would give 0 in every frame but the last.
        for (int i = 21; i <= 28; ++i)
            add(QString("插卡动画_0%1@2x.png").arg(i), 130, 110, 2,
                [i, reader](QPainter& p, QRectF r) { reader(p, r, (i - 21) / 7.0, kRed); });
        for (int i = 1; i <= 3; ++i)
            add(QString("shuaka_%1@2x.png").arg(i), 130, 110, 2,
                [i, reader](QPainter& p, QRectF r) {
                    // The reader goes first so that the card appears in front of it. The card's
                    // left edge moves from 10% to 30% and 50% of the width over the three frames.
                    reader(p, r, 1, kBlue);
                    // The card passing through the slot.
                    const QRectF card(r.width() * (0.1 + 0.2 * (i - 1)), r.height() * 0.12,
                                      r.width() * 0.35, r.height() * 0.22);
                    gradientBox(p, card, QColor(255, 210, 90), QColor(230, 160, 40), 6);
                });
        add("ZoriziZAD小蜂鸟图标@2x.png", 130, 110, 2,
            [reader](QPainter& p, QRectF r) { reader(p, r, 1, kBlue); });
        add("获取卡号@2x.png", 130, 110, 2, [](QPainter& p, QRectF r) {
            const QRectF card(r.width() * 0.15, r.height() * 0.25, r.width() * 0.7,
                              r.height() * 0.5);
            gradientBox(p, card, QColor(255, 210, 90), QColor(230, 160, 40), 10);
            label(p, card, "**** 0123", QColor(80, 60, 20), card.height() * 0.25);
        });
        for (int i = 1; i <= 6; ++i)
            add(QString("dstatus0%1@2x.png").arg(i), 30, 30, 2, [i](QPainter& p, QRectF r) {
                p.setPen(Qt::NoPen);
                // Two runs of three. Files 1 to 3 are green and 4 to 6 red, each at lightness 100,
                // 120 and 140, so 1 and 4 show the plain colour and the next ones get paler.
                p.setBrush(i <= 3 ? QColor(60, 170, 90).lighter(100 + 20 * (i - 1))
                                  : kRed.lighter(100 + 20 * (i - 4)));
                p.drawEllipse(r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2,
                                         -r.height() * 0.2));
            });
        for (QString name :
             {"pwd_key_left@2x.png", "pwd_key_right@2x.png", "key@2x.png", "key_big@2x.png"})
            add(name, name.startsWith("key") ? 106 : 107, 56, 2, [](QPainter& p, QRectF r) {
                gradientBox(p, r.adjusted(1, 1, -1, -1), QColor(252, 252, 252),
                            QColor(226, 226, 226), 4);
            });
        for (QString name : {"pwd_key_cancel@2x.png", "key_cancel@2x.png"})
            add(name, 106, 56, 2, [name](QPainter& p, QRectF r) {
                gradientBox(p, r.adjusted(1, 1, -1, -1), QColor(215, 215, 215),
                            QColor(190, 190, 190), 4);
                // The PIN pad writes "删除" on its key; only the keyboard's key shows the arrow.
                if (name.startsWith("pwd")) return;
                QPainterPath arrow;
                const double cy = r.center().y(), h = r.height() * 0.18;
                // An arrow-shaped tag pointing left, from its tip at 35% of the width to a flat
                // end at 65%. h is half its height.
                arrow.moveTo(r.width() * 0.35, cy);
                arrow.lineTo(r.width() * 0.45, cy - h);
                arrow.lineTo(r.width() * 0.65, cy - h);
                arrow.lineTo(r.width() * 0.65, cy + h);
                arrow.lineTo(r.width() * 0.45, cy + h);
                arrow.closeSubpath();
                p.fillPath(arrow, QColor(90, 90, 90));
            });
        add("pwd_key_confirm@2x.png", 106, 56, 2, [](QPainter& p, QRectF r) {
            gradientBox(p, r.adjusted(1, 1, -1, -1), kRed.lighter(115), kRed, 4);
        });
        for (QString name : {"pwd_screen_pwd@2x.png", "textfieldbg@2x.png"})
            add(name, 150, 40, 2, [](QPainter& p, QRectF r) {
                QPainterPath path;
                path.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
                p.fillPath(path, Qt::white);
                p.setPen(QPen(kGrey, 2));
                p.drawPath(path);
            });
        add("line@2x.png", 320, 1, 2, [](QPainter& p, QRectF r) { p.fillRect(r, kGrey); });
        add("number_position@2x.png", 280, 200, 2, [reader](QPainter& p, QRectF r) {
            p.fillRect(r, QColor(245, 245, 245));
            // Drawn with the plug fully in. The body ends at 70% of the height, above the sample
            // number, whose box starts at 75%.
            reader(p, r, 1, kBlue);
            label(p, QRectF(0, r.height() * 0.75, r.width(), r.height() * 0.2), "SN 2201000001",
                  kRed, r.height() * 0.08);
        });
    }
    // Funds and agreement accounts: the big yellow and blue buttons and the two halves of a
    // field pair.
    for (auto [name, top, bottom] :
         {std::tuple<QString, QColor, QColor>{"btn_big_yellow@2x.png", QColor(255, 204, 64),
                                              QColor(240, 160, 20)},
          std::tuple<QString, QColor, QColor>{"btn_big_blue@2x.png", QColor(70, 150, 230),
                                              kBlueDark}})
        add(name, 150, 46, 2, [top = top, bottom = bottom](QPainter& p, QRectF r) {
            gradientBox(p, r, top, bottom, 8);
        });
    for (auto [name, upper] : {std::pair<QString, bool>{"tvp_moreshang@2x.png", true},
                               std::pair<QString, bool>{"tvp_morexia@2x.png", false}})
        add(name, 300, 44, 2, [upper = upper](QPainter& p, QRectF r) {
            p.fillRect(r, Qt::white);
            p.setPen(QPen(kGrey, 2));
            // The upper half has a line on both its edges and the lower half only one at the
            // bottom. Stacked, the pair shows a single line at the joint instead of two.
            if (upper) p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
        });
    return t;
}

}  // namespace

// Creates the folder, checks the table for repeated names, then draws and saves the images one by
// one. It returns 2 when the folder argument is missing, 1 when something fails and 0 on success.
// A failure while saving stops the run, and the images written before it stay in the folder.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Must be set before QGuiApplication is constructed, as that is when Qt chooses its platform
    // plug-in. The offscreen one needs no display, so the tool also runs on a build machine
    // without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not used by name, but it has to exist while the images are drawn: Qt's fonts depend on it.
    QGuiApplication app(argc, argv);
    // The argument arrives in the system's own encoding; converting it this way keeps folder names
    // with non-ASCII letters intact.
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder together with its missing parents, and also succeeds when it is there
    // already.
    if (!dir.mkpath(".")) return 1;
    int written = 0;
    const std::vector<Art> arts = table();
    // Two drawings under one name would leave whichever came last: refuse them.
    QSet<QString> names;
    // Runs over the whole list before the first file is written, so a repeated name leaves the
    // folder's images untouched.
    for (const Art& a : arts) {
        if (names.contains(a.file)) {
            std::fprintf(stderr, "artwork: %s is drawn twice\n", qPrintable(a.file));
            return 1;
        }
        names.insert(a.file);
    }
    for (const Art& a : arts) {
        // int() cuts fractions, so a size has to come out whole once scaled. The premultiplied
        // format is the one Qt paints on fastest.
        QImage img(int(a.w * a.scale), int(a.h * a.scale), QImage::Format_ARGB32_Premultiplied);
        // The new image's memory isn't cleared by Qt, and many drawings leave margins or corners
        // unpainted, which must come out transparent.
        img.fill(Qt::transparent);
        {
            // Each image gets a painter of its own, so pens, brushes and fonts set by one drawing
            // never reach the next. The braces end it before the pixels are examined and the image
            // is converted.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // The rectangle is the image's size in pixels; the points and the scale are not passed
            // on.
            a.draw(p, QRectF(0, 0, img.width(), img.height()));
        }
        // Opaque art goes without an alpha channel: smaller, and drawn without blending.
        bool opaque = true;
        // Stops at the first pixel that isn't fully opaque. For art with round corners that is
        // usually the very first one, so only the filled rectangles are read to the end.
        for (int y = 0; y < img.height() && opaque; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            // Reading the raw row as QRgb works because the format stores 32 bits per pixel with
            // the alpha where qAlpha() expects it; premultiplying changes the colours, not the
            // alpha.
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(row[x]) != 255) {
                    opaque = false;
                    break;
                }
        }
        if (opaque) img = img.convertToFormat(QImage::Format_RGB32);
        // The format is named explicitly because Qt would otherwise choose it from the extension,
        // and the .jpg names would then be saved as JPEG.
        if (!img.save(dir.filePath(a.file), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(a.file));
            return 1;
        }
        ++written;
    }
    std::printf("%d images in %s\n", written, argv[1]);
    return 0;
}
