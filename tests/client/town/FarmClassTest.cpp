#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/hud/HeaderClass.h"
#include "client/town/FarmClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

engine::Point centreOf(const engine::DisplayObject& object) {
    const auto box = object.contentBounds();
    return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

// The shipped game data's town, with the castle and sawmill built, the quarry in its first
// construction and every other place empty.
class FarmClassTest : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        user()["farm"]["buildings"] = {
            {"101", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "101"}}},
            {"102", {{"buildingId", 2}, {"level", "1"}, {"userBuildingId", "102"}}},
            {"103", {{"buildingId", "3"}, {"level", 0}, {"userBuildingId", "103"}, {"inBuildFlag", true}}}};
        farm = FarmClass::create();
        ASSERT_TRUE(farm);
        farmManager = farm;
    }
    void TearDown() override {
        farm->remove();
        farmManager.reset();
        TownFixture::TearDown();
    }
    // A point on the town's background, clear of every place.
    static constexpr double freeX = 320, freeY = 540;
    std::shared_ptr<FarmClass> farm;
};

TEST_F(FarmClassTest, PlacesAreDrawnFromTheRecordsInDrawingOrderWithTheCastleOnTop) {
    std::vector<std::string> order;
    for (const auto& child : farm->slideGroup->children())
        for (const auto& [id, place] : farm->buildings)
            if (child == place->group.lock()) order.push_back(id);
    EXPECT_THAT(order, ElementsAre("10", "14", "3", "4", "2", "5", "8", "9", "13", "15", "16", "12", "7", "11", "6", "1"));
    EXPECT_LT(farm->slideGroup->indexOf(farm->farmRightBg.get()), farm->slideGroup->indexOf(farm->buildings["10"]->group.get()));
    EXPECT_GT(farm->slideGroup->indexOf(farm->cloudsGroup.get()), farm->slideGroup->indexOf(farm->buildings["1"]->group.get()));

    EXPECT_TRUE(farm->buildings["1"]->buildImage);
    EXPECT_EQ(farm->buildings["1"]->captionLevel->text(), "2");
    EXPECT_TRUE(farm->buildings["2"]->buildImage);
    EXPECT_TRUE(farm->buildings["3"]->constructionImage);
    EXPECT_EQ(farm->buildings["3"]->captionLevel->text(), "0");
    EXPECT_TRUE(farm->buildings["3"]->hammer);
    EXPECT_TRUE(farm->buildings["5"]->slotImage);
    EXPECT_FALSE(farm->buildings["5"]->captionLevel);
    EXPECT_EQ(farm->buildings["10"]->wallAreas.size(), 0u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FarmClassTest, ADragStepThatWouldReachABoundIsDroppedWholeAndTheLayersFollow) {
    ASSERT_EQ(farm->slideGroup->x, 0);  // the castle lies near the left edge
    touch("began", freeX, freeY);
    touch("moved", freeX + 10, freeY);  // would pass 0
    EXPECT_EQ(farm->slideGroup->x, 0);
    touch("moved", freeX - 20, freeY);  // measured from where the last applied step left the finger
    EXPECT_EQ(farm->slideGroup->x, -20);
    touch("moved", freeX - 70, freeY);
    EXPECT_EQ(farm->slideGroup->x, -70);
    EXPECT_DOUBLE_EQ(farm->backBg.image->x, -70 * farm->backBg.speed);
    EXPECT_DOUBLE_EQ(farm->flyIslands.image->x, -70 * farm->flyIslands.speed);
    touch("moved", freeX - 70, freeY + 60);  // down past the top bound
    EXPECT_EQ(farm->slideGroup->y, 0);
    touch("moved", freeX - 70, freeY - 40);
    EXPECT_EQ(farm->slideGroup->y, -40);
    touch("ended", freeX - 70, freeY - 40);
    EXPECT_GT(farm->backBg.speed, 0);
    EXPECT_LT(farm->backBg.speed, 1);
}

TEST_F(FarmClassTest, AFlickGlidesOnWithFrictionUntilItStopsAndATapDoesNot) {
    touch("began", freeX, freeY);
    frames(1);
    touch("moved", freeX - 30, freeY);
    frames(1);
    touch("ended", freeX - 30, freeY);
    EXPECT_FALSE(farm->tracking());
    ASSERT_TRUE(farm->gliding());
    const double released = farm->slideGroup->x;
    const double releaseSpeed = farm->motion.velocityX;
    EXPECT_LT(releaseSpeed, 0);
    frames(1);
    EXPECT_LT(farm->slideGroup->x, released);
    EXPECT_DOUBLE_EQ(farm->motion.velocityX, releaseSpeed * 0.85);
    frames(1);
    EXPECT_DOUBLE_EQ(farm->motion.velocityX, releaseSpeed * 0.85 * 0.85);
    frames(60);
    EXPECT_FALSE(farm->gliding());
    const double rest = farm->slideGroup->x;
    frames(5);
    EXPECT_EQ(farm->slideGroup->x, rest);

    touch("began", freeX, freeY);
    frames(2);
    touch("ended", freeX, freeY);
    frames(3);
    EXPECT_EQ(farm->slideGroup->x, rest);
    EXPECT_FALSE(farm->gliding());
}

TEST_F(FarmClassTest, RemovingTheTownMidDragLeavesNoFrameWorkBehind) {
    touch("began", freeX, freeY);
    frames(1);
    touch("moved", freeX - 30, freeY);
    ASSERT_TRUE(farm->tracking());
    farm->remove();
    EXPECT_FALSE(farm->tracking());
    frames(3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FarmClassTest, AFingerMovingTenPixelsStillTapsAndElevenHandsTheDragToTheTown) {
    struct Case {
        const char* place;
        double dx, dy;
        bool opens;
        const char* last = "ended";  // how the touch ends
    };
    const Case cases[] = {{"1", 10, 0, true},  {"1", 0, -10, true}, {"1", 11, 0, false}, {"1", 0, 11, false},
                          {"15", 0, 0, false}, {"1", 0, 0, false, "cancelled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " moved " + std::to_string(c.dx) + "," + std::to_string(c.dy) + " " + c.last);
        doubles.navigation->calls.clear();
        auto& place = *farm->buildings[c.place];
        const auto at = centreOf(place.buildImage ? *place.buildImage : *place.slotImage);
        touch("began", at.x, at.y);
        touch("moved", at.x + c.dx, at.y + c.dy);
        touch(c.last, at.x + c.dx, at.y + c.dy);
        if (c.opens)
            EXPECT_THAT(doubles.navigation->calls,
                        ElementsAre(R"(openMenu buildingMenu1 {"id":"1","level":"2","userBuildingId":"101"})"));
        else
            EXPECT_TRUE(doubles.navigation->calls.empty());
        EXPECT_FALSE(place.focus);
        EXPECT_FALSE(stage->input().focus(0)) << "the touch is bound to nothing afterwards";
    }
}

// The shipped game data puts the wall where its eight touch areas lie: each area's centre is on the
// wall's picture, a tap there opens the wall's menu, the picture itself takes none, and a redraw
// after an upgrade leaves eight areas again.
TEST_F(FarmClassTest, TheBuiltWallAnswersOnItsEightAreasWhereItsPictureIs) {
    user()["farm"]["buildings"]["110"] = {{"buildingId", "10"}, {"level", 1}, {"userBuildingId", "110"}};
    auto& wall = *farm->buildings["10"];
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        wall.buildBuilding({{"level", level}, {"userBuildingId", "110"}});
        ASSERT_TRUE(wall.buildImage);
        ASSERT_EQ(wall.wallAreas.size(), 8u);
        for (size_t k = 0; k < wall.wallAreas.size(); ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(wall.wallAreas[k]);
            const auto picture = wall.buildImage->contentBounds();
            const auto at = centreOf(*wall.wallAreas[k]);
            EXPECT_GE(at.x, picture.xMin);
            EXPECT_LE(at.x, picture.xMax);
            EXPECT_GE(at.y, picture.yMin);
            EXPECT_LE(at.y, picture.yMax);
            // Slide the town so the area is on screen, then tap it.
            farm->slideGroup->x = 320 - (at.x - farm->slideGroup->x);
            farm->slideGroup->y = 568 - (at.y - farm->slideGroup->y);
            const auto shown = centreOf(*wall.wallAreas[k]);
            doubles.navigation->calls.clear();
            touch("began", shown.x, shown.y);
            touch("ended", shown.x, shown.y);
            EXPECT_THAT(doubles.navigation->calls, ElementsAre(::testing::StartsWith("openMenu buildingMenu10 ")));
        }
    }
    EXPECT_FALSE(wall.buildImage->hasTouchListeners()) << "the picture itself takes no taps";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FarmClassTest, UpgradeAndTopLevelMarksFollowTheNeedsAndTheGoldMineHasNone) {
    for (const char* id : {"1", "2", "3", "4", "5", "6"}) user()["resources"][id]["value"] = 1e6;
    user()["queuesRange"][DATA["queuesRange"]["1"]["queueName"].get<std::string>()] = 1;
    user()["farm"]["buildings"]["115"] = {{"buildingId", "15"}, {"level", 1}, {"userBuildingId", "115"}};
    farm->buildings["15"]->buildBuilding({{"level", 1}, {"userBuildingId", "115"}});
    const std::string top = std::to_string(DATA["buildings"]["2"]["levels"].size());
    farm->buildings["2"]->buildBuilding({{"level", top}, {"userBuildingId", "102"}});
    farm->checkBuildingUpdateAnchors();
    struct Case {
        const char* place;
        double upgrade, topLevel;
    };
    for (const Case& c : {Case{"1", 1, 0}, Case{"2", 0, 1}, Case{"15", 0, 0}}) {
        SCOPED_TRACE(c.place);
        auto& place = *farm->buildings[c.place];
        ASSERT_TRUE(place.updateBuildingAnchor && place.maxLevelBuildingAnchor);
        EXPECT_EQ(place.updateBuildingAnchor->alpha, c.upgrade);
        EXPECT_EQ(place.maxLevelBuildingAnchor->alpha, c.topLevel);
    }
    user()["queuesRange"][DATA["queuesRange"]["1"]["queueName"].get<std::string>()] = 0;
    farm->checkBuildingUpdateAnchors();
    EXPECT_EQ(farm->buildings["1"]->updateBuildingAnchor->alpha, 0) << "no free construction slot";
}

// The arrow points at the current quest's building only while no process of the quest's kind runs:
// category 1 waits for constructions, 2 for training, 3 for crafting, 8 for research.
TEST_F(FarmClassTest, TheQuestArrowWaitsForTheProcessKindOfItsCategory) {
    struct Case {
        const char* category;
        const char* busyType;  // a running process of this type hides the arrow
    };
    for (const Case& c : {Case{"1", "1"}, Case{"2", "2"}, Case{"3", "7"}, Case{"8", "4"}}) {
        SCOPED_TRACE(c.category);
        DATA["empireQuests"]["questsOrder"] = {{"1", {{"categoryId", c.category}, {"id", "900"}}}};
        DATA["empireQuests"]["quests"][c.category]["900"]["order"] = 1;
        DATA["empireQuests"]["questsTargets"]["900"]["data"]["buildingId"] = "2";
        user()["empireQuests"] = json::object();
        user().erase("tutorialFlag");
        doubles.panel->running.clear();
        farm->showBuildingQuestsHelperArrow();
        EXPECT_EQ(farm->questsHelperArrow->alpha, 1);
        doubles.panel->running[c.busyType] = 1;
        farm->showBuildingQuestsHelperArrow();
        EXPECT_EQ(farm->questsHelperArrow->alpha, 0);
    }
    // The arrow bounces by itself: the window shows it at the ambient rate, not the full one.
    doubles.panel->running.clear();
    farm->showBuildingQuestsHelperArrow();
    const double restY = farm->questsHelperArrow->y;
    const int64_t activity = loop.lastActivityMs();
    loop.advance(clock, 300);
    EXPECT_LT(farm->questsHelperArrow->y, restY);
    EXPECT_EQ(loop.lastActivityMs(), activity);

    DATA["empireQuests"]["questsOrder"]["1"]["categoryId"] = "5";  // a kind the arrow does not wait for
    doubles.panel->running.clear();
    farm->showBuildingQuestsHelperArrow();
    EXPECT_EQ(farm->questsHelperArrow->alpha, 0);
}

// The header sets the marks when the records may have changed (an answer, a touch, a second of the
// game clock), not on every frame between, and they are right after each of those.
TEST_F(FarmClassTest, TheHeaderSetsTheMarksWhenTheRecordsChangeAndNotOnEveryFrame) {
    user()["queuesRange"]["buildingsQueue"] = 1;  // resources: 100 each, the castle's next level asks 600
    auto header = HeaderClass::create();
    ASSERT_TRUE(header);
    auto& castle = *farm->buildings["1"];
    auto& quarry = *farm->buildings["3"];
    auto& sawmill = *farm->buildings["2"];
    const auto marks = [](const BuildingClass& place) {
        return std::pair<double, double>(place.updateBuildingAnchor->alpha, place.maxLevelBuildingAnchor->alpha);
    };
    // Just past a second of the game clock, so what follows happens inside one second.
    for (auto serial = loop.changeSerial(), steps = 0ul; loop.changeSerial() == serial && steps < 110; ++steps)
        loop.advance(clock, 10);
    loop.advance(clock, 34);
    EXPECT_EQ(marks(castle), std::pair(0.0, 0.0));

    const auto serial = loop.changeSerial();
    castle.updateBuildingAnchor->alpha = 0.5;
    loop.advance(clock, 340);
    ASSERT_EQ(loop.changeSerial(), serial) << "nothing changed the records";
    EXPECT_EQ(castle.updateBuildingAnchor->alpha, 0.5) << "ten frames set the marks again";

    // Answers: the quarry's construction ends, the sawmill rises to its top level.
    const auto answerWith = [&](const char* handler, json p) {
        answer(last("auth"), json{{"f", handler}, {"p", std::move(p)}});
        loop.advance(clock, 34);
    };
    for (const char* id : {"1", "2", "3"}) user()["resources"][id]["value"] = 500;
    answerWith("buildUpgradeBuildingResponse", {{"buildingId", 3}, {"level", 1}, {"userBuildingId", 103}, {"slotId", 3}});
    EXPECT_EQ(marks(quarry), std::pair(1.0, 0.0)) << "the quarry's level 2 asks 400";
    EXPECT_EQ(marks(castle), std::pair(0.0, 0.0));
    const std::string top = std::to_string(DATA["buildings"]["2"]["levels"].size());
    answerWith("buildUpgradeBuildingResponse", {{"buildingId", 2}, {"level", top}, {"userBuildingId", 102}, {"slotId", 2}});
    EXPECT_EQ(marks(sawmill), std::pair(0.0, 1.0));

    // A touch: whatever it spent shows on the next frame.
    for (const char* id : {"1", "2", "3"}) user()["resources"][id]["value"] = 0;
    touch("began", freeX, freeY);
    touch("ended", freeX, freeY);
    loop.advance(clock, 34);
    EXPECT_EQ(marks(quarry), std::pair(0.0, 0.0));

    // Resources that grow show within the game clock's second.
    for (const char* id : {"1", "2", "3"}) user()["resources"][id]["value"] = 1e6;
    loop.advance(clock, 1000);
    EXPECT_EQ(marks(castle), std::pair(1.0, 0.0));
    EXPECT_EQ(marks(quarry), std::pair(1.0, 0.0));
    header->remove();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FarmClassTest, ConstructionAnswersRedrawThePlaceAndAQuestStartCentresOnIt) {
    client::DATA["comeFromQuest"] = true;
    json p = {{"buildingId", 8}, {"level", "0"}, {"userBuildingId", 108}, {"endBuiltClient", 30}, {"inBuildFlag", true}};
    network->responses.call("startBuildUpgradeBuildingResponse", p);
    auto& barracks = *farm->buildings["8"];
    EXPECT_TRUE(barracks.constructionImage);
    EXPECT_FALSE(barracks.slotImage);
    EXPECT_EQ(user()["farm"]["buildings"]["108"]["buildingId"], "8");
    EXPECT_EQ(user()["farm"]["buildings"]["108"]["level"], 0);
    EXPECT_LT(farm->slideGroup->x, 0);  // centred on the barracks at the right

    json finished = {{"buildingId", 8}, {"level", 1}, {"userBuildingId", 108}, {"slotId", 8}};
    network->responses.call("buildUpgradeBuildingResponse", finished);
    EXPECT_TRUE(barracks.buildImage);
    EXPECT_FALSE(barracks.constructionImage);
    EXPECT_EQ(barracks.captionLevel->text(), "1");
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

TEST_F(FarmClassTest, HintMarksFollowResearchAndWoundedUnits) {
    // One research level with no needs: available and affordable, until the player has it.
    DATA["researches"] = {{"1", {{"7", {{"1", {{"needResources", json::object()}}}}}}}};
    user()["farm"]["buildings"]["109"] = {{"buildingId", "9"}, {"level", 1}, {"userBuildingId", "109"}};
    auto& academy = *farm->buildings["9"];
    academy.buildBuilding({{"level", 1}, {"userBuildingId", "109"}});
    ASSERT_TRUE(academy.academyAnchor);
    EXPECT_EQ(academy.academyAnchor->alpha, 1);
    EXPECT_EQ(academy.academyAnchor->sequence(), "common");
    EXPECT_EQ(academy.academyAnchor->sheet()->source().path, "images/farm/researchCommonAnchor.png");
    // The same research, now dearer than what is held: the gold kind, from its own sheet.
    DATA["researches"]["1"]["7"]["1"]["needResources"] = {{"1", 1e9}};
    academy.buildBuilding({{"level", 1}, {"userBuildingId", "109"}});
    EXPECT_EQ(academy.academyAnchor->alpha, 1);
    EXPECT_EQ(academy.academyAnchor->sequence(), "gold");
    EXPECT_EQ(academy.academyAnchor->sheet()->source().path, "images/farm/researchGoldAnchor.png");
    user()["researches"] = {{"7", {{"level", 1}}}};
    academy.buildBuilding({{"level", 1}, {"userBuildingId", "109"}});
    EXPECT_EQ(academy.academyAnchor->alpha, 0) << "nothing left to research";

    auto& hospital = *farm->buildings["11"];
    hospital.buildBuilding({{"level", 1}, {"userBuildingId", "111"}});
    EXPECT_FALSE(hospital.hospitalAnchor);
    user()["farm"]["units"] = {{"5", {{"enable", -2}, {"endTime", 0}, {"count", 3}}}};
    json treat = {{"resources", json::object()}, {"units", user()["farm"]["units"]}, {"id", 1},
                  {"unitsCount", 3}, {"maxValue", 60}, {"remainingTime", 60}};
    network->responses.call("startTreatResponse", treat);
    ASSERT_TRUE(hospital.hospitalAnchor);
    EXPECT_EQ(hospital.hospitalAnchor->alpha, 1);
    treat["units"]["5"]["endTime"] = 60;  // now in treatment
    network->responses.call("startTreatResponse", treat);
    EXPECT_EQ(hospital.hospitalAnchor->alpha, 0);
}

}  // namespace
}  // namespace client::testing
