/*
 * Turns pan and tap points into vertices for two triangle strips, one for strokes and one for
 * dots, and records the raw path and speeds beside them. Vertices use coordinates from -1 to 1
 * with y up, while the path keeps view coordinates. The bounds must be set before points arrive,
 * and a stroke runs Began, Changed, Ended, each step building on the previous point, vertex and
 * thickness. finish() marks the path as complete, and clear() archives it and empties the drawing.
 */
#include "widgets/SmoothSignature.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace widgets {

namespace {

// Speeds outside this range count as its ends, so widths run from 0.030 for slow strokes down to
// 0.004 for fast ones.
constexpr float kMinSpeed = 20, kMaxSpeed = 5000;
constexpr float kWidthRange = 0.026f, kMinWidth = 0.004f;
constexpr double kPi = 3.14159265358979323846;

std::string formatSpeed(double speed) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", speed);
    return text;
}

}  // namespace

SmoothSignature::SmoothSignature() {
    signPath_.reserve(100);
    clearSignPath_.reserve(100);
    velocity_.reserve(100);
}

// In a 200 by 100 view, (150, 25) becomes (0.5, 0.5). Both bounds must be non-zero, since they are
// divisors.
ui::Point SmoothSignature::glPoint(ui::Point p) const {
    return {p.x / bounds_.width * 2 - 1, -(p.y / bounds_.height * 2 - 1)};
}

SmoothSignaturePoint SmoothSignature::vertexAt(ui::Point viewPoint, float colour) const {
    const ui::Point g = glPoint(viewPoint);
    return {{float(g.x), float(g.y), 0}, {colour, colour, colour}};
}

void SmoothSignature::add(std::vector<SmoothSignaturePoint>& buffer,
                          const SmoothSignaturePoint& p) {
    // Once the buffer is full, further vertices are dropped, while the path goes on recording.
    if (buffer.size() < kMaxVertices) buffer.push_back(p);
}

void SmoothSignature::addTriangleStripPoints(const SmoothSignaturePoint& previous,
                                             const SmoothSignaturePoint& next) {
    const float half = penThickness_ / 2;
    // Adds one vertex on each side of next, in the same order every time so that the strip
    // alternates sides. From (0, 0) to (0.3, 0) with half 0.01 they are (0.3, -0.01) and (0.3,
    // 0.01).
    for (float s : {half, -half}) {
        const float nx = next.vertex[0], ny = next.vertex[1];
        const float px = previous.vertex[0], py = previous.vertex[1];
        // The point a quarter turn from next, as far from it as next is from previous.
        const float rx = nx + (ny - py), ry = ny - (nx - px);
        const float d = std::hypot(rx - nx, ry - ny);
        // Coinciding points have no direction; both vertices then fall on next instead of dividing
        // by zero.
        const float f = d > 0 ? s / d : 0;
        add(strip_, {{nx + (rx - nx) * f, ny + (ry - ny) * f, 0}, {0, 0, 0}});
    }
}

