/*
 * Drives the tutorial's map through its port: opening it on a castle with a field beside it,
 * dragging to uncached areas, drawing and re-timing marches, tapping an army, and closing it
 * through the port or by suspending. The fixture installs the map and a player with id 57; a test
 * then opens the map, feeds it port calls or server answers through call(), and checks cells,
 * cache, requests and transitions. The screenshot tests run the same fixture at two screen sizes.
 */
#include <algorithm>
#include <set>

#include "MapFixture.h"
#include "client/map/InstallMap.h"
#include "client/map/TutorialMapClass.h"
#include "client/ports/Tutorial.h"
#include "client/ports/TutorialMap.h"
#include "client/shell/Lifecycle.h"
#include "engine/display/Stage.h"

namespace client::testing {
namespace {

// The tutorial engine as it stands towards its map: the type-9 answers forwarded to the port.
struct ForwardingTutorial : Tutorial {
    int phases = 0;
    void startNewPhase() override { ++phases; }
    int phase() override { return 17; }
    void setPhase(int) override {}
    void mapCreateMarchResponse(const json& march) override {
        // The march arrives as const, so the port gets a local copy, and nothing done to that copy
        // reaches the caller's json.
        json copy = march;
        services().port<TutorialMap>().createMarchResponse(copy);
    }
    void mapCheckMarchEndResponse(const json& change) override {
        services().port<TutorialMap>().checkMarchEndResponse(change);
    }
};

class TutorialMapTest : public MapFixture {
protected:
    explicit TutorialMapTest(double width = 640, double height = 1136) : MapFixture(width, height) {}
    void SetUp() override {
        MapFixture::SetUp();
        installMap();
        user()["login"] = "Guest";
        // The same id as in tutorialMarch(), which makes that march the player's own; the tap test
        // uses 8 for a foreign one.
        USER->userId = 57;
    }
    void TearDown() override {
        // The map goes while the fixture's services still stand. The tutorial double is then put
        // back, because one test replaces it with a ForwardingTutorial that must not stay
        // installed after it.
        services().port<TutorialMap>().remove();
        services().install<Tutorial>(doubles.tutorial);
        MapFixture::TearDown();
    }
    TutorialMap& port() { return services().port<TutorialMap>(); }
    std::shared_ptr<TutorialMapClass> openTutorialMap(long long x = 1000, long long y = 1000) {
        // The castle has to be in the user data before create(), since the map places its castle
        // and field by it. The returned shared pointer is a second owner, so a test can still look
        // at the map object after the port has dropped it.
        user()["castle"] = {{"X", x}, {"Y", y}};
        EXPECT_TRUE(port().create());
        return tutorialMap;
    }
    // The tutorial march from the castle at 1000, 1000 to its field, stored as the answers store it.
    json tutorialMarch(int remaining = 40) {
        // The target 999, 998 is the cell the field rule gives for a castle at 1000, 1000: one
        // column left and two rows up.
        return {{"marchId", "91"}, {"marchType", 9}, {"targetType", 9}, {"userId", 57}, {"userName", "Guest"},
                {"userCellId", world::cellId(1000, 1000)}, {"targetCellId", world::cellId(999, 998)},
                {"startTime", 0}, {"arrivalTime", 40}, {"remainingTime", remaining}};
    }
    // Cells showing something, by key.
    std::set<std::string> drawnCells(MapClass& map) {
        std::set<std::string> drawn;
        // The indices kept by coordinate start at 1 while cells starts at 0, hence index - 1.
        for (const auto& [key, index] : map.allCellsByCoordinat)
            if (!map.cells[index - 1]->empty) drawn.insert(key);
        return drawn;
    }
};

TEST(TutorialFieldRule, BesideTheCastleOneCellUpAndBelowItNearTheTopEdge) {
    struct Case {
        long long castleX, castleY, fieldX, fieldY;
    };
    // Normally the field is one column left and two rows up: 5, 10 gives 4, 8. In column 1 there
    // is no column to the left, so the row moves by four instead: 1, 10 gives 1, 6. Where going up
    // would fall below row 1, the same distance is taken downwards: 5, 2 gives 4, 4 and 1, 4 gives
    // 1, 8, while 5, 3 can still go up to 4, 1.
    const std::vector<Case> cases = {
        {5, 10, 4, 8},  {5, 3, 4, 1},   {5, 2, 4, 4},         {1, 10, 1, 6},
        {1, 4, 1, 8},   {1, 5, 1, 1},   {2000, 2000, 1999, 1998}, {2, 1, 1, 3},
    };
    for (const Case& c : cases) {
        const auto [x, y] = world::tutorialFieldCell(c.castleX, c.castleY);
        EXPECT_EQ(x, c.fieldX) << c.castleX << "," << c.castleY;
        EXPECT_EQ(y, c.fieldY) << c.castleX << "," << c.castleY;
    }
}

TEST_F(TutorialMapTest, TheFirstWindowAsksNothingAndShowsOnlyTheCastleAndTheField) {
    json& marches = user()["marches"];
    marches["5"] = tutorialMarch();
    marches["5"]["marchId"] = "5";
    marches["5"]["marchType"] = 1;  // a march that already runs is not drawn here
    auto view = openTutorialMap(5, 10);
    ASSERT_TRUE(view);
    // Opening fills the cache by itself, with an entry for each area in the window, so there is
    // nothing to ask the server for.
    EXPECT_TRUE(sent("getAreasInfo").empty());
    EXPECT_TRUE(view->marches.empty());
    EXPECT_EQ(view->tutorialResourceX, 4);
    EXPECT_EQ(view->tutorialResourceY, 8);
    EXPECT_EQ(port().fieldCell(), std::make_pair(4, 8));
    EXPECT_EQ(drawnCells(*view), (std::set<std::string>{"5.10", "4.8"}));
    EXPECT_EQ(view->cellAt("5.10")->objectName, "Guest(1)");
    EXPECT_EQ(view->cellAt("4.8")->objectType, 2);
    EXPECT_EQ(view->npcSheets.size(), 1u);
    // The cache: an entry for every area of the window, the two records and nothing else.
    std::set<std::string> areas;
    for (const auto& [key, index] : view->allCellsByCoordinat) areas.insert(view->cells[index - 1]->areaId);
    size_t records = 0;
    for (const auto& [area, entry] : view->areasInfo.items()) {
        EXPECT_TRUE(areas.count(area)) << area;
        records += entry.size();
    }
    // The loop above shows that no cached area lies outside the window; equal sizes then show that
    // no area of the window lacks its entry, even when that entry is empty.
    EXPECT_EQ(areas.size(), view->areasInfo.size());
    EXPECT_EQ(records, 2u);
    EXPECT_EQ(view->areasInfo[world::areaId(4, 8)]["4.8"], view->fieldRecord);
    // The record keeps the bare login, while the cell shows Guest(1): the suffix belongs to the
    // drawn name and is not stored.
    EXPECT_EQ(view->areasInfo[world::areaId(5, 10)]["5.10"]["objectName"], "Guest");
    EXPECT_EQ(port().fieldAreaId(), world::areaId(4, 8));
    // Behind the header in layer 0; the field's picture is found by name and is the port's.
    EXPECT_EQ(view->mainMap->parent()->children().front().get(), view->mainMap.get());
    auto named = stage->root().findAllByName("tutorialResourceField");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(port().fieldPicture().is(named[0].get()));
    // Only one map at a time.
    EXPECT_TRUE(port().create());
    // The second create() also reports success, but it keeps the map that is already open instead
    // of building another.
    EXPECT_EQ(tutorialMap, view);
}

TEST_F(TutorialMapTest, ADragAsksAnUncachedAreaOnceAndTheFieldComesBackWithItsName) {
    auto view = openTutorialMap();
    const std::string fieldKey = world::cellKey(view->tutorialResourceX, view->tutorialResourceY);
    // Each drag is released and followed by three seconds of loop time, so that the glide after it
    // can run before the next drag starts.
    for (int i = 0; i < 6; ++i) {
        dragBy(-300, -150);
        touch("ended", 20, 418);
        loop.advance(clock, 3000);
    }
    const auto asked = areaRequests();
    ASSERT_FALSE(asked.empty());
    // A set as large as the list means that no area was asked for twice, even though the drags
    // keep moving the window.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size());
    // The asked areas have a cache entry although no answer has been taken in. Cached areas are
    // not asked for again, as the unchanged request list after the way back shows.
    for (const auto& area : asked) EXPECT_TRUE(view->areasInfo.contains(area));
    // The answer is the world map's: nothing here changes.
    const std::string far = asked.back();
    call("updateAreaWithInfo", {{"areaId", far}, {"cells", {{"1003.1010", {{"objectType", 1}, {"objectName", "Ivo"}}}}}});
    EXPECT_TRUE(view->areasInfo[far].empty());
    // The castle and the field may or may not be inside the window here, so each adds 0 or 1 to
    // the expected size. Any other drawn cell would make the left side larger.
    EXPECT_EQ(drawnCells(*view).size(), 0u + drawnCells(*view).count("1000.1000") + drawnCells(*view).count(fieldKey));
    for (int i = 0; i < 6; ++i) {
        dragBy(300, 150);
        touch("ended", 620, 718);
        loop.advance(clock, 3000);
    }
    view->goToCell(1000, 1000);  // what is left of the way back
    EXPECT_EQ(drawnCells(*view), (std::set<std::string>{"1000.1000", fieldKey}));
    EXPECT_EQ(areaRequests(), asked);
    auto named = stage->root().findAllByName("tutorialResourceField");
    // After the way out and back there must be one picture with this name, and the port must point
    // to that one; a leftover from before would show up as a second match.
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(port().fieldPicture().is(named[0].get()));
}

TEST_F(TutorialMapTest, AMarchIsDrawnWithEdgeCapsAndItsArmyByTheTargetType) {
    auto view = openTutorialMap();
    struct Case {
        int marchType, targetType;
        const char* sheet;
    };
    // The sheet follows the target type and not the march type: 9/9 and 3/9 both give march1.png,
    // while 9/5 gives march5.png.
    const std::vector<Case> cases = {
        {9, 9, "images/map/march1.png"}, {3, 9, "images/map/march1.png"}, {1, 3, "images/map/march3.png"},
        {9, 5, "images/map/march5.png"}, {9, 6, "images/map/march6.png"}, {9, 8, "images/map/march8.png"},
    };
    int id = 100;
    for (const Case& c : cases) {
        json march = tutorialMarch();
        // Each case gets its own id, 101 to 106, so that no march takes the place of an earlier
        // one.
        march["marchId"] = std::to_string(++id);
        march["marchType"] = c.marchType;
        march["targetType"] = c.targetType;
        user()["marches"][std::to_string(id)] = march;
        port().createMarchResponse(march);
        const auto& drawn = view->marches.at(std::to_string(id));
        EXPECT_EQ(drawn.army.sprite->sheet()->source().path, c.sheet) << c.marchType << "/" << c.targetType;
        EXPECT_EQ(drawn.startCap->source().path, "images/map/mineEdge.png");
        EXPECT_EQ(drawn.endCap->source().path, "images/map/mineEdge.png");
        EXPECT_FLOAT_EQ(drawn.endCap->xScale, 1);  // not mirrored
        EXPECT_TRUE(drawn.army.userName.empty());   // nothing for a march popup
    }
}

TEST_F(TutorialMapTest, ATapOnAnArmyShowsItsLineAndOpensNoPopup) {
    auto view = openTutorialMap();
    json foreign = tutorialMarch();
    foreign["userId"] = 8;  // not stored: drawn without its middle
    port().createMarchResponse(foreign);
    auto& drawn = view->marches.at("91");
    ASSERT_FLOAT_EQ(drawn.middle->alpha, 0);
    // Both touch phases go to the same point, the middle of the army's picture, so this counts as
    // a tap and not as a drag of the map.
    const auto army = drawn.army.sprite->contentBounds().centre();
    touch("began", army.x, army.y);
    touch("ended", army.x, army.y);
    EXPECT_FLOAT_EQ(drawn.middle->alpha, 1);
    EXPECT_TRUE(popups->kept.empty());
    EXPECT_FALSE(view->marchArmyPopup);
}

TEST_F(TutorialMapTest, RemovingStopsTheArmyTheGlideAndThePopupsBeforeTheSpritesGo) {
    auto view = openTutorialMap();
    user()["marches"]["91"] = tutorialMarch();
    port().createMarchResponse(user()["marches"]["91"]);
    json info = {{"x", view->tutorialResourceX}, {"y", view->tutorialResourceY}, {"k", 1}, {"bgAlpha", 0},
                 {"info", {{"marchId", 0}, {"userId", 0}, {"value", 100}, {"level", 1}, {"id", "1"}}}};
    port().showCellInfo(info);
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0]->options.stencil, "ri");
    // A glide and the army's transition must both be running before the close, which the two
    // asserts below make sure of; without them the checks for stopped movement would show nothing.
    dragBy(-60, 0, 3);
    touch("ended", 260, 568);
    ASSERT_TRUE(view->gliding());
    ASSERT_GT(loop.transitions().count(), 0u);
    // Held weakly, so that the test does not keep the army alive itself. Afterwards the sprite may
    // be either gone or merely marked as removed.
    std::weak_ptr<engine::DisplayObject> army = view->marches.at("91").army.sprite.lock();

