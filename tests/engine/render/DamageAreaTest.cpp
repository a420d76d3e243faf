// The areas a partial frame draws: every rectangle added stays covered, overlapping ones join, and
// however many are added a frame walks its scene at most a few times.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/DamageArea.h"

using engine::DamageArea;

namespace {
// True only if one single rectangle contains r completely; being covered by two neighbours
// together does not count.
bool covers(const DamageArea& damage, const SDL_Rect& r) {
    for (const SDL_Rect& a : damage.rects())
        if (a.x <= r.x && a.y <= r.y && a.x + a.w >= r.x + r.w && a.y + a.h >= r.y + r.h) return true;
    return false;
}
// Looks at each pair once. The comparisons are strict, so rectangles that merely share an edge
// count as apart: one spanning 0 to 10 and one starting at 10 do not overlap.
bool apart(const DamageArea& damage) {
    const auto& rects = damage.rects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const SDL_Rect &a = rects[i], &b = rects[j];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) return false;
        }
    return true;
}
}  // namespace

TEST(DamageArea, JoinsWhatOverlapsOrLiesCloseAndKeepsFarAreasApart) {
    struct Case {
        const char* name;
        std::vector<SDL_Rect> added;
        size_t rects;
        uint64_t area;
    };
    // In the last case the third rectangle spans 5 to 35 and joins the first into 0 to 35. That
    // box now reaches the one at 30, so all become 0 to 40, 10 high, with an area of 400.
    const Case cases[] = {
        {"an empty rectangle adds nothing", {{5, 5, 0, 10}}, 0, 0},
        {"overlapping: their box", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1, 15 * 15},
        {"side by side: one box", {{0, 0, 100, 20}, {0, 20, 100, 20}}, 1, 100 * 40},
        {"the clouds at the top and the name at the bottom stay two",
         {{0, 77, 640, 426}, {0, 961, 512, 56}},
         2,
         640 * 426 + 512 * 56},
        {"a joined box that reaches a third joins it too", {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 10}}, 1, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageArea damage;
        for (const SDL_Rect& r : c.added) damage.add(r);
        EXPECT_EQ(damage.rects().size(), c.rects);
        EXPECT_EQ(damage.area(), c.area);
        for (const SDL_Rect& r : c.added)
            if (r.w > 0 && r.h > 0) EXPECT_TRUE(covers(damage, r));
    }
}

TEST(DamageArea, ManyScatteredChangesStayCoveredInAFewAreasThatDoNotOverlap) {
    // The fixed seed repeats the same random sequence on every run, and one generator serves all
    // rounds, so each round gets different rectangles.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 600), size(1, 40);
    for (int round = 0; round < 50; ++round) {
        DamageArea damage;
        std::vector<SDL_Rect> added;
        for (int i = 0; i < 30; ++i) {
            added.push_back({at(random), at(random), size(random), size(random)});
            damage.add(added.back());
        }
        EXPECT_LE(damage.rects().size(), DamageArea::kMostRects);
        EXPECT_TRUE(apart(damage));
        // Checked after all 30 are in, because a later join must not uncover an earlier rectangle.
        for (const SDL_Rect& r : added) ASSERT_TRUE(covers(damage, r)) << "round " << round;
    }
}