void SmoothSignature::pan(Phase phase, ui::Point l, ui::Point v) {
    signPath_.push_back(l);
    const double distance =
        previousPoint_.x > 0 ? std::hypot(l.x - previousPoint_.x, l.y - previousPoint_.y) : 0;
    const double speed = std::sqrt(v.x * v.x + v.y * v.y);
    // Each path point gets one speed, so equal indexes in signPath_ and velocity_ belong together;
    // the pen-up and end marks below keep this up.
    velocity_.push_back(formatSpeed(speed));
    const float clamped = std::min(std::max(float(speed), kMinSpeed), kMaxSpeed);
    const float normalised = (clamped - kMinSpeed) / (kMaxSpeed - kMinSpeed);
    const float width = kWidthRange * (1 - normalised) + kMinWidth;
    // Averaging with the old thickness softens jumps. Speed 2510 normalises to 0.5 and gives width
    // 0.017; coming from 0.03, the pen becomes 0.0235.
    penThickness_ = 0.5f * penThickness_ + 0.5f * width;

    switch (phase) {
        case Phase::Began:
            previousPoint_ = previousMidPoint_ = l;
            previousVertex_ = vertexAt(l, 1);
            previousThickness_ = penThickness_;
            // The doubled vertex here and at the end of a stroke makes triangles without area, so
            // separate strokes in the one strip are not joined by ink.
            add(strip_, previousVertex_);
            add(strip_, previousVertex_);
            hasSignature_ = true;
            break;
        case Phase::Changed: {
            const ui::Point mid{(l.x + previousPoint_.x) / 2, (l.y + previousPoint_.y) / 2};
            if (distance > 3) {
                // A distance of 10 gives 6 segments, and anything above 3 gives at least 2, so the
                // divisions below are by a non-zero count.
                const int segments = int(std::floor(std::floor(distance) / 1.5));
                const float start = previousThickness_, end = penThickness_;
                previousThickness_ = end;
                for (int i = 0; i < segments; ++i) {
                    // The member is overwritten because addTriangleStripPoints reads its width
                    // from it.
                    penThickness_ = start + (end - start) * float(i) / float(segments);
                    const double t = double(i) / segments;
                    // Weights of a quadratic curve from the last midpoint to the new one, with the
                    // previous point as control. Neighbouring curves share a midpoint and
                    // direction there, which rounds the corners.
                    const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
                    const ui::Point q{a * previousMidPoint_.x + b * previousPoint_.x + c * mid.x,
                                      a * previousMidPoint_.y + b * previousPoint_.y + c * mid.y};
                    const SmoothSignaturePoint next = vertexAt(q, 0);
                    addTriangleStripPoints(previousVertex_, next);
                    previousVertex_ = next;
                }
            } else if (distance > 1) {
                // Short moves get one straight step; moves of 1 or less add no vertices.
                const SmoothSignaturePoint next = vertexAt(l, 0);
                addTriangleStripPoints(previousVertex_, next);
                previousVertex_ = next;
                previousThickness_ = penThickness_;
            }
            previousPoint_ = l;
            previousMidPoint_ = mid;
            break;
        }
        case Phase::Ended: {
            const SmoothSignaturePoint end = vertexAt(l, 1);
            add(strip_, end);
            previousVertex_ = end;
            add(strip_, end);
            signPath_.push_back({-1, 0});
            velocity_.push_back("0");
            break;
        }
    }
}

void SmoothSignature::tap(ui::Point location, long random1, long random2) {
    const SmoothSignaturePoint p = vertexAt(location, 1);
    add(dots_, p);
    SmoothSignaturePoint centre = p;
    centre.color[0] = centre.color[1] = centre.color[2] = 0;
    add(dots_, centre);
    auto radius = [&](long r) {
        // Scales the pen thickness by 0.5 up to just under 1.5; r = 2500 gives 0.75. Separate
        // factors for x and y make the dot slightly oval.
        const float f = float(r % 10000) / 10000 + 0.5f;
        return std::min(std::max(penThickness_ * f, 0.00001f), 0.02f);
    };
    const float rx = radius(random1), ry = radius(random2);
    // Steps of 18 degrees; the 21st repeats the first angle and closes the ring. Returning to the
    // centre after each ring vertex makes the strip act as a fan.
    for (int i = 0; i <= 20; ++i) {
        const double angle = kPi * i / 10;
        add(dots_, {{centre.vertex[0] + rx * float(std::cos(angle)),
                     centre.vertex[1] + ry * float(std::sin(angle)), 0},
                    {0, 0, 0}});
        add(dots_, centre);
    }
    add(dots_, p);
}

// Drops only the drawing; the recorded path and speeds stay.
void SmoothSignature::erase() {
    strip_.clear();
    dots_.clear();
    hasSignature_ = false;
}

bool SmoothSignature::clear() {
    if (signPath_.empty()) return false;
    signPath_.push_back({-1, -1});
    // The path must be copied, with its end mark, before it is emptied. The speeds are discarded,
    // not archived.
    clearSignPath_.push_back(signPath_);
    signPath_.clear();
    velocity_.clear();
    erase();
    return true;
}

// Nothing is emptied, so the caller can still read the path, speeds and drawing afterwards.
bool SmoothSignature::finish() {
    if (signPath_.empty()) return false;
    signPath_.push_back({-1, -1});
    velocity_.push_back("-1");
    return true;
}

}  // namespace widgets