    port().closeAndRemove();
    EXPECT_FALSE(port().exists());
    EXPECT_FALSE(tutorialMap);
    EXPECT_FALSE(popups->kept[0]->open);
    EXPECT_FALSE(view->gliding());
    EXPECT_EQ(loop.transitions().count(), 0u);
    ASSERT_EQ(sent("closeGlobalMap").size(), 1u);
    EXPECT_FALSE(sent("closeGlobalMap")[0]->body["areas"].empty());
    // If the map group is gone, both readings are 0. If it is still there, it must not move during
    // the 30 frames and five seconds that follow, as it would under a glide left running.
    const double x = view->mainMap ? view->mainMap->x : 0;
    frames(30);
    loop.advance(clock, 5000);
    EXPECT_EQ(view->mainMap ? view->mainMap->x : 0, x);
    EXPECT_TRUE(army.expired() || army.lock()->isRemoved());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialMapTest, TheTearDownRemovesTheTutorialMapWithTheWorldMapAndSendsNothing) {
    // The world map is opened as well, so that suspending has two maps to take down.
    openMap();
    auto view = openTutorialMap();
    user()["marches"]["91"] = tutorialMarch();
    port().createMarchResponse(user()["marches"]["91"]);
    lifecycle::onSuspend();
    EXPECT_FALSE(tutorialMap);
    EXPECT_FALSE(port().exists());
    EXPECT_FALSE(client::map);
    EXPECT_TRUE(view->isRemoved());
    EXPECT_EQ(loop.transitions().count(), 0u);
    // Closing through the port sends closeGlobalMap, as the previous test shows; suspending takes
    // the map down without that request.
    EXPECT_TRUE(sent("closeGlobalMap").empty());
    // The local view hides the fixture's member of the same name, so this-> is needed to let go of
    // the world map's handle.
    this->view.reset();
}

