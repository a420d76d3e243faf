/*
 * Drives the world map view through its fixture and checks what a player would see and what the
 * client sends. The map tests call openMap first, then push server answers in with call, fake
 * touches with dragBy, touch and press, and move time on with loop.advance. Results are read back
 * from the view's pooled cells, its areasInfo cache, the kept popups and the recorded requests.
 * Timed effects show only after the clock is advanced, so the order of those steps matters. The
 * last test needs no map and checks how picture paths are built.
 */
#include <algorithm>
#include <set>

#include "MapFixture.h"
#include "client/map/MapPictures.h"
#include "engine/input/Input.h"

namespace client::testing {
namespace {

class MapClassTest : public MapFixture {};

TEST_F(MapClassTest, AJumpFillsTheWholePoolAndAsksEachAreaOnce) {
    openMap();
    EXPECT_EQ(view->cells.size(), 8u * 20u);
    EXPECT_EQ(view->allCellsByCoordinat.size(), 160u);
    EXPECT_TRUE(view->cellAt("1000.1000"));
    const auto first = areaRequests();
    // A set drops repeats, so equal sizes mean no area id was asked for twice.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());
    // Back and forth between two places, and a jump past the world's corner: a known area is never asked again.
    view->goToCell(1500, 1500);
    view->goToCell(1000, 1000);
    // Cell 0.0 lies outside the 1..2000 world, so the window around it reaches past the corner.
    view->goToCell(0, 0);
    const auto all = areaRequests();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    EXPECT_TRUE(std::count(all.begin(), all.end(), "-200") == 1);  // beyond the edge, asked like any other
    EXPECT_EQ(view->cells.size(), 160u);
}

TEST_F(MapClassTest, DraggingShiftsStripsWithoutGrowingThePoolOrAskingAgain) {
    openMap();
    // Counted before the first drag, so that any display object created while scrolling shows up
    // as a difference at the end.
    const size_t objects = stage->allObjects().size();
    for (int i = 0; i < 20; ++i) {
        dragBy(-300, -150);
        // The finger lifts where the drag left it: a start at 320, 568 moved by -300, -150 gives
        // 20, 418.
        touch("ended", 20, 418);
        loop.advance(clock, 3000);  // the glide dies out
    }
    // Proves the window really moved; without it the size checks below would also pass on a map
    // that never scrolled.
    EXPECT_GT(view->minX, 996);
    EXPECT_EQ(view->cells.size(), 160u);
    EXPECT_EQ(view->allCellsByCoordinat.size(), 160u);
    EXPECT_EQ(stage->allObjects().size(), objects);
    const auto all = areaRequests();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    // Every pooled cell shows a cell of the window, in its own row's group.
    for (const auto& [key, index] : view->allCellsByCoordinat) {
        // The map stores positions counted from 1, hence the -1 when indexing the pool.
        const auto& cell = view->cells[index - 1];
        EXPECT_EQ(world::cellKey(cell->x, cell->y), key);
        EXPECT_EQ(cell->parts.group->parent(), view->positionsGrpoups.at(cell->y).get());
        EXPECT_GE(cell->x, view->minX);
        EXPECT_LE(cell->y, view->maxY);
    }
}

TEST_F(MapClassTest, AGlideFadesTheFrameAndBringsItBackWhenItStops) {
    openMap();
    dragBy(-60, 0, 3);
    touch("ended", 260, 568);
    EXPECT_TRUE(view->gliding());
    // Read after the finger is up, so any further fall in x comes from the glide and not from the
    // drag.
    const double x = view->mainMap->x;
    loop.advance(clock, 33);
    EXPECT_LT(view->mainMap->x, x);  // it glides on to the left
    loop.advance(clock, 5000);
    EXPECT_FALSE(view->gliding());
    // Once the glide ends the friction must be back at its rest value.
    EXPECT_DOUBLE_EQ(view->drag.glide.friction, world::restFriction);
}

// An army walks its line for minutes: at rest (no touch, no answer) the window shows it at the
// ambient rate, as it shows the town's clouds, not at the full frame rate.
TEST_F(MapClassTest, AnArmyWalkingItsMarchLeavesTheMapAtRestAtTheAmbientRate) {
    openMap();
    call("createMarchResponse",
         json::array({{{"marchId", "77"}, {"marchType", 1}, {"targetType", 1}, {"userId", 57}, {"userName", "Guest"},
                       {"oponentName", "Ivo"}, {"userCellId", world::cellId(1000, 1000)},
                       {"targetCellId", world::cellId(998, 997)}, {"startTime", 0}, {"arrivalTime", 40},
                       {"remainingTime", 30}}}));
    // The march holds its sprite weakly. Locking it keeps the sprite alive for the test, and the
    // assert stops the test before a null pointer is read.
    auto army = view->marches.at("77").army.sprite.lock();
    ASSERT_TRUE(army);
    // The first advance puts the answer well into the past; the second, between the two position
    // readings, measures the walk.
    loop.advance(clock, 2000);
    const double x = army->x, y = army->y;
    loop.advance(clock, 2000);
    // Movement on either axis is enough.
    EXPECT_TRUE(army->x != x || army->y != y) << "the army walks on";
    EXPECT_LT(loop.lastActivityMs(), loop.now() - 1000) << "nothing but ambient motion since the answer";
}

TEST_F(MapClassTest, AJumpNearTheEdgeLeavesTheLayerOutOfRangeUntilTheFingerBringsItBack) {
    openMap();
    view->goToCell(1000, 0);
    const double y = view->mainMap->y;
    // The rest of the test needs a layer that starts beyond its bound, otherwise the distance
    // computed below would not be positive.
    ASSERT_GT(y, view->drag.bounds.maxY);
    dragBy(0, 40, 4);  // further out: nothing moves
    EXPECT_DOUBLE_EQ(view->mainMap->y, y);
    // The cell under the finger handed the drag over at +20; from there the whole travel counts.
    const double over = y - view->drag.bounds.maxY;
    // Example: with the layer 100 beyond its bound, the finger goes from the handover point 588 to
    // 478. That is a travel of -110, which leaves the layer 10 inside the bound.
    touch("moved", 320, 588 - over - 10);
    EXPECT_DOUBLE_EQ(view->mainMap->y, y - over - 10);
    touch("ended", 320, 588 - over - 10);
}

TEST_F(MapClassTest, AnAreaAnswerDrawsAndCachesItsCellsAndPlaceChangesFollow) {
    openMap();
    const std::string area = world::areaId(1000, 1000);
    call("updateAreaWithInfo",
         {{"areaId", area},
          {"cells", {{"1000.1000", {{"objectType", 1}, {"objectName", "Me"}, {"objectLevel", 4}}},
                     {"999.999", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 3}, {"userId", 0}, {"marchId", 0}}}}}});
    // The pool reuses its cells, so this pointer means 1000.1000 only while the window stays put.
    CellClass* castle = view->cellAt("1000.1000");
    EXPECT_FALSE(castle->empty);
    EXPECT_EQ(castle->objectName, "Me(4)");
    EXPECT_FLOAT_EQ(castle->parts.castles.at("1")->alpha, 1);
    // The answer carried no name for this object, so the label comes from its type and id, with
    // the level added.
    EXPECT_EQ(view->cellAt("999.999")->objectName, "Месторождение: дерево(3)");

