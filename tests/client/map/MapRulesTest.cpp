/*
 * Checks the map's arithmetic by plain function calls, without a fixture, a stage or a server:
 * cell and area numbers, dragging and gliding, the window of loaded cells, march lines and poses,
 * and the choice of units for a march. Larger tests run a table of cases and print the case's name
 * or key on failure. shiftAxis, glideFrame, selectUnits and autoFill change the state passed to
 * them, so the tests build or copy that state and check it after the call.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/map/MapRules.h"

namespace client::testing {
namespace {

using namespace client::world;

using nlohmann::json;

// The 640 x 1136 screen of the layout: cells 256 x 128, a window of 8 x 20.
Geometry phone() {
    Geometry g;
    // The world is 10 * 200 = 2000 cells wide, less one screen: 2000 * 256 - 640 = 511360.
    g.cityWidth = 10 * 200 * 256.0 - 640;
    // Rows lie half a cell apart, so 2000 rows come to 1 + 1999 * 0.5 - 1.5 = 999 cell heights,
    // and 999 * 128 - 1136 = 126736.
    g.cityHeight = (1 + (10 * 200 - 1) * 0.5 - 1.5) * 128 - 1136;
    return g;
}

// Ids count along rows of 2000 from 1, as (y - 1) * 2000 + x: cell 12, 7 is 6 * 2000 + 12 = 12012.
// Areas are 10 x 10 cells, 200 to a row, with the coordinates divided by 10 and rounded up: 12, 7
// lies in column 2 of the first row, area 2.
TEST(MapRulesTest, IdsAreasAndKeysOfCellsInsideAndBeyondTheWorld) {
    struct Case {
        long long x, y;
        long long id;
        std::string area, key;
    };
    // The formulas run on past the edges, where ids and areas stop being unique: 2001, 5 has the
    // id 10001 that also belongs to 1, 6, and the area 201 of 1, 11. Only the key still tells such
    // cells apart. Rounding up holds below zero too: -11 gives -1, so the area is -2 * 200 - 1 =
    // -401.
    const std::vector<Case> cases = {
        {1, 1, 1, "1", "1.1"},
        {10, 10, 18010, "1", "10.10"},
        {11, 1, 11, "2", "11.1"},
        {1, 11, 20001, "201", "1.11"},
        {2000, 2000, 4000000, "40000", "2000.2000"},
        {12, 7, 12012, "2", "12.7"},
        {0, 0, -2000, "-200", "0.0"},
        {-3, 5, 7997, "0", "-3.5"},
        {-11, -11, -24011, "-401", "-11.-11"},
        {2001, 5, 10001, "201", "2001.5"},   // the next row of areas
        {2010, 2010, 4020010, "40201", "2010.2010"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellId(c.x, c.y), c.id) << c.key;
        EXPECT_EQ(areaId(c.x, c.y), c.area) << c.key;
        EXPECT_EQ(cellKey(c.x, c.y), c.key);
    }
    // The way back has its edge at the end of a row: 2000 is still x 2000 in row 1, and 2001
    // starts row 2. Id 0 gives 0, 0, although cellId(0, 0) is -2000.
    EXPECT_EQ(cellCoordinates(0), (std::pair<long long, long long>{0, 0}));
    EXPECT_EQ(cellCoordinates(1), (std::pair<long long, long long>{1, 1}));
    EXPECT_EQ(cellCoordinates(2000), (std::pair<long long, long long>{2000, 1}));
    EXPECT_EQ(cellCoordinates(2001), (std::pair<long long, long long>{1, 2}));
    EXPECT_EQ(cellCoordinates(cellId(1234, 876)), (std::pair<long long, long long>{1234, 876}));
}

TEST(MapRulesTest, RowsInterlockAndAJumpCentresItsCell) {
    const Geometry g = phone();
    EXPECT_EQ(rowRemainder(3), 1);
    EXPECT_EQ(rowRemainder(4), 0);
    // The remainder keeps the sign of the row, as % does in C++, so an odd row above the world
    // gives -1 and a test for 1 would miss it.
    EXPECT_EQ(rowRemainder(-3), -1);
    EXPECT_DOUBLE_EQ(cellCentre(g, 1, 1).x, 0);
    EXPECT_DOUBLE_EQ(cellCentre(g, 1, 2).x, 128);  // even rows half a cell to the right
    EXPECT_DOUBLE_EQ(cellCentre(g, 1, 2).y, 64);   // rows half a cell apart
    // The centre of cell 2, 3 is 256, 128. The march point lies 0.07 of a cell's width to the left
    // of it and 0.7 of its height below.
    const Point march = marchPoint(g, 2, 3);
    EXPECT_NEAR(march.x, 256 - 0.07 * 256, 1e-9);
    EXPECT_NEAR(march.y, 128 + 0.7 * 128, 1e-9);
    // Rows 1000 and 999 cover both the shifted and the unshifted kind. Layer plus centre must give
    // the middle of the screen, 320, 568: for 1000, 1000 the centre's x is 999 * 256 + 128 =
    // 255872, so the layer stands at -255552.
    for (auto [x, y] : std::vector<std::pair<long long, long long>>{{1000, 1000}, {1000, 999}, {5, 7}}) {
        const Point layer = layerPositionFor(g, x, y);
        const Point centre = cellCentre(g, x, y);
        EXPECT_DOUBLE_EQ(layer.x + centre.x, 320) << x << "," << y;
        EXPECT_DOUBLE_EQ(layer.y + centre.y, 568) << x << "," << y;
        // centreCell undoes layerPositionFor, in rows of either kind.
        EXPECT_EQ(centreCell(g, layer.x, layer.y), (std::pair<long long, long long>{x, y}));
    }
    // An even window has no middle cell: 4 columns lie to the left of the centre and 3 to the
    // right, 10 rows above and 9 below.
    const Window w = windowAround(g, 1000, 1000);
    EXPECT_EQ(w.minX, 996);
    EXPECT_EQ(w.maxX, 1003);
    EXPECT_EQ(w.minY, 990);
    EXPECT_EQ(w.maxY, 1009);
}

TEST(MapRulesTest, AMoveThatWouldReachABoundIsNotAppliedAtAll) {
    // For this screen the upper bounds are 448 and 608.
    const DragBounds b = dragBounds(phone());
    EXPECT_DOUBLE_EQ(b.maxX, 3.5 * 256 * 0.5);
    EXPECT_DOUBLE_EQ(b.maxY, 9.5 * 128 * 0.5);
    EXPECT_TRUE(moveAllowed(0, 100, b.minX, b.maxX));
    EXPECT_FALSE(moveAllowed(b.maxX - 10, 10, b.minX, b.maxX));   // exactly at the bound
    EXPECT_FALSE(moveAllowed(b.maxX - 10, 50, b.minX, b.maxX));   // past it: nothing, not clamped
    // From 438 a move of 9 ends at 447, just inside. The bound itself is excluded, which is why 10
    // is refused above.
    EXPECT_TRUE(moveAllowed(b.maxX - 10, 9, b.minX, b.maxX));
    // After a jump beyond the range only a move bringing the layer back in is applied.
    EXPECT_FALSE(moveAllowed(b.maxX + 300, -100, b.minX, b.maxX));
    // From 748, a move of -100 ends at 648, still outside, while -400 lands at 348.
    EXPECT_TRUE(moveAllowed(b.maxX + 300, -400, b.minX, b.maxX));
}

TEST(MapRulesTest, ReleaseSpeedAndGlideBrakeHarderEveryFrame) {
    EXPECT_DOUBLE_EQ(releaseVelocity(100, -50, 0).x, 2);    // no duration: factor 0.02
    EXPECT_DOUBLE_EQ(releaseVelocity(100, -50, 20).y, -1);  // 1 / 20 capped at 0.02
    // The factor is 1 / duration once that falls below 0.02: 100 / 200 = 0.5.
    EXPECT_DOUBLE_EQ(releaseVelocity(100, 0, 200).x, 0.5);

    Glide glide{.velocityX = 1, .velocityY = 0.005, .lastTime = 0};
    // Each call changes `glide`: the velocity is multiplied by the friction, the distance is that
    // velocity times the time since lastTime, and the friction itself then shrinks by 0.999. Calls
    // must therefore run on one object in order of time.
    GlideFrame first = glideFrame(glide, 33);
    EXPECT_DOUBLE_EQ(first.dx, 0.97 * 33);
    EXPECT_DOUBLE_EQ(first.dy, 0);  // below 0.01: zeroed
    EXPECT_DOUBLE_EQ(glide.friction, 0.97 * 0.999);
    GlideFrame second = glideFrame(glide, 333);  // a 300 ms stall moves velocity x 300 at once
    EXPECT_DOUBLE_EQ(second.dx, 0.97 * 0.97 * 0.999 * 300);
    // Counts on from the two calls above, so the loop's first time is 333 + 66 and time never runs
    // backwards. The shrinking friction brings the velocity from 1 to below 0.01 after some 70
    // frames, well under the 200 checked.
    int frames = 2;
    while (!glideFrame(glide, 333 + 33.0 * frames).stopped) ++frames;
    // Stopping puts the friction back to its starting value.
    EXPECT_DOUBLE_EQ(glide.friction, restFriction);
    EXPECT_LT(frames, 200);
    Glide still{};
    EXPECT_TRUE(glideFrame(still, 10).stopped);  // a tap without movement ends on the first frame
}

TEST(MapRulesTest, StripShiftsFollowTheLayerAndStopAtTheWindowLimits) {
    struct Case {
        const char* name;
        // A negative distance moves the window to higher lines, a positive one to lower. lastDelta
        // has the same sign as ourDelta in each case.
        double ourDelta, lastDelta;
        long long first, last;
        int span;
        // `lines` is how far the window moves, `strip` how many lines get new content, at most the
        // span + 1 = 8. A move of 10 refills 8 lines from 1006 on, as 1004 and 1005 are jumped
        // over.
        int lines, strip;
        long long oldFirst, newFirst, firstAfter;
        double deltaAfter;
    };
    // The window may reach from -4 to 2004. At 1995 to 2002 a drag of 5 steps moves only 2, and a
    // window already at the limit stays where it is.
    const std::vector<Case> cases = {
        {"below one step", -200, -200, 996, 1003, 7, 0, 0, 0, 0, 996, -200},
        {"one step east", -300, -300, 996, 1003, 7, 1, 1, 996, 1004, 997, -44},
        {"one step west", 260, 260, 996, 1003, 7, 1, 1, 1003, 995, 995, 4},
        {"three at once", -800, -800, 996, 1003, 7, 3, 3, 996, 1004, 999, -32},
        {"more than the window", -256 * 10.0, -1, 996, 1003, 7, 10, 8, 996, 1006, 1006, 0},
        {"cut at the east limit", -256 * 5.0, -1, 1995, 2002, 7, 2, 2, 1995, 2003, 1997, 0},
        {"refused at the east limit", -256 * 2.0, -1, 1997, 2004, 7, 0, 0, 0, 0, 1997, 0},
        {"cut at the west limit", 256 * 5.0, 1, -2, 5, 7, 2, 2, 4, -4, -4, 0},
        {"refused at the west limit", 256.0, 1, -4, 3, 7, 0, 0, 0, 0, -4, 0},
    };
    for (const Case& c : cases) {
        // Copies, because shiftAxis writes the new distance and window into its arguments and the
        // cases are const.
        double ourDelta = c.ourDelta;
        long long first = c.first, last = c.last;
        const AxisShift shift = shiftAxis(ourDelta, c.lastDelta, 256, first, last, c.span);
        EXPECT_EQ(shift.lines, c.lines) << c.name;
        EXPECT_EQ(shift.strip, c.strip) << c.name;
        // Without a shift there is no strip, so its two start lines are not compared.
        if (c.lines > 0) {
            EXPECT_EQ(shift.oldFirst, c.oldFirst) << c.name;
            EXPECT_EQ(shift.newFirst, c.newFirst) << c.name;
        }
        EXPECT_EQ(first, c.firstAfter) << c.name;
        EXPECT_EQ(last - first, c.last - c.first) << c.name;  // the window keeps its size
        EXPECT_DOUBLE_EQ(ourDelta, c.deltaAfter) << c.name;   // whole steps consumed, cut or not
    }
}

// Heading up, a steep line snaps to "n", a flat one to "e", and one between takes "ne". Heading
// down, only an exactly vertical or level line leaves "se", so 85 and 5 degrees give the same
// pose. To the left koef is -1 and the anti pose has the opposite sign; "n" and "s" keep 1 both
// ways.
TEST(MapRulesTest, ArmyPosesFollowTheLineAndSnapOnlyWhenHeadingUp) {
    struct Case {
        const char* name;
        Point end;  // from (0, 0)
        std::string d;
        int koef;
        std::string anti;
        int antiKoef;
    };
    const double far = 100;
    // The angle is measured from the horizontal, and the signs pick the quadrant, with y growing
    // downwards: at(45, -1, -1) is about -70.7, -70.7, up left. Straight and level lines are
    // written as points instead, since the cosine of a rounded 90 degrees isn't exactly 0.
    auto at = [&](double degrees, double sx, double sy) {
        const double r = degrees * M_PI / 180;
        return Point{sx * far * std::cos(r), sy * far * std::sin(r)};
    };
    const std::vector<Case> cases = {
        {"up left at 85", at(85, -1, -1), "n", 1, "s", 1},
        {"up left at 45", at(45, -1, -1), "ne", -1, "se", 1},
        {"up left at 5", at(5, -1, -1), "e", -1, "e", 1},
        {"straight up", {0, -far}, "n", 1, "s", 1},
        {"down left at 85", at(85, -1, 1), "se", -1, "ne", 1},
        {"straight down", {0, far}, "s", 1, "n", 1},
        {"level left", {-far, 0}, "e", -1, "e", 1},
        {"up right at 85", at(85, 1, -1), "n", 1, "s", 1},
        {"up right at 45", at(45, 1, -1), "ne", 1, "se", -1},
        {"up right at 5", at(5, 1, -1), "e", 1, "e", -1},
        {"level right", {far, 0}, "e", 1, "e", -1},
        {"down right at 85", at(85, 1, 1), "se", 1, "ne", -1},
        {"down right at 5", at(5, 1, 1), "se", 1, "ne", -1},
    };
    for (const Case& c : cases) {
        const MarchPoses poses = marchPoses({0, 0}, c.end);
        EXPECT_EQ(poses.direction.d, c.d) << c.name;
        EXPECT_EQ(poses.direction.koef, c.koef) << c.name;
        EXPECT_EQ(poses.antiDirection.d, c.anti) << c.name;
        EXPECT_EQ(poses.antiDirection.koef, c.antiKoef) << c.name;
    }
    EXPECT_NEAR(marchPoses({0, 0}, at(30, 1, 1)).rotation, 30, 1e-9);     // down right: a
    EXPECT_NEAR(marchPoses({0, 0}, at(30, 1, -1)).rotation, -30, 1e-9);   // up right: -a
    EXPECT_NEAR(marchPoses({0, 0}, at(30, -1, 1)).rotation, 150, 1e-9);   // down left: 180 - a
    EXPECT_NEAR(marchPoses({0, 0}, at(30, -1, -1)).rotation, -150, 1e-9); // up left: -(180 - a)
}

// The army stands at the share of the leg already done: with 75 of 100 left that is 0.25, so x is
// 25 on the way out. Returning swaps the ends, which gives 75 and a heading of 0.
TEST(MapRulesTest, AnArmyStandsWhereItsRemainingTimeSays) {
    const Point b{0, 0}, e{100, 0};
    struct Case {
        const char* name;
        double leg, remaining;
        bool returning, gathering;
        double x, headingX;
        bool facingHome;
    };
    // The share is kept within the leg: 30 left of 10 would give -2 and is held at the start. A
    // leg of 0 counts as arrived, so nothing is divided by it.
    const std::vector<Case> cases = {
        {"outgoing, just started", 10, 10, false, false, 0, 100, false},
        {"outgoing, a quarter done", 100, 75, false, false, 25, 100, false},
        {"returning, a quarter done", 100, 75, true, false, 75, 0, true},
        {"gathering waits at the field", 100, 20, false, true, 100, 0, false},
        {"a leg of length 0", 0, 0, false, false, 100, 100, false},
        {"more time left than the leg", 10, 30, false, false, 0, 100, false},
    };
    for (const Case& c : cases) {
        const ArmyPlacement placed = armyPlacement(b, e, c.leg, c.remaining, c.returning, c.gathering);
        EXPECT_DOUBLE_EQ(placed.position.x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(placed.heading.x, c.headingX) << c.name;
        EXPECT_EQ(placed.facingHome, c.facingHome) << c.name;
    }
    EXPECT_EQ(armySheet(3).frameSize, 200);
    EXPECT_EQ(armySheet(6).frames, 40);
    // The number in the file name is not the argument: 2 gives march1.
    EXPECT_EQ(armySheet(2).path, "images/map/march1.png");
}

// Being the sender of a stored march is decided before the alliance, so the flag doesn't change
// "mine".
TEST(MapRulesTest, AMarchLineIsMineOnlyForTheLoggedInSender) {
    struct Case {
        const char* name;
        bool stored;
        std::string sender, own;
        bool alliance;
        std::string word;
        bool hideMiddle;
    };
    // Player 8 is an enemy with or without a stored march, but the middle is hidden only when the
    // march isn't stored. Two empty names are equal and still must not make a march one's own.
    const std::vector<Case> cases = {
        {"own stored march", true, "57", "57", false, "mine", false},
        {"own march of an alliance member", true, "57", "57", true, "mine", false},
        {"stored attack of another player", true, "8", "57", false, "enemy", false},
        {"an ally's march", false, "8", "57", true, "alliance", false},
        {"a stranger's march hides its middle", false, "8", "57", false, "enemy", true},
        {"no sender is nobody's own", true, "", "", false, "enemy", false},
    };
    for (const Case& c : cases) {
        const MarchLine line = marchLine(c.stored, c.sender, c.own, c.alliance);
        EXPECT_EQ(line.word, c.word) << c.name;
        EXPECT_EQ(line.hideMiddle, c.hideMiddle) << c.name;
    }
}

// A castle's band changes on reaching level 5 and level 15, so the levels on either side of each
// edge are checked.
TEST(MapRulesTest, CastleBandsPlatesAndCampStrength) {
    EXPECT_EQ(castleBand(4), 1);
    EXPECT_EQ(castleBand(5), 2);
    EXPECT_EQ(castleBand(14), 2);
    EXPECT_EQ(castleBand(15), 3);
    EXPECT_EQ(castlePlate("AB", "Ivo", "7"), "[AB]Ivo(7)");
    EXPECT_EQ(castlePlate("", "Ivo", "7"), "Ivo(7)");
    // Rounded up: 1 of 3 is 33.3 and gives 34. A maximum of 0 throws instead of being divided by.
    EXPECT_EQ(strengthPercent(1, 3), 34);
    EXPECT_EQ(strengthPercent(3, 3), 100);
    EXPECT_THROW(strengthPercent(1, 0), std::runtime_error);
}

TEST(MapRulesTest, TheMarchCapComesFromTheCastleAndTheOpener) {
    // Level 3 has a limit and level 4 has none, which leads to the fallback of 1000. Without a
    // castle the cap is 1.
    const json data = {{"1", {{"levels", {{"3", {{"values", {{"maxUnitsOnOneMarch", 700}}}}}, {"4", {{"values", json::object()}}}}}}}};
    EXPECT_EQ(marchCap(json::object(), data, std::nullopt), 1);
    // The castle is found by its buildingId of 1, not by its key, here "7". The next case gives
    // that id as text, which must match as well.
    EXPECT_EQ(marchCap({{"7", {{"buildingId", 1}, {"level", 3}}}}, data, std::nullopt), 700);
    EXPECT_EQ(marchCap({{"7", {{"buildingId", "1"}, {"level", 4}}}}, data, std::nullopt), 1000);
    // The opener's limit can lower the castle's but not raise it: 50 wins over 700, 5000 doesn't.
    EXPECT_EQ(marchCap({{"7", {{"buildingId", 1}, {"level", 3}}}}, data, 50), 50);
    EXPECT_EQ(marchCap({{"7", {{"buildingId", 1}, {"level", 3}}}}, data, 5000), 700);
}

// Builds the totals along with the rows, since selectUnits adjusts the running totals as well as
// the rows. A capacity of 2 for each unit keeps the capacity total at twice the count.
MarchChoice choiceOf(std::vector<double> chosen, double cap) {
    MarchChoice choice;
    choice.cap = cap;
    for (double c : chosen) {
        choice.rows.push_back({.offered = cap, .chosen = c, .capacity = 2});
        choice.currentCount += c;
        choice.currentCapacity += c * 2;
    }
    return choice;
}

std::vector<double> chosen(const MarchChoice& choice) {
    std::vector<double> out;
    for (const auto& row : choice.rows) out.push_back(row.chosen);
    return out;
}

// The excess is shared equally, in whole units, among the other rows that have units chosen, and
// what they can't give comes off the changed row. Setting 500 to 505 at a cap of 1000 leaves an
// excess of 5: two rows give 2 each and the row itself 1, so it ends at 504.
TEST(MapRulesTest, AChangePastTheCapTakesTheExcessFromTheOtherRows) {
    struct Case {
        const char* name;
        std::vector<double> before;
        double cap;
        size_t row;
        // The amount the row is set to, not a difference: 401 on a row of 400 asks for one unit
        // more.
        double add;
        std::vector<double> after;
    };
    // A row can't give more than it holds: with an excess of 100 and shares of 50, the row of 3
    // gives 3 and the row of 500 gives 50, so the remaining 47 come off the 100 and leave 53. Rows
    // at 0 don't count as sharers.
    const std::vector<Case> cases = {
        {"below the cap", {100, 0, 0}, 1000, 1, 50, {100, 50, 0}},
        {"shares of 2, the rest from the row", {500, 300, 200}, 1000, 0, 505, {504, 298, 198}},
        {"a share larger than a row", {0, 60, 500}, 560, 0, 100, {100, 10, 450}},
        {"a row goes to 0, not below", {0, 3, 500}, 503, 0, 100, {53, 0, 450}},
        {"plus at the cap with two others", {400, 300, 300}, 1000, 0, 401, {400, 300, 300}},
        {"plus at the cap with one other", {400, 600, 0}, 1000, 0, 401, {401, 599, 0}},
        {"no other chosen row", {0, 0, 0}, 0, 0, 5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MarchChoice choice = choiceOf(c.before, c.cap);
        selectUnits(choice, c.row, c.add);
        EXPECT_EQ(chosen(choice), c.after) << c.name;
        // The totals must agree with the rows after the change, or the next cap check would start
        // from a wrong count.
        double sum = 0;
        for (double v : c.after) sum += v;
        EXPECT_DOUBLE_EQ(choice.currentCount, sum) << c.name;
        EXPECT_DOUBLE_EQ(choice.currentCapacity, sum * 2) << c.name;
    }
}

// Rows are filled from the first on with what is offered, until the cap is reached: 700, then the
// 300 left of 1000, then nothing for the third.
TEST(MapRulesTest, AutoFillStopsAtTheCapAndNeverLowersARowThePlayerSet) {
    MarchChoice fresh;
    fresh.cap = 1000;
    fresh.rows = {{.offered = 700, .capacity = 1}, {.offered = 600, .capacity = 1}, {.offered = 50, .capacity = 1}};
    autoFill(fresh);
    EXPECT_EQ(chosen(fresh), (std::vector<double>{700, 300, 0}));
    EXPECT_DOUBLE_EQ(fresh.currentCount, 1000);

    // The row where the cap is reached already holds 200: it takes the room left on top.
    MarchChoice set;
    set.cap = 1000;
    set.rows = {{.offered = 700, .capacity = 1}, {.offered = 600, .chosen = 200, .capacity = 1}};
    // The totals are set by hand to match the 200 already chosen. The first row then takes 700 of
    // the 800 free, and the second gets the last 100 on top of its 200.
    set.currentCount = 200;
    set.currentCapacity = 200;
    autoFill(set);
    EXPECT_EQ(chosen(set), (std::vector<double>{700, 300}));
    EXPECT_DOUBLE_EQ(set.currentCount, 1000);
}

// Both slider conversions round down, so they don't undo each other: 50 percent of 7 is 3, and 3
// of 7 puts the slider at 42.
TEST(MapRulesTest, SlidersTravelTimeWaitingTimeAndBlurredCounts) {
    EXPECT_EQ(choiceForSlider(1000, 100), 1000);
    EXPECT_EQ(choiceForSlider(7, 50), 3);
    EXPECT_EQ(sliderForChoice(7, 3), 42);
    EXPECT_EQ(sliderForChoice(0, 0), 0);
    EXPECT_EQ(roadSeconds(1000, 1000, 1003, 1004, 0, 0), 0);   // nothing chosen
    // The distance is the straight line in cells: 3 and 4 apart make 5, 30 and 40 make 50.
    EXPECT_EQ(roadSeconds(1000, 1000, 1003, 1004, 2, 0), 3);   // ceil(5 / 2)
    EXPECT_EQ(roadSeconds(1000, 1000, 1030, 1040, 1, 10), 45); // ceil(50 x 90 / 100)
    // The slider's percentage of an hour, but never less than one minute.
    EXPECT_EQ(waitingMinutes(0), 1);
    EXPECT_EQ(waitingMinutes(50), 30);
    EXPECT_EQ(waitingMinutes(100), 60);
    // Only the leading digit is kept, rounded down: 1234 becomes 1000 and 57 becomes 50. Below 10
    // just the fraction goes.
    for (auto [n, rounded] : std::vector<std::pair<double, double>>{
             {7.5, 7}, {10, 10}, {57, 50}, {100, 100}, {101, 100}, {1234, 1000}, {14.4, 10}, {22.8, 20}})
        EXPECT_DOUBLE_EQ(roundTo(n), rounded) << n;
}

}  // namespace
}  // namespace client::testing
