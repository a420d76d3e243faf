/*
 * Checks the counting, pricing, timing and layout rules for unit orders, the hospital and the
 * academy by calling them directly on small hand-written json tables. No session or screen is
 * involved: the player's holdings, costs and records go in as arguments, and the results are
 * compared with worked numbers. Some results feed the next rule, as when the maximum count goes
 * into the choice of red resources or the wounded list into queueAll. TreatQueue is the one object
 * here that carries state from call to call, so the order of calls on it matters.
 */
#include <gmock/gmock.h>

#include "client/shell/GlobalHelpers.h"
#include "client/troops/TroopsRules.h"
#include "engine/records/Bounded.h"

namespace client::testing {
namespace {

using namespace client::troops;

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Holdings keep each amount under "value", while the cost tables map a resource id straight to a
// number. Gold is "6" and is 0 unless given.
json holding(double one, double two, double gold = 0) {
    return {{"1", {{"value", one}}}, {"2", {{"value", two}}}, {"6", {{"value", gold}}}};
}

// The maximum is the smallest whole number of units that a resource other than gold can pay for,
// cut to the cap: 1000 / 50 = 20 and 150 / 30 = 5 give 5. A resource turns red only when the
// chosen count has reached the maximum and that resource is what sets it.
TEST(TroopsRulesTest, TheOrderPreviewFollowsTheWorkedExamples) {
    // 50 of "1", 30 of "2" and 2 gold per unit, created in 30 s.
    const json need = {{"1", 50}, {"2", 30}, {"6", 2}};
    struct Case {
        const char* name;
        json held;
        std::optional<double> cap;  // maxUnitsAtATime
        double count;
        double maximum;
        std::set<std::string> red;
    };
    const std::vector<Case> cases = {
        {"resources bind at 5, below the cap of 100", holding(1000, 150), 100, 5, 5, {"2"}},
        {"the cap of 4 binds: nothing red", holding(1000, 150), 4, 4, 4, {}},
        {"one below the maximum is back to normal", holding(1000, 150), 100, 4, 5, {}},
        {"no cap: the resources bind, both when equal", holding(250, 150), std::nullopt, 5, 5, {"1", "2"}},
        {"gold never limits the maximum", holding(1000, 150, 0), std::nullopt, 5, 5, {"2"}},
        {"nothing held", holding(0, 0), std::nullopt, 0, 0, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maximum is passed on because bindingResources compares the chosen count with it; the
        // cap goes in as well, so that a maximum set by the cap marks no resource.
        const double maximum = maxCountOfUnit(need, c.held, c.cap);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(bindingResources(need, c.held, c.count, maximum, c.cap), c.red);
    }
    const auto costs = unitCosts(need, 5);
    EXPECT_EQ(costs.at("1"), 250);
    EXPECT_EQ(costs.at("2"), 150);
    EXPECT_EQ(costs.at("6"), 10);  // the instant price
    EXPECT_EQ(maxCountOfUnit({{"6", 2}}, holding(1000, 1000, 1000), 100), 0);  // only gold: 0
    // A resource listed at 0 binds nothing, also when none of it is held (0 / 0 is no count).
    const json withFree = {{"1", 0}, {"2", 30}};
    // Only "2" counts here: 150 / 30 = 5, although none of "1" is held.
    EXPECT_EQ(maxCountOfUnit(withFree, holding(0, 150), std::nullopt), 5);
    EXPECT_EQ(bindingResources(withFree, holding(0, 150), 5, 5, std::nullopt), std::set<std::string>{"2"});
    EXPECT_EQ(treatMaximum(withFree, holding(0, 150), 30), 5);

    struct Time {
        double count, bonus;
        const char* shown;
    };
    // The bonus takes a percentage off the total time: 30 * 10 = 300 s less 10% is 270 s, shown as
    // 04:30.
    for (const Time& t : {Time{1, 10, "00:27"}, Time{10, 10, "04:30"}, Time{0, 10, "00:00"}, Time{3, 0, "01:30"}})
        EXPECT_EQ(string::timeFormat(trainingSeconds(30, t.count, t.bonus)), t.shown) << t.count;
    // The input is food per second: 0.01 * 3600 = 36.
    EXPECT_EQ(foodPerHour(0.01), 36);
    struct Research {
        double createTime, bonus;
        long seconds;
    };
    // A part of a second becomes a whole one: 601 less 15% is 510.85, given as 511. A bonus of 100
    // leaves 0, and a time too large for a long ends at kNeverSeconds, since converting such a
    // double directly would be undefined.
    for (const Research& r : {Research{600, 0, 600}, Research{600, 15, 510}, Research{601, 15, 511}, Research{100, 100, 0},
                              Research{1e300, 0, static_cast<long>(engine::records::kNeverSeconds)}})
        EXPECT_EQ(researchSeconds(r.createTime, r.bonus), r.seconds) << r.createTime << " " << r.bonus;
}

TEST(TroopsRulesTest, CountControlsStayWithinTheMaximum) {
    EXPECT_EQ(stepCount(0, 0, 1), 0);   // a maximum of 0: the right arrow does nothing
    EXPECT_EQ(stepCount(4, 5, 1), 5);
    EXPECT_EQ(stepCount(5, 5, 1), 5);
    EXPECT_EQ(stepCount(0, 5, -1), 0);
    EXPECT_EQ(stepCount(3, 5, -1), 2);
    EXPECT_EQ(sliderCount(0, 100), 0);
    // The slider runs from 0 to 100 and counts are whole: 50% of 7 is 3.5, which gives 3. The
    // other way, 3 of 7 is 42.86%, which gives 42.
    EXPECT_EQ(sliderCount(7, 50), 3);
    EXPECT_EQ(sliderPosition(3, 7), 42);
    EXPECT_EQ(sliderPosition(3, 0), 0);  // no division by a maximum of 0
    EXPECT_TRUE(goldCovers(10, 10));
    EXPECT_FALSE(goldCovers(11, 10));
    // A missing price counts as not covered, however much gold is held.
    EXPECT_FALSE(goldCovers(std::nullopt, 10));
}

TEST(TroopsRulesTest, GridCellsStandThreeToARow) {
    // Three cells of 30.6% of the width leave four equal gaps: 640 - 3 * 195.84 = 52.48, so g is
    // 13.12.
    const double W = 640, w = W * 0.306, g = (W - 3 * w) / 4;
    // Places count from 1, so place 4 opens the second row. The x is a cell's centre while y
    // starts at the 10 margin, and a row lower adds the height of 200 plus another 10.
    const auto first = gridCell(1, W, 200, 10), third = gridCell(3, W, 200, 10), fourth = gridCell(4, W, 200, 10);
    EXPECT_DOUBLE_EQ(first.x, g + w / 2);
    EXPECT_DOUBLE_EQ(first.y, 10);
    EXPECT_DOUBLE_EQ(third.x, 3 * g + 2 * w + w / 2);
    EXPECT_EQ(fourth.row, 2);
    EXPECT_DOUBLE_EQ(fourth.x, first.x);
    EXPECT_DOUBLE_EQ(fourth.y, 200 + 20);
    // With no rows, the height of 200 adds nothing and only the two margins remain.
    EXPECT_DOUBLE_EQ(gridContentHeight(200, 0, 10, 30), 10 + 30);  // an empty grid
}

TEST(TroopsRulesTest, UnitListsAndTypeTexts) {
    // nlohmann::json keeps object keys sorted as text by default, so the order in which the units
    // are written here has no effect on the lists below.
    const json data = {{"units", {{"10", {{"type", 5}}}, {"2", {{"type", 1}}}, {"9", {{"type", 3}}}, {"1", {{"type", 2}}}}}};
    EXPECT_THAT(unitsOfTypes(data, {1, 2, 3, 4}), ElementsAre("1", "2", "9"));
    EXPECT_THAT(unitsOfTypes(data, {5}), ElementsAre("10"));
    // An enable of -1 marks a batch in training and 0 marks units ready for use. The type is not
    // in the record; it is found through unitId in the data table.
    const json user = {{"farm", {{"units", {{"7", {{"unitId", "10"}, {"enable", -1}}},
                                             {"8", {{"unitId", "2"}, {"enable", -1}}},
                                             {"3", {{"unitId", "2"}, {"enable", 0}, {"count", 40}}}}}}}};
    // The result is the key of the player's record, "8", not the unit's id, "2". Record "3" holds
    // the same unit but is ready, so it is not taken.
    EXPECT_EQ(batchInTraining(user, data, {1, 2, 3, 4}), "8");
    EXPECT_EQ(batchInTraining(user, data, {5}), "7");
    EXPECT_EQ(readyCount(user, "2"), 40);
    EXPECT_EQ(readyCount(user, "1"), 0);
    // An empty list gives no text at all, without the leading space and the full stop that a
    // filled one has.
    EXPECT_EQ(typeListText({}), "");
    EXPECT_EQ(typeListText({"Siege"}), " Siege.");
    EXPECT_EQ(typeListText({"Infantry", "Remote"}), " Infantry, Remote.");
}

// Shares one set of unit data and wounded records among the hospital tests. An enable of -2 marks
// wounded; those with endTime 0 still wait, and those with an endTime and a treatId are already
// being treated.
class HospitalRulesTest : public ::testing::Test {
protected:
    // Unit 1 costs 10 of "1" and 1 gold, unit 2 costs 20 of "1" and 5 of "2"; 30 s and 60 s a unit.
    json data = {{"resources", {{"1", {}}, {"2", {}}, {"6", {}}}},
                 {"units",
                  {{"1", {{"type", 1}, {"levels", {{"1", {{"treatResources", {{"1", 10}, {"6", 1}}}, {"treatTime", 30}}}}}}},
                   {"2", {{"type", 2}, {"levels", {{"1", {{"treatResources", {{"1", 20}, {"2", 5}}}, {"treatTime", 60}}}}}}},
                   {"5", {{"type", 5}, {"levels", {{"1", {{"treatResources", {{"1", 1}}}}}}}}}}}};
    // Records "3" and "12" hold the same unit. As text "12" sorts before "3", so picking the
    // higher userUnitId needs a comparison as numbers. Record "6" is of type 5, which the hospital
    // rules leave out.
    json user = {{"farm",
                  {{"units",
                    {{"3", {{"userUnitId", "3"}, {"unitId", "1"}, {"count", 4}, {"enable", -2}, {"endTime", 0}}},
                     {"12", {{"userUnitId", "12"}, {"unitId", "1"}, {"count", 10}, {"enable", -2}, {"endTime", 0}}},
                     {"5", {{"userUnitId", "5"}, {"unitId", "2"}, {"count", 6}, {"enable", -2}, {"endTime", 0}}},
                     {"6", {{"userUnitId", "6"}, {"unitId", "5"}, {"count", 9}, {"enable", -2}, {"endTime", 0}}},
                     {"7", {{"userUnitId", "7"}, {"unitId", "2"}, {"count", 3}, {"enable", -2}, {"endTime", 99}, {"treatId", 40}}},
                     {"8", {{"userUnitId", "8"}, {"unitId", "1"}, {"count", 2}, {"enable", -2}, {"endTime", 99}, {"treatId", 41}}}}}}}};
};

TEST_F(HospitalRulesTest, TheWoundedListKeepsOneCellPerUnitAndCountsEveryRecord) {
    const Wounded wounded = woundedUnits(user, data);
    ASSERT_EQ(wounded.byUnit.size(), 2u);                       // type 5 and those in treatment left out
    EXPECT_EQ(wounded.byUnit.at("1")["userUnitId"], "12");       // the higher userUnitId, not the table order
    // Both records of unit 1 are counted, though only one of them has a cell, so this sum can
    // exceed the sum over byUnit.
    EXPECT_EQ(wounded.patientsCount, 20);                        // 4 + 10 + 6
    // The most numerous comes first, by the count of the record kept: 10 of unit 1, then 6 of unit
    // 2. queueAll depends on this order.
    EXPECT_THAT(woundedByCount(wounded), ElementsAre("1", "2"));
    const auto treated = unitsInTreatment(user, data);
    ASSERT_TRUE(treated);
    // The counts of both records in treatment are added, 3 + 2, but a single treatId is returned.
    EXPECT_EQ(treated->count, 5);
    EXPECT_EQ(treated->treatId, "41");  // the last met
    // 75 / 10 is 7.5, so 7 can be treated; the gold cost does not limit this even with no gold
    // held.
    EXPECT_EQ(treatMaximum(json{{"1", 10}, {"6", 1}}, holding(75, 0, 0), 10), 7);
    EXPECT_EQ(treatMaximum(json{{"1", 10}}, holding(500, 0), 10), 10);  // at most the wounded
    EXPECT_EQ(treatMaximum(json{{"6", 1}}, holding(500, 0, 500), 10), 0);
}

TEST_F(HospitalRulesTest, TheQueueReplacesAnEntryAndKeepsItsTotals) {
    TreatQueue queue;
    queue.clear(data["resources"]);
    const json& one = data["units"]["1"]["levels"]["1"]["treatResources"];
    const json& two = data["units"]["2"]["levels"]["1"]["treatResources"];
    // Entries are keyed by the player's record, here "12", and also carry the unit id, through
    // which the treatment time is looked up later.
    queue.queue("12", "1", 10, one);
    queue.queue("5", "2", 2, two);
    // 10 * 10 for unit 1 and 2 * 20 for unit 2.
    EXPECT_EQ(queue.totals.at("1"), 140);
    EXPECT_EQ(queue.totals.at("6"), 10);
    EXPECT_EQ(queue.seconds(data), 10 * 30 + 2 * 60);
    EXPECT_EQ(string::timeFormat(static_cast<long>(10 * 30)), "05:00");
    // The preview shows the queue as if 4 of unit 1 replaced its entry.
    EXPECT_EQ(queue.preview("1", "12", 4, one, false), 140 + 40 - 100);
    // With the last argument true, the 100 of the existing entry is not taken off first, so the
    // result is 180 instead of 80.
    EXPECT_EQ(queue.preview("1", "12", 4, one, true), 140 + 40);

    queue.queue("12", "1", 0, one);  // 0 leaves an entry of 0 and its cost goes
    EXPECT_EQ(queue.totals.at("1"), 40);
    // The other entry still has 2 units, and one entry above 0 is enough.
    EXPECT_TRUE(queue.canTreatFlag);
    queue.queue("5", "2", 0, two);
    EXPECT_FALSE(queue.canTreatFlag);  // nothing above 0: "Treat" sends nothing
    // Entries of 0 stay in what would be sent, so an empty result cannot be used to tell that
    // there is nothing to treat; canTreatFlag tells it.
    EXPECT_EQ(queue.treatUnits(), (json{{"12", {{"unitId", "1"}, {"count", 0}}}, {"5", {{"unitId", "2"}, {"count", 0}}}}));
    EXPECT_EQ(queue.queuedUnits(), 0);
}

// The stock is not reduced between units. With 200 of "1", unit 1 takes 10 and unit 2 takes 6,
// which together cost 100 + 120 = 220. With 100 and 10, unit 2 is held to 2 by its need of 5 of
// "2", so 10 + 2 = 12 are queued.
TEST_F(HospitalRulesTest, QueueAllPaysEachAgainstTheWholeStockAndStopsAtTheFirstUnaffordable) {
    struct Case {
        const char* name;
        json held;
        std::vector<std::string> queued;
        double units;
    };
    const std::vector<Case> cases = {
        {"both at their maximum against the whole stock", holding(200, 100), {"1", "2"}, 16},
        {"the second at what the stock pays", holding(100, 10), {"1", "2"}, 12},
        {"the most numerous cannot be paid once: nothing", holding(9, 100), {}, 0},
        {"a later unit that cannot be paid ends the walk", holding(100, 0), {"1"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreatQueue queue;
        EXPECT_EQ(queueAll(queue, woundedUnits(user, data), c.held, data), c.queued);
        EXPECT_EQ(queue.queuedUnits(), c.units);
        // The flag is true after a run that added nothing and false after one that did; while it
        // is true, a further run does nothing.
        EXPECT_EQ(queue.authomaticAddFlag, c.queued.empty());  // armed again after an addition
    }
    // The first run cannot pay for even one of unit 1 (9 of the 10 needed), which sets the flag.
    // The second has ample stock and still adds nothing.
    TreatQueue inert;
    EXPECT_THAT(queueAll(inert, woundedUnits(user, data), holding(9, 0), data), IsEmpty());
    // A marker value: a run that cleared or recounted the totals would lose the 77.
    inert.totals["1"] = 77;  // an inert run leaves the queue alone
    EXPECT_THAT(queueAll(inert, woundedUnits(user, data), holding(900, 900), data), IsEmpty());
    EXPECT_EQ(inert.totals["1"], 77);
}

TEST(AcademyRulesTest, TilesStandInThreeColumnsRowByRow) {
    const auto t = TreeGeometry::of(640, 300, 10);
    struct Case {
        int place;
        double x, y;
    };
    // Places count from 1 in rows of three, so place 8 is column (8 - 1) % 3 = 1 and row (8 - 1) /
    // 3 = 2, both from 0. The 160 is half of the height 300 plus the offset of 10.
    for (const Case& c : {Case{1, t.g + t.w / 2, 150 + 10}, Case{3, 2 * t.w + 3 * t.g + t.w / 2, 160},
                          Case{4, t.g + t.w / 2, 300 + t.a + 160}, Case{8, t.w + 2 * t.g + t.w / 2, 2 * (300 + t.a) + 160}}) {
        const Point p = tileCentre(c.place, t);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.place;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.place;
    }
    // Locks: only research and building requirements of the next level, unless at the top or started.
    EXPECT_TRUE(researchUnlocked(false, false, false, false));
    // The second argument true opens the research even with both requirements unmet. When the
    // first is true and the second false, both of the last two must hold.
    EXPECT_TRUE(researchUnlocked(true, true, false, false));
    EXPECT_TRUE(researchUnlocked(true, false, true, true));
    EXPECT_FALSE(researchUnlocked(true, false, true, false));
    EXPECT_FALSE(researchUnlocked(true, false, false, true));
}

TEST(AcademyRulesTest, ConnectorPiecesArePlacedByTheirSideAndCode) {
    const auto t = TreeGeometry::of(640, 300, 10);
    const Point centre{320, 500};
    // The empty "r" list adds no piece. The result goes left, top, bottom and then the runs, which
    // is not the sorted key order of the json object, so the indices below rely on the function's
    // own order.
    const auto pieces = connectorPieces(
        {{"l", {"h"}}, {"r", json::array()}, {"t", {"x1", "r3"}}, {"b", {"c1", "x2", "r12"}}}, centre, t);
    ASSERT_EQ(pieces.size(), 8u);  // six pieces, then two runs
    const auto& left = pieces[0];
    EXPECT_EQ(left.picture, "h");
    EXPECT_DOUBLE_EQ(left.x, centre.x - t.w / 2 + 3);
    // Anchored at its right end, the piece reaches leftwards from x.
    EXPECT_EQ(left.anchorX, 1);
    EXPECT_EQ(left.width, std::ceil(t.g + 10));
    // Top with two codes: over the own column and the next to the right, in the gap above.
    EXPECT_DOUBLE_EQ(pieces[1].x, centre.x);
    EXPECT_DOUBLE_EQ(pieces[2].x, centre.x + t.p());
    EXPECT_DOUBLE_EQ(pieces[1].y, centre.y - t.H / 2 - t.a / 2);
    EXPECT_EQ(pieces[1].picture, "v");
    EXPECT_TRUE(pieces[2].turned);
    // Bottom, three codes: columns -1, 0, +1, in the gap under the tile (not inside the next row).
    EXPECT_DOUBLE_EQ(pieces[3].x, centre.x - t.p());
    EXPECT_DOUBLE_EQ(pieces[3].y, centre.y + t.H / 2 + t.a / 2);
    EXPECT_LT(pieces[3].y, centre.y + t.H / 2 + t.a);  // above the next row's tile top
    EXPECT_FALSE(pieces[3].turned);
    EXPECT_TRUE(pieces[4].turned);  // x2
    EXPECT_FALSE(pieces[5].turned);  // r12: a corner with a run to the right
    // Runs follow all the pieces, in the order of the codes that need them, so r3 from the top
    // comes before r12 from the bottom.
    EXPECT_EQ(pieces[6].key, "right");  // r3's run
    EXPECT_EQ(pieces[7].key, "right");  // r12's run (first digit 1)
    EXPECT_EQ(pieces[7].anchorX, 0);
    EXPECT_DOUBLE_EQ(pieces[7].width, t.p());
    // Codes r4 and r21 run to the left, and such a run is anchored at its right end so that it
    // extends away from its corner.
    const auto leftRun = connectorPieces({{"t", {"r4"}}, {"b", {"r21"}}}, centre, t);
    EXPECT_EQ(leftRun[2].key, "left");
    EXPECT_EQ(leftRun[3].key, "left");
    EXPECT_EQ(leftRun[3].anchorX, 1);
}

// From five connectors on, the difference between the two places picks what lights: 7 - 3 = 4
// gives r3 and "right", 7 - 4 = 3 gives the straight piece, and 7 - 5 = 2 gives r4 and "left".
// Differences of 1, 5 and 6 light nothing.
TEST(AcademyRulesTest, AReachedPrerequisiteLightsByDistance) {
    const std::set<std::string> few = {"x1", "r3", "right"};
    const std::set<std::string> many = {"x1", "x2", "r3", "r4", "left", "right"};
    // Exactly five entries, the smallest set to which the distance rule applies. Without x1, the
    // straight piece falls back to x2.
    const std::set<std::string> noX1 = {"x2", "r3", "r4", "left", "right"};
    EXPECT_THAT(litConnectors(few, 9, 1), UnorderedElementsAre("x1", "r3", "right"));  // fewer than five: all
    EXPECT_THAT(litConnectors(many, 7, 3), UnorderedElementsAre("r3", "right"));
    EXPECT_THAT(litConnectors(many, 7, 4), ElementsAre("x1"));
    EXPECT_THAT(litConnectors(noX1, 7, 4), ElementsAre("x2"));
    EXPECT_THAT(litConnectors(many, 7, 5), UnorderedElementsAre("r4", "left"));
    for (int far : {6, 2, 1}) EXPECT_THAT(litConnectors(many, 7, far), IsEmpty()) << far;
}

// The price is the gold listed in the cost plus the gold value of what is short, rounded up: 100
// short at 0.104 is 10.4, shown as 11. Listed gold counts in full even when it is held, so 7
// needed and 7 held still shows 7.
TEST(AcademyRulesTest, ResearchPriceAndCurrentValue) {
    const json resources = {{"1", {{"goldEquivalent", 0.5}}}, {"2", {{"goldEquivalent", 0.104}}}};
    struct Case {
        const char* name;
        json need, held;
        long shown;
        bool covered;
    };
    const std::vector<Case> cases = {
        {"100 short at 0.5 with 49 gold", {{"1", 200}}, holding(100, 0, 49), 50, false},
        {"100 short at 0.5 with 50 gold", {{"1", 200}}, holding(100, 0, 50), 50, true},
        {"10.4 with 10 gold shows 11 and is short", {{"2", 100}}, holding(0, 0, 10), 11, false},
        {"own gold plus nothing short", {{"1", 10}, {"6", 7}}, holding(100, 0, 7), 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json level = {{"needResources", c.need}};
        const auto price = researchPrice(&level, c.held, resources);
        EXPECT_EQ(price.shown, c.shown);
        EXPECT_EQ(price.covered, c.covered);
    }
    // No level to price gives 0 instead of reading through the null pointer.
    EXPECT_EQ(researchPrice(nullptr, holding(0, 0), resources).shown, 0);
    const json levels = {{"1", {{"bonus", 5}}}, {"2", {{"bonus", 10}}}};
    // The fourth argument counts only at level 0 and for type "51"; at level 2 the table's bonus
    // of 10 is returned.
    EXPECT_EQ(researchCurrentValue(levels, 2, "3", 7), 10);
    EXPECT_EQ(researchCurrentValue(levels, 0, "3", 7), 0);
    EXPECT_EQ(researchCurrentValue(levels, 0, "51", 7), 7);
}

TEST(AcademyRulesTest, PicturesFromServerNamesStayInTheirFolders) {
    EXPECT_EQ(researchPicture("1", {{"image", "scouting"}}), "images/buildingMenu/academy/1/scouting.png");
    // Category "3" shows the blank picture whatever image name the data holds.
    EXPECT_EQ(researchPicture("3", {{"image", "anything"}}), "images/buildingMenu/academy/3/blank.png");
    EXPECT_EQ(unitPicture({{"image", "7"}}), "images/farm/units/7.png");
    EXPECT_EQ(resourcePicture("4"), "images/resources/4.png");
    // Names with a slash, a backslash or dots, and the empty name, give no path at all, not a
    // corrected one, so a caller must be ready for an empty optional.
    for (const char* bad : {"../../etc/passwd", "a/b", "..", "", "x\\y"}) {
        EXPECT_FALSE(researchPicture("1", {{"image", bad}})) << bad;
        // The category becomes a folder in the path, so it is held to the same check as the image
        // name.
        EXPECT_FALSE(researchPicture(bad, {{"image", "ok"}})) << bad;
        EXPECT_FALSE(unitPicture({{"image", bad}})) << bad;
        EXPECT_FALSE(resourcePicture(bad)) << bad;
    }
}

}  // namespace
}  // namespace client::testing
