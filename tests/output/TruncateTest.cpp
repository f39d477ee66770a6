/*
 * Checks that TruncateToInt cuts toward zero, turns NaN into 0 and clamps to plus or minus
 * 1000000000. It also checks that a pane diagram built from enormous coordinates reaches that
 * clamp instead of overflowing int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/PaneGeometry.h"
#include "output/Diagrams.h"
#include "output/Truncate.h"
#include "support/RecordingCanvas.h"

namespace daz {
namespace {

TEST(TruncateToInt, TowardZeroAndInsideTheIntRange) {
    const std::pair<double, int> cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {0.0, 0},
        {-0.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, 1000000000},
        {-std::numeric_limits<double>::infinity(), -1000000000},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TruncateToInt(value), expected) << value;
}

TEST(TruncateToInt, HugeDatasetWidthsDrawWithoutOverflow) {
    // A sight width of 1e300 mm in the data ends up in the pane diagram's coordinates.
    MemberQuad quad;
    quad.corners = {{{0, 0}, {1e300, 0}, {1e300, 1e300}, {0, 1e300}}};
    RecordingCanvas canvas;
    DrawPaneDiagram(canvas, {quad});
    ASSERT_FALSE(canvas.OfKind(DrawCall::Kind::Polygon).empty());
    // The second corner's x of 1e300 arrives clamped at the upper limit.
    EXPECT_EQ(canvas.OfKind(DrawCall::Kind::Polygon)[0]->points[1].x, 1000000000);
}

}  // namespace
}  // namespace daz