TEST_F(TutorialMapTest, OnlyTheTutorialMarchsAnswersReachTheTutorialMap) {
    auto tutorial = std::make_shared<ForwardingTutorial>();
    // March answers reach the map by way of the installed Tutorial, so the forwarding one must be
    // in place before any of them arrives.
    services().install<Tutorial>(tutorial);
    auto view = openTutorialMap();
    call("createMarchResponse", json::array({tutorialMarch(40)}));
    ASSERT_TRUE(view->marches.count("91"));
    // Locked here so that the sprite can still be asked whether it was removed once its march has
    // left view->marches.
    auto sprite = view->marches.at("91").army.sprite.lock();
    // A copy, because re-timing puts another move into the same march and the two are compared
    // below.
    const auto firstMove = view->marches.at("91").move;
    ASSERT_TRUE(firstMove);

    // The speed-up item re-times it: the army goes on from where it stands, with 20 s left.
    loop.advance(clock, 10000);
    call("restartProgress", {{"typeOfProgress", "3"}, {"params", {{"id", 91}, {"value", 20}}}});
    const auto retimed = view->marches.at("91").move;
    ASSERT_TRUE(retimed);
    EXPECT_NE(*retimed, *firstMove);
    const auto& drawn = view->marches.at("91").army;
    // These 20.1 s cover the 20 s left with a little to spare. On the first timing the army would
    // still be 9.9 s short of its end point: 40 - 10 - 20.1.
    loop.advance(clock, 20100);
    EXPECT_NEAR(sprite->x, drawn.endX, 0.5);
    EXPECT_NEAR(sprite->y, drawn.endY, 0.5);

    // What belongs to the world map changes nothing here.
    const json cache = view->areasInfo;
    // Copies of the cache and of the drawn cells, compared after all the answers below. Those aim
    // at the castle's and the field's own cells and at a new neighbour, 1001, 1001, so a change
    // that got through would show in one of the two.
    const std::set<std::string> cells = drawnCells(*view);
    call("updateAreaWithInfo", {{"areaId", world::areaId(1000, 1000)},
                                {"cells", {{"1001.1001", {{"objectType", 1}, {"objectName", "Ivo"}}}}}});
    call("showCellInfo", {{"x", 999}, {"y", 998}, {"info", {{"id", "1"}, {"level", 1}}}});
    call("resourcePlaceChange", json::array({{{"type", "d"}, {"x", 999}, {"y", 998}}}));
    call("castlePlaceChange", json::array({{{"type", "d"}, {"x", 1000}, {"y", 1000}, {"areaId", world::areaId(1000, 1000)}}}));
    call("updateCellObject", json::array({{{"x", 1000}, {"y", 1000}, {"areaId", world::areaId(1000, 1000)}, {"shieldFlag", 1}}}));
    // The answer names march 91, which is on the map, so an unchanged move means that the answer
    // was ignored and not that its march was not found.
    const auto beforeAccelerate = view->marches.at("91").move;
    call("accelerateMarchResponse", {{"91", {{"marchId", "91"}, {"remainingTime", 1}, {"userId", 57}}}});
    EXPECT_EQ(view->marches.at("91").move, beforeAccelerate);
    EXPECT_EQ(view->areasInfo, cache);
    EXPECT_EQ(drawnCells(*view), cells);
    EXPECT_TRUE(popups->kept.empty());

    // Turned home, then ended: its line and army go.
    call("checkMarchEndResponse", {{"marchId", "91"}, {"retrieveMarchFlag", 1}, {"remainingTime", 5}});
    // Turning home only sets the flag and keeps the march in the list; it takes the later answer
    // with removeMarchFlag to drop it.
    EXPECT_TRUE(view->marches.at("91").army.retrieveMarchFlag);
    call("checkMarchEndResponse", {{"marchId", "91"}, {"removeMarchFlag", 1}});
    EXPECT_FALSE(view->marches.count("91"));
    EXPECT_TRUE(sprite->isRemoved());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Whole numbers, because the size becomes part of the test name: std::to_string turns 640 and 1136
// into 640x1136, while a double would bring in a dot, which GoogleTest does not allow in names.
struct ScreenSize {
    int width, height;
};

class TutorialMapScreenshotTest : public TutorialMapTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The base fixture takes the screen size in its constructor, so the parameter has to be passed
    // on here and not in SetUp().
    TutorialMapScreenshotTest() : TutorialMapTest(GetParam().width, GetParam().height) {}
};

TEST_P(TutorialMapScreenshotTest, TheCastleAndTheFieldThenTheTutorialMarch) {
    auto view = openTutorialMap();
    ASSERT_TRUE(view);
    screenshot("tutorial-map-rest");
    user()["marches"]["91"] = tutorialMarch();
    port().createMarchResponse(user()["marches"]["91"]);
    // Eight of the march's 40 seconds, so the picture shows the army under way, a fifth of the
    // time gone.
    loop.advance(clock, 8000);
    screenshot("tutorial-map-march");
    // The field stands a cell left of the castle: its picture may reach past the left edge, its
    // middle (where the tutorial points) is on the screen.
    const auto field = port().fieldPicture()->contentBounds().centre();
    EXPECT_GT(field.x, 0);
    EXPECT_LT(field.x, GetParam().width);
    EXPECT_GT(field.y, 0);
    EXPECT_LT(field.y, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialMapScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
