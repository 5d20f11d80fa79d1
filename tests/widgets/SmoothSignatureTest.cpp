#include <gtest/gtest.h>

#include <cmath>

#include "widgets/SmoothSignature.h"

using namespace widgets;

namespace {

using Phase = SmoothSignature::Phase;

// A 200 x 200 pad: one point is 0.01 in the normalised space.
SmoothSignature pad() {
    SmoothSignature s;
    s.setBounds({200, 200});
    return s;
}

TEST(SmoothSignatureTest, AStrokeInPlaceAddsFourVerticesAndRecordsItsPath) {
    SmoothSignature s = pad();
    s.pan(Phase::Began, {50, 150}, {0, 0});
    s.pan(Phase::Ended, {50, 150}, {30, 40});
    ASSERT_EQ(s.strip().size(), 4u);
    for (const auto& v : s.strip()) {
        EXPECT_FLOAT_EQ(v.vertex[0], -0.5f);
        EXPECT_FLOAT_EQ(v.vertex[1], -0.5f);
    }
    EXPECT_TRUE(s.hasSignature());
    EXPECT_EQ(s.signPath(), (std::vector<ui::Point>{{50, 150}, {50, 150}, {-1, 0}}));
    EXPECT_EQ(s.velocity(), (std::vector<std::string>{"0.000000", "50.000000", "0"}));
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(s.signPath().back(), (ui::Point{-1, -1}));
    EXPECT_EQ(s.velocity().back(), "-1");
}

TEST(SmoothSignatureTest, MovesAreDrawnInCurveSegmentsByTheirLength) {
    const struct {
        double dx;
        std::size_t vertices;  // added by the move: two per segment
    } cases[] = {{1, 0}, {0.5, 0}, {2, 2}, {3, 2}, {4, 4}, {30, 40}, {100, 132}};
    for (const auto& c : cases) {
        SmoothSignature s = pad();
        s.pan(Phase::Began, {20, 20}, {0, 0});
        const std::size_t before = s.strip().size();
        s.pan(Phase::Changed, {20 + c.dx, 20}, {0, 0});
        EXPECT_EQ(s.strip().size() - before, c.vertices) << c.dx;
        // Even an undrawn move moves the pen: the next move is measured from it.
        s.pan(Phase::Changed, {20 + c.dx + 4, 20}, {0, 0});
        EXPECT_EQ(s.strip().size() - before - c.vertices, 4u) << c.dx;
    }
}

TEST(SmoothSignatureTest, AShortMoveOffsetsTheStripAcrossTheDirectionByHalfTheWidth) {
    SmoothSignature s = pad();
    s.pan(Phase::Began, {100, 100}, {0, 0});    // width 0.5 * 0.003 + 0.5 * 0.030
    s.pan(Phase::Changed, {102, 100}, {0, 0});  // then 0.5 * 0.0165 + 0.5 * 0.030
    EXPECT_NEAR(s.penThickness(), 0.02325f, 1e-7);
    ASSERT_EQ(s.strip().size(), 4u);
    const float half = 0.02325f / 2;
    EXPECT_NEAR(s.strip()[2].vertex[0], 0.02f, 1e-7);
    EXPECT_NEAR(s.strip()[2].vertex[1], -half, 1e-7);
    EXPECT_NEAR(s.strip()[3].vertex[0], 0.02f, 1e-7);
    EXPECT_NEAR(s.strip()[3].vertex[1], half, 1e-7);
}

TEST(SmoothSignatureTest, CurvesFollowTheQuadraticBetweenMidpoints) {
    SmoothSignature s = pad();
    s.pan(Phase::Began, {100, 100}, {0, 0});
    s.pan(Phase::Changed, {106, 100},
          {0, 0});  // 6 points: 4 segments from (100, 100) to (103, 100)
    ASSERT_EQ(s.strip().size(), 2u + 8u);
    // Segment i sits at t = i / 4 between the midpoints, here on a straight line.
    for (int i = 0; i < 4; ++i) {
        const double t = i / 4.0;
        const double x = (1 - t) * (1 - t) * 100 + 2 * t * (1 - t) * 100 + t * t * 103;
        EXPECT_NEAR(s.strip()[2 + 2 * i].vertex[0], x / 100 - 1, 1e-6) << i;
    }
}

TEST(SmoothSignatureTest, WidthFollowsSpeedBetweenItsLimits) {
    const struct {
        double speed;
        float width;
    } cases[] = {{0, 0.030f}, {20, 0.030f}, {5000, 0.004f}, {90000, 0.004f}, {2510, 0.017f}};
    for (const auto& c : cases) {
        SmoothSignature s = pad();
        s.pan(Phase::Began, {10, 10}, {0, 0});
        for (int i = 0; i < 40; ++i)
            s.pan(Phase::Changed, {10, 10}, {c.speed * 0.6, c.speed * 0.8});
        EXPECT_NEAR(s.penThickness(), c.width, 1e-6) << c.speed;
    }
}

TEST(SmoothSignatureTest, ATapLeavesADotButNoPath) {
    SmoothSignature s = pad();
    s.tap({100, 100}, 10000 + 0, 5000);  // factors 0.5 and 1.0 of the start width
    ASSERT_EQ(s.dots().size(), 2u + 21u * 2u + 1u);
    EXPECT_NEAR(s.dots()[2].vertex[0], 0.0015f, 1e-7);
    EXPECT_NEAR(s.dots()[2].vertex[1], 0.0f, 1e-7);
    EXPECT_NEAR(s.dots()[12].vertex[0], 0.0f, 1e-7);  // a quarter turn: (0, ry)
    EXPECT_NEAR(s.dots()[12].vertex[1], 0.003f, 1e-7);
    EXPECT_NEAR(s.dots()[42].vertex[0], 0.0015f, 1e-7);  // the circle closes
    EXPECT_TRUE(s.signPath().empty());
    EXPECT_FALSE(s.hasSignature());
    EXPECT_FALSE(s.finish());
}

TEST(SmoothSignatureTest, ClearKeepsTheWipedPathAndStartsAfresh) {
    SmoothSignature s = pad();
    EXPECT_FALSE(s.clear());
    s.pan(Phase::Began, {10, 10}, {0, 0});
    s.pan(Phase::Changed, {40, 10}, {100, 0});
    s.pan(Phase::Ended, {40, 10}, {0, 0});
    s.tap({5, 5}, 1, 2);
    ASSERT_TRUE(s.clear());
    EXPECT_TRUE(s.signPath().empty());
    EXPECT_TRUE(s.velocity().empty());
    EXPECT_TRUE(s.strip().empty());
    EXPECT_TRUE(s.dots().empty());
    EXPECT_FALSE(s.hasSignature());
    ASSERT_EQ(s.clearSignPath().size(), 1u);
    EXPECT_EQ(s.clearSignPath()[0],
              (std::vector<ui::Point>{{10, 10}, {40, 10}, {40, 10}, {-1, 0}, {-1, -1}}));
}

TEST(SmoothSignatureTest, AFullBufferDropsFurtherVertices) {
    SmoothSignature s = pad();
    s.pan(Phase::Began, {0.5, 100}, {0, 0});
    for (int i = 0; i < 2600; ++i)
        s.pan(Phase::Changed, {i % 2 ? 0.5 : 30.5, 100}, {0, 0});  // 40 vertices each
    EXPECT_EQ(s.strip().size(), SmoothSignature::kMaxVertices);
}

}  // namespace