    // A field removed closes its open information popup.
    call("showCellInfo", {{"x", 999}, {"y", 999}, {"info", {{"id", "1"}, {"level", 3}}}});
    // An assert, because the next line indexes the first popup.
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0]->options.stencil, "ri");
    call("resourcePlaceChange", json::array({{{"type", "d"}, {"x", 999}, {"y", 999}}}));
    EXPECT_FALSE(popups->kept[0]->open);
    EXPECT_TRUE(view->cellAt("999.999")->empty);
    // The cached entry must go along with the drawn one.
    EXPECT_FALSE(view->areasInfo[area].contains("999.999"));

    // A place change for an area never asked about makes no entry: the area is asked for whole later.
    ASSERT_FALSE(view->areasInfo.contains(world::areaId(5, 5))) << view->areasInfo.dump();
    call("npcPlaceChange", json::array({{{"type", "a"}, {"x", 5}, {"y", 5}, {"objectType", 3}, {"objectId", "1"}}}));
    EXPECT_FALSE(view->areasInfo.contains(world::areaId(5, 5)));
    view->goToCell(5, 5);
    const auto all = areaRequests();
    EXPECT_EQ(std::count(all.begin(), all.end(), world::areaId(5, 5)), 1);
}

TEST_F(MapClassTest, ACellShowsOneObjectAndTheCastleLevelFollowsItsUpgrade) {
    openMap();
    const std::string area = world::areaId(1001, 1000);
    json castle = {{"objectType", 1}, {"objectName", "Ivo"}, {"objectLevel", 14}, {"godsHelpFlag", 1}, {"tag", "AB"}};
    json answer = {{"areaId", area}, {"cells", json::object()}};
    answer["cells"]["1001.1000"] = castle;
    call("updateAreaWithInfo", answer);
    CellClass* cell = view->cellAt("1001.1000");
    EXPECT_EQ(cell->objectName, "[AB]Ivo(14)");
    EXPECT_FLOAT_EQ(cell->parts.godsHelpIcon->alpha, 1);
    // Level 14 shows picture "2". The pictures are switched by alpha, so a hidden one stays in the
    // map and can still be looked up.
    EXPECT_FLOAT_EQ(cell->parts.castles.at("2")->alpha, 1);
    // The castle rises from 14 to 15: only the band-3 picture shows.
    view->changeCastleImage({{"level", 15}, {"x", 1001}, {"y", 1000}});
    // The upgrade is written to the cache as well as to the drawn cell.
    EXPECT_EQ(view->areasInfo[area]["1001.1000"]["objectLevel"], 15);
    EXPECT_FLOAT_EQ(cell->parts.castles.at("2")->alpha, 0);
    EXPECT_FLOAT_EQ(cell->parts.castles.at("3")->alpha, 1);
    // Another object drawn on the same cell replaces the castle instead of stacking on it.
    call("resourcePlaceChange", json::array({{{"type", "a"}, {"x", 1001}, {"y", 1000}, {"objectType", 2}, {"objectId", "2"}, {"objectLevel", 1}}}));
    EXPECT_FLOAT_EQ(cell->parts.castles.at("3")->alpha, 0);
    EXPECT_FLOAT_EQ(cell->parts.godsHelpIcon->alpha, 0);
    EXPECT_FLOAT_EQ(cell->parts.resourcesBuildings.at("2")->alpha, 1);
}

