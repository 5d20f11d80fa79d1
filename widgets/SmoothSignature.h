#pragma once
// The stroke geometry of the smooth signature pad, kept apart from drawing: pan events become
// a triangle strip whose width follows the finger's speed (quadratic curves between
// midpoints), taps become small dots, and the raw path with its speeds is recorded for the
// caller. Vertices are in the pad's normalised space, x and y from -1 to 1, y upwards.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

namespace widgets {

struct SmoothSignaturePoint {
    float vertex[3];
    float color[3];
};

class SmoothSignature {
  public:
    enum class Phase { Began, Changed, Ended };
    // Each buffer holds at most this many vertices; further ones are dropped.
    static constexpr std::size_t kMaxVertices = 100000;
    static constexpr float kStartThickness = 0.003f;

    SmoothSignature();

    // The pad's size in points, for the conversion to the normalised space.
    void setBounds(ui::Size size) { bounds_ = size; }
    ui::Point glPoint(ui::Point viewPoint) const;

    // One pan event at a location in the pad with the finger's velocity (points per second);
    // Ended also stands for Cancelled.
    void pan(Phase phase, ui::Point location, ui::Point velocity);
    // A tap; the two numbers are fresh pseudo-random values (taken modulo 10000) that shape
    // the dot's radii.
    void tap(ui::Point location, long random1, long random2);
    // Drops what was drawn; the recorded paths stay.
    void erase();
    // Clear button: false (nothing done) with an empty path; else keeps a copy of the path
    // ended by (-1, -1) among the cleared paths, empties path and speeds, and erases.
    bool clear();
    // Submit button: false with an empty path; else ends path and speeds with (-1, -1), "-1".
    bool finish();

    const std::vector<SmoothSignaturePoint>& strip() const { return strip_; }
    const std::vector<SmoothSignaturePoint>& dots() const { return dots_; }
    const std::vector<ui::Point>& signPath() const { return signPath_; }
    const std::vector<std::vector<ui::Point>>& clearSignPath() const { return clearSignPath_; }
    const std::vector<std::string>& velocity() const { return velocity_; }
    bool hasSignature() const { return hasSignature_; }
    float penThickness() const { return penThickness_; }

  private:
    static void add(std::vector<SmoothSignaturePoint>& buffer, const SmoothSignaturePoint& p);
    SmoothSignaturePoint vertexAt(ui::Point viewPoint, float colour) const;
    void addTriangleStripPoints(const SmoothSignaturePoint& previous,
                                const SmoothSignaturePoint& next);

    ui::Size bounds_{1, 1};
    std::vector<SmoothSignaturePoint> strip_, dots_;
    float penThickness_ = kStartThickness;
    float previousThickness_ = 0;
    ui::Point previousPoint_{-100, -100};
    ui::Point previousMidPoint_{0, 0};
    SmoothSignaturePoint previousVertex_{};
    std::vector<ui::Point> signPath_;
    std::vector<std::vector<ui::Point>> clearSignPath_;
    std::vector<std::string> velocity_;
    bool hasSignature_ = false;
};

}  // namespace widgets
