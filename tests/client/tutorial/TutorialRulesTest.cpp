#include "client/tutorial/TutorialRules.h"

#include <gtest/gtest.h>

#include "support/TestNamespace.h"

namespace client::testing {
namespace {

using nlohmann::json;
using namespace tutorial;

TEST(TutorialRules, TheSlideCentresTheBuildingOrMovesTheHoleByWhatTheTownsEdgesHeldBack) {
    // A town background of 2000 × 1600 whose slide group reaches 2200 × 1800, on a 640 × 1136 screen
    // with a header of 100.
    const SlideSizes town{2000, 1600, 2200, 1800, 640, 1136, 100};
    struct Case {
        double koefX, koefY;
        Slide expected;
    } cases[] = {
        // In the middle: the building comes to the centre of the screen, the hole there.
        {0.5, 0.5, {-680, -332, 0, 0}},
        // Near the right and bottom edges: the far limits hold the view, the hole moves right and down.
        {0.95, 0.9, {-1560, -(1800 - 1136 + 0.128 * 640 + 100), 20, 0}},
        // Near the top-left corner: the view stays at 0, the hole moves left and up.
        {0.05, 0.05, {0, 0, -220, -388}},
    };
    for (const auto& c : cases) {
        const Slide slide = slideToBuilding(town, c.koefX, c.koefY);
        EXPECT_DOUBLE_EQ(slide.x, c.expected.x) << c.koefX;
        EXPECT_DOUBLE_EQ(slide.y, c.expected.y) << c.koefY;
        // Wherever the view stops, the hole lies over the building: its place on screen.
        EXPECT_DOUBLE_EQ(slide.holeX, slide.x + 2000 * c.koefX - 320) << c.koefX;
        EXPECT_DOUBLE_EQ(slide.holeY, slide.y + 1600 * c.koefY - 568 + 100) << c.koefY;
    }
}

TEST(TutorialRules, TheSpeechLeavesTheHoleClearBelowTheTopBarAndGivesWayOverTheBarOnlyWhenItMust) {
    // A screen 1000 high whose top bar ends at 150; a speech 300 high; holes by their top and bottom.
    struct Case {
        double speechTop, holeTop, holeBottom;
        std::optional<double> expected;
        const char* what;
    } cases[] = {
        {350, 800, 900, std::nullopt, "clear of the hole and the bar: it stays"},
        {350, 450, 550, 625, "over the hole: the middle of the larger room, below"},
        {100, 800, 900, 325, "over the bar only: the middle of the room between the bar and the hole"},
        {350, 300, 750, 0, "no room between the bar and the hole: above it, over the bar"},
        {350, 250, 800, 0, "no room anywhere: the edge of the larger side"},
    };
    for (const auto& c : cases) {
        const Hole hole{0, (c.holeTop + c.holeBottom) / 2 - 500, 100, c.holeBottom - c.holeTop};
        EXPECT_EQ(speechTop({c.speechTop, c.speechTop + 300}, hole, 1000, 150), c.expected) << c.what;
    }
}

TEST(TutorialRules, TheCompletedQuestIsTheFirstUnclaimedByTheTextOrderOfCategoriesThenQuests) {
    const json data = {{"empireQuests", {{"categories", {{"2", {}}, {"10", {}}, {"1", {}}}}}}};
    struct Case {
        json quests;
        std::optional<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {json::object(), std::nullopt},
        {{{"1", {{"4", {{"done", 1}}}}}}, std::nullopt},                      // claimed
        {{{"1", {{"4", {{"done", 1}}}, {"5", {{"done", 0}}}}}}, std::pair<std::string, std::string>{"1", "5"}},
        // "10" comes before "2" as text; "12" before "3".
        {{{"2", {{"1", {{"done", 0}}}}}, {"10", {{"3", {{"done", 0}}}, {"12", {{"done", 0}}}}}},
         std::pair<std::string, std::string>{"10", "12"}},
        {{{"1", {{"6", {{"done", "0"}}}}}}, std::pair<std::string, std::string>{"1", "6"}},  // a text zero
        {{{"1", {{"6", json::object()}}}}, std::nullopt},                     // no target reached yet
    };
    for (const auto& c : cases) EXPECT_EQ(completedQuest(data, c.quests), c.expected) << c.quests.dump();
}

TEST(TutorialRules, TheLessonsSpeedUpItemIsTheFirstByNumberOfItsTypeOnSale) {
    const json items = {{"1", {{"id", 1}, {"type", 1}, {"shopAvailableFlag", 1}, {"number", 3}, {"value", 300}}},
                        {"2", {{"id", 2}, {"type", 1}, {"shopAvailableFlag", 1}, {"number", 2}, {"value", 3600}}},
                        {"4", {{"id", 4}, {"type", 1}, {"shopAvailableFlag", 0}, {"number", 1}, {"value", 60}}},
                        {"3", {{"id", "3"}, {"type", 2}, {"shopAvailableFlag", 1}, {"number", 9}, {"value", "50"}}},
                        {"5", {{"id", 5}, {"type", 2}, {"shopAvailableFlag", 1}, {"number", 1}, {"value", 25}}}};
    EXPECT_EQ(speedUpItem(items, 1), "2");
    EXPECT_EQ(speedUpItem(items, 2, 50), "3");
    EXPECT_EQ(speedUpItem(items, 2), "5");
    EXPECT_EQ(speedUpItem(items, 3), "");
    EXPECT_EQ(speedUpItem(json::array(), 1), "");
}

TEST(TutorialRules, TheDarkBandsCoverTheScreenButTheHole) {
    const double W = 640, H = 1136;
    const Hole hole{100, -200, 120, 80};
    const auto bands = darkBands(hole, W, H);
    double covered = 0;
    for (const auto& band : bands) covered += band.width * band.height;
    EXPECT_DOUBLE_EQ(covered, W * H - 120 * 80);
    // No band reaches into the hole.
    for (const auto& band : bands) {
        const bool apartX = band.x + band.width / 2 <= 40 || band.x - band.width / 2 >= 160;
        const bool apartY = band.y + band.height / 2 <= -240 || band.y - band.height / 2 >= -160;
        EXPECT_TRUE(apartX || apartY);
    }
    // A hole partly off the screen leaves the rest dark.
    const auto edge = darkBands({-320, 0, 100, 100}, W, H);
    EXPECT_DOUBLE_EQ(edge[2].width, 0);
}

TEST(TutorialRules, TheStoredCountAndWhetherAPhaseIsLeft) {
    EXPECT_FALSE(running(json::object()));
    EXPECT_FALSE(running({{"tutorialFlag", nullptr}}));
    EXPECT_TRUE(running({{"tutorialFlag", 0}}));
    EXPECT_EQ(storedCount({{"tutorialFlag", "7"}}), 7);
    for (int count : {0, 1, 23}) EXPECT_TRUE(phaseLeft(count)) << count;
    for (int count : {24, 25, -1}) EXPECT_FALSE(phaseLeft(count)) << count;
}

}  // namespace
}  // namespace client::testing