TEST_F(MapClassTest, FlagsHealthAndTheGroundUnderObjects) {
    openMap();
    // Alliance id "9" matches only the second cell below, which is what sets its flag apart from
    // the third one's.
    user()["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", "9"}, {"tag", "AB"}};
    const std::string area = world::areaId(1000, 1002);
    call("updateAreaWithInfo",
         {{"areaId", area},
          {"cells", {{"1000.1002", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 1}, {"userId", 57}, {"marchId", 3}}},
                     {"1001.1002", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 1}, {"userId", 8}, {"marchId", 4}, {"allianceId", "9"}}},
                     {"1002.1002", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 1}, {"userId", 8}, {"marchId", 4}}},
                     {"999.1002", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 1}, {"userId", 8}, {"marchId", 4}, {"retrieveMarchFlag", 1}}},
                     {"998.1002", {{"objectType", 3}, {"objectId", "1"}, {"objectLevel", 3}, {"count", 1}}}}}});
    // Joins the keys of all visible flags, so two flags shown at once would give two letters and
    // fail the comparison.
    auto flag = [&](const char* key) {
        std::string shown;
        for (const auto& [colour, image] : view->cellAt(key)->parts.cellObjectFlag)
            if (image->alpha > 0) shown += colour;
        return shown;
    };
    EXPECT_EQ(flag("1000.1002"), "y");
    EXPECT_EQ(flag("1001.1002"), "b");
    EXPECT_EQ(flag("1002.1002"), "r");
    EXPECT_EQ(flag("999.1002"), "");
    CellClass* camp = view->cellAt("998.1002");
    EXPECT_EQ(camp->parts.npcHpText->text(), "2%");  // 1 of 60, rounded up
    EXPECT_EQ(camp->objectName, "Разбойники (3)");
    EXPECT_EQ(camp->currentBackgroundImage, 1);
    call("npcPlaceChange", json::array({{{"type", "d"}, {"x", 998}, {"y", 1002}}}));
    // With the camp gone, the ground returns to the picture the noise gives for these coordinates,
    // in place of the fixed 1 under the camp.
    EXPECT_EQ(camp->currentBackgroundImage, perlinNoise->count(998, 1002));
}

