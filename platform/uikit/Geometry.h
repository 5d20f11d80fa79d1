/*
 * Provides the plain value types that views, fonts and gestures pass around, with no state beyond
 * their fields. Rectangles may have negative sizes: the min and max accessors put the edges in
 * order, while width() and height() return the raw values. Transforms are built by composing, and
 * the order of composition matters. Comparisons are exact, with no tolerance for rounding.
 */
#pragma once
// Points, sizes, rectangles and affine transforms in points (a 320-point-wide phone screen).

#include <cmath>

namespace ui {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // With x = 10 and width = -4 the edges are 6 and 10, so hit tests still work on a flipped
    // rectangle.
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // A negative size counts as empty too, even though contains() can still be true for such a
    // rectangle.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    bool contains(Point p) const {
        // The left and top edges belong to the rectangle, the right and bottom ones do not, so a
        // point on the border of two adjoining rectangles falls in just one.
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool intersects(const Rect& r) const {
        // Strict comparisons: rectangles that merely share an edge do not intersect.
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    Rect insetBy(double dx, double dy) const {
        // The inset comes off both sides: 100 by 50 inset by (10, 5) is 80 by 40. Negative values
        // enlarge the rectangle.
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

inline Rect insetRect(const Rect& r, const EdgeInsets& e) {
    // Insets larger than the rectangle give a negative size, which isEmpty() reports.
    return {r.x() + e.left, r.y() + e.top, r.width() - e.left - e.right,
            r.height() - e.top - e.bottom};
}

// x' = a x + c y + tx, y' = b x + d y + ty (the platform's row-vector convention).
struct AffineTransform {
    // The defaults form the identity, which identity() and isIdentity() rely on.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeRotation(double angle) {
        double s = std::sin(angle), co = std::cos(angle);
        // With y pointing down, as on screen, a positive angle turns clockwise: at 90 degrees (1,
        // 0) goes to (0, 1).
        return {co, s, -s, co, 0, 0};
    }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    // this followed by t.
    AffineTransform concat(const AffineTransform& t) const {
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // The new step is applied before the existing transform, not after it. So makeScale(2,
    // 2).translate(10, 0) moves the origin to (20, 0), since the shift is scaled as well.
    AffineTransform rotate(double angle) const { return makeRotation(angle).concat(*this); }
    AffineTransform scale(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform translate(double x, double y) const {
        return makeTranslation(x, y).concat(*this);
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Exact comparison: a rotation by a full turn may fail this, because sin does not come out as
    // precisely 0.
    bool isIdentity() const { return *this == AffineTransform{}; }
    // Rotation angle about z, as the platform reads "transform.rotation.z".
    double rotationAngle() const { return std::atan2(b, a); }
    // Reads the angle from the transformed x axis, within -pi to pi; uniform positive scaling does
    // not change it.
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace ui
