/*
 * Pins the ground noise to known frames for a few cells, then sweeps a coarse grid to check the
 * range and the spread of frames, so a change that would redraw the ground fails here.
 */
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "client/map/PerlinClass.h"

namespace client::testing {
namespace {

TEST(PerlinClassTest, GivesTheKnownGroundOfTheFirstCells) {
    const PerlinClass noise;
    const std::array<int, 10> firstRow = {2, 1, 4, 4, 1, 10, 14, 3, 13, 1};
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(noise.count(x, 1), firstRow[x - 1]) << "cell " << x << ", 1";
    EXPECT_EQ(noise.count(1, 3), 18);
    EXPECT_EQ(noise.count(0, 0), 2);
}

TEST(PerlinClassTest, EveryCellOfTheWorldAndBeyondGetsAFrameFromOneToTwenty) {
    const PerlinClass noise;
    std::map<int, long> seen;
    long cells = 0;
    // A step of 3 takes 674 values on each axis, about 454,000 cells, negative coordinates
    // included.
    for (long long y = -10; y <= 2010; y += 3)
        for (long long x = -10; x <= 2010; x += 3) {
            const int frame = noise.count(x, y);
            ASSERT_GE(frame, 1) << x << ", " << y;
            ASSERT_LE(frame, 20) << x << ", " << y;
            ++seen[frame];
            ++cells;
        }
    // With the range asserted above, 20 keys mean that no frame is missing.
    EXPECT_EQ(seen.size(), 20u);
    // Frame 1 is the most frequent, about a third; frames 2 to 5 about half.
    for (const auto& [frame, count] : seen) EXPECT_LE(count, seen[1]) << frame;
    EXPECT_NEAR(static_cast<double>(seen[1]) / cells, 1.0 / 3, 0.08);
    EXPECT_NEAR(static_cast<double>(seen[2] + seen[3] + seen[4] + seen[5]) / cells, 0.5, 0.12);
}

}  // namespace
}  // namespace client::testing