TEST_F(MapClassTest, TapsAskAboutACellAndCellsBeyondTheEdgeOnlyHandDragsOn) {
    openMap();
    CellClass* empty = view->cellAt("1000.1000");
    press(*empty->parts.touchBackground);
    loop.advance(clock, 600);
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0]->options.mainTitle, "[X: 1000, Y: 1000]");
    EXPECT_EQ(popups->kept[0]->options.stencil, "fli");
    // The popup for an empty cell opens without a request to the server.
    EXPECT_TRUE(sent("getCellInfo").empty());

    view->goToCell(1, 1);
    CellClass* outside = view->cellAt("0.1");
    ASSERT_TRUE(outside);
    press(*outside->parts.touchBackground);
    loop.advance(clock, 600);
    // Still the one popup from the first tap, as the list is not cleared in between.
    EXPECT_EQ(popups->kept.size(), 1u);  // no popup for a cell outside 1..2000
    const auto box = outside->parts.touchBackground->contentBounds();
    const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    const double x = view->mainMap->x;
    touch("began", cx, cy);
    // Travel counts from the point where the cell hands the drag over, so this first move of 11
    // triggers the handover and the next one shifts the map.
    touch("moved", cx - 11, cy);
    touch("moved", cx - 40, cy);
    EXPECT_LT(view->mainMap->x, x);  // the drag reached the map
    touch("ended", cx - 40, cy);
}

TEST_F(MapClassTest, ClosingReleasesTheAreasAboveZero) {
    openMap();
    // Around this corner the window also covers areas beyond the edge, whose ids are not above
    // zero; closing must leave those out.
    view->goToCell(1, 1);
    view->close();
    const json areas = last("closeGlobalMap").body["areas"];
    for (const auto& area : areas) EXPECT_GT(std::stoi(area.get<std::string>()), 0);
    // Area "1" has to be in the list; the loop above would pass on an empty one.
    EXPECT_FALSE(std::find(areas.begin(), areas.end(), json("1")) == areas.end());
}

TEST(MapPicturesTest, ServerNamesLeaveNoPathAndARefusalIsReported) {
    EXPECT_EQ(mapart::pictureFrom("test", "images/popup/avatars/", "12"), "images/popup/avatars/12.png");
    // The function adds the folder and the extension itself, so a name bringing its own slash or
    // dot is refused.
    for (const char* bad : {"../../etc/passwd", "a/b", "", "x.png"})
        EXPECT_FALSE(mapart::pictureFrom("test", "images/popup/avatars/", bad)) << bad;
}

}  // namespace
}  // namespace client::testing
